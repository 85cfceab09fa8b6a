// Fuzz entry of the ephemeris library: the input bytes are written to a
// temporary file, opened as a binary ephemeris and, when accepted, every
// reading path is exercised (constants, blocks, interpolation of every output
// with and without a centre, the listing and the writers); the same bytes
// are also read as the text form. Built as a libFuzzer target under clang and
// replayed over a corpus of mutated files by a CTest under any compiler.
#include "ephemeris/ephcom.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

std::string &scratchName()
{
    static std::string path;
    return path;
}

// Removes the scratch file when the process ends.
void removeScratchFile()
{
    if (!scratchName().empty())
        unlink(scratchName().c_str());
}

// One scratch file per process in the temporary folder, removed at exit.
const std::string &scratchPath()
{
    std::string &path = scratchName();
    if (path.empty()) {
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_ephcom_XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = mkstemp(name.data());
        if (fd >= 0)
            close(fd);
        path = name.data();
        if (fd >= 0)
            std::atexit(removeScratchFile);
    }
    return path;
}

FILE *nullStream()
{
    static FILE *sink = fopen("/dev/null", "w");
    return sink;
}

void exerciseContext(ephcom_Context *ctx)
{
    static ephcom_Header header;
    header = ctx->header;
    const double *ss = header.ss;

    char **names = nullptr;
    const int rows = header.nval > 0 ? int(header.nval) : 1;
    if (ephcom_Alloc2dChar(&names, rows, EPHCOM_MAXCNAM + 1) == 0) {
        std::vector<double> values(static_cast<size_t>(rows));
        int denum;
        double au, emrat, span[3];
        ephcom_read_constants_ctx(ctx, names, rows, EPHCOM_MAXCNAM, values.data(), &denum, &au, &emrat, span);
        ephcom_Free2dChar(names, rows);
    }

    for (int block = 0; block < 3; ++block)
        if (ephcom_readbinary_block(ctx, block) > 0 && block == 0)
            ephcom_print_block("fuzz", nullStream(), &header, ctx->datablock);
    ctx->current_block = -1;

    const double times[] = {ss[0],
                            ss[1],
                            ss[0] + ss[2],
                            ss[0] + 2 * ss[2] - 0.25,
                            0.5 * (ss[0] + ss[1]),
                            ss[1] - 0.3,
                            ss[0] + 0.7 * ss[2],
                            ss[1] + 1.0};
    int round = 0;
    for (double t : times) {
        ephcom_Coords coords;
        memset(&coords, 0, sizeof coords);
        coords.jd[0] = std::floor(t);
        coords.jd[1] = t - std::floor(t);
        coords.km = round & 1;
        coords.seconds = (round >> 1) & 1;
        coords.barycentric = round % 3 == 0;
        coords.centre = round % 13;
        const int last = round % 2 ? EPHCOM_NOUTPUTS : 16;
        for (int out = 0; out < last; ++out)
            coords.list[out] = 1;
        if (ephcom_interpolate_coords(ctx, &coords) == 0) {
            double r[6];
            ephcom_pleph(&coords, round % 19, (round * 7) % 19, r);
        }
        double r[6];
        ephcom_pleph_ctx(ctx, t, 0.0, round & 3, round % 13, 10, r);
        ephcom_pleph_ctx(ctx, t, 0.0, 0, 9, 2, r);
        ephcom_pleph_ctx(ctx, t, 0.0, 0, 13, 0, r);
        ++round;
    }

    // The writers on whatever the reader accepted.
    FILE *sink = nullStream();
    if (ephcom_writeascii_header("fuzz", sink, &header) == 0 && ephcom_readbinary_block(ctx, 0) > 0)
        ephcom_writeascii_block("fuzz", sink, &header, 0, ctx->datablock);
}

void exerciseText(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    FILE *in = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (!in)
        return;
    static ephcom_Header header;
    if (ephcom_readascii_header("fuzz", in, &header) == 0 && header.ncoeff > 0 && header.ncoeff <= 100000) {
        std::vector<double> values(size_t(header.ncoeff));
        for (int block = 0; block < 4 && ephcom_readascii_block("fuzz", in, &header, values.data()) > 0;
             ++block) {
        }
    }
    fclose(in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string &path = scratchPath();
    FILE *out = fopen(path.c_str(), "wb");
    if (!out)
        return 0;
    const bool written = size == 0 || fwrite(data, 1, size, out) == size;
    fclose(out);
    if (written) {
        ephcom_Context *ctx = ephcom_new_ctx(path.c_str());
        if (ctx)
            exerciseContext(ctx);
        ephcom_free_ctx(ctx);
    }
    exerciseText(data, size);
    return 0;
}
