// Error printers, the log line and the two-dimensional array helpers of the
// ephemeris library.
#include "ephemeris/ephcom.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>

namespace
{

// Writes "\nephcom error: [prefix: ]message\n" on stderr after flushing stdout.
void printError(const char *prefix, const char *format, va_list args)
{
    // Flushing first keeps buffered normal output ahead of the error text when both streams end up
    // in the same terminal or log.
    fflush(stdout);
    fputs("\nephcom error: ", stderr);
    if (prefix)
        fprintf(stderr, "%s: ", prefix);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
}

} // namespace

// Reports an error under the context's filename and returns -1, so that a caller can report and
// fail in one return statement. A null ctx only drops the filename. A nonzero errnum becomes
// errno; zero leaves errno as the caller had it.
int ephcom_ctx_error(int errnum, const ephcom_Context *ctx, const char *format, ...)
{
    // Taken before any printing, because the stdio calls in printError may change errno
    // themselves.
    const int saved = errno;
    va_list args;
    va_start(args, format);
    printError(ctx ? ctx->filename : nullptr, format, args);
    va_end(args);
    errno = errnum != 0 ? errnum : saved;
    return -1;
}

// Variant with a free prefix instead of a context. It also returns -1 but chooses no error number:
// errno leaves with the value it had on entry, so a failed calloc can still be diagnosed by the
// caller.
int ephcom_error(const char *prefix, const char *format, ...)
{
    const int saved = errno;
    va_list args;
    va_start(args, format);
    printError(prefix, format, args);
    va_end(args);
    errno = saved;
    return -1;
}

// Progress lines go to stdout, not stderr, and errno is not preserved here. A null ctx, or one
// without a filename, prints the message with the tag alone.
void ephcom_log(const ephcom_Context *ctx, const char *format, ...)
{
    fflush(stdout);
    fputs("[EPHCOM] ", stdout);
    if (ctx && ctx->filename)
        printf("%s: ", ctx->filename);
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    fputc('\n', stdout);
}

namespace
{

// Row-pointer array of nx separately allocated, zero-filled rows of ny elements.
template <typename T> int alloc2d(T ***out, int nx, int ny, const char *who, const char *rowFailure)
{
    // Both sizes are checked before anything is allocated. A bad one sets errno to EINVAL and
    // leaves *out unwritten, as the other failures do.
    if (nx <= 0) {
        ephcom_ctx_error(EINVAL, nullptr, "%s: nx = %d is invalid for two-dimensional memory allocation", who,
                         nx);
        return -1;
    }
    if (ny <= 0) {
        ephcom_ctx_error(EINVAL, nullptr, "%s: ny = %d is invalid for two-dimensional memory allocation", who,
                         ny);
        return -1;
    }
    T **rows = static_cast<T **>(calloc(static_cast<size_t>(nx), sizeof(T *)));
    if (!rows)
        return ephcom_error(nullptr, "%s: calloc", who);
    for (int i = 0; i < nx; ++i) {
        rows[i] = static_cast<T *>(calloc(static_cast<size_t>(ny), sizeof(T)));
        if (!rows[i]) {
            // free may overwrite errno, so the value left by the failed calloc is kept across the
            // cleanup. If row 3 fails, rows 0 to 2 are released, then the pointer array.
            const int saved = errno;
            for (int j = 0; j < i; ++j)
                free(rows[j]);
            free(rows);
            errno = saved;
            return ephcom_error(nullptr, "%s", rowFailure);
        }
    }
    *out = rows;
    return 0;
}

// The pointer array does not record its length, so nx must be the value given at allocation: a
// smaller one leaks rows, a larger one reads past the array. Null rows are accepted, but nx is
// checked first, so nx = 0 is an error even then.
template <typename T> int free2d(T **rows, int nx, const char *who)
{
    if (nx < 1)
        return ephcom_ctx_error(EINVAL, nullptr, "%s: nx = %d is invalid for two-dimensional memory free",
                                who, nx);
    if (rows) {
        for (int i = 0; i < nx; ++i)
            free(rows[i]);
        free(rows);
    }
    return 0;
}

} // namespace

int ephcom_Alloc2dChar(char ***out, int nx, int ny)
{
    return alloc2d(out, nx, ny, "ephcom_Alloc2dChar", "ephcom_Alloc2dChar: calloc");
}

int ephcom_Alloc2dDouble(double ***out, int nx, int ny)
{
    return alloc2d(out, nx, ny, "ephcom_Alloc2dDouble", "ephcom_Alloc2dDouble: Can't allocate memory");
}

int ephcom_Free2dChar(char **rows, int nx)
{
    return free2d(rows, nx, "ephcom_Free2dChar");
}

int ephcom_Free2dDouble(double **rows, int nx)
{
    return free2d(rows, nx, "ephcom_Free2dDouble");
}
