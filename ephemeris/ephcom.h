#pragma once
// JPL binary ephemeris library: file format, reader, writers, Chebyshev
// interpolation and the library's own calendar conversions.
//
// C-style conventions: results are 0 (or a count) on success and -1 (or null)
// on failure; every failure prints a blank line and "ephcom error: " with the
// message on stderr and sets errno (22 EINVAL, 61 ENODATA, 80 ELIBBAD).
// Contexts are not thread-safe; one thread at a time.

#include <cstdint>
#include <cstdio>

// Capacities of the in-memory header.
constexpr int EPHCOM_MAXCON = 4000;    // constants
constexpr int EPHCOM_MAXCNAM = 6;      // characters per constant name
constexpr int EPHCOM_TITLE_CHARS = 84; // characters per title line
constexpr int EPHCOM_NUMOBJECTS = 16;  // compact bodies a file may carry
constexpr int EPHCOM_MINOBJECTS = 13;  // compact bodies every file carries
constexpr int EPHCOM_NOUTPUTS = 19;    // output numbers of the interpolator

// Compact body numbers (rows of the coefficient pointer table).
enum ephcom_CompactBody {
    EPHCOM_MERCURY = 0,
    EPHCOM_VENUS = 1,
    EPHCOM_EMBARY_COMPACT = 2,
    EPHCOM_MARS = 3,
    EPHCOM_JUPITER = 4,
    EPHCOM_SATURN = 5,
    EPHCOM_URANUS = 6,
    EPHCOM_NEPTUNE = 7,
    EPHCOM_PLUTO = 8,
    EPHCOM_GEOMOON_COMPACT = 9,
    EPHCOM_SUN = 10,
    EPHCOM_NUTATION_COMPACT = 11,
    EPHCOM_LIBRATION_COMPACT = 12,
    EPHCOM_LUNAR_CORE_COMPACT = 13,
    EPHCOM_TE_COMPACT = 14,
    EPHCOM_VE_COMPACT = 15
};

// Output numbers of the interpolator (index into ephcom_Coords::list and ::pv).
enum ephcom_Output {
    EPHCOM_OUT_MERCURY = 0,
    EPHCOM_OUT_VENUS = 1,
    EPHCOM_OUT_EARTH = 2,
    EPHCOM_OUT_MARS = 3,
    EPHCOM_OUT_JUPITER = 4,
    EPHCOM_OUT_SATURN = 5,
    EPHCOM_OUT_URANUS = 6,
    EPHCOM_OUT_NEPTUNE = 7,
    EPHCOM_OUT_PLUTO = 8,
    EPHCOM_OUT_MOON = 9,
    EPHCOM_OUT_SUN = 10,
    EPHCOM_OUT_SSBARY = 11,
    EPHCOM_OUT_EMBARY = 12,
    EPHCOM_OUT_NUTATION = 13,
    EPHCOM_OUT_LIBRATION = 14,
    EPHCOM_OUT_GEOMOON = 15,
    EPHCOM_OUT_LUNAR_CORE = 16,
    EPHCOM_OUT_TE = 17,
    EPHCOM_OUT_VE = 18
};

// Header of an ephemeris file as held in memory (fixed capacity).
struct ephcom_Header {
    int32_t binary_version;                       // 0 classic fixed-offset layout, 1 self-describing layout
    int32_t ksize;                                // 2 x ncoeff
    int32_t ncoeff;                               // doubles per record, computed from ipt
    char title_lines[3][EPHCOM_TITLE_CHARS + 2];  // title lines, up to 84 characters, terminated
    uint32_t ncon;                                // number of constants, at most 4000
    uint32_t cnam_length;                         // characters per constant name, at most 6
    char cnam[EPHCOM_MAXCON][EPHCOM_MAXCNAM + 1]; // constant names, terminated after cnam_length characters
    uint32_t nval;                                // number of constant values (equals ncon)
    double cval[EPHCOM_MAXCON];                   // constant values, in the order of the names
    double au;                                    // astronomical unit, km
    double emrat;                                 // Earth/Moon mass ratio
    double clight;                                // speed of light, km/s
    int32_t denum;                                // ephemeris number
    int32_t lenum;                                // lunar ephemeris number
    int32_t tenum;                                // time-ephemeris number
    double ss[3]; // start JD, end JD, block span in days (ephemeris time scale)
    uint32_t npt; // compact bodies in the pointer table, 13 to 16
    uint32_t ipt[EPHCOM_NUMOBJECTS]
                [3];  // per compact body: 1-based first index, coefficients per component, sub-intervals
    uint32_t max_ncf; // largest coefficients-per-component count
    uint32_t ncomponents[EPHCOM_NUMOBJECTS]; // components per compact body (0 when absent)
};

// One open binary ephemeris file.
struct ephcom_Context {
    char *filename;           // path given to the open call (owned); prefix of its messages
    uint64_t filename_length; // length of filename in bytes
    FILE *file;               // stream opened for binary reading
    ephcom_Header header;     // header read from the file
    int32_t swap_mode;        // byte order of the file: 1 host, 2 reversed, 3 pair-swapped
    int32_t current_block;    // index of the block held in datablock, -1 when none
    double *datablock;        // loaded block, ncoeff doubles (owned)
    double *cheb_values;      // Chebyshev values T_j at last_chebytime, max_ncf doubles (owned)
    double *cheb_derivatives; // derivatives dT_j/dt at last_chebytime, max_ncf doubles (owned)
    double twice_chebytime;   // 2 x last_chebytime
    double last_chebytime;    // Chebyshev time of the cached polynomials in [-1, 1]; -2 when none
};

// Coordinate request and result of the interpolator.
struct ephcom_Coords {
    uint32_t km;                   // 1: positions in km; 0: in AU
    uint32_t seconds;              // 1: rates per second; 0: per day
    int32_t barycentric;           // non-zero: relative to the solar-system barycentre; 0: relative to centre
    int32_t centre;                // centre output number 0 to 12 (used when barycentric is 0)
    double jd[2];                  // time, JD in the ephemeris time scale, as the sum of the two parts
    int32_t list[EPHCOM_NOUTPUTS]; // request flag per output number
    double pv[EPHCOM_NOUTPUTS]
             [6]; // per output: x, y, z then rates (km or AU, per day or second; radians for 13, 14)
};

// Names the messages print: compact bodies and output numbers.
extern const char *const ephcom_compact_names[EPHCOM_NUMOBJECTS];
extern const char *const ephcom_output_names[EPHCOM_NOUTPUTS];

// ---- Messages -------------------------------------------------------------

// Prints a failure prefixed by the context's file name (ctx may be null); sets errno to errnum when non-zero;
// returns -1.
int ephcom_ctx_error(int errnum, const ephcom_Context *ctx, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
// Prints a failure with an optional prefix, keeping the current errno; returns -1.
int ephcom_error(const char *prefix, const char *format, ...) __attribute__((format(printf, 2, 3)));
// Prints "[EPHCOM] " and an optional file name and the message on stdout.
void ephcom_log(const ephcom_Context *ctx, const char *format, ...) __attribute__((format(printf, 2, 3)));

// ---- Two-dimensional arrays (row pointers, rows zero-filled) ---------------

// Allocates nx rows of ny characters into *out; 0 or -1.
int ephcom_Alloc2dChar(char ***out, int nx, int ny);
// Allocates nx rows of ny doubles into *out; 0 or -1.
int ephcom_Alloc2dDouble(double ***out, int nx, int ny);
// Releases nx rows and the row array; 0 or -1.
int ephcom_Free2dChar(char **rows, int nx);
// Releases nx rows and the row array; 0 or -1.
int ephcom_Free2dDouble(double **rows, int nx);

// ---- Context life cycle ----------------------------------------------------

// Creates a context on the heap and opens the binary file; null on failure.
ephcom_Context *ephcom_new_ctx(const char *filename);
// Opens a binary file into a caller-held context (zero-initialised or closed; an open one is closed first);
// the context or null.
ephcom_Context *ephcom_open_ctx(ephcom_Context *ctx, const char *filename);
// Closes the stream and releases the arrays and name; the stream's close result (0 when none). Null-safe.
int ephcom_close_ctx(ephcom_Context *ctx);
// Closes and releases a context from ephcom_new_ctx; the close result. Null-safe.
int ephcom_free_ctx(ephcom_Context *ctx);

// ---- Binary reading ----------------------------------------------------------

// Reads and checks the header of the context's stream; 0 or -1.
int ephcom_readbinary_header(ephcom_Context *ctx);
// Loads block number block (from 0) into ctx->datablock and checks it; ncoeff or -1.
int ephcom_readbinary_block(ephcom_Context *ctx, int block);
// Reads one 32-bit integer at the current position in the file's byte order; 0 or -1.
int ephcom_inint(ephcom_Context *ctx, uint32_t *out);
// Reads one double at the current position in the file's byte order; 0 or -1.
int ephcom_indouble(ephcom_Context *ctx, double *out);

// Constants sorted by name (trailing blanks stripped) with their values; also
// the span ss[3] (JD, days), ephemeris number, AU (km) and Earth/Moon mass ratio.
// cnames: nrows rows of at least longest + 1 characters; values: nrows doubles.
// Returns the number of constants or -1.
int ephcom_read_constants_ctx(ephcom_Context *ctx, char **cnames, int nrows, int longest, double *values,
                              int *denum, double *au, double *emrat, double *ss);
// As ephcom_read_constants_ctx on the by-name global context.
int ephcom_read_constants(const char *filename, char **cnames, int nrows, int longest, double *values,
                          int *denum, double *au, double *emrat, double *ss);

// ---- Writers and the text form -------------------------------------------

// Writes the two binary header records (layout 1, host order); 0 or -1.
int ephcom_writebinary_header(const char *name, FILE *out, ephcom_Header *header);
// Writes block number block (from 0) of ncoeff doubles at its record; 0 or -1.
int ephcom_writebinary_block(const char *name, FILE *out, const ephcom_Header *header, int block,
                             const double *values);
// Reads the text header up to "GROUP   1070"; 0 or -1.
int ephcom_readascii_header(const char *name, FILE *in, ephcom_Header *header);
// Reads the next text block into values (ncoeff doubles); ncoeff, 0 at end of file, or -1.
int ephcom_readascii_block(const char *name, FILE *in, const ephcom_Header *header, double *values);
// Writes the text header; 0 or -1.
int ephcom_writeascii_header(const char *name, FILE *out, ephcom_Header *header);
// Writes block number block (from 0; printed from 1) in the text form; 0 or -1.
int ephcom_writeascii_block(const char *name, FILE *out, const ephcom_Header *header, int block,
                            const double *values);
// Writes a readable listing of one block; 0 or -1.
int ephcom_print_block(const char *name, FILE *out, const ephcom_Header *header, const double *values);

// ---- Interpolation -----------------------------------------------------------

// Fills coords->pv for every requested output at coords->jd; 0 or -1.
int ephcom_interpolate_coords(ephcom_Context *ctx, ephcom_Coords *coords);
// Target minus centre from filled coords into r[6]; 0 or -1.
int ephcom_pleph(const ephcom_Coords *coords, int ntarget, int ncenter, double *r);
// Position and rate of ntarget relative to ncenter at JD jd0 + jd1 (ephemeris time) into r[6].
// flags bit 0: km (else AU); bit 1: per second (else per day). 0 or -1.
int ephcom_pleph_ctx(ephcom_Context *ctx, double jd0, double jd1, int flags, int ntarget, int ncenter,
                     double *r);
// As ephcom_pleph_ctx on the by-name global context.
int ephcom_pleph_file(const char *filename, double jd0, double jd1, int flags, int ntarget, int ncenter,
                      double *r);
// Barycentric outputs requested by list[0..nbody-1] at JD jd0 + jd1 into rows[i]; 0 or -1.
int ephcom_interpolate_list_ctx(ephcom_Context *ctx, double jd0, double jd1, int flags, int nbody,
                                const int *list, double **rows);
// As ephcom_interpolate_list_ctx on the by-name global context.
int ephcom_interpolate_list(const char *filename, double jd0, double jd1, int flags, int nbody,
                            const int *list, double **rows);

// ---- Calendar ---------------------------------------------------------------
// Calendar mode: -1 Julian throughout, 0 Julian before 1582-10-15 then
// Gregorian, any other value Gregorian throughout (all proleptic).
// Calendar record: year (astronomical), month 1-12, day, hour, minute, second.

// Brings month and day into range, carrying into month and year.
void ephcom_normalize_date(int *year, int *month, int *day, int mode);
// Calendar record to JD: jd[0] the day's start (whole day - 0.5), jd[1] the fraction of the day.
void ephcom_cal2jd(double jd[2], const int cal[6], int mode);
// JD jd[0] + jd[1] to a calendar record, time rounded to the nearest second.
void ephcom_jd2cal(int cal[6], const double jd[2], int mode);
// Second entry point of ephcom_cal2jd (identical behaviour).
void ephcom_cal2jd2(double jd[2], const int cal[6], int mode);
// Second entry point of ephcom_jd2cal (identical behaviour).
void ephcom_jd2cal2(int cal[6], const double jd[2], int mode);

// ---- Shared helpers of the library -----------------------------------------

// Replaces title lines 2 and 3 by "Start Epoch: ..." and "Final Epoch: ..." lines from ss (mixed calendar).
void ephcom_set_epoch_titles(ephcom_Header *header);
// Snaps a JD within 3e-7 day of a half-integer or integer to it.
double ephcom_snap_jd(double jd);
// Applies the record length rule to header->ipt; the resulting ncoeff or -1 when a row does
// not fit (overflow or a first index outside the block). Fills ncomponents and max_ncf.
int64_t ephcom_record_length(ephcom_Header *header);
