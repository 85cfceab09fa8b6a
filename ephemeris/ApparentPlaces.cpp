// Apparent places of the Sun, the planets, Pluto and the Moon: choice between
// the century ephemeris files and the analytical series, the Earth, and the
// body routines of the reductions for each slot.
#include "ephemeris/ApparentPlaces.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ephemeris/AnalyticalSeries.h"
#include "ephemeris/Observer.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/TimeScales.h"
#include "ephemeris/ephcom.h"

thread_local ApparentPlaceState apparentPlaceState;

ApparentPlaceState::~ApparentPlaceState()
{
    ephcom_free_ctx(context);
}

namespace
{

OrbitElements PlanetRecord(const char *name, double semiDiameter, const PlanetSeriesTable &series)
{
    OrbitElements e;
    SetPaddedName(e, name);
    e.semiDiameter = semiDiameter;
    e.series = &series;
    e.equinox = J2000;
    return e;
}

// Century files: input Julian day from (inclusive), below, file name.
struct CenturyFile {
    double from;
    double below;
    const char *name;
};
const CenturyFile CenturyFiles[] = {
    {2287195.5, 2323710.5, "/data/de438/ascp01550.bin"}, {2323710.5, 2360234.5, "/data/de438/ascp01650.bin"},
    {2360234.5, 2396758.5, "/data/de438/ascp01750.bin"}, {2396758.5, 2433282.5, "/data/de438/ascp01850.bin"},
    {2433282.5, 2469807.5, "/data/de438/ascp01950.bin"}, {2469807.5, 2506331.5, "/data/de438/ascp02050.bin"},
    {2506331.5, 2542855.5, "/data/de438/ascp02150.bin"}, {2542855.5, 2579379.5, "/data/de438/ascp02250.bin"},
    {2579379.5, 2615904.5, "/data/de438/ascp02350.bin"}, {2615904.5, 2652428.5, "/data/de438/ascp02450.bin"},
    {2652428.5, 2688952.5, "/data/de438/ascp02550.bin"},
};

// Rows and name length of the scratch arrays for the file's constants.
constexpr int ConstantRows = 1000;
constexpr int ConstantNameLength = 6;

// Reads the time span of the freshly opened file; false when the constants
// cannot be read.
bool ReadFileSpan(ephcom_Context *context)
{
    // Room for every constant of the file, at least the customary 1000 rows.
    int rows = ConstantRows;
    if (context->header.nval > static_cast<std::uint32_t>(rows))
        rows = static_cast<int>(context->header.nval);
    std::vector<double> values;
    values.resize(static_cast<std::size_t>(rows));
    char **names = nullptr;
    if (ephcom_Alloc2dChar(&names, rows, ConstantNameLength + 1) != 0) {
        std::fprintf(stderr, "\nERROR: Can't allocate memory");
        return false;
    }
    int denum = 0;
    double au = 0.0;
    double emrat = 0.0;
    double span[3] = {};
    const int count = ephcom_read_constants_ctx(context, names, rows, ConstantNameLength, values.data(),
                                                &denum, &au, &emrat, span);
    ephcom_Free2dChar(names, rows);
    if (count < 0)
        return false;
    apparentPlaceState.spanFirst = span[0];
    apparentPlaceState.spanLast = span[1];
    return true;
}

// Keeps the log line of a refused century file for TakeCenturyFileRefusal, unless it is the one said last.
void RefuseCenturyFile(const std::string &path, const std::string &why)
{
    ApparentPlaceState &s = apparentPlaceState;
    std::string line = "ERROR: ephemeris file " + path + " refused: " + why +
                       "; the Sun, the planets and the Moon are computed from the analytical series";
    if (line == s.lastRefusal)
        return;
    s.lastRefusal = line;
    s.refusal = std::move(line);
}

// The full path of a century file name ("/data/de438/...") in the data directory, however long it is.
std::string CenturyFilePath(const char *dataDirectory, const char *name)
{
    return std::string(dataDirectory ? dataDirectory : "") + name;
}

// Bytes of the file at path, -1 when it does not exist or cannot be examined.
long long FileBytes(const std::string &path)
{
    std::error_code failed;
    const std::uintmax_t bytes = std::filesystem::file_size(path, failed);
    return failed ? -1 : static_cast<long long>(bytes);
}

// Opens the century file at path (null when it is refused, with the reason kept): it must exist, hold
// a header of an ephemeris with readable constants, and every data block its span announces.
ephcom_Context *OpenCenturyFile(const std::string &path)
{
    const long long bytes = FileBytes(path);
    if (bytes < 0) {
        RefuseCenturyFile(path, "it is missing");
        return nullptr;
    }
    if (bytes == 0) {
        RefuseCenturyFile(path, "it is empty");
        return nullptr;
    }
    ephcom_Context *context = ephcom_new_ctx(path.c_str());
    if (!context) {
        RefuseCenturyFile(path, "its header is not the header of an ephemeris");
        return nullptr;
    }
    // Without its span the file cannot be trusted for any date.
    if (!ReadFileSpan(context)) {
        ephcom_free_ctx(context);
        RefuseCenturyFile(path, "its constants cannot be read");
        return nullptr;
    }
    const ephcom_Header &h = context->header;
    const double blocks = (h.ss[1] - h.ss[0]) / h.ss[2];
    const long long needed = (static_cast<long long>(blocks) + 2) * h.ncoeff * 8LL;
    if (!(blocks >= 1.0 && blocks < 1e7) || bytes < needed) {
        char why[160];
        std::snprintf(why, sizeof why, "it is truncated: %lld bytes, %lld needed for its %.0f data blocks",
                      bytes, needed, blocks);
        ephcom_free_ctx(context);
        RefuseCenturyFile(path, why);
        return nullptr;
    }
    return context;
}

// Chooses, opens (once per name) and checks the century file for the input
// Julian day; true when the file's span holds it and file mode can go on.
bool PrepareCenturyFile(const char *dataDirectory, double julianDay)
{
    ApparentPlaceState &s = apparentPlaceState;
    const char *name = CenturyFileName(julianDay);
    if (name[0] == '\0') {
        CloseApparentPlaceFile();
        return false;
    }
    if (s.fileName != name) {
        s.fileName = name;
        ephcom_free_ctx(s.context);
        s.context = nullptr;
        s.context = OpenCenturyFile(CenturyFilePath(dataDirectory, name));
        if (!s.context)
            return false;
    } else if (!s.context) {
        return false;
    }
    return s.spanFirst <= julianDay && julianDay <= s.spanLast;
}

// Computes body i (0 Sun, 1..9 planets, 10 Moon) into the work record and
// copies it to slot i.
void ComputeBody(int i)
{
    Reduction.bodyNumber = i;
    // Columns a body does not set carry nothing over from the previous body.
    std::memset(Reduction.work, 0, sizeof(Reduction.work));
    if (i == BodySun) {
        PlaceSun();
    } else if (i <= BodyPluto) {
        Reduction.currentRecord = &PlanetRecords[i - 1];
        PlacePlanet();
    } else {
        PlaceMoon();
    }
    std::memcpy(apparentPlaceState.block.slot[i].column, Reduction.work, sizeof(Reduction.work));
}

// The file's reader numbers (target, centre) of body i.
void ReaderPair(int i, int &target, int &centre)
{
    if (i == BodySun) {
        target = 10;
        centre = 10;
    } else if (i <= BodyPluto) {
        target = i - 1;
        centre = 10;
    } else {
        target = 9;
        centre = 2;
    }
}

void SetEarth(const Vector3d &position, const Vector3d &polar)
{
    Reduction.earthPosition = position;
    apparentPlaceState.earthPolar[0] = polar.x;
    apparentPlaceState.earthPolar[1] = polar.y;
    apparentPlaceState.earthPolar[2] = polar.z;
}

// Series mode Earth at TT: one-entry cache, else the open file, else the series.
void SeriesEarth(double tt)
{
    ApparentPlaceState &s = apparentPlaceState;
    if (tt == s.earthCacheTT) {
        Reduction.earthPosition =
            Vector3d(s.earthCachePosition[0], s.earthCachePosition[1], s.earthCachePosition[2]);
        std::memcpy(s.earthPolar, s.earthCachePolar, sizeof(s.earthPolar));
        return;
    }
    double answer[6];
    if (ReadCenturyFile(2, 10, tt, answer)) {
        Reduction.earthPosition = Vector3d(answer[0], answer[1], answer[2]);
        s.earthPolar[2] = Reduction.earthPosition.Length();
    } else {
        Vector3d position;
        Vector3d polar;
        SolveOrbit(&EarthRecord(), position, polar, tt);
        SetEarth(position, polar);
    }
    const Vector3d &e = Reduction.earthPosition;
    s.earthCachePosition[0] = e.x;
    s.earthCachePosition[1] = e.y;
    s.earthCachePosition[2] = e.z;
    std::memcpy(s.earthCachePolar, s.earthPolar, sizeof(s.earthPolar));
    s.earthCacheTT = tt;
}

} // namespace

thread_local OrbitElements PlanetRecords[9] = {
    PlanetRecord("Mercury", 3.36, MercurySeriesTable),  PlanetRecord("Venus", 8.34, VenusSeriesTable),
    PlanetRecord("Earth", 0.0, BarycentreSeriesTable),  PlanetRecord("Mars", 4.68, MarsSeriesTable),
    PlanetRecord("Jupiter", 98.44, JupiterSeriesTable), PlanetRecord("Saturn", 82.73, SaturnSeriesTable),
    PlanetRecord("Uranus", 35.24, UranusSeriesTable),   PlanetRecord("Neptune", 34.14, NeptuneSeriesTable),
    PlanetRecord("Pluto", 1.638, PlutoSeriesTable),
};

OrbitElements &EarthRecord()
{
    return PlanetRecords[2];
}

int PlanetNumber(const OrbitElements *elements)
{
    for (int i = 0; i < 9; ++i) {
        if (elements == &PlanetRecords[i])
            return i;
    }
    return -1;
}

std::string TakeCenturyFileRefusal()
{
    return std::exchange(apparentPlaceState.refusal, std::string());
}

const char *CenturyFileName(double julianDay)
{
    for (const CenturyFile &f : CenturyFiles) {
        if (julianDay >= f.from && julianDay < f.below)
            return f.name;
    }
    return "";
}

void CloseApparentPlaceFile()
{
    ephcom_free_ctx(apparentPlaceState.context);
    apparentPlaceState.context = nullptr;
    apparentPlaceState.fileName.clear();
}

bool ReadCenturyFile(int target, int centre, double jdTT, double result[6])
{
    if (!apparentPlaceState.context)
        return false;
    const double whole = std::trunc(jdTT);
    return ephcom_pleph_ctx(apparentPlaceState.context, whole, jdTT - whole, 0, target, centre, result) == 0;
}

ApparentPlaceBlock ComputeApparentPlaces(std::uint64_t body, std::int32_t flags, const char *dataDirectory,
                                         double julianDay, double longitude, double latitude, double height,
                                         double temperature, double pressure, OrbitElements elements)
{
    ApparentPlaceState &s = apparentPlaceState;
    SetObserver(-longitude, latitude, height, temperature, pressure);
    Reduction.report = false;
    Reduction.earthRecord = &EarthRecord();

    const bool fileRequest = elements.semiMajorAxis == -1.0 && (flags & 1) != 0 && body != 99;
    TimeScales.inputJulianDay = julianDay;
    UpdateTimeScales();
    // The file is read at TT and, for the light time, up to half a day before
    // it: near either end of the file's span those reads would fail and leave
    // slots with the values of an earlier call, so such dates use the series.
    constexpr double kLightTimeMargin = 0.5; // days
    if (fileRequest && PrepareCenturyFile(dataDirectory, julianDay) &&
        s.spanFirst + kLightTimeMargin <= TimeScales.tt && TimeScales.tt <= s.spanLast) {
        const double tt = TimeScales.tt;
        s.fileMode = true;
        Vector3d position;
        Vector3d polar;
        SolveOrbit(&EarthRecord(), position, polar, tt);
        SetEarth(position, polar);
        bool complete = true;
        for (int i = BodySun; i <= BodyMoon && complete; ++i) {
            int target;
            int centre;
            ReaderPair(i, target, centre);
            Reduction.bodyNumber = i;
            complete = ReadCenturyFile(target, centre, tt, s.standby);
            if (complete)
                ComputeBody(i);
        }
        if (complete)
            return s.block;
        // A data block that cannot be read leaves no body at a stale or empty place: the series give them
        // all.
        const ephcom_Header &h = s.context->header;
        const double blockStart = h.ss[0] + std::floor((tt - h.ss[0]) / h.ss[2]) * h.ss[2];
        char why[120];
        std::snprintf(why, sizeof why, "its data block from Julian day %.1f cannot be read", blockStart);
        RefuseCenturyFile(CenturyFilePath(dataDirectory, s.fileName.c_str()), why);
    }

    s.fileMode = false;
    SeriesEarth(TimeScales.tt);
    if (body == 99) {
        s.callerElements = elements;
        Reduction.bodyNumber = 0;
        std::memset(Reduction.work, 0, sizeof(Reduction.work));
        Reduction.currentRecord = &s.callerElements;
        PlacePlanet();
        std::memcpy(s.block.slot[BodySun].column, Reduction.work, sizeof(Reduction.work));
    } else {
        for (int i = BodySun; i <= BodyMoon; ++i)
            ComputeBody(i);
    }
    return s.block;
}

ApparentPlace ComputeMoonApparentPlace(double julianDay, double longitude, double latitude, double height,
                                       double temperature, double pressure)
{
    ApparentPlaceState &s = apparentPlaceState;
    SetObserver(-longitude, latitude, height, temperature, pressure);
    Reduction.report = false;
    Reduction.earthRecord = &EarthRecord();
    TimeScales.inputJulianDay = julianDay;
    UpdateTimeScales();
    s.fileMode = false;
    SeriesEarth(TimeScales.tt);
    ComputeBody(BodyMoon);
    return s.block.slot[BodyMoon];
}
