// Binary ephemeris files: context life cycle, header and block reading in
// any of the three byte orders and both header layouts, sorted constants,
// the by-name entry points and the binary writer.
//
// Every count and offset taken from a file is checked against the file's
// size and the header's fixed capacities before it sizes an allocation or
// indexes an array, so a truncated or hostile file is refused, never read
// out of bounds.
#define _FILE_OFFSET_BITS 64
#include "ephemeris/ephcom.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>

namespace
{

constexpr int kErrBadFile = 80; // ELIBBAD: the file is not a usable ephemeris
constexpr int kErrInvalid = 22; // EINVAL

// Classic layout offsets.
constexpr long kClassicNconOffset = 2676;
// The reader takes this number of name slots from a layout 0 file whatever ncon says, so it is
// also the largest ncon that the byte order probe accepts there.
constexpr int kClassicNames = 400;

// Largest ncoeff the reader accepts: ksize = 2 x ncoeff must fit an int32.
constexpr int64_t kMaxNcoeff = INT32_MAX / 2;

// Indexed by month number less one; ephcom_set_epoch_titles does the wrapping that keeps the index
// within 0 to 11.
const char *const kMonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Reorders bytes read from a file of the given byte order into host order.
void toHost(unsigned char *bytes, int size, int swapMode)
{
    // Mode 1 falls through both branches and leaves the bytes alone. Mode 2 reverses the whole
    // number. Mode 3 exchanges the two bytes of each pair, so 00 01 00 00 becomes 01 00 00 00,
    // which a little-endian host reads as 1.
    if (swapMode == 2) {
        for (int i = 0; i < size / 2; ++i) {
            const unsigned char t = bytes[i];
            bytes[i] = bytes[size - 1 - i];
            bytes[size - 1 - i] = t;
        }
    } else if (swapMode == 3) {
        for (int i = 0; i + 1 < size; i += 2) {
            const unsigned char t = bytes[i];
            bytes[i] = bytes[i + 1];
            bytes[i + 1] = t;
        }
    }
}

// Fractional part in [0, 1).
double fraction(double x)
{
    // Using floor rather than truncation keeps the result non-negative for negative input: -0.25
    // gives 0.75 and -1.5 gives 0.5. A NaN stays NaN, and the callers' comparisons are written so
    // that it fails them.
    return x - std::floor(x);
}

// Size of the stream's file in bytes, -1 when it cannot be learnt; the
// position is restored.
int64_t streamSize(FILE *file)
{
    const off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0)
        return -1;
    // If this ftello fails, its -1 still passes through the restoring seek and is returned as the
    // failure value, so one test for a negative result is enough for callers.
    const off_t size = ftello(file);
    if (fseeko(file, here, SEEK_SET) != 0)
        return -1;
    return size;
}

// Reads n characters with fgetc into out and terminates it.
int readChars(ephcom_Context *ctx, char *out, unsigned n)
{
    // The caller's buffer needs n + 1 bytes because of the terminator. Text is stored one byte per
    // character, so the swap mode plays no part here, and n = 0 yields an empty string without
    // touching the stream.
    for (unsigned i = 0; i < n; ++i) {
        const int c = fgetc(ctx->file);
        if (c == EOF)
            return ephcom_ctx_error(0, ctx, "fgetc: read failed");
        out[i] = static_cast<char>(c);
    }
    out[n] = '\0';
    return 0;
}

int readInt(ephcom_Context *ctx, int32_t *out)
{
    uint32_t u;
    if (ephcom_inint(ctx, &u) != 0)
        return -1;
    *out = static_cast<int32_t>(u);
    return 0;
}

// Reads the span ss of the header, then snaps and checks it.
int readSpan(ephcom_Context *ctx)
{
    double *ss = ctx->header.ss;
    for (int i = 0; i < 3; ++i)
        if (ephcom_indouble(ctx, &ss[i]) != 0)
            return -1;
    // Snapping has to come before the checks below, which compare fractions exactly. A start
    // stored as 2305424.50000001 would otherwise be refused although it means 2305424.5.
    ss[0] = ephcom_snap_jd(ss[0]);
    ss[1] = ephcom_snap_jd(ss[1]);
    ss[2] = ephcom_snap_jd(ss[2]);
    const double f0 = fraction(ss[0]);
    // The conditions in this function are phrased as a negated success test so that NaN, for which
    // every ordered or equality comparison is false, ends up refused. An infinite epoch is caught
    // the same way, since infinity minus its floor is NaN.
    if (!(f0 == 0.5 || f0 == 0.0))
        return ephcom_ctx_error(
            kErrBadFile, ctx,
            "ephcom_readbinary_header: Fractional part of header->ss[0] = %.16f is neither 0.5 nor 0.",
            ss[0]);
    // Start and end must share the fraction because ephcom_readbinary_block later compares both
    // times of a block with the fraction of ss[0] alone.
    if (!(fraction(ss[1]) == f0))
        return ephcom_ctx_error(
            kErrBadFile, ctx,
            "ephcom_readbinary_header: Fractional parts of header->ss[0] = %.16f and header->ss[1] = "
            "%.16f are different.",
            ss[0], ss[1]);
    if (!std::isfinite(ss[2]) || ss[2] != std::floor(ss[2]))
        return ephcom_ctx_error(kErrBadFile, ctx,
                                "ephcom_readbinary_header: header->ss[2] = %.16f is non integral.", ss[2]);
    // A span the interpolator can divide into blocks: positive block length,
    // end not before start, block numbers within an int.
    if (!(ss[2] >= 1.0) || !(ss[1] >= ss[0]) ||
        !((ss[1] - ss[0]) / ss[2] < static_cast<double>(INT32_MAX / 4)))
        return ephcom_ctx_error(
            kErrBadFile, ctx, "ephcom_readbinary_header: Invalid time span header->ss = %.16f, %.16f, %.16f",
            ss[0], ss[1], ss[2]);
    return 0;
}

int readIptRow(ephcom_Context *ctx, int row)
{
    for (int k = 0; k < 3; ++k)
        if (ephcom_inint(ctx, &ctx->header.ipt[row][k]) != 0)
            return -1;
    return 0;
}

// Expects the stream just after the leading version integer and swap_mode already settled, which
// is how the probe in ephcom_readbinary_header leaves them. The fields are read strictly in file
// order with no seeks, so moving one read shifts the meaning of those after it.
int readLayout1(ephcom_Context *ctx)
{
    ephcom_Header &h = ctx->header;
    h.binary_version = 1;
    // The ncoeff read here is provisional: ephcom_readbinary_header replaces it with the value
    // derived from the pointer table.
    if (readInt(ctx, &h.denum) != 0 || readInt(ctx, &h.ncoeff) != 0)
        return -1;
    if (readSpan(ctx) != 0)
        return -1;
    if (ephcom_indouble(ctx, &h.au) != 0 || ephcom_indouble(ctx, &h.emrat) != 0 ||
        ephcom_inint(ctx, &h.npt) != 0)
        return -1;
    // This check must precede the row loop, since npt is the number of rows written into the fixed
    // ipt array.
    if (h.npt < EPHCOM_MINOBJECTS || h.npt > EPHCOM_NUMOBJECTS)
        return ephcom_ctx_error(kErrBadFile, ctx, "ephcom_readbinary_header: Invalid header->npt = %u",
                                h.npt);
    for (unsigned row = 0; row < h.npt; ++row)
        if (readIptRow(ctx, static_cast<int>(row)) != 0)
            return -1;
    if (ephcom_inint(ctx, &h.ncon) != 0)
        return -1;
    // ncon limits the rows used in cnam now and the entries used in cval later, when the second
    // record is read, so both loops depend on this refusal.
    if (h.ncon > EPHCOM_MAXCON)
        return ephcom_ctx_error(kErrBadFile, ctx, "ephcom_readbinary_header: Invalid header->ncon = %u",
                                h.ncon);
    h.nval = h.ncon;
    if (ephcom_inint(ctx, &h.cnam_length) != 0)
        return -1;
    if (h.cnam_length > EPHCOM_MAXCNAM)
        return ephcom_ctx_error(kErrBadFile, ctx,
                                "ephcom_readbinary_header: Invalid header->cnam_length = %u", h.cnam_length);
    for (unsigned i = 0; i < h.ncon; ++i)
        if (readChars(ctx, h.cnam[i], h.cnam_length) != 0)
            return -1;
    for (auto &title : h.title_lines)
        if (readChars(ctx, title, EPHCOM_TITLE_CHARS) != 0)
            return -1;
    return 0;
}

// Reads the older layout, which carries no version number or byte order mark. The order is found
// by jumping ahead to ncon and trying the modes on it; then the reader goes back to the start and
// takes the fields in sequence with the mode that worked.
int readLayout0(ephcom_Context *ctx)
{
    ephcom_Header &h = ctx->header;
    h.binary_version = 0;
    if (fseeko(ctx->file, kClassicNconOffset, SEEK_SET) != 0)
        return ephcom_ctx_error(
            0, ctx, "ephcom_readbinary_header: could not seek to ncon for file with binary_version of 0: %s",
            strerror(errno));
    bool found = false;
    // The first mode that puts ncon between 1 and 400 wins and stays in swap_mode for later reads.
    // For ncon = 156 in reversed order, mode 1 yields 156 x 2^24, which is out of range, and mode
    // 2 yields 156.
    for (int mode = 1; mode <= 3 && !found; ++mode) {
        // The previous attempt consumed the four bytes of ncon, so a further attempt has to step
        // back over them.
        if (mode > 1 && fseeko(ctx->file, -4, SEEK_CUR) != 0)
            return ephcom_ctx_error(
                0, ctx,
                "ephcom_readbinary_header: Could not reverse seek to just before ncon for file with "
                "binary_version of 0");
        ctx->swap_mode = mode;
        if (ephcom_inint(ctx, &h.ncon) != 0)
            return -1;
        found = h.ncon >= 1 && h.ncon <= static_cast<uint32_t>(kClassicNames);
    }
    if (!found)
        return ephcom_ctx_error(
            kErrBadFile, ctx,
            "ephcom_readbinary_header: number of constants (%u) not in range from 1 to 400 for file "
            "with binary_version of 0",
            h.ncon);
    if (fseeko(ctx->file, 0, SEEK_SET) != 0)
        return ephcom_ctx_error(0, ctx, "ephcom_readbinary_header: Seek error: %s", strerror(errno));
    // This layout stores neither the number of pointer rows nor the name length, so both are set
    // to fixed values that the shared code after this function relies on.
    h.npt = EPHCOM_MINOBJECTS;
    h.cnam_length = EPHCOM_MAXCNAM;
    for (auto &title : h.title_lines)
        if (readChars(ctx, title, EPHCOM_TITLE_CHARS) != 0)
            return -1;
    // The name slots beyond ncon are read as well, because the span starts after the last slot and
    // the stream reaches it by reading alone.
    for (int i = 0; i < kClassicNames; ++i)
        if (readChars(ctx, h.cnam[i], EPHCOM_MAXCNAM) != 0)
            return -1;
    if (readSpan(ctx) != 0)
        return -1;
    // The four bytes skipped are ncon, already known from the probe.
    if (fseeko(ctx->file, 4, SEEK_CUR) != 0)
        return ephcom_ctx_error(
            0, ctx,
            "ephcom_readbinary_header: Could not seek past ncon for file with binary_version of 0: %s",
            strerror(errno));
    if (ephcom_indouble(ctx, &h.au) != 0 || ephcom_indouble(ctx, &h.emrat) != 0)
        return -1;
    h.nval = h.ncon;
    // The pointer table is split in this layout: twelve rows, then denum, then the thirteenth row.
    // Reading thirteen rows in one loop would take denum for a pointer.
    for (int row = 0; row < 12; ++row)
        if (readIptRow(ctx, row) != 0)
            return -1;
    if (readInt(ctx, &h.denum) != 0)
        return -1;
    return readIptRow(ctx, 12);
}

// Name i matches a reserved constant on its first cnam_length characters.
bool nameIs(const ephcom_Header &h, unsigned i, const char *reserved)
{
    // Names in the file are padded with blanks to cnam_length. That is why callers pass the
    // five-letter names with a trailing blank: with a length of 6, "LENUM " matches the padded
    // name and not a longer one that starts with the same letters.
    return strncmp(h.cnam[i], reserved, h.cnam_length) == 0;
}

// Converts a constant to an int when it is one within range.
bool toInt(double v, int64_t *out)
{
    // The range test comes before the cast because converting an out-of-range double to an integer
    // is undefined in C++. NaN fails it too. A fraction is dropped, so 405.7 passes and gives 405.
    if (!(v >= static_cast<double>(INT32_MIN) && v <= static_cast<double>(INT32_MAX)))
        return false;
    *out = static_cast<int64_t>(v);
    return true;
}

// The by-name context of the calling thread, freed when the thread ends.
struct NamedContext {
    ephcom_Context *context = nullptr;
    ~NamedContext() { ephcom_free_ctx(context); }
};
// One context per thread means the by-name calls need no lock, but alternating between two file
// names on one thread reopens the file at every change.
thread_local NamedContext g_named;

// The by-name global context for filename: reused when it holds the same name, else replaced.
ephcom_Context *namedContext(const char *filename)
{
    // Only the name is compared, so a file replaced on disk under the same name keeps being served
    // from the open stream. The returned context belongs to g_named: callers must not free it, and
    // it lasts until this thread asks for another name or ends.
    if (filename && g_named.context && g_named.context->filename &&
        g_named.context->filename_length == strlen(filename) &&
        memcmp(g_named.context->filename, filename, g_named.context->filename_length) == 0)
        return g_named.context;
    ephcom_free_ctx(g_named.context);
    // A failed open stores null, so the next call with that name tries again instead of reusing a
    // broken context. A null filename comes here as well: it drops the held context and yields
    // null.
    g_named.context = ephcom_new_ctx(filename);
    return g_named.context;
}

// Reads one number of size bytes (4 or 8) in the file's byte order into out, in host order.
int inBytes(ephcom_Context *ctx, void *out, size_t size, const char *who)
{
    // The number is assembled in a local buffer and copied out at the end, so the caller's
    // variable is untouched when the read fails. The buffer limits size to 8.
    unsigned char bytes[8];
    if (fread(bytes, 1, size, ctx->file) != size) {
        if (feof(ctx->file))
            return ephcom_ctx_error(kErrBadFile, ctx, "%s: fread EOF", who);
        if (ferror(ctx->file))
            return ephcom_ctx_error(0, ctx, "%s: fread I/O error", who);
        return ephcom_ctx_error(kErrBadFile, ctx, "%s: fread short read", who);
    }
    toHost(bytes, static_cast<int>(size), ctx->swap_mode);
    memcpy(out, bytes, size);
    return 0;
}

int outBytes(const char *name, FILE *out, const void *data, size_t size, const char *who)
{
    // Bytes go out in host order. The file is still portable, because the reader finds the byte
    // order from the first integer. The name serves the error message alone.
    if (fwrite(data, 1, size, out) != size)
        return ephcom_error(name, "%s: fwrite short write", who);
    return 0;
}

int outint(const char *name, FILE *out, uint32_t v)
{
    return outBytes(name, out, &v, sizeof v, "ephcom_outint");
}

int outdouble(const char *name, FILE *out, double v)
{
    return outBytes(name, out, &v, sizeof v, "ephcom_outdouble");
}

int outZeros(const char *name, FILE *out, int64_t count, const char *who)
{
    static const char zeros[4096] = {};
    // Writes in chunks of at most 4096 bytes: a count of 10000 takes 4096, 4096 and 1808. A zero
    // or negative count writes nothing and succeeds, so callers need not test for an empty gap.
    while (count > 0) {
        const size_t n =
            count > static_cast<int64_t>(sizeof zeros) ? sizeof zeros : static_cast<size_t>(count);
        if (outBytes(name, out, zeros, n, who) != 0)
            return -1;
        count -= static_cast<int64_t>(n);
    }
    return 0;
}

} // namespace

const char *const ephcom_compact_names[EPHCOM_NUMOBJECTS] = {"Mercury",
                                                             "Venus",
                                                             "EMBary",
                                                             "Mars",
                                                             "Jupiter",
                                                             "Saturn",
                                                             "Uranus",
                                                             "Neptune",
                                                             "Pluto",
                                                             "Geocentric Moon",
                                                             "Sun",
                                                             "Nutation",
                                                             "Libration",
                                                             "Lunar Core",
                                                             "Time-ephemeris Integral",
                                                             "Time-ephemeris Vector"};

const char *const ephcom_output_names[EPHCOM_NOUTPUTS] = {
    "MERCURY",   "VENUS",   "EARTH",      "MARS", "JUPITER", "SATURN", "URANUS",
    "NEPTUNE",   "PLUTO",   "MOON",       "SUN",  "SSBARY",  "EMBARY", "NUTATION",
    "LIBRATION", "GEOMOON", "LUNAR_CORE", "TE",   "VE"};

double ephcom_snap_jd(double jd)
{
    constexpr double kTolerance = 3e-7;
    const double whole = std::trunc(jd);
    // trunc moves towards zero, so for negative dates the half lies below the whole part: -1.5
    // gives whole -1 and half -1.5.
    const double half = whole + (jd < 0 ? -0.5 : 0.5);
    if (std::fabs(jd - half) <= kTolerance)
        return half;
    const double nearest = std::round(jd);
    if (std::fabs(jd - nearest) <= kTolerance)
        return nearest;
    return jd;
}

// Derives the number of doubles in a block from the pointer table, or -1 if the table cannot
// describe one. It also edits the header: ncomponents and max_ncf are filled in and the rows of
// absent bodies are normalised. After -1 these fields may be half updated, so the header should
// not be used.
int64_t ephcom_record_length(ephcom_Header *h)
{
    const unsigned npt = h->npt <= EPHCOM_NUMOBJECTS ? h->npt : EPHCOM_NUMOBJECTS;
    // Positions in a block count from 1 and the first two hold its start and end times, so
    // coefficients begin at 3. A first row of 3, 14, 4 with three components adds 14 x 4 x 3 = 168
    // and moves this to 171.
    int64_t running = 3;
    for (unsigned c = 0; c < EPHCOM_NUMOBJECTS; ++c) {
        uint32_t *row = h->ipt[c];
        const uint32_t components = c == EPHCOM_NUTATION_COMPACT ? 2 : c == EPHCOM_TE_COMPACT ? 1 : 3;
        // A zero in any of the three fields marks the body as absent, and it then adds nothing to
        // the length.
        if (c < npt && row[0] != 0 && row[1] != 0 && row[2] != 0) {
            h->ncomponents[c] = components;
            // Two 32-bit factors fit 64 bits unsigned; bound them before the third.
            const uint64_t perComponent = static_cast<uint64_t>(row[1]) * row[2];
            if (perComponent > static_cast<uint64_t>(kMaxNcoeff))
                return -1;
            running += static_cast<int64_t>(perComponent) * components;
            // running is one past the last position used, hence the allowance of one. Checking
            // inside the loop keeps the sum small enough that no later addition can overflow.
            if (running > kMaxNcoeff + 1)
                return -1;
        } else {
            // An absent body within npt points at the next free position with zero sizes; rows
            // beyond npt are cleared entirely.
            row[0] = c < npt ? static_cast<uint32_t>(running) : 0;
            row[1] = 0;
            row[2] = 0;
            h->ncomponents[c] = 0;
        }
    }
    const int64_t ncoeff = running - 1;
    // Every present body's coefficients must lie after the two times and inside the block.
    h->max_ncf = 0;
    // A second pass is needed because the block length is known only after the sizes of all rows
    // are summed. The row 3, 14, 4 ends at 3 - 1 + 168 = 170, which must not exceed ncoeff.
    for (unsigned c = 0; c < npt; ++c) {
        const uint32_t *row = h->ipt[c];
        if (h->ncomponents[c] == 0)
            continue;
        const int64_t last =
            static_cast<int64_t>(row[0]) - 1 + static_cast<int64_t>(row[1]) * row[2] * h->ncomponents[c];
        if (row[0] < 3 || last > ncoeff)
            return -1;
        if (row[1] > h->max_ncf)
            h->max_ncf = row[1];
    }
    return ncoeff;
}

int ephcom_inint(ephcom_Context *ctx, uint32_t *out)
{
    return inBytes(ctx, out, sizeof *out, "ephcom_inint");
}

int ephcom_indouble(ephcom_Context *ctx, double *out)
{
    return inBytes(ctx, out, sizeof *out, "ephcom_indouble");
}

// Fills ctx->header from an open stream and fixes ctx->swap_mode, which the later block reads
// depend on. The first record is parsed by layout, then the shared part derives the block length,
// and only then can the constants be found, as they start one record into the file.
int ephcom_readbinary_header(ephcom_Context *ctx)
{
    ephcom_Header &h = ctx->header;
    memset(&h, 0, sizeof h);
    const int64_t fileSize = streamSize(ctx->file);
    if (fileSize < 0)
        return ephcom_ctx_error(0, ctx, "ephcom_readbinary_header: Seek error: %s", strerror(errno));

    // Layout 1 when the first integer reads 1 in some byte order.
    bool layout1 = false;
    // A layout 0 file opens with title text, and four printable characters cannot read as 1 in any
    // order, so the probe tells the layouts apart. On success the loop stops with the stream just
    // past the version integer, where readLayout1 takes over.
    for (int mode = 1; mode <= 3 && !layout1; ++mode) {
        if (fseeko(ctx->file, 0, SEEK_SET) != 0)
            return ephcom_ctx_error(0, ctx, "ephcom_readbinary_header: Seek error: %s", strerror(errno));
        ctx->swap_mode = mode;
        uint32_t first;
        if (ephcom_inint(ctx, &first) != 0)
            return -1;
        layout1 = first == 1;
    }
    if (layout1) {
        if (readLayout1(ctx) != 0)
            return -1;
    } else if (readLayout0(ctx) != 0) {
        return -1;
    }

    const int64_t ncoeff = ephcom_record_length(&h);
    if (ncoeff < 0)
        return ephcom_ctx_error(
            kErrBadFile, ctx,
            "ephcom_readbinary_header: coefficient pointer table does not fit a data block");
    // The derived length overrides the one stored in the file. ephcom_record_length caps it at
    // half of INT32_MAX, so neither this cast nor the doubling below can overflow.
    h.ncoeff = static_cast<int32_t>(ncoeff);
    h.ksize = 2 * h.ncoeff;
    // Both header records must be in the file before anything is sized by ncoeff.
    if (2 * ncoeff * 8 > fileSize)
        return ephcom_ctx_error(kErrBadFile, ctx, "ephcom_readbinary_header: Short file");

    // The second record holds the constants and starts at ncoeff doubles: with ncoeff = 1018 that
    // is byte 8144.
    if (fseeko(ctx->file, static_cast<off_t>(ncoeff) * 8, SEEK_SET) != 0)
        return ephcom_ctx_error(0, ctx, "ephcom_readbinary_header: Seek error: %s", strerror(errno));
    h.lenum = 0;
    h.tenum = 0;
    for (unsigned i = 0; i < h.ncon; ++i) {
        if (ephcom_indouble(ctx, &h.cval[i]) != 0)
            return -1;
        int64_t value = 0;
        const bool integral = toInt(h.cval[i], &value);
        // A constant named NCOEFF must agree with the derived length. A mismatch means that the
        // pointer table and the data disagree, and every block offset would be wrong.
        if (nameIs(h, i, "NCOEFF")) {
            if (!integral || value != h.ncoeff)
                return ephcom_ctx_error(
                    kErrBadFile, ctx,
                    "ephcom_readbinary_header: header->ncoeff inconsistent with NCOEFF value");
        } else if (nameIs(h, i, "LENUM ")) {
            h.lenum = integral ? static_cast<int32_t>(value) : 0;
        } else if (nameIs(h, i, "TENUM ")) {
            h.tenum = integral ? static_cast<int32_t>(value) : 0;
        }
    }
    // A file without LENUM, or with a zero or out-of-range value for it, takes the ephemeris
    // number instead.
    if (h.lenum == 0)
        h.lenum = h.denum;
    return 0;
}

// Loads one block, numbered from 0, into ctx->datablock and returns its number of doubles, or the
// error result. The buffer is overwritten in place, so after a failure its contents must not be
// used. current_block is not changed here; keeping it in step is the caller's job.
int ephcom_readbinary_block(ephcom_Context *ctx, int block)
{
    const ephcom_Header &h = ctx->header;
    const int64_t recordBytes = static_cast<int64_t>(h.ncoeff) * 8;
    const int64_t fileSize = streamSize(ctx->file);
    if (fileSize < 0)
        return ephcom_ctx_error(0, nullptr, "ephcom_readbinary_block: %s", ctx->filename);
    // Two header records precede block 0, so block n needs n + 3 whole records: a file of 10
    // records ends with block 7. The test on recordBytes stands before the division and keeps an
    // empty header from dividing by zero.
    if (block < 0 || recordBytes <= 0 || static_cast<int64_t>(block) + 3 > fileSize / recordBytes)
        return ephcom_ctx_error(kErrBadFile, ctx, "ephcom_readbinary_block: Short file");
    if (fseeko(ctx->file, static_cast<off_t>((static_cast<int64_t>(block) + 2) * recordBytes), SEEK_SET) != 0)
        return ephcom_ctx_error(0, nullptr, "ephcom_readbinary_block: %s", ctx->filename);
    for (int i = 0; i < h.ncoeff; ++i) {
        if (ephcom_indouble(ctx, &ctx->datablock[i]) != 0) {
            if (ferror(ctx->file))
                return ephcom_ctx_error(0, nullptr, "ephcom_readbinary_block: %s", ctx->filename);
            return ephcom_ctx_error(kErrBadFile, ctx, "ephcom_readbinary_block: Short file");
        }
    }
    double *d = ctx->datablock;
    // The times are snapped in the buffer itself, so the interpolation sees the same values that
    // the exact checks below have accepted.
    d[0] = ephcom_snap_jd(d[0]);
    d[1] = ephcom_snap_jd(d[1]);
    const double f0 = fraction(h.ss[0]);
    if (!(fraction(d[0]) == f0 && fraction(d[1]) == f0))
        return ephcom_ctx_error(kErrBadFile, ctx,
                                "ephcom_readbinary_block: Fractional parts of ctx->datablock[0] = %.16f, "
                                "ctx->datablock[1] = %.16f, or header->ss[0] = %.16f are different.",
                                d[0], d[1], h.ss[0]);
    // Both times must lie in the header's span, ends included, since the last block may finish
    // exactly at ss[1].
    if (!(d[0] >= h.ss[0] && d[0] <= h.ss[1]))
        return ephcom_ctx_error(
            kErrBadFile, ctx,
            "ephcom_readbinary_block: Badly formed data block with start JD = %f not in range from "
            "header->ss[0] = %f to header->ss[1] = %f",
            d[0], h.ss[0], h.ss[1]);
    if (!(d[1] >= h.ss[0] && d[1] <= h.ss[1]))
        return ephcom_ctx_error(
            kErrBadFile, ctx,
            "ephcom_readbinary_block: Badly formed data block with end JD = %f not in range from "
            "header->ss[0] = %f to header->ss[1] = %f",
            d[1], h.ss[0], h.ss[1]);
    return h.ncoeff;
}

// Opens filename into an existing context and returns that context, or null. The context must be
// zero-filled or have been used before, because whatever it holds is closed first. On failure
// after that point it is left closed but still allocated, so its owner has to free it.
ephcom_Context *ephcom_open_ctx(ephcom_Context *ctx, const char *filename)
{
    if (!filename) {
        printf("ephcom_open_ctx: NULL filename");
        return nullptr;
    }
    if (strcmp(filename, "-") == 0) {
        printf("ephcom_open_ctx: Reading ephemeris data from stdin not supported");
        return nullptr;
    }
    if (!ctx)
        return nullptr;
    ephcom_close_ctx(ctx);
    const size_t length = strlen(filename);
    ctx->filename = static_cast<char *>(malloc(length + 1));
    if (!ctx->filename) {
        ephcom_error(filename, "ephcom_open_ctx: %s", strerror(errno));
        return nullptr;
    }
    memcpy(ctx->filename, filename, length + 1);
    ctx->filename_length = length;
    ctx->file = fopen(filename, "rb");
    if (!ctx->file) {
        ephcom_ctx_error(0, ctx, "ephcom_open_ctx: %s", strerror(errno));
        ephcom_close_ctx(ctx);
        return nullptr;
    }
    if (ephcom_readbinary_header(ctx) != 0) {
        // Closing calls fclose and free, which may change errno, so the cause of the header
        // failure is kept across the cleanup.
        const int saved = errno;
        ephcom_close_ctx(ctx);
        errno = saved;
        return nullptr;
    }
    // With no bodies present max_ncf is 0; the floor of 3 gives the two Chebyshev buffers a usable
    // size even then.
    const size_t polynomials = ctx->header.max_ncf < 3 ? 3 : ctx->header.max_ncf;
    ctx->datablock = static_cast<double *>(calloc(static_cast<size_t>(ctx->header.ncoeff), sizeof(double)));
    ctx->cheb_values = static_cast<double *>(calloc(polynomials, sizeof(double)));
    ctx->cheb_derivatives = static_cast<double *>(calloc(polynomials, sizeof(double)));
    // One test covers the three allocations: ephcom_close_ctx releases those that succeeded, and
    // free ignores the null ones.
    if (!ctx->datablock || !ctx->cheb_values || !ctx->cheb_derivatives) {
        ephcom_ctx_error(0, ctx, "ephcom_open_ctx: %s", strerror(errno));
        ephcom_close_ctx(ctx);
        return nullptr;
    }
    // These starting values match no real request: blocks count from 0, and Chebyshev arguments
    // lie between -1 and 1. Nothing cached can therefore be mistaken for valid before the first
    // block is loaded. twice_chebytime starts at double last_chebytime.
    ctx->current_block = -1;
    ctx->last_chebytime = -2.0;
    ctx->twice_chebytime = -4.0;
    return ctx;
}

ephcom_Context *ephcom_new_ctx(const char *filename)
{
    // The zero fill is required: ephcom_open_ctx closes the context first and would otherwise hand
    // garbage pointers to fclose and free. The caller owns the result and releases it with
    // ephcom_free_ctx.
    auto *ctx = static_cast<ephcom_Context *>(calloc(1, sizeof(ephcom_Context)));
    if (!ctx) {
        ephcom_error(filename, "ephcom_new_ctx: %s", strerror(errno));
        return nullptr;
    }
    if (!ephcom_open_ctx(ctx, filename)) {
        const int saved = errno;
        ephcom_free_ctx(ctx);
        errno = saved;
        return nullptr;
    }
    return ctx;
}

// Releases what the context holds but not the context, which can be opened again. Pointers are
// nulled as they are freed, so a second call does nothing harmful. The result is that of fclose,
// or 0 when no file was open.
int ephcom_close_ctx(ephcom_Context *ctx)
{
    if (!ctx)
        return 0;
    int result = 0;
    if (ctx->file)
        result = fclose(ctx->file);
    ctx->file = nullptr;
    free(ctx->datablock);
    ctx->datablock = nullptr;
    free(ctx->cheb_values);
    ctx->cheb_values = nullptr;
    free(ctx->cheb_derivatives);
    ctx->cheb_derivatives = nullptr;
    free(ctx->filename);
    ctx->filename = nullptr;
    ctx->filename_length = 0;
    ctx->current_block = -1;
    return result;
}

int ephcom_free_ctx(ephcom_Context *ctx)
{
    if (!ctx)
        return 0;
    const int result = ephcom_close_ctx(ctx);
    free(ctx);
    return result;
}

// Copies the constants out, sorted by name, and returns their number. The caller supplies nrows
// rows of longest + 1 bytes in cnames and nrows entries in values. Both sizes are checked before
// any output is written.
int ephcom_read_constants_ctx(ephcom_Context *ctx, char **cnames, int nrows, int longest, double *values,
                              int *denum, double *au, double *emrat, double *ss)
{
    const ephcom_Header &h = ctx->header;
    if (nrows < 0 || static_cast<uint32_t>(nrows) < h.nval)
        return ephcom_ctx_error(
            kErrInvalid, nullptr,
            "ephcom_read_constants_ctx: The first dimension of arrays in argument list have %d "
            "elements, but they require at least %u elements",
            nrows, h.nval);
    // longest leaves out the terminator, which is why the message adds one to both figures.
    if (longest < 0 || static_cast<uint32_t>(longest) < h.cnam_length)
        return ephcom_ctx_error(
            kErrInvalid, nullptr,
            "ephcom_read_constants_ctx: The second dimension of cnames is %d but at least %u is "
            "required\n",
            longest + 1, h.cnam_length + 1);
    ss[0] = h.ss[0];
    ss[1] = h.ss[1];
    ss[2] = h.ss[2];
    *denum = h.denum;
    *au = h.au;
    *emrat = h.emrat;

    const unsigned count = h.nval < h.ncon ? h.nval : h.ncon;
    for (unsigned i = 0; i < count; ++i) {
        values[i] = h.cval[i];
        char *row = cnames[i];
        memcpy(row, h.cnam[i], h.cnam_length + 1);
        // Clears the rest of the row: with longest = 10 and a name length of 6, bytes 0 to 6 were
        // copied and the four bytes 7 to 10 are zeroed.
        if (static_cast<uint32_t>(longest) > h.cnam_length)
            memset(row + h.cnam_length + 1, 0, static_cast<size_t>(longest) - h.cnam_length);
        // Turns trailing blanks into terminators, so a padded "AU    " becomes "AU", while blanks
        // inside a name stay. Doing this before the sort means that the order is that of the
        // trimmed names.
        for (int k = static_cast<int>(h.cnam_length) - 1; k >= 0 && (row[k] == ' ' || row[k] == '\0'); --k)
            row[k] = '\0';
    }
    // calloc may return null for a zero count, which would be taken for a lack of memory below.
    if (count == 0)
        return 0;

    // Name and value travel together through the sort, so a constant cannot be parted from its
    // number.
    struct NamedValue {
        char name[EPHCOM_MAXCNAM + 2];
        double value;
    };
    auto *pairs = static_cast<NamedValue *>(calloc(count, sizeof(NamedValue)));
    if (!pairs) {
        perror(nullptr);
        return -1;
    }
    for (unsigned i = 0; i < count; ++i) {
        memcpy(pairs[i].name, cnames[i], h.cnam_length + 1);
        pairs[i].value = values[i];
    }
    // Names compare byte by byte, so upper case sorts before lower case. qsort is not stable, so
    // duplicate names may come out in either order.
    qsort(pairs, count, sizeof(NamedValue), [](const void *a, const void *b) {
        return strcmp(static_cast<const NamedValue *>(a)->name, static_cast<const NamedValue *>(b)->name);
    });
    for (unsigned i = 0; i < count; ++i) {
        memcpy(cnames[i], pairs[i].name, h.cnam_length + 1);
        values[i] = pairs[i].value;
    }
    free(pairs);
    return static_cast<int>(count);
}

// The context comes from namedContext and stays open for the thread's next call, so it is not
// freed here. The two wrappers below work the same way.
int ephcom_read_constants(const char *filename, char **cnames, int nrows, int longest, double *values,
                          int *denum, double *au, double *emrat, double *ss)
{
    ephcom_Context *ctx = namedContext(filename);
    if (!ctx)
        return -1;
    return ephcom_read_constants_ctx(ctx, cnames, nrows, longest, values, denum, au, emrat, ss);
}

int ephcom_pleph_file(const char *filename, double jd0, double jd1, int flags, int ntarget, int ncenter,
                      double *r)
{
    ephcom_Context *ctx = namedContext(filename);
    if (!ctx)
        return -1;
    return ephcom_pleph_ctx(ctx, jd0, jd1, flags, ntarget, ncenter, r);
}

int ephcom_interpolate_list(const char *filename, double jd0, double jd1, int flags, int nbody,
                            const int *list, double **rows)
{
    ephcom_Context *ctx = namedContext(filename);
    if (!ctx)
        return -1;
    return ephcom_interpolate_list_ctx(ctx, jd0, jd1, flags, nbody, list, rows);
}

// Replaces title lines 2 and 3 by the start and final epochs of ss (mixed calendar).
void ephcom_set_epoch_titles(ephcom_Header *header)
{
    const char *labels[2] = {"Start", "Final"};
    for (int k = 0; k < 2; ++k) {
        int cal[6];
        const double jd[2] = {header->ss[k], 0.0};
        ephcom_jd2cal(cal, jd, 0);
        char line[EPHCOM_TITLE_CHARS + 1];
        // A month number of 1 gives index 0 and 12 gives 11; adding 12 before the remainder keeps
        // a month of 0 from producing a negative index. snprintf cuts the text at the title length
        // and always terminates it.
        snprintf(line, sizeof line, "%s Epoch: JED=%11.1f%5d %3s %02d %02d:%02d:%02d", labels[k],
                 header->ss[k], cal[0], kMonthNames[(cal[1] - 1 + 12) % 12], cal[2], cal[3], cal[4], cal[5]);
        memcpy(header->title_lines[k + 1], line, sizeof line);
    }
}

// Writes the two header records in layout 1. The size checks run first, so a header refused there
// is unchanged and nothing has been written. Once they pass, the caller's header is modified: its
// version is set to 1 and its second and third titles are replaced.
int ephcom_writebinary_header(const char *name, FILE *out, ephcom_Header *header)
{
    ephcom_Header &h = *header;
    if (h.npt < EPHCOM_MINOBJECTS || h.npt > EPHCOM_NUMOBJECTS)
        return ephcom_ctx_error(kErrInvalid, nullptr,
                                "ephcom_writebinary_header: %s: Invalid header->npt = %u\n\n", name, h.npt);
    if (h.ncon > EPHCOM_MAXCON)
        return ephcom_ctx_error(kErrInvalid, nullptr,
                                "ephcom_writebinary_header: Invalid header->ncon = %u.\n\n", h.ncon);
    if (h.cnam_length > EPHCOM_MAXCNAM)
        return ephcom_ctx_error(kErrInvalid, nullptr,
                                "ephcom_writebinary_header: %s: Invalid header->cnam_length = %u.\n\n", name,
                                h.cnam_length);
    for (unsigned long i = 0; i < 3; ++i)
        if (strnlen(h.title_lines[i], sizeof h.title_lines[i]) > EPHCOM_TITLE_CHARS)
            return ephcom_error(name, "ephcom_writebinary_header: invalid title line %lu", i + 1);
    const int64_t recordBytes = static_cast<int64_t>(h.ncoeff) * 8;
    // This sum mirrors the writes below and must change with them, since the padding is computed
    // from it. With npt = 13, ncon = 156 and names of 6 characters it is 64 + 156 + 936 = 1156
    // bytes plus the titles, against 8144 for ncoeff = 1018. A zero or negative ncoeff is refused
    // by the comparison too.
    const int64_t firstBytes = 4 + 4 + 4 + 24 + 8 + 8 + 4 + 12 * static_cast<int64_t>(h.npt) + 4 + 4 +
                               static_cast<int64_t>(h.ncon) * h.cnam_length + 3 * EPHCOM_TITLE_CHARS;
    if (firstBytes >= recordBytes)
        return ephcom_ctx_error(kErrInvalid, nullptr,
                                "ephcom_writebinary_header: %s: First binary header record too large", name);
    if (static_cast<int64_t>(h.ncon) * 8 >= recordBytes)
        return ephcom_ctx_error(kErrInvalid, nullptr,
                                "ephcom_writebinary_header: %s: Second binary header record too large", name);

    h.binary_version = 1;
    ephcom_set_epoch_titles(&h);
    if (fseeko(out, 0, SEEK_SET) != 0)
        return ephcom_error(name, "ephcom_writebinary_header: Seek error");
    if (outint(name, out, static_cast<uint32_t>(h.binary_version)) != 0 ||
        outint(name, out, static_cast<uint32_t>(h.denum)) != 0 ||
        outint(name, out, static_cast<uint32_t>(h.ncoeff)) != 0)
        return -1;
    for (double s : h.ss)
        if (outdouble(name, out, s) != 0)
            return -1;
    if (outdouble(name, out, h.au) != 0 || outdouble(name, out, h.emrat) != 0 ||
        outint(name, out, h.npt) != 0)
        return -1;
    for (unsigned row = 0; row < h.npt; ++row)
        for (int k = 0; k < 3; ++k)
            if (outint(name, out, h.ipt[row][k]) != 0)
                return -1;
    if (outint(name, out, h.ncon) != 0 || outint(name, out, h.cnam_length) != 0)
        return -1;
    for (unsigned i = 0; i < h.ncon; ++i) {
        char padded[EPHCOM_MAXCNAM];
        // Names are stored padded with blanks and without a terminator. The blanks let the reader
        // recognise the shorter reserved names such as LENUM, which it compares including their
        // trailing blank.
        memset(padded, ' ', sizeof padded);
        memcpy(padded, h.cnam[i], strnlen(h.cnam[i], h.cnam_length));
        if (outBytes(name, out, padded, h.cnam_length, "ephcom_outchar") != 0)
            return -1;
    }
    for (const auto &title : h.title_lines) {
        char padded[EPHCOM_TITLE_CHARS];
        memset(padded, ' ', sizeof padded);
        memcpy(padded, title, strnlen(title, EPHCOM_TITLE_CHARS));
        if (outBytes(name, out, padded, sizeof padded, "ephcom_outchar") != 0)
            return -1;
    }
    // The constants follow without a seek, so this padding is what brings them to the start of the
    // second record, where the reader looks.
    if (outZeros(name, out, recordBytes - firstBytes, "ephcom_outint") != 0)
        return -1;
    for (unsigned i = 0; i < h.ncon; ++i)
        if (outdouble(name, out, h.cval[i]) != 0)
            return -1;
    return outZeros(name, out, recordBytes - static_cast<int64_t>(h.ncon) * 8, "ephcom_outdouble");
}

// Writes block number block, counted from 0, from ncoeff doubles in values. Blocks may be written
// in any order and rewritten in place. The stream stays open and belongs to the caller.
int ephcom_writebinary_block(const char *name, FILE *out, const ephcom_Header *header, int block,
                             const double *values)
{
    const int64_t recordBytes = static_cast<int64_t>(header->ncoeff) * 8;
    if (block < 0 || recordBytes <= 0) {
        errno = kErrInvalid;
        return ephcom_error(name, "ephcom_writebinary_block: %s", strerror(errno));
    }
    const int64_t offset = (static_cast<int64_t>(block) + 2) * recordBytes;
    if (fseeko(out, 0, SEEK_END) != 0)
        return ephcom_error(name, "ephcom_writebinary_block: %s", strerror(errno));
    const off_t size = ftello(out);
    if (size < 0)
        return ephcom_error(name, "ephcom_writebinary_block: %s", strerror(errno));
    // The seek above left the stream at the end of the file, so the zeros fill the gap up to this
    // block. With ncoeff = 1018, block 3 starts at 5 x 8144 = 40720; a file of three records,
    // 24432 bytes, first gets 16288 zero bytes.
    if (size < offset && outZeros(name, out, offset - size, "ephcom_writebinary_block") != 0)
        return -1;
    // Needed even after padding, because a file already longer than offset leaves the stream at
    // its end, and the block would be appended instead of replacing the old one.
    if (fseeko(out, static_cast<off_t>(offset), SEEK_SET) != 0)
        return ephcom_error(name, "ephcom_writebinary_block: %s", strerror(errno));
    for (int i = 0; i < header->ncoeff; ++i)
        if (outdouble(name, out, values[i]) != 0)
            return -1;
    return 0;
}
