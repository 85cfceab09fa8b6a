// Text form of the ephemeris files (the ASCII header with groups
// "GROUP   1010" to "GROUP   1070", then text blocks) and the readable block
// listing.
#include "ephemeris/ephcom.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{

// Reads and writes ephemeris headers and coefficient blocks as text, and prints one block as a
// listing. The header reader takes the groups in a fixed order, because later ones need earlier
// results: the constant values need the count from the names, and the pointer rows are checked
// against ncoeff from the first line. Blocks are then read one per call from where the stream
// stands. The writer produces the same groups in the same order. Helpers print their own message
// and return -1, which the callers pass up.
constexpr int kAsciiErrInvalid = 22; // EINVAL
constexpr int kLineBytes = 256;      // lines are at most 127 characters; longer ones are split safely

// Reads one line; 0 when read, 1 at end of file, -1 on a stream error.
int readLine(const char *name, FILE *in, char *line)
{
    // fgets returns null both at end of file and on an error, and ferror tells them apart. A line
    // too long for the buffer leaves its rest for the next call.
    if (!fgets(line, kLineBytes, in)) {
        if (ferror(in))
            return ephcom_error(name, "fgets read failed");
        return 1;
    }
    return 0;
}

// Removes the line end.
void chomp(char *line)
{
    // Carriage returns go too, so files with CR LF line ends give the same title lengths and
    // column counts.
    size_t n = strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        line[--n] = '\0';
}

bool isBlank(const char *line)
{
    // An empty string counts as blank. The separators from writeGroup hold one space, so testing
    // for an empty line would not be enough.
    for (; *line; ++line)
        if (*line != ' ' && *line != '\t' && *line != '\n' && *line != '\r')
            return false;
    return true;
}

// Reads a line that must exist; -1 with "fgets: short read" at end of file.
int requireLine(const char *name, FILE *in, char *line)
{
    // A stream error was already reported by readLine and passes through as -1; the end of file
    // gets its message here.
    const int r = readLine(name, in, line);
    if (r == 1)
        return ephcom_error(name, "fgets: short read");
    return r;
}

// Skips the blank line(s), the group name line and the blank line that follows.
int nextGroup(const char *name, FILE *in, const char *group)
{
    char line[kLineBytes];
    do {
        // Running out of lines here means that the group is absent. The loop accepts any number of
        // blank lines in front of the name.
        if (readLine(name, in, line) != 0)
            return ephcom_error(name, "ephcom_nxtgrp: Badly formed header; \"%s\" not found", group);
    } while (isBlank(line));
    // Twelve characters cover the word, three blanks and four digits; the rest of the line is
    // ignored.
    if (strncmp(line, group, 12) != 0)
        return ephcom_error(name, "ephcom_nxtgrp: Badly formed header; \"%s\" not found", group);
    // Consumes exactly one separator line, so the caller's next read gets the first data line of
    // the group.
    if (readLine(name, in, line) != 0 || !isBlank(line))
        return ephcom_error(name, "ephcom_nxtgrp: Badly formed header; \"%s\" not found", group);
    return 0;
}

// Numbers of the classic text style use "D" or "d" as the exponent letter.
void exponentLetters(char *text)
{
    // strtod does not accept D as an exponent letter. The replacement happens in the caller's
    // buffer and hits every D, so pass only lines of numbers.
    for (; *text; ++text)
        if (*text == 'D' || *text == 'd')
            *text = 'E';
}

// Parses up to max reals of a line into values; the count parsed.
int parseReals(char *line, double *values, int max)
{
    exponentLetters(line);
    int count = 0;
    char *p = line;
    while (count < max) {
        char *end = nullptr;
        const double v = strtod(p, &end);
        // strtod sets end back to p when no number follows, which stops the loop at the line end
        // or at other text.
        if (end == p)
            break;
        values[count++] = v;
        p = end;
    }
    return count;
}

// Reads count reals spread over lines, any number to a line.
int readReals(const char *name, FILE *in, double *values, unsigned count, const char *shortMessage)
{
    unsigned have = 0;
    char line[kLineBytes];
    while (have < count) {
        const int r = readLine(name, in, line);
        if (r < 0)
            return -1;
        if (r == 1)
            return ephcom_error(name, "%s", shortMessage);
        // A line without numbers adds nothing and the loop goes on. The limit is what is still
        // wanted: 1018 values at three to a line take 340 lines, and padding after the 1018th is
        // dropped.
        have += static_cast<unsigned>(parseReals(line, values + have, static_cast<int>(count - have)));
    }
    return 0;
}

// Integer of a fixed-width field; fields past the line end read as blanks (0).
uint32_t fieldValue(const char *line, size_t start, size_t width)
{
    const size_t length = strlen(line);
    if (start >= length)
        return 0;
    // Copied out because full columns can touch, and strtol would run on into the next one. The
    // array is zero-filled, so the copy is terminated as long as width stays below 16.
    char field[16] = {};
    memcpy(field, line + start, width < length - start ? width : length - start);
    const long v = strtol(field, nullptr, 10);
    return v < 0 ? 0 : static_cast<uint32_t>(v);
}

// Whole-number constant as an int; 0 when it is not within range.
int32_t constantInt(double v)
{
    // The negated range test also catches NaN, which fails both comparisons. Casting a value
    // outside the range would be undefined behaviour.
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        return 0;
    return static_cast<int32_t>(v);
}

int findConstant(const ephcom_Header &h, const char *paddedName)
{
    // Blanks take part in the comparison, so the name must be padded to six characters, as
    // readConstantNames stores it. If a name occurs twice, the first one is found.
    for (unsigned i = 0; i < h.ncon; ++i)
        if (strncmp(h.cnam[i], paddedName, EPHCOM_MAXCNAM) == 0)
            return static_cast<int>(i);
    return -1;
}

// Classic number style: mantissa "0." and 18 digits, exponent letter "D",
// exponent one higher than in %E notation.
void classicNumber(double v, char (&out)[96])
{
    char e[48];
    // 2.5 prints as 2.50000000000000000E+00. Dropping the point leaves 18 digits, and putting it
    // in front of them raises the exponent by one: 0.250000000000000000D+01. In the same way 0.25
    // goes from E-01 to D+00.
    snprintf(e, sizeof e, "%25.17E", v);
    const char *p = e;
    while (*p == ' ')
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    const char *mark = strchr(p, 'E');
    if (!mark || p[1] != '.') { // infinities and NaN stay as printed
        snprintf(out, sizeof out, " %25s", e);
        return;
    }
    char digits[24] = {};
    digits[0] = p[0];
    // Skips the point at p[1] and appends the 17 decimals; the zero-filled array supplies the
    // terminator.
    memcpy(digits + 1, p + 2, static_cast<size_t>(mark - (p + 2)));
    const int exponent = atoi(mark + 1) + 1;
    char text[64];
    snprintf(text, sizeof text, "%s0.%sD%c%02d", negative ? "-" : "", digits, exponent < 0 ? '-' : '+',
             exponent < 0 ? -exponent : exponent);
    // At least one blank before every field, even with a three-digit exponent.
    snprintf(out, sizeof out, " %25s", text);
}

int writeValues(const char *name, FILE *out, const double *values, unsigned count)
{
    char field[96];
    for (unsigned i = 0; i < count; ++i) {
        classicNumber(values[i], field);
        if (fputs(field, out) < 0)
            return ephcom_error(name, "fputs: write failed");
        // Three values to a line. The last line ends after what is left, without padding, and a
        // count of 0 writes nothing.
        if ((i % 3 == 2 || i + 1 == count) && fputc('\n', out) == EOF)
            return ephcom_error(name, "fputc: write failed");
    }
    return 0;
}

int writeGroup(const char *name, FILE *out, const char *group)
{
    // The one-space lines around the name are the separators that nextGroup skips before it and
    // requires after it.
    if (fprintf(out, " \n%s\n \n", group) < 0)
        return ephcom_error(name, "fprintf: write failed");
    return 0;
}

// GROUP 1010: the three title lines. 0, or -1 after the error is printed.
int readTitles(const char *name, FILE *in, ephcom_Header &h)
{
    char line[kLineBytes];
    if (nextGroup(name, in, "GROUP   1010") != 0)
        return -1;
    for (int i = 0; i < 3; ++i) {
        if (requireLine(name, in, line) != 0)
            return -1;
        chomp(line);
        // title_lines has room for 84 characters and the terminator, so the length must be checked
        // before the strcpy.
        if (strlen(line) > EPHCOM_TITLE_CHARS)
            return ephcom_error(name, "ephcom_readascii_header: invalid title line %d", i + 1);
        strcpy(h.title_lines[i], line);
    }
    return 0;
}

// GROUP 1040: the number of constants and their names, ten to a line. 0, or -1 after the error is
// printed.
int readConstantNames(const char *name, FILE *in, ephcom_Header &h)
{
    char line[kLineBytes];
    if (nextGroup(name, in, "GROUP   1040") != 0 || requireLine(name, in, line) != 0)
        return -1;
    int ncon = 0;
    // Preset to six, so a line with only the count is accepted. Other lengths are refused below,
    // because the columns are cut at fixed positions.
    int cnamLength = EPHCOM_MAXCNAM;
    const int fields = sscanf(line, "%d%d", &ncon, &cnamLength);
    if (fields < 1)
        return ephcom_error(name, "ephcom_readascii_header: Couldn't read the following line:\n %s", line);
    if (ncon < 0 || ncon > EPHCOM_MAXCON)
        return ephcom_error(name, "ephcom_readascii_header: Invalid header->ncon = %u",
                            static_cast<unsigned>(ncon));
    if (cnamLength != EPHCOM_MAXCNAM)
        return ephcom_error(name, "ephcom_readascii_header: Invalid header->cnam_length = %u",
                            static_cast<unsigned>(cnamLength));
    h.ncon = static_cast<uint32_t>(ncon);
    h.cnam_length = EPHCOM_MAXCNAM;
    for (unsigned i = 0; i < h.ncon;) {
        if (requireLine(name, in, line) != 0)
            return -1;
        chomp(line);
        // Ten fields of two blanks and a six-character name; short lines are blank-padded.
        char padded[81];
        memset(padded, ' ', 80);
        padded[80] = '\0';
        memcpy(padded, line, strlen(line) < 80 ? strlen(line) : 80);
        // Column k starts at 8 * k + 2: the third name takes characters 18 to 23, and the tenth
        // ends at 79, the last padded position. Stopping at ncon keeps blank columns of the last
        // line from becoming constants.
        for (int k = 0; k < 10 && i < h.ncon; ++k, ++i) {
            memcpy(h.cnam[i], padded + 8 * k + 2, EPHCOM_MAXCNAM);
            h.cnam[i][EPHCOM_MAXCNAM] = '\0';
        }
    }
    return 0;
}

// GROUP 1041: the values of the constants, then the header fields taken from them (DENUM, AU and
// EMRAT required; CLIGHT, LENUM and TENUM when given). 0, or -1 after the error is printed.
int readConstantValues(const char *name, FILE *in, ephcom_Header &h)
{
    char line[kLineBytes];
    if (nextGroup(name, in, "GROUP   1041") != 0 || requireLine(name, in, line) != 0)
        return -1;
    int nval = -1;
    // This group repeats the count, which has to agree with the names because value i belongs to
    // name i.
    if (sscanf(line, "%d", &nval) != 1 || nval != static_cast<int>(h.ncon))
        return ephcom_error(name, "ephcom_readascii_header: Number of constants and values not equal");
    h.nval = h.ncon;
    if (readReals(name, in, h.cval, h.nval, "fgets: short read") != 0)
        return -1;

    const int denum = findConstant(h, "DENUM ");
    if (denum < 0)
        return ephcom_error(name,
                            "ephcom_readascii_header: Attempt to read bad/incomplete ascii header data which "
                            "includes no DENUM value");
    const int au = findConstant(h, "AU    ");
    if (au < 0)
        return ephcom_error(name,
                            "ephcom_readascii_header: Attempt to read bad/incomplete ascii header data which "
                            "includes no AU value");
    const int emrat = findConstant(h, "EMRAT ");
    if (emrat < 0)
        return ephcom_error(name,
                            "ephcom_readascii_header: Attempt to read bad/incomplete ascii header data which "
                            "includes no EMRAT value");
    h.denum = constantInt(h.cval[denum]);
    h.au = h.cval[au];
    h.emrat = h.cval[emrat];
    const int clight = findConstant(h, "CLIGHT");
    // Without CLIGHT the field keeps the 0 it got when the header was cleared.
    if (clight >= 0)
        h.clight = h.cval[clight];
    const int lenum = findConstant(h, "LENUM ");
    // Without LENUM the lunar number falls back to the ephemeris number, while a missing TENUM
    // below gives 0.
    h.lenum = lenum >= 0 ? constantInt(h.cval[lenum]) : h.denum;
    const int tenum = findConstant(h, "TENUM ");
    h.tenum = tenum >= 0 ? constantInt(h.cval[tenum]) : 0;
    return 0;
}

// GROUP 1050: the three rows of coefficient pointers, one six-character column per object, which
// must add up to the record's ncoeff. 0, or -1 after the error is printed.
int readCoefficientPointers(const char *name, FILE *in, ephcom_Header &h)
{
    char line[kLineBytes];
    if (nextGroup(name, in, "GROUP   1050") != 0 || requireLine(name, in, line) != 0)
        return -1;
    chomp(line);
    // The width of the first row decides the number of bodies: 78 characters give 13 and 96 give
    // 16. Trailing blanks count as width; later rows that are shorter read as 0 in the missing
    // columns.
    const size_t npt = strlen(line) / 6;
    if (npt < EPHCOM_MINOBJECTS || npt > EPHCOM_NUMOBJECTS)
        return ephcom_error(name, "ephcom_readascii_header: Badly formed header; invalid header->npt = %u",
                            static_cast<unsigned>(npt));
    h.npt = static_cast<uint32_t>(npt);
    for (int row = 0; row < 3; ++row) {
        if (row > 0) {
            if (requireLine(name, in, line) != 0)
                return -1;
            chomp(line);
        }
        for (size_t c = 0; c < npt; ++c)
            h.ipt[c][row] = fieldValue(line, 6 * c, 6);
    }
    // The call also fills ncomponents and max_ncf from the rows just read. Its -1 for a row that
    // does not fit fails the comparison too, since ncoeff is not negative here.
    if (ephcom_record_length(&h) != h.ncoeff)
        return ephcom_ctx_error(kAsciiErrInvalid, nullptr,
                                "ephcom_ipt_fixup: %s: ipt inconsistent with ncoeff", name ? name : "");
    return 0;
}

} // namespace

int ephcom_readascii_header(const char *name, FILE *in, ephcom_Header *header)
{
    ephcom_Header &h = *header;
    // Clearing first terminates the strings and gives absent values their 0. After a failure the
    // header holds whatever had been read by then.
    memset(&h, 0, sizeof h);
    h.binary_version = 1;
    char line[kLineBytes];

    if (requireLine(name, in, line) != 0)
        return -1;
    unsigned ksize = 0;
    unsigned ncoeff = 0;
    // The starred fields pass over the labels and are not counted, so success is 2. "KSIZE=  2036
    // NCOEFF=  1018" gives 2036 and 1018; the blank after the second label ends the skipped word.
    if (sscanf(line, "%*6s%6u%*11s%6u", &ksize, &ncoeff) != 2)
        return ephcom_error(name, "ephcom_readascii_header: Couldn't read the following line:\n %s", line);
    // The limit on ncoeff makes sure that its double fits the signed ksize.
    if (ksize != 2 * ncoeff || ncoeff > static_cast<unsigned>(INT32_MAX / 2))
        return ephcom_error(
            name, "ephcom_readascii_header: Badly formed header; header->ksize != 2*header->ncoeff");
    h.ksize = static_cast<int32_t>(ksize);
    h.ncoeff = static_cast<int32_t>(ncoeff);

    if (readTitles(name, in, h) != 0)
        return -1;
    if (nextGroup(name, in, "GROUP   1030") != 0 || requireLine(name, in, line) != 0)
        return -1;
    if (parseReals(line, h.ss, 3) != 3)
        return ephcom_error(name, "ephcom_readascii_header: Couldn't read the following line:\n %s", line);
    if (readConstantNames(name, in, h) != 0 || readConstantValues(name, in, h) != 0 ||
        readCoefficientPointers(name, in, h) != 0)
        return -1;
    return nextGroup(name, in, "GROUP   1070");
}

int ephcom_readascii_block(const char *name, FILE *in, const ephcom_Header *header, double *values)
{
    char line[kLineBytes];
    int r;
    // End of file is a normal end here, before a block begins; among the values readReals reports
    // it as an error.
    do {
        r = readLine(name, in, line);
        if (r < 0)
            return ephcom_error(name, "ephcom_readascii_block: Read failed");
        if (r == 1)
            return 0;
    } while (isBlank(line));
    int block = 0;
    int count = 0;
    // The block number is parsed but not compared with anything, so blocks come in file order. The
    // count must match, because values is sized for the header's ncoeff.
    if (sscanf(line, "%6d%6d", &block, &count) != 2 || count != header->ncoeff)
        return ephcom_error(
            name,
            "ephcom_readascii_block: ASCII data file's %u coefficients/block read from record =\n"
            "%sdoesn't match ASCII header's %u coefficients/block",
            static_cast<unsigned>(count), line, static_cast<unsigned>(header->ncoeff));
    if (readReals(name, in, values, static_cast<unsigned>(header->ncoeff),
                  "ephcom_readascii_block: Short read") != 0)
        return -1;
    return header->ncoeff;
}

int ephcom_writeascii_header(const char *name, FILE *out, ephcom_Header *header)
{
    ephcom_Header &h = *header;
    // The header fields overrule the constants of the same name: a changed h.au replaces the old
    // value in cval, and a missing constant is appended. This alters the caller's header and must
    // come before the constants and their counts are written.
    const struct {
        const char *name;
        double value;
    } required[3] = {{"DENUM ", static_cast<double>(h.denum)}, {"AU    ", h.au}, {"EMRAT ", h.emrat}};
    for (const auto &r : required) {
        int i = findConstant(h, r.name);
        if (i < 0) {
            if (h.ncon >= EPHCOM_MAXCON)
                return ephcom_ctx_error(kAsciiErrInvalid, nullptr,
                                        "ephcom_writeascii_header: No room to add required constant.");
            i = static_cast<int>(h.ncon++);
            h.nval = h.ncon;
            // Copies the six padded characters together with the terminator, the form findConstant
            // looks for.
            memcpy(h.cnam[i], r.name, EPHCOM_MAXCNAM + 1);
        }
        h.cval[i] = r.value;
    }
    if (h.ksize != 2 * h.ncoeff)
        return ephcom_error(name, "ephcom_writeascii_header: Badly formed header; KSIZE <> 2*NCOEFF");
    if (h.ncon != h.nval)
        return ephcom_error(name, "ephcom_writeascii_header: Number of constants and values not equal");
    // strnlen stays inside the array even if a title has no terminator.
    for (int i = 0; i < 3; ++i)
        if (strnlen(h.title_lines[i], sizeof h.title_lines[i]) > EPHCOM_TITLE_CHARS)
            return ephcom_error(name, "ephcom_writeascii_header: invalid title line %d", i + 1);
    ephcom_set_epoch_titles(&h);

    if (fprintf(out, "KSIZE=%6d    NCOEFF=%6d\n", h.ksize, h.ncoeff) < 0)
        return ephcom_error(name, "fprintf: write failed");
    if (writeGroup(name, out, "GROUP   1010") != 0)
        return -1;
    for (const auto &title : h.title_lines)
        if (fprintf(out, "%s\n", title) < 0)
            return ephcom_error(name, "fprintf: write failed");
    if (writeGroup(name, out, "GROUP   1030") != 0)
        return -1;
    // Two decimals hold a day boundary ending in .5 exactly. The span is rounded to whole days and
    // gets its point from the format text.
    if (fprintf(out, "%12.2f%12.2f%11.0f.\n", h.ss[0], h.ss[1], h.ss[2]) < 0)
        return ephcom_error(name, "fprintf: write failed");
    if (writeGroup(name, out, "GROUP   1040") != 0)
        return -1;
    if (fprintf(out, "%6d%6d\n", static_cast<int>(h.ncon), static_cast<int>(h.cnam_length)) < 0)
        return ephcom_error(name, "fprintf: write failed");
    // Rounded up: 156 names take 16 lines, and the last one fills its four unused columns with
    // eight blanks each.
    const unsigned lines = (h.ncon + 9) / 10;
    for (unsigned line = 0; line < lines; ++line) {
        for (unsigned k = 0; k < 10; ++k) {
            const unsigned i = 10 * line + k;
            int written;
            if (i < h.ncon)
                written = fprintf(out, "  %-*.*s", static_cast<int>(h.cnam_length),
                                  static_cast<int>(h.cnam_length), h.cnam[i]);
            else
                written = fprintf(out, "        ");
            if (written < 0)
                return ephcom_error(name, "fprintf: write failed");
        }
        if (fputc('\n', out) == EOF)
            return ephcom_error(name, "fputc: write failed");
    }
    if (writeGroup(name, out, "GROUP   1041") != 0)
        return -1;
    if (fprintf(out, "%6d\n", static_cast<int>(h.nval)) < 0)
        return ephcom_error(name, "fprintf: write failed");
    if (writeValues(name, out, h.cval, h.nval) != 0)
        return -1;
    if (writeGroup(name, out, "GROUP   1050") != 0)
        return -1;
    for (int row = 0; row < 3; ++row) {
        // Six characters to a body, the width from which readCoefficientPointers works out npt.
        for (unsigned c = 0; c < h.npt && c < EPHCOM_NUMOBJECTS; ++c)
            if (fprintf(out, "%6u", h.ipt[c][row]) < 0)
                return ephcom_error(name, "fprintf: write failed");
        if (fputc('\n', out) == EOF)
            return ephcom_error(name, "fputc: write failed");
    }
    return writeGroup(name, out, "GROUP   1070");
}

int ephcom_writeascii_block(const char *name, FILE *out, const ephcom_Header *header, int block,
                            const double *values)
{
    if (fprintf(out, "%6d%6d\n", block + 1, header->ncoeff) < 0)
        return ephcom_error(name, "fprintf: write failed");
    // A negative ncoeff becomes 0 here, since the plain cast would turn it into a huge count.
    return writeValues(name, out, values, header->ncoeff > 0 ? static_cast<unsigned>(header->ncoeff) : 0);
}

int ephcom_print_block(const char *name, FILE *out, const ephcom_Header *header, const double *values)
{
    const ephcom_Header &h = *header;
    // The first two doubles of a block are its start and end dates. The number after @ is the
    // position in values, counted from 0, here and in the coefficient lines.
    if (fprintf(out, "@%04u StartJD\t%12.2f\n", 0u, values[0]) < 0 ||
        fprintf(out, "@%04u EndJD\t%12.2f\n", 1u, values[1]) < 0)
        return ephcom_error(name, "fprintf: write failed");
    static const char axes[3] = {'X', 'Y', 'Z'};
    for (unsigned c = 0; c < h.npt && c < EPHCOM_NUMOBJECTS; ++c) {
        const uint32_t first = h.ipt[c][0];
        const uint32_t ncf = h.ipt[c][1];
        const uint32_t subintervals = h.ipt[c][2];
        const unsigned components = h.ncomponents[c];
        // ncomponents must have been filled by ephcom_record_length beforehand. If one of the
        // three counts is 0, the body has no coefficients and its first index is not used.
        if (components == 0 || ncf == 0 || subintervals == 0) {
            if (fprintf(
                    out,
                    "Compact index\t%u (%s) of %u possibilities is not available for this binary ephemeris\n",
                    c, ephcom_compact_names[c], h.npt) < 0)
                return ephcom_error(name, "fprintf: write failed");
            continue;
        }
        if (fprintf(out, "Compact index\t%u (%s) of %u possibilities\n", c, ephcom_compact_names[c], h.npt) <
            0)
            return ephcom_error(name, "fprintf: write failed");
        for (unsigned m = 0; m < subintervals; ++m) {
            if (fprintf(out, "  Subinterval %u of %u\n", m + 1, subintervals) < 0)
                return ephcom_error(name, "fprintf: write failed");
            for (unsigned i = 0; i < components; ++i) {
                // axes has three letters, so components must not exceed 3.
                if (fprintf(out, "    %cCoefficients\n", axes[i]) < 0)
                    return ephcom_error(name, "fprintf: write failed");
                for (unsigned j = 0; j < ncf; ++j) {
                    // Coefficients are ordered by sub-interval, then component, then degree, and
                    // first counts from 1. With first = 3, ncf = 14 and three components, the
                    // first Z coefficient of the second sub-interval is at 2 + 14 * (3 * 1 + 2) =
                    // 72.
                    const unsigned index = first - 1 + ncf * (components * m + i) + j;
                    if (fprintf(out, "      @%04u [%2u of %2u] %25.17E\n", index, j, ncf, values[index]) < 0)
                        return ephcom_error(name, "fprintf: write failed");
                }
            }
        }
    }
    return 0;
}
