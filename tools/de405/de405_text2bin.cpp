// Turns an ephemeris in the library's text form into a binary ephemeris file
// (self-describing header layout, host byte order) with the library's own
// reader and writer. With a JD range it keeps only the blocks that overlap
// [first, last), so that one text file yields the century files.
//
// Usage: de405_text2bin <text file or -> <binary file> [first JD last JD]
#include "ephemeris/ephcom.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

int usage()
{
    fprintf(stderr, "usage: de405_text2bin <text file or -> <binary file> [first JD last JD]\n");
    return 2;
}

bool parseJd(const char *text, double *out)
{
    char *end = nullptr;
    *out = strtod(text, &end);
    return end != text && *end == '\0';
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 5)
        return usage();
    double first = -1e300;
    double last = 1e300;
    if (argc == 5 && (!parseJd(argv[3], &first) || !parseJd(argv[4], &last) || !(first < last)))
        return usage();

    const char *inName = argv[1];
    FILE *in = strcmp(inName, "-") == 0 ? stdin : fopen(inName, "r");
    if (!in) {
        perror(inName);
        return 1;
    }
    static ephcom_Header header;
    if (ephcom_readascii_header(inName, in, &header) != 0)
        return 1;

    // First pass over the blocks: keep those overlapping the range, in order.
    std::vector<double> values(static_cast<size_t>(header.ncoeff));
    std::vector<std::vector<double>> kept;
    double previousEnd = 0.0;
    for (;;) {
        const int n = ephcom_readascii_block(inName, in, &header, values.data());
        if (n < 0)
            return 1;
        if (n == 0)
            break;
        if (!(values[1] > values[0]) || values[1] - values[0] != header.ss[2]) {
            fprintf(stderr, "de405_text2bin: block at JD %.1f does not span %.0f days\n", values[0],
                    header.ss[2]);
            return 1;
        }
        if (!(values[1] > first && values[0] < last))
            continue;
        if (!kept.empty() && values[0] != previousEnd) {
            fprintf(stderr, "de405_text2bin: block at JD %.1f does not follow the block ending at JD %.1f\n",
                    values[0], previousEnd);
            return 1;
        }
        previousEnd = values[1];
        kept.push_back(values);
    }
    if (in != stdin)
        fclose(in);
    if (kept.empty()) {
        fprintf(stderr, "de405_text2bin: no block overlaps JD %.1f to %.1f\n", first, last);
        return 1;
    }
    header.ss[0] = kept.front()[0];
    header.ss[1] = kept.back()[1];

    FILE *out = fopen(argv[2], "wb");
    if (!out) {
        perror(argv[2]);
        return 1;
    }
    if (ephcom_writebinary_header(argv[2], out, &header) != 0)
        return 1;
    for (size_t k = 0; k < kept.size(); ++k)
        if (ephcom_writebinary_block(argv[2], out, &header, static_cast<int>(k), kept[k].data()) != 0)
            return 1;
    if (fclose(out) != 0) {
        perror(argv[2]);
        return 1;
    }
    printf("de405_text2bin: %s: %zu blocks, JD %.1f to %.1f\n", argv[2], kept.size(), header.ss[0],
           header.ss[1]);
    return 0;
}
