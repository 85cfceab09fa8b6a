#pragma once
// Figures of the night sky as the program draws it: the background level, the
// brightness, size and colour of named stars, the number of separate objects
// that stand out of the sky, and how far the planets and the horizon line are
// drawn from where the star projection puts them. Measured on a frame grabbed
// from the real view; shared by the night-sky tool and its test.
#include "astro/DefEtoile.h"
#include "view/Orvalon3View.h"

#include <QFile>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace nightsky
{

// Brightest channel of a pixel.
inline int Level(QRgb p)
{
    return std::max({qRed(p), qGreen(p), qBlue(p)});
}

// Median of the brightest channel over the pixels of the sky (mask true), every third pixel.
inline int Background(const QImage &image, const std::vector<bool> &sky)
{
    std::vector<int> values;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (sky[size_t(y) * size_t(image.width()) + size_t(x)])
                values.push_back(Level(image.pixel(x, y)));
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Pixels whose direction stands more than minAltitude (radians) above the horizon, from the view's
// own screen-to-sky mapping on a 4-pixel grid.
inline std::vector<bool> SkyMask(QOrvalon3View &view, const QImage &image, double minAltitude)
{
    const int w = image.width(), h = image.height();
    std::vector<bool> mask(size_t(w) * size_t(h), false);
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4) {
            double azimuth = 0, altitude = 0;
            view.EcranVersCielDouble(azimuth, altitude, true, nullptr, false, x + 2, y + 2);
            if (altitude <= minAltitude)
                continue;
            for (int j = y; j < std::min(h, y + 4); ++j)
                for (int i = x; i < std::min(w, x + 4); ++i)
                    mask[size_t(j) * size_t(w) + size_t(i)] = true;
        }
    return mask;
}

// Separate objects (8-connected groups of sky pixels) standing at least `above` levels over the
// background.
inline int CountObjects(const QImage &image, const std::vector<bool> &sky, int background, int above)
{
    const int w = image.width(), h = image.height();
    std::vector<char> on(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            on[i] = sky[i] && Level(image.pixel(x, y)) >= background + above;
        }
    int count = 0;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!on[size_t(start)])
            continue;
        ++count;
        on[size_t(start)] = 0;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % w, y = at / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const size_t n = size_t(ny) * size_t(w) + size_t(nx);
                    if (on[n]) {
                        on[n] = 0;
                        stack.push_back(int(n));
                    }
                }
        }
    }
    return count;
}

// What the frame shows of one star around its window point.
struct StarLook {
    bool inFrame = false;
    int x = 0, y = 0;      // window point, pixels
    int peak = 0;          // brightest channel within 3 pixels
    int red = 0, blue = 0; // mean red and blue of the star's pixels 40 levels or more above the background
                           // (the middle of a bright star is white: its colour shows in its glow)
    int pixelsAbove40 = 0; // pixels within 25 of the point at least 40 levels above the background
};

inline StarLook LookAtStar(QOrvalon3View &view, const QImage &image, const DefEtoile &star, int background)
{
    StarLook look;
    float window[2] = {0, 0};
    QVector3D point;
    if (!view.ObjectToWindow(true, true, false, window, &point, star.ra, star.dec, 0, 0))
        return look;
    look.x = int(std::lround(window[0]));
    look.y = int(std::lround(window[1]));
    if (look.x < 4 || look.y < 4 || look.x >= image.width() - 4 || look.y >= image.height() - 4)
        return look;
    look.inFrame = true;
    long long red = 0, blue = 0, counted = 0;
    for (int j = look.y - 25; j <= look.y + 25; ++j)
        for (int i = look.x - 25; i <= look.x + 25; ++i) {
            if (!image.rect().contains(i, j))
                continue;
            const QRgb p = image.pixel(i, j);
            if (Level(p) >= background + 40) {
                ++look.pixelsAbove40;
                if (std::abs(i - look.x) <= 10 && std::abs(j - look.y) <= 10) {
                    red += qRed(p);
                    blue += qBlue(p);
                    ++counted;
                }
            }
            if (std::abs(i - look.x) <= 3 && std::abs(j - look.y) <= 3 && Level(p) > look.peak)
                look.peak = Level(p);
        }
    if (counted > 0) {
        look.red = int(red / counted);
        look.blue = int(blue / counted);
    }
    return look;
}

// The BSC5 star of HR number hr, or null.
inline const DefEtoile *StarByHr(const QOrvalon3View &view, std::int64_t hr)
{
    for (const DefEtoile &star : view.BSC5Stars)
        if (star.hr == hr)
            return &star;
    return nullptr;
}

// Window point where the star projection puts the horizontal place (azimuth, apparent altitude;
// radians): the place, its refraction removed, taken to J2000 right ascension and declination and
// drawn as a star would be.
inline bool StarPathWindow(QOrvalon3View &view, double azimuth, double altitude, float window[2])
{
    altitude = view.CalculRefraction(true, altitude);
    double ra = 0, dec = 0;
    CalculsAstronomiques::HorizontalVersEquatorial(ra, dec, view.TempsSideralLocal, view.LatitudeObservateur,
                                                   azimuth, altitude);
    view.CorrectionPrecession(ra, dec, true);
    QVector3D point;
    return view.ObjectToWindow(true, true, false, window, &point, ra, dec, 0, 0);
}

// Window point of a horizontal place through the horizontal path (the planets', the lines').
inline bool HorizontalPathWindow(QOrvalon3View &view, double azimuth, double altitude, float window[2])
{
    QVector3D point;
    return view.ObjectToWindow(false, true, false, window, &point, 0, 0, azimuth, altitude);
}

// Brightness-weighted centre of the pixels at least `above` levels over the background within r of
// (x, y); false when none.
inline bool Centroid(const QImage &image, int x, int y, int r, int background, int above, double &cx,
                     double &cy)
{
    double sum = 0, sx = 0, sy = 0;
    for (int j = y - r; j <= y + r; ++j)
        for (int i = x - r; i <= x + r; ++i) {
            if (!image.rect().contains(i, j))
                continue;
            const int v = Level(image.pixel(i, j)) - background;
            if (v < above)
                continue;
            sum += v;
            sx += v * i;
            sy += v * j;
        }
    if (sum <= 0)
        return false;
    cx = sx / sum;
    cy = sy / sum;
    return true;
}

// Row of the reddest pixel of column x within r rows of y (the horizon line is red); -1 when no pixel
// of the range has red clearly above green and blue.
inline int RedLineRow(const QImage &image, int x, int y, int r)
{
    int best = -1, bestExcess = 20;
    for (int j = y - r; j <= y + r; ++j) {
        if (!image.rect().contains(x, j))
            continue;
        const QRgb p = image.pixel(x, j);
        const int excess = qRed(p) - std::max(qGreen(p), qBlue(p));
        if (excess > bestExcess) {
            bestExcess = excess;
            best = j;
        }
    }
    return best;
}

// Share of the dark sky pixels (at most `ceiling` levels) whose colour differs from their right-hand
// neighbour's: a smooth gradient quantised to 8 bits without dithering is a staircase of flat bands,
// where nearly every pixel equals its neighbour along the bands.
inline double NeighbourDifferenceShare(const QImage &image, const std::vector<bool> &sky, int ceiling)
{
    long long counted = 0, differing = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); ++x) {
            const size_t i = size_t(y) * size_t(image.width()) + size_t(x);
            if (!sky[i] || !sky[i + 1])
                continue;
            const QRgb a = image.pixel(x, y), b = image.pixel(x + 1, y);
            if (Level(a) > ceiling || Level(b) > ceiling)
                continue;
            ++counted;
            if (a != b)
                ++differing;
        }
    return counted > 0 ? double(differing) / double(counted) : 0.0;
}

} // namespace nightsky

namespace nightsky
{

// Keys of the scene changed from a first start's settings: Paris, 2026-01-15 22:00 UTC, the clock
// standing (real time off, no animation method); extra lines are appended to their groups' ends.
inline QByteArray SceneSettings(const QByteArray &applicationExtra = QByteArray())
{
    return "[3D Settings]\n"
           // The multisampled frame draws the horizon line 4 to 14 pixels off the stars' horizon at 40 and
           // 100 degrees on the software renderer: the figures are measured on the single-sampled frame.
           "Multisampling=0\n"
           "[Application Settings]\n" +
           applicationExtra +
           "[Animation Settings]\n"
           "Real time=false\n"
           "Methode=0\n"
           // The measured sky, with no home box over it.
           "[Divers]\n"
           "Show presentation box=false\n"
           "[Observation Settings]\n"
           "Latitude=48.8566\nLongitude=2.3522\nTimezone=UTC\n"
           "Year=2026\nMonth=1\nDay=15\nHour=22\nMinute=0\nSecond=0\n";
}

// The keys a scene sets over the settings file that a first start wrote ("Group/Key", value): the place
// (Paris), the date and hour (UTC, the clock standing), the gradient sky on, and no home box over the
// measured sky. Every other setting keeps the value the first start gave it.
using SceneKeys = std::vector<std::pair<QString, QVariant>>;
inline SceneKeys SceneAt(int year, int month, int day, int hour)
{
    return {{QStringLiteral("Application Settings/Gradient sky"), true},
            {QStringLiteral("Animation Settings/Real time"), false},
            {QStringLiteral("Divers/Show presentation box"), false},
            {QStringLiteral("Observation Settings/Latitude"), 48.8566},
            {QStringLiteral("Observation Settings/Longitude"), 2.3522},
            {QStringLiteral("Observation Settings/Timezone"), QStringLiteral("UTC")},
            {QStringLiteral("Observation Settings/Year"), year},
            {QStringLiteral("Observation Settings/Month"), month},
            {QStringLiteral("Observation Settings/Day"), day},
            {QStringLiteral("Observation Settings/Hour"), hour},
            {QStringLiteral("Observation Settings/Minute"), 0},
            {QStringLiteral("Observation Settings/Second"), 0}};
}

// Writes the keys into the settings file (INI); false when the file is missing or was not written.
inline bool ApplySceneKeys(const QString &ini, const SceneKeys &keys)
{
    if (!QFile::exists(ini))
        return false;
    QSettings file(ini, QSettings::IniFormat);
    for (const auto &[key, value] : keys)
        file.setValue(key, value);
    file.sync();
    return file.status() == QSettings::NoError;
}

// Julian day (UT) of the scene.
constexpr double kSceneJulianDay = 2461056.0 + 10.0 / 24.0;

// The bright stars whose cores are measured: BSC5 HR number and name.
struct BrightStar {
    std::int64_t hr;
    const char *name;
};
constexpr BrightStar kBrightStars[] = {
    {2491, "Sirius"}, {1713, "Rigel"}, {2061, "Betelgeuse"}, {2943, "Procyon"}};
constexpr int kBrightStarCount = int(sizeof(kBrightStars) / sizeof(kBrightStars[0]));

// Every figure of the scene at one field of view, looking south at 30 degrees of altitude.
struct Figures {
    double fieldDegrees = 0;
    int background = 0; // median level of the sky above the horizon
    int objects10 = 0;  // separate objects 10 levels or more above the background
    int siriusPeak = 0; // -1 when Sirius is not in the frame
    // Cores of the bright stars of kBrightStars: their pixels 40 levels or more above the background
    // within 25 pixels of their place; -1 when the star is not in the frame.
    int corePixels40[kBrightStarCount] = {-1, -1, -1, -1};
    int faintestBright =
        999;             // smallest (peak - background) of the stars brighter than magnitude 3 in the frame
    int brightStars = 0; // how many such stars
    QString faintestBrightName; // HR number and magnitude of that star
    int betelgeuseRedOverBlue = -999;
    QPoint betelgeuseAt; // its window point
    int rigelBlueOverRed = -999;
    double jupiterOffset = -1; // pixels between Jupiter drawn and its star-path place; -1 not in the frame
    double horizonOffset =
        -1; // pixels between the red horizon line and the star-path horizon (landscape off)
    double neighbourDifference = 0;
};

// Lets the view draw a few frames after a change, once the calculation tick has caught up with it:
// the scene's luminosity fades to its setting a step a tick from the start, and the star levels take
// a new field at every fourth tick. The frames alone may all come before those ticks on a loaded
// machine, which skips ticks after a late one.
template <typename Wait> void DrawFrames(QOrvalon3View &view, Wait wait, int frames = 4)
{
    const qint64 ticks = view.tickRules.completedTicks;
    wait([&] {
        return view.tickRules.completedTicks > ticks + 4 && view.sceneLuminosity == view.screen_luminosity;
    });
    view.update();
    const quint64 before = view.images;
    wait([&] { return view.images > before + quint64(frames); });
}

// Figures of the frame now drawn (the scene's view and field already set).
inline Figures Measure(QOrvalon3View &view, const QImage &frame)
{
    Figures f;
    f.fieldDegrees = view.FieldOfView * 180.0 / M_PI;
    const std::vector<bool> sky = SkyMask(view, frame, 0.03);
    f.background = Background(frame, sky);
    f.objects10 = CountObjects(frame, sky, f.background, 10);
    f.neighbourDifference = NeighbourDifferenceShare(frame, sky, f.background + 6);
    f.siriusPeak = -1;
    for (int k = 0; k < kBrightStarCount; ++k) {
        const DefEtoile *star = StarByHr(view, kBrightStars[k].hr);
        if (!star)
            continue;
        const StarLook look = LookAtStar(view, frame, *star, f.background);
        if (!look.inFrame)
            continue;
        f.corePixels40[k] = look.pixelsAbove40;
        if (k == 0)
            f.siriusPeak = look.peak;
    }
    if (const DefEtoile *betelgeuse = StarByHr(view, 2061)) {
        const StarLook look = LookAtStar(view, frame, *betelgeuse, f.background);
        if (look.inFrame) {
            f.betelgeuseRedOverBlue = look.red - look.blue;
            f.betelgeuseAt = QPoint(look.x, look.y);
        }
    }
    if (const DefEtoile *rigel = StarByHr(view, 1713)) {
        const StarLook look = LookAtStar(view, frame, *rigel, f.background);
        if (look.inFrame)
            f.rigelBlueOverRed = look.blue - look.red;
    }
    for (const DefEtoile &star : view.BSC5Stars) {
        if (star.magnitude >= 3.0f)
            continue;
        const StarLook look = LookAtStar(view, frame, star, f.background);
        if (!look.inFrame)
            continue;
        // Only stars standing clear of the horizon.
        double ra = star.ra, dec = star.dec, azimuth = 0, altitude = 0;
        view.CorrectionPrecession(ra, dec, false);
        view.EquatorialVersHorizontal(azimuth, altitude, true, view.TempsSideralLocal, ra, dec);
        if (altitude < 0.05)
            continue;
        ++f.brightStars;
        if (look.peak - f.background < f.faintestBright) {
            f.faintestBright = look.peak - f.background;
            f.faintestBrightName =
                QStringLiteral("HR %1 (magnitude %2)").arg(star.hr).arg(double(star.magnitude), 0, 'f', 2);
        }
    }
    const DefPlanete &jupiter = view.Planete[5];
    float drawn[2] = {0, 0}, expected[2] = {0, 0};
    if (HorizontalPathWindow(view, jupiter.Azimut, jupiter.Hauteur, drawn) &&
        StarPathWindow(view, jupiter.Azimut, jupiter.Hauteur, expected)) {
        double cx = 0, cy = 0;
        if (Centroid(frame, int(std::lround(drawn[0])), int(std::lround(drawn[1])), 8, f.background, 30, cx,
                     cy))
            f.jupiterOffset = std::hypot(cx - expected[0], cy - expected[1]);
    }
    return f;
}

// The red horizon line against the star-path horizon, straight south (the landscape off).
inline double HorizonOffset(QOrvalon3View &view, const QImage &frame)
{
    float expected[2] = {0, 0};
    if (!StarPathWindow(view, M_PI, 0.0, expected))
        return -1;
    const int x = int(std::lround(expected[0])), y = int(std::lround(expected[1]));
    const int row = RedLineRow(frame, x, y, 30);
    return row < 0 ? -1 : std::abs(double(row) - double(expected[1]));
}

// The bright stars' cores of the figures, one line.
inline QString DescribeCores(const Figures &f)
{
    QStringList cores;
    for (int k = 0; k < kBrightStarCount; ++k)
        cores << QStringLiteral("%1 %2").arg(QLatin1String(kBrightStars[k].name)).arg(f.corePixels40[k]);
    return QStringLiteral("bright cores, pixels >= 40 levels above the background: ") +
           cores.join(QStringLiteral(", "));
}

inline QString Describe(const Figures &f)
{
    QStringList lines;
    lines << QStringLiteral("field of view: %1 degrees").arg(f.fieldDegrees, 0, 'f', 1)
          << QStringLiteral("background (median of the sky): %1").arg(f.background)
          << QStringLiteral("separate objects >= 10 levels above the background: %1").arg(f.objects10)
          << QStringLiteral("Sirius: peak %1").arg(f.siriusPeak) << DescribeCores(f)
          << QStringLiteral(
                 "stars brighter than magnitude 3 in the frame: %1, the faintest drawn %2 levels above "
                 "the background (%3)")
                 .arg(f.brightStars)
                 .arg(f.faintestBright)
                 .arg(f.faintestBrightName)
          << QStringLiteral("Betelgeuse at (%1, %2): red - blue = %3")
                 .arg(f.betelgeuseAt.x())
                 .arg(f.betelgeuseAt.y())
                 .arg(f.betelgeuseRedOverBlue)
          << QStringLiteral("Rigel: blue - red = %1").arg(f.rigelBlueOverRed)
          << QStringLiteral("Jupiter drawn %1 pixels from its place among the stars")
                 .arg(f.jupiterOffset, 0, 'f', 2)
          << QStringLiteral("horizon line %1 pixels from the stars' horizon (landscape off)")
                 .arg(f.horizonOffset, 0, 'f', 2)
          << QStringLiteral("dark sky pixels differing from their neighbour: %1 %")
                 .arg(100.0 * f.neighbourDifference, 0, 'f', 1);
    return lines.join(QLatin1Char('\n'));
}

} // namespace nightsky

namespace nightsky
{

// Draws the scene at each field of view (degrees) and measures it: the star figures looking south at
// 30 degrees; Jupiter looked at from 20 degrees aside and 14 below, so that it stands away from the
// window centre, where a missing pull-back moves it; the horizon line with the landscape switched
// off, looking south a quarter of the field high. Screenshots go to `shots` when it is not empty.
template <typename Wait>
std::vector<Figures> MeasureScene(QOrvalon3View &view, Wait wait, const std::vector<double> &fields,
                                  const QString &shots)
{
    std::vector<Figures> out;
    const bool landscape = view.Landscape;
    for (double degrees : fields) {
        view.FieldOfView = float(degrees * M_PI / 180.0);
        view.LookTowards(M_PI, 30.0 * M_PI / 180.0);
        DrawFrames(view, wait);
        QImage frame = view.grabFramebuffer();
        if (!shots.isEmpty())
            frame.save(QStringLiteral("%1/night_sky_%2deg.png").arg(shots).arg(int(degrees)));
        Figures f = Measure(view, frame);

        const DefPlanete &jupiter = view.Planete[5];
        view.LookTowards(jupiter.Azimut - 0.35, jupiter.Hauteur - 0.25);
        DrawFrames(view, wait);
        frame = view.grabFramebuffer();
        if (!shots.isEmpty())
            frame.save(QStringLiteral("%1/night_sky_jupiter_%2deg.png").arg(shots).arg(int(degrees)));
        const Figures j = Measure(view, frame);
        f.jupiterOffset = j.jupiterOffset;

        view.Landscape = false;
        view.LookTowards(M_PI, degrees / 4.0 * M_PI / 180.0);
        DrawFrames(view, wait);
        frame = view.grabFramebuffer();
        if (!shots.isEmpty())
            frame.save(QStringLiteral("%1/night_sky_horizon_%2deg.png").arg(shots).arg(int(degrees)));
        f.horizonOffset = HorizonOffset(view, frame);
        view.Landscape = landscape;
        out.push_back(f);
    }
    return out;
}

} // namespace nightsky

namespace nightsky
{

// Pixels of the object drawn at (x, y): the 8-connected pixels at least `above` levels over the
// background joined to the brightest pixel within 3 pixels of the point (none when that one is not).
inline int BlobPixels(const QImage &image, int x, int y, int background, int above)
{
    int sx = -1, sy = -1, best = -1;
    for (int j = y - 3; j <= y + 3; ++j)
        for (int i = x - 3; i <= x + 3; ++i)
            if (image.rect().contains(i, j) && Level(image.pixel(i, j)) > best) {
                best = Level(image.pixel(i, j));
                sx = i;
                sy = j;
            }
    if (best < background + above)
        return 0;
    const int w = image.width();
    std::vector<char> seen(size_t(w) * size_t(image.height()), 0);
    std::vector<QPoint> stack{QPoint(sx, sy)};
    seen[size_t(sy) * size_t(w) + size_t(sx)] = 1;
    int count = 0;
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        ++count;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint n(p.x() + dx, p.y() + dy);
                if (!image.rect().contains(n))
                    continue;
                char &mark = seen[size_t(n.y()) * size_t(w) + size_t(n.x())];
                if (!mark && Level(image.pixel(n)) >= background + above) {
                    mark = 1;
                    stack.push_back(n);
                }
            }
    }
    return count;
}

// Mean red, green and blue of the light a star adds to its own pixels at least 40 levels over the
// background within 10 pixels of its window point (the middle of a bright star is white: its colour
// shows in its glow): each channel less its median over the ring 12 to 16 pixels around the point, the
// sky there. Its own pixels are those joined to its brightest pixel within 3 pixels of the point, so
// that a neighbour standing within the 10 pixels (xi Tauri beside omicron Tauri at a 60-degree field)
// does not lend it its colour. False when no pixel stands so high.
inline bool GlowColour(const QImage &image, int x, int y, int background, int rgb[3])
{
    std::vector<int> ring[3];
    for (int j = y - 16; j <= y + 16; ++j)
        for (int i = x - 16; i <= x + 16; ++i) {
            const int d2 = (i - x) * (i - x) + (j - y) * (j - y);
            if (d2 < 144 || d2 > 256 || !image.rect().contains(i, j))
                continue;
            const QRgb p = image.pixel(i, j);
            ring[0].push_back(qRed(p));
            ring[1].push_back(qGreen(p));
            ring[2].push_back(qBlue(p));
        }
    int sky[3] = {0, 0, 0};
    for (int k = 0; k < 3 && !ring[0].empty(); ++k) {
        std::nth_element(ring[k].begin(), ring[k].begin() + ring[k].size() / 2, ring[k].end());
        sky[k] = ring[k][ring[k].size() / 2];
    }
    const QRect square(x - 10, y - 10, 21, 21);
    const auto standing = [&](int i, int j) {
        return square.contains(i, j) && image.rect().contains(i, j) &&
               Level(image.pixel(i, j)) >= background + 40;
    };
    QPoint brightest(-1, -1);
    for (int j = y - 3; j <= y + 3; ++j)
        for (int i = x - 3; i <= x + 3; ++i)
            if (standing(i, j) &&
                (brightest.x() < 0 || Level(image.pixel(i, j)) > Level(image.pixel(brightest))))
                brightest = QPoint(i, j);
    if (brightest.x() < 0)
        return false;
    std::vector<char> seen(size_t(square.width() * square.height()), 0);
    const auto mark = [&](const QPoint &p) -> char & {
        return seen[size_t((p.y() - square.top()) * square.width() + (p.x() - square.left()))];
    };
    std::vector<QPoint> stack{brightest};
    mark(brightest) = 1;
    long long sum[3] = {0, 0, 0}, counted = 0;
    while (!stack.empty()) {
        const QPoint at = stack.back();
        stack.pop_back();
        const QRgb p = image.pixel(at);
        sum[0] += qRed(p) - sky[0];
        sum[1] += qGreen(p) - sky[1];
        sum[2] += qBlue(p) - sky[2];
        ++counted;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint n(at.x() + dx, at.y() + dy);
                if (standing(n.x(), n.y()) && !mark(n)) {
                    mark(n) = 1;
                    stack.push_back(n);
                }
            }
    }
    for (int k = 0; k < 3; ++k)
        rgb[k] = int(sum[k] / counted);
    return true;
}

// The class letter of a catalogue star's spectral type (its first letter; 0 when none).
inline char SpectralLetter(const DefEtoile &star)
{
    for (char c : star.spectralType)
        if (c != ' ')
            return c;
    return 0;
}

// Horizontal place (azimuth, altitude; radians, apparent) of a catalogue star at the view's date.
inline void StarHorizontal(QOrvalon3View &view, const DefEtoile &star, double &azimuth, double &altitude)
{
    double ra = star.ra, dec = star.dec;
    view.CorrectionPrecession(ra, dec, false);
    view.EquatorialVersHorizontal(azimuth, altitude, true, view.TempsSideralLocal, ra, dec);
}

// Window point (x, y) of a catalogue star standing more than minAltitude (radians) high, drawn at
// least margin pixels inside the frame; false otherwise.
inline bool StarInFrame(QOrvalon3View &view, const QImage &frame, const DefEtoile &star, double minAltitude,
                        int margin, int &x, int &y)
{
    double az = 0, alt = 0;
    StarHorizontal(view, star, az, alt);
    float window[2] = {0, 0};
    QVector3D point;
    if (alt < minAltitude || !view.ObjectToWindow(true, true, false, window, &point, star.ra, star.dec, 0, 0))
        return false;
    x = int(std::lround(window[0]));
    y = int(std::lround(window[1]));
    return x >= margin && y >= margin && x < frame.width() - margin && y < frame.height() - margin;
}

// Angle between two horizontal directions, radians.
inline double Separation(double az1, double alt1, double az2, double alt2)
{
    const double c = std::sin(alt1) * std::sin(alt2) + std::cos(alt1) * std::cos(alt2) * std::cos(az1 - az2);
    return std::acos(std::clamp(c, -1.0, 1.0));
}

// The field (degrees, width and height) that a frame draws, fitted from its stars: the frame looks at
// (azimuth, altitude) (radians); for every catalogue star brighter than magnitude 3.5 standing more than
// 5 degrees high whose drawn middle is found within 6 pixels of where it should be, its distance r from
// the window's centre (pixels) and its angle a from the looked-at point. A picture drawn by any
// perspective from a point on the view axis (the eye at the sphere's centre, pulled back behind it, or
// at its far side) puts a star at r = f sin a / (cos a + p) for one focal length f (pixels) and one
// pull-back p (sphere radii): f and p are fitted by least squares (p searched from 0 to 2, f solved for
// each), and the field is the angle at half the width and half the height. stars receives how many
// stars the fit used (it needs 12).
inline bool FitDrawnField(QOrvalon3View &view, const QImage &frame, int background, double azimuth,
                          double altitude, double &widthDegrees, double &heightDegrees, int &stars)
{
    const double cx = frame.width() / 2.0, cy = frame.height() / 2.0;
    std::vector<std::pair<double, double>> samples; // (angle, pixels)
    for (const DefEtoile &star : view.BSC5Stars) {
        int x = 0, y = 0;
        if (star.magnitude >= 3.5f || !StarInFrame(view, frame, star, 5.0 * M_PI / 180.0, 8, x, y))
            continue;
        double az = 0, alt = 0;
        StarHorizontal(view, star, az, alt);
        double sx = 0, sy = 0;
        if (!Centroid(frame, x, y, 6, background, 40, sx, sy))
            continue;
        samples.emplace_back(Separation(azimuth, altitude, az, alt), std::hypot(sx - cx, sy - cy));
    }
    stars = int(samples.size());
    if (stars < 12)
        return false;
    double bestP = 0, bestF = 0, bestResidual = -1;
    for (int k = 0; k <= 2000; ++k) {
        const double p = k / 1000.0;
        double gr = 0, gg = 0;
        for (const auto &[a, r] : samples) {
            const double g = std::sin(a) / (std::cos(a) + p);
            gr += g * r;
            gg += g * g;
        }
        const double f = gr / gg;
        double residual = 0;
        for (const auto &[a, r] : samples) {
            const double e = r - f * std::sin(a) / (std::cos(a) + p);
            residual += e * e;
        }
        if (bestResidual < 0 || residual < bestResidual) {
            bestResidual = residual;
            bestP = p;
            bestF = f;
        }
    }
    // The angle drawn at r pixels from the centre: r grows with the angle up to where the sight line
    // grazes the sphere; bisection.
    const auto angle = [&](double r) {
        double low = 0, high = bestP > 1.0 ? std::acos(-1.0 / bestP) : M_PI - 1e-6;
        for (int i = 0; i < 60; ++i) {
            const double mid = (low + high) / 2.0;
            if (bestF * std::sin(mid) / (std::cos(mid) + bestP) < r)
                low = mid;
            else
                high = mid;
        }
        return low;
    };
    widthDegrees = 2.0 * angle(cx) * 180.0 / M_PI;
    heightDegrees = 2.0 * angle(cy) * 180.0 / M_PI;
    return true;
}

// The field the status line states ("... (W°xH°)"), degrees; false when the text has none.
inline bool StatedField(const QString &status, double &widthDegrees, double &heightDegrees)
{
    const QRegularExpression field(QStringLiteral("\\((\\d+(?:\\.\\d+)?)\u00B0x(\\d+(?:\\.\\d+)?)\u00B0\\)"));
    const QRegularExpressionMatch match = field.match(status);
    if (!match.hasMatch())
        return false;
    widthDegrees = match.captured(1).toDouble();
    heightDegrees = match.captured(2).toDouble();
    return true;
}

// The figures of the stars' colours and sizes and of the field, in the scene's frames.
struct StarFigures {
    int betelgeuse[3] = {-1, -1, -1}; // glow colour, red, green, blue
    int rigel[3] = {-1, -1, -1};
    int faintStars = 0;      // catalogue stars of magnitude 6 to 6.5 measured (colours frame)
    int faintStanding = 0;   // of them, those peaking 10 levels or more above the background
    int faintMedianPeak = 0; // their median peak above the background
    int gStars = 0;          // G stars brighter than magnitude 4 whose glow was measured
    int greenGStars = 0;     // of them, those whose green stands above both red and blue
    QString greenestG;       // the G star whose green stands highest over the larger of red and blue
    int greenestExcess = -999;
    // 100-degree field
    double statedWidth = 0, statedHeight = 0; // the status line's field, degrees
    double fittedWidth = 0, fittedHeight = 0; // fitted from the drawn stars, degrees
    int fittedStars = 0;
    int jupiterPixels = 0;     // Jupiter's pixels 40 levels or more above the background
    int largestStarPixels = 0; // the largest such star (magnitude below 1.5) in the same frame
    QString largestStar;
    int siriusCentrePixels = 0; // Sirius at the window's centre and far aside, same field
    int siriusAsidePixels = 0;
    QPoint siriusAside;
};

inline QString Describe(const StarFigures &f)
{
    QStringList lines;
    lines << QStringLiteral("Betelgeuse glow (%1, %2, %3); Rigel glow (%4, %5, %6)")
                 .arg(f.betelgeuse[0])
                 .arg(f.betelgeuse[1])
                 .arg(f.betelgeuse[2])
                 .arg(f.rigel[0])
                 .arg(f.rigel[1])
                 .arg(f.rigel[2])
          << QStringLiteral(
                 "stars of magnitude 6 to 6.5: %1, %2 peaking 10 levels or more above the background, "
                 "median peak %3 levels above it")
                 .arg(f.faintStars)
                 .arg(f.faintStanding)
                 .arg(f.faintMedianPeak)
          << QStringLiteral("G stars measured: %1, green above red and blue: %2 (greenest %3, green - "
                            "max(red, blue) = %4)")
                 .arg(f.gStars)
                 .arg(f.greenGStars)
                 .arg(f.greenestG)
                 .arg(f.greenestExcess)
          << QStringLiteral(
                 "100-degree field: status line %1 x %2 degrees, fitted from %3 drawn stars %4 x %5 degrees")
                 .arg(f.statedWidth, 0, 'f', 1)
                 .arg(f.statedHeight, 0, 'f', 1)
                 .arg(f.fittedStars)
                 .arg(f.fittedWidth, 0, 'f', 1)
                 .arg(f.fittedHeight, 0, 'f', 1)
          << QStringLiteral("100-degree field: Jupiter %1 pixels >= 40 levels above the background, the "
                            "largest star %2 %3")
                 .arg(f.jupiterPixels)
                 .arg(f.largestStar)
                 .arg(f.largestStarPixels)
          << QStringLiteral("100-degree field: Sirius %1 pixels at the centre, %2 at (%3, %4)")
                 .arg(f.siriusCentrePixels)
                 .arg(f.siriusAsidePixels)
                 .arg(f.siriusAside.x())
                 .arg(f.siriusAside.y());
    return lines.join(QLatin1Char('\n'));
}

// Measures the star figures of the night scene: the colours looking south at 30 degrees with a
// 60-degree field; then a 100-degree field looking south at 45 degrees (the status line against the
// field fitted from the stars, Jupiter against the brightest stars), and Sirius at the centre and far
// aside of it. Screenshots go to `shots` when it is not empty.
template <typename Wait> StarFigures MeasureStars(QOrvalon3View &view, Wait wait, const QString &shots)
{
    StarFigures f;
    const auto save = [&](const QImage &frame, const char *name) {
        if (!shots.isEmpty())
            frame.save(QStringLiteral("%1/%2.png").arg(shots, QLatin1String(name)));
    };
    view.FieldOfView = float(60.0 * M_PI / 180.0);
    view.LookTowards(M_PI, 30.0 * M_PI / 180.0);
    DrawFrames(view, wait);
    QImage frame = view.grabFramebuffer();
    save(frame, "stars_colours_60deg");
    int background = Background(frame, SkyMask(view, frame, 0.03));
    const auto glowOf = [&](const DefEtoile &star, int rgb[3]) {
        float window[2] = {0, 0};
        QVector3D point;
        return view.ObjectToWindow(true, true, false, window, &point, star.ra, star.dec, 0, 0) &&
               frame.rect().contains(int(window[0]), int(window[1])) &&
               GlowColour(frame, int(std::lround(window[0])), int(std::lround(window[1])), background, rgb);
    };
    std::vector<int> faintPeaks;
    for (const DefEtoile &star : view.BSC5Stars) {
        int x = 0, y = 0;
        if (star.magnitude < 6.0f || star.magnitude >= 6.5f || !StarInFrame(view, frame, star, 0.1, 4, x, y))
            continue;
        int peak = 0;
        for (int j = y - 1; j <= y + 1; ++j)
            for (int i = x - 1; i <= x + 1; ++i)
                peak = std::max(peak, Level(frame.pixel(i, j)));
        faintPeaks.push_back(peak - background);
    }
    f.faintStars = int(faintPeaks.size());
    f.faintStanding = int(std::count_if(faintPeaks.begin(), faintPeaks.end(), [](int p) { return p >= 10; }));
    if (!faintPeaks.empty()) {
        std::nth_element(faintPeaks.begin(), faintPeaks.begin() + faintPeaks.size() / 2, faintPeaks.end());
        f.faintMedianPeak = faintPeaks[faintPeaks.size() / 2];
    }
    if (const DefEtoile *star = StarByHr(view, 2061))
        glowOf(*star, f.betelgeuse);
    if (const DefEtoile *star = StarByHr(view, 1713))
        glowOf(*star, f.rigel);
    const auto measureGStars = [&] {
        for (const DefEtoile &star : view.BSC5Stars) {
            if (star.magnitude >= 4.0f || SpectralLetter(star) != 'G')
                continue;
            double az = 0, alt = 0;
            StarHorizontal(view, star, az, alt);
            int rgb[3];
            if (alt < 0.1 || !glowOf(star, rgb))
                continue;
            ++f.gStars;
            const int excess = rgb[1] - std::max(rgb[0], rgb[2]);
            if (excess > 0)
                ++f.greenGStars;
            if (excess > f.greenestExcess) {
                f.greenestExcess = excess;
                f.greenestG =
                    QStringLiteral("HR %1 (%2, %3, %4)").arg(star.hr).arg(rgb[0]).arg(rgb[1]).arg(rgb[2]);
            }
        }
    };
    measureGStars();
    // The G stars high in the north-east, around Capella.
    if (const DefEtoile *capella = StarByHr(view, 1708)) {
        double az = 0, alt = 0;
        StarHorizontal(view, *capella, az, alt);
        view.LookTowards(az, std::min(alt, 60.0 * M_PI / 180.0));
        DrawFrames(view, wait);
        frame = view.grabFramebuffer();
        save(frame, "stars_capella_60deg");
        background = Background(frame, SkyMask(view, frame, 0.03));
        measureGStars();
    }

    view.FieldOfView = float(100.0 * M_PI / 180.0);
    const double lookAltitude = 45.0 * M_PI / 180.0;
    view.LookTowards(M_PI, lookAltitude);
    DrawFrames(view, wait, 10);
    frame = view.grabFramebuffer();
    save(frame, "stars_field_100deg");
    background = Background(frame, SkyMask(view, frame, 0.03));
    // The status line is written every fifth frame: the text of the field now drawn.
    wait(
        [&] { return StatedField(view.statusText, f.statedWidth, f.statedHeight) && f.statedHeight > 90.0; });
    FitDrawnField(view, frame, background, M_PI, lookAltitude, f.fittedWidth, f.fittedHeight, f.fittedStars);
    const DefPlanete &jupiter = view.Planete[5];
    float at[2] = {0, 0};
    if (HorizontalPathWindow(view, jupiter.Azimut, jupiter.Hauteur, at))
        f.jupiterPixels = BlobPixels(frame, int(std::lround(at[0])), int(std::lround(at[1])), background, 40);
    for (const DefEtoile &star : view.BSC5Stars) {
        int x = 0, y = 0;
        if (star.magnitude >= 1.5f || !StarInFrame(view, frame, star, 0.1, 0, x, y))
            continue;
        const int pixels = BlobPixels(frame, x, y, background, 40);
        if (pixels > f.largestStarPixels) {
            f.largestStarPixels = pixels;
            f.largestStar =
                QStringLiteral("HR %1 (magnitude %2)").arg(star.hr).arg(double(star.magnitude), 0, 'f', 2);
        }
    }
    if (const DefEtoile *sirius = StarByHr(view, 2491)) {
        double az = 0, alt = 0;
        StarHorizontal(view, *sirius, az, alt);
        const auto pixelsOfSirius = [&](QPoint *where) {
            DrawFrames(view, wait);
            const QImage shot = view.grabFramebuffer();
            const int back = Background(shot, SkyMask(view, shot, 0.03));
            float window[2] = {0, 0};
            QVector3D point;
            if (!view.ObjectToWindow(true, true, false, window, &point, sirius->ra, sirius->dec, 0, 0))
                return 0;
            if (where)
                *where = QPoint(int(std::lround(window[0])), int(std::lround(window[1])));
            return BlobPixels(shot, int(std::lround(window[0])), int(std::lround(window[1])), back, 40);
        };
        view.LookTowards(az, alt);
        f.siriusCentrePixels = pixelsOfSirius(nullptr);
        // Sirius far to the left of the looked-at point (95 degrees of azimuth) and below it, about 80
        // degrees from it, where the pulled-back eye is about half as far from the sky sphere.
        view.LookTowards(az + 95.0 * M_PI / 180.0, alt + 10.0 * M_PI / 180.0);
        f.siriusAsidePixels = pixelsOfSirius(&f.siriusAside);
        if (!shots.isEmpty())
            view.grabFramebuffer().save(QStringLiteral("%1/stars_sirius_aside_100deg.png").arg(shots));
    }
    return f;
}

} // namespace nightsky

namespace nightsky
{

// The figures of the daylight scene: the sky's mean colour above the horizon and the bright stars that
// stand out of it.
struct DayFigures {
    double red = 0, green = 0, blue = 0; // mean of the sky pixels more than 2 degrees high
    int starsInFrame = 0; // catalogue stars brighter than magnitude 2 in the frame, 5 degrees high
    int starsShown = 0;   // of them, those drawn 10 levels or more above the sky around them
    QString shownStar;    // the first of those
};

inline QString Describe(const DayFigures &f)
{
    return QStringLiteral(
               "day sky: mean (%1, %2, %3); stars brighter than magnitude 2 in the frame: %4, drawn: %5 %6")
        .arg(f.red, 0, 'f', 1)
        .arg(f.green, 0, 'f', 1)
        .arg(f.blue, 0, 'f', 1)
        .arg(f.starsInFrame)
        .arg(f.starsShown)
        .arg(f.shownStar);
}

// Measures the day: looking north at 30 degrees with a 60-degree field (the Sun behind the viewer).
template <typename Wait> DayFigures MeasureDay(QOrvalon3View &view, Wait wait, const QString &shots)
{
    DayFigures f;
    view.FieldOfView = float(60.0 * M_PI / 180.0);
    view.LookTowards(0.0, 30.0 * M_PI / 180.0);
    DrawFrames(view, wait, 10);
    const QImage frame = view.grabFramebuffer();
    if (!shots.isEmpty())
        frame.save(QStringLiteral("%1/day_sky_60deg.png").arg(shots));
    const std::vector<bool> sky = SkyMask(view, frame, 2.0 * M_PI / 180.0);
    double sum[3] = {0, 0, 0};
    long long counted = 0;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2)
            if (sky[size_t(y) * size_t(frame.width()) + size_t(x)]) {
                const QRgb p = frame.pixel(x, y);
                sum[0] += qRed(p);
                sum[1] += qGreen(p);
                sum[2] += qBlue(p);
                ++counted;
            }
    if (counted > 0) {
        f.red = sum[0] / double(counted);
        f.green = sum[1] / double(counted);
        f.blue = sum[2] / double(counted);
    }
    for (const DefEtoile &star : view.BSC5Stars) {
        int x = 0, y = 0;
        if (star.magnitude >= 2.0f || !StarInFrame(view, frame, star, 5.0 * M_PI / 180.0, 12, x, y))
            continue;
        ++f.starsInFrame;
        // The star's peak against the median of the ring 8 to 12 pixels around it.
        std::vector<int> ring;
        int peak = 0;
        for (int j = y - 12; j <= y + 12; ++j)
            for (int i = x - 12; i <= x + 12; ++i) {
                const int d2 = (i - x) * (i - x) + (j - y) * (j - y);
                const int level = Level(frame.pixel(i, j));
                if (d2 <= 9)
                    peak = std::max(peak, level);
                else if (d2 >= 64 && d2 <= 144)
                    ring.push_back(level);
            }
        std::nth_element(ring.begin(), ring.begin() + ring.size() / 2, ring.end());
        if (peak - ring[ring.size() / 2] >= 10) {
            if (f.starsShown++ == 0)
                f.shownStar = QStringLiteral("HR %1 (magnitude %2)")
                                  .arg(star.hr)
                                  .arg(double(star.magnitude), 0, 'f', 2);
        }
    }
    return f;
}

} // namespace nightsky
