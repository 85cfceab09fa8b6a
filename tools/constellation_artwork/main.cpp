// Draws the constellation artwork pictures as line art: for every figure of the
// artwork table, the constellation's figure lines (the stick figures of the
// line table) drawn into the picture where the artwork pass lays that picture
// on the sky, by the figure's centre, half-size and rotation.
//
// The pass puts the picture on a patch of sky built on the equator at the
// figure's right ascension and turned up to its declination, then turned about
// its centre by the rotation (which moves every point of the picture by that
// angle from the north towards the east around the centre). On the patch, the
// first texture coordinate follows the declination (0 at -s, 1 at +s) and the
// second the right ascension (0 at the west edge, 1 at the east edge, each row
// as wide on the sky as it is high); the picture is loaded upside down, so
// that the second coordinate 0 is its bottom row.
//
//   orvalon3-draw-artwork <folder>
// writes <folder>/<name>.png for every picture name ("andromeda.png" ...) that the
// folder does not hold yet: RGBA, transparent outside the lines. A file that
// exists is never replaced; a picture appears under its name only when complete.
#include "engine3d/render3D.h"
#include "ephemeris/ConstellationFigureTables.h"
#include "ephemeris/ConstellationLineTables.h"
#include "ephemeris/ConstellationNameTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVector3D>

#include <cmath>
#include <cstdio>
#include <optional>

namespace
{

constexpr int kPictureSide = 512;      // pixels
constexpr double kStepRadians = 0.005; // length of the pieces a figure line is drawn with
constexpr double kLineWidth = 5.0;     // pixels
constexpr double kStarRadius = 7.0;    // pixels, the ring drawn around each star of a figure

struct Vector {
    double x, y, z;
};

Vector unitOf(double ra, double dec)
{
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

Vector rotateAbout(const Vector &v, const Vector &axis, double angle)
{
    // Right-handed turn of v about the unit axis (Rodrigues).
    const double c = std::cos(angle), s = std::sin(angle);
    const double d = axis.x * v.x + axis.y * v.y + axis.z * v.z;
    const Vector cross{axis.y * v.z - axis.z * v.y, axis.z * v.x - axis.x * v.z, axis.x * v.y - axis.y * v.x};
    return {v.x * c + cross.x * s + axis.x * d * (1 - c), v.y * c + cross.y * s + axis.y * d * (1 - c),
            v.z * c + cross.z * s + axis.z * d * (1 - c)};
}

// Picture pixel (x right, y down) of a sky direction (J2000 radians), or nothing when the direction
// lies on the far side of the sky from the picture.
std::optional<QPointF> pictureOf(const DefFigureConstellation &figure, double ra, double dec)
{
    const Vector centre = unitOf(figure.AscensionDroite, figure.Declinaison);
    // Undo the turn about the centre: a right-handed turn about the centre moves points from the
    // north towards the west as seen from inside the sphere.
    Vector p = rotateAbout(unitOf(ra, dec), centre, double(figure.Rotation));
    // Undo the lift from the equator: the patch's meridian on the x axis, its declination taken off.
    const double a = figure.AscensionDroite, d = figure.Declinaison;
    const Vector m{p.x * std::cos(a) + p.y * std::sin(a), -p.x * std::sin(a) + p.y * std::cos(a), p.z};
    p = {m.x * std::cos(d) + m.z * std::sin(d), m.y, -m.x * std::sin(d) + m.z * std::cos(d)};
    if (p.x <= 0.0)
        return std::nullopt;
    const double north = std::asin(std::clamp(p.z, -1.0, 1.0)); // declination on the patch
    const double east = std::atan2(p.y, p.x) * std::cos(north); // arc east of the meridian
    const double s = figure.DemiTaille;
    const double u = 0.5 + north / (2.0 * s), v = 0.5 + east / (2.0 * s);
    return QPointF(u * kPictureSide, (1.0 - v) * kPictureSide);
}

// Great-circle points from one figure point to the next, every kStepRadians.
std::vector<std::pair<double, double>> pathBetween(const ConstellationLinePoint &from,
                                                   const ConstellationLinePoint &to)
{
    const Vector a = unitOf(from.rightAscension, from.declination);
    const Vector b = unitOf(to.rightAscension, to.declination);
    const double dot = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0, 1.0);
    const double angle = std::acos(dot);
    const int steps = std::max(1, int(std::ceil(angle / kStepRadians)));
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        double wa = 1.0 - t, wb = t;
        if (angle > 1e-9) {
            wa = std::sin((1.0 - t) * angle) / std::sin(angle);
            wb = std::sin(t * angle) / std::sin(angle);
        }
        const Vector p{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb};
        out.emplace_back(
            std::atan2(p.y, p.x),
            std::asin(std::clamp(p.z / std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), -1.0, 1.0)));
    }
    return out;
}

QImage drawFigure(const DefFigureConstellation &figure)
{
    QImage image(kPictureSide, kPictureSide, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(255, 244, 214);
    painter.setPen(QPen(ink, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const DefConstellation &row = ConstellationNames[size_t(figure.Constellation)];
    for (quint32 i = row.DebutLignes; i < row.FinLignes && i < ConstellationLines.size(); ++i) {
        const ConstellationLinePoint &point = ConstellationLines[i];
        if (const auto star = pictureOf(figure, point.rightAscension, point.declination))
            painter.drawEllipse(*star, kStarRadius, kStarRadius);
        if (point.pen != 1 || i == row.DebutLignes)
            continue;
        QPainterPath path;
        bool open = false;
        for (const auto &[ra, dec] : pathBetween(ConstellationLines[i - 1], point)) {
            const auto at = pictureOf(figure, ra, dec);
            if (!at) {
                open = false;
                continue;
            }
            if (open)
                path.lineTo(*at);
            else
                path.moveTo(*at);
            open = true;
        }
        painter.drawPath(path);
    }
    painter.end();
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // Lines on pictures only: no windowing system, no font.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: orvalon3-draw-artwork <folder>\n");
        return 2;
    }
    const QString folder = args[1];
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "orvalon3-draw-artwork: cannot make %s\n", qPrintable(folder));
        return 1;
    }
    int written = 0;
    for (const DefFigureConstellation &figure : ConstellationFigureTable) {
        const QString name = render3D::ArtworkPictureName(figure.Image);
        if (name.isEmpty())
            continue;
        const QString path =
            folder + QLatin1Char('/') + name.section(QLatin1Char('/'), -1) + QStringLiteral(".png");
        if (QFileInfo::exists(path))
            continue;
        const QString part = path + QStringLiteral(".part");
        if (!drawFigure(figure).save(part, "PNG") || !QFile::rename(part, path)) {
            QFile::remove(part);
            std::fprintf(stderr, "orvalon3-draw-artwork: cannot write %s\n", qPrintable(path));
            return 1;
        }
        ++written;
    }
    if (written > 0)
        std::printf("prepare-data: %d constellation artwork pictures drawn into %s\n", written,
                    qPrintable(folder));
    return 0;
}
