#pragma once
// Globe pictures that code the latitude or the longitude in colour, and their
// decoding from a drawn picture: one map codes the latitude in red and green
// (red - green over red + green is sin latitude), the other the east longitude
// in three phases (red, green, blue = 0.5 + 0.5 cos of the longitude, of the
// longitude - 120 degrees and of the longitude + 120 degrees). Both decode the
// same whatever the shading multiplies the colour by. The maps follow the
// layout of the program's body pictures: equirectangular, north at the top,
// longitude 0 at the centre, east to the right.
#include "BodyTestFixtures.h"
#include "app/Units.h"

#include <QImage>
#include <QPointF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace bodytests
{

// Latitude or longitude coded in colour; Black: the same globe without colour, for the light a
// shading adds whatever the picture.
enum class Coding { Latitude, Longitude, Black };

// Distance between two angles, degrees in [0, 180].
inline double angleBetweenDeg(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// Colour of a map point (latitude, east longitude; rad) in the given coding.
inline QRgb codedColour(Coding coding, double latitude, double longitude, double scale = 1.0)
{
    auto channel = [scale](double v) { return int(std::lround(255.0 * scale * std::clamp(v, 0.0, 1.0))); };
    if (coding == Coding::Black)
        return qRgb(0, 0, 0);
    if (coding == Coding::Latitude) {
        const double s = std::sin(latitude);
        return qRgb(channel(0.5 + 0.5 * s), channel(0.5 - 0.5 * s), 0);
    }
    constexpr double third = 120.0 * units::DegreesToRadians;
    return qRgb(channel(0.5 + 0.5 * std::cos(longitude)), channel(0.5 + 0.5 * std::cos(longitude - third)),
                channel(0.5 + 0.5 * std::cos(longitude + third)));
}

// A texture folder whose pictures of the named bodies carry the coded map; the other pictures are
// those of TextureFolder with the given colours. The coded colours are scaled by scale (a map darker
// than white leaves room to shading that brightens it).
inline std::unique_ptr<TextureFolder> codedFolder(Coding coding, const QStringList &bodies,
                                                  const std::map<QString, QColor> &colours = {},
                                                  double scale = 1.0)
{
    auto folder = std::make_unique<TextureFolder>(colours);
    QImage map(512, 256, QImage::Format_RGB32);
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            const double latitude = (90.0 - (y + 0.5) / map.height() * 180.0) * units::DegreesToRadians;
            const double longitude = ((x + 0.5) / map.width() * 360.0 - 180.0) * units::DegreesToRadians;
            map.setPixel(x, y, codedColour(coding, latitude, longitude, scale));
        }
    for (const auto &[name, extension] : BodyPictureNames())
        if (bodies.contains(name))
            map.save(folder->textures() + QLatin1Char('/') + name + QLatin1Char('.') + extension);
    return folder;
}

// Mean colour of a (2r+1)^2 neighbourhood.
inline void meanColour(const QImage &image, QPointF at, int r, double &red, double &green, double &blue)
{
    red = green = blue = 0;
    int n = 0;
    for (int y = int(std::lround(at.y())) - r; y <= int(std::lround(at.y())) + r; ++y)
        for (int x = int(std::lround(at.x())) - r; x <= int(std::lround(at.x())) + r; ++x) {
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
                continue;
            const QRgb c = image.pixel(x, y);
            red += qRed(c);
            green += qGreen(c);
            blue += qBlue(c);
            ++n;
        }
    if (n) {
        red /= n;
        green /= n;
        blue /= n;
    }
}

// Mean colour of image less that of dark (the same view drawn with a black map) when given.
inline void meanCodedColour(const QImage &image, const QImage *dark, QPointF at, double &red, double &green,
                            double &blue)
{
    meanColour(image, at, 1, red, green, blue);
    if (dark) {
        double r0, g0, b0;
        meanColour(*dark, at, 1, r0, g0, b0);
        red -= r0;
        green -= g0;
        blue -= b0;
    }
}

// Decoded latitude (rad) at a window point; false where the globe is too dark to read.
inline bool latitudeAt(const QImage &image, QPointF at, double &latitude, const QImage *dark = nullptr)
{
    double r, g, b;
    meanCodedColour(image, dark, at, r, g, b);
    if (r + g < 30)
        return false;
    latitude = std::asin(std::clamp((r - g) / (r + g), -1.0, 1.0));
    return true;
}

// Decoded east longitude (rad) at a window point; false where the globe is too dark to read.
inline bool longitudeAt(const QImage &image, QPointF at, double &longitude, const QImage *dark = nullptr)
{
    double r, g, b;
    meanCodedColour(image, dark, at, r, g, b);
    if (r + g + b < 45)
        return false;
    longitude = std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b);
    return true;
}

// Direction (window angle, degrees; x right, y down) in which the decoded latitude grows around a
// window point, from readings on a circle of the given radius; false with too few readings.
inline bool northOnScreen(const QImage &latitudes, QPointF centre, double radius, double centreLatitude,
                          double &angle, const QImage *dark = nullptr)
{
    double gx = 0, gy = 0;
    int readable = 0;
    for (int k = 0; k < 72; ++k) {
        const double theta = k * 5 * units::DegreesToRadians;
        double latitude = 0;
        if (!latitudeAt(latitudes, centre + QPointF(std::cos(theta), std::sin(theta)) * radius, latitude,
                        dark))
            continue;
        gx += (latitude - centreLatitude) * std::cos(theta);
        gy += (latitude - centreLatitude) * std::sin(theta);
        ++readable;
    }
    angle = std::atan2(gy, gx) / units::DegreesToRadians;
    return readable > 30;
}

} // namespace bodytests
