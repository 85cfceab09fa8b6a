#pragma once
// Figures of the night sky as the program draws it: the background level, the
// brightness, size and colour of named stars, the number of separate objects
// that stand out of the sky, and how far the planets and the horizon line are
// drawn from where the star projection puts them. Measured on a frame grabbed
// from the real view; shared by the night-sky tool and its test.
#include "astro/DefEtoile.h"
#include "view/Orvalon3View.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nightsky {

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
    int x = 0, y = 0;        // window point, pixels
    int peak = 0;            // brightest channel within 3 pixels
    int red = 0, blue = 0;   // mean red and blue of the star's pixels 40 levels or more above the background
                             // (the middle of a bright star is white: its colour shows in its glow)
    int pixelsAbove40 = 0;   // pixels within 25 of the point at least 40 levels above the background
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
    CalculsAstronomiques::HorizontalVersEquatorial(ra, dec, view.TempsSideralLocal, view.LatitudeObservateur, azimuth,
                                                   altitude);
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
inline bool Centroid(const QImage &image, int x, int y, int r, int background, int above, double &cx, double &cy)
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

namespace nightsky {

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

// Julian day (UT) of the scene.
constexpr double kSceneJulianDay = 2461056.0 + 10.0 / 24.0;

// Every figure of the scene at one field of view, looking south at 30 degrees of altitude.
struct Figures {
    double fieldDegrees = 0;
    int background = 0;         // median level of the sky above the horizon
    int objects10 = 0;          // separate objects 10 levels or more above the background
    int siriusPeak = 0;         // -1 when Sirius is not in the frame
    int siriusPixels40 = 0;     // pixels of Sirius 40 levels or more above the background
    int faintestBright = 999;   // smallest (peak - background) of the stars brighter than magnitude 3 in the frame
    int brightStars = 0;        // how many such stars
    QString faintestBrightName; // HR number and magnitude of that star
    int betelgeuseRedOverBlue = -999;
    QPoint betelgeuseAt;        // its window point
    int rigelBlueOverRed = -999;
    double jupiterOffset = -1;  // pixels between Jupiter drawn and its star-path place; -1 not in the frame
    double horizonOffset = -1;  // pixels between the red horizon line and the star-path horizon (landscape off)
    double neighbourDifference = 0;
};

// Lets the view draw a few frames after a change.
template <typename Wait> void DrawFrames(QOrvalon3View &view, Wait wait, int frames = 4)
{
    view.update();
    const quint64 before = view.images;
    wait([&] { return view.images > before + quint64(frames); });
}

// Figures of the frame now drawn (the scene's view and field already set).
inline Figures Measure(QOrvalon3View &view, const QImage &frame)
{
    Figures f;
    f.fieldDegrees = FieldOfView * 180.0 / M_PI;
    const std::vector<bool> sky = SkyMask(view, frame, 0.03);
    f.background = Background(frame, sky);
    f.objects10 = CountObjects(frame, sky, f.background, 10);
    f.neighbourDifference = NeighbourDifferenceShare(frame, sky, f.background + 6);
    f.siriusPeak = -1;
    if (const DefEtoile *sirius = StarByHr(view, 2491)) {
        const StarLook look = LookAtStar(view, frame, *sirius, f.background);
        if (look.inFrame) {
            f.siriusPeak = look.peak;
            f.siriusPixels40 = look.pixelsAbove40;
        }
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
            f.faintestBrightName = QStringLiteral("HR %1 (magnitude %2)").arg(star.hr).arg(double(star.magnitude), 0, 'f', 2);
        }
    }
    const DefPlanete &jupiter = view.Planete[5];
    float drawn[2] = {0, 0}, expected[2] = {0, 0};
    if (HorizontalPathWindow(view, jupiter.Azimut, jupiter.Hauteur, drawn) &&
        StarPathWindow(view, jupiter.Azimut, jupiter.Hauteur, expected)) {
        double cx = 0, cy = 0;
        if (Centroid(frame, int(std::lround(drawn[0])), int(std::lround(drawn[1])), 8, f.background, 30, cx, cy))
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

inline QString Describe(const Figures &f)
{
    QStringList lines;
    lines << QStringLiteral("field of view: %1 degrees").arg(f.fieldDegrees, 0, 'f', 1)
          << QStringLiteral("background (median of the sky): %1").arg(f.background)
          << QStringLiteral("separate objects >= 10 levels above the background: %1").arg(f.objects10)
          << QStringLiteral("Sirius: peak %1, %2 pixels >= 40 levels above the background")
                 .arg(f.siriusPeak)
                 .arg(f.siriusPixels40)
          << QStringLiteral("stars brighter than magnitude 3 in the frame: %1, the faintest drawn %2 levels above "
                            "the background (%3)")
                 .arg(f.brightStars)
                 .arg(f.faintestBright)
                 .arg(f.faintestBrightName)
          << QStringLiteral("Betelgeuse at (%1, %2): red - blue = %3")
                 .arg(f.betelgeuseAt.x())
                 .arg(f.betelgeuseAt.y())
                 .arg(f.betelgeuseRedOverBlue)
          << QStringLiteral("Rigel: blue - red = %1").arg(f.rigelBlueOverRed)
          << QStringLiteral("Jupiter drawn %1 pixels from its place among the stars").arg(f.jupiterOffset, 0, 'f', 2)
          << QStringLiteral("horizon line %1 pixels from the stars' horizon (landscape off)").arg(f.horizonOffset, 0, 'f', 2)
          << QStringLiteral("dark sky pixels differing from their neighbour: %1 %").arg(100.0 * f.neighbourDifference, 0, 'f', 1);
    return lines.join(QLatin1Char('\n'));
}

} // namespace nightsky

namespace nightsky {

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
        FieldOfView = float(degrees * M_PI / 180.0);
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
