#pragma once
// Places on the sky as the program-level tests compare them: angles across the full turn, and where a
// drawn point stands in a frame.
#include <QImage>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace testsupport
{

// Difference of two angles in degrees, across the full turn.
inline double degreesApart(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// Brightness-weighted centre of what is drawn around the point: the pixels within radius that are
// brighter than half the brightest one there; (-1, -1) when nothing is drawn there.
inline QPointF drawnCentre(const QImage &frame, QPointF around, int radius)
{
    int peak = 0;
    for (int y = int(around.y()) - radius; y <= int(around.y()) + radius; ++y)
        for (int x = int(around.x()) - radius; x <= int(around.x()) + radius; ++x)
            if (frame.rect().contains(x, y))
                peak = std::max(peak, qGray(frame.pixel(x, y)));
    double sx = 0, sy = 0, sw = 0;
    for (int y = int(around.y()) - radius; y <= int(around.y()) + radius; ++y)
        for (int x = int(around.x()) - radius; x <= int(around.x()) + radius; ++x)
            if (frame.rect().contains(x, y)) {
                const int g = qGray(frame.pixel(x, y));
                if (g * 2 > peak) {
                    sx += (x + 0.5) * g;
                    sy += (y + 0.5) * g;
                    sw += g;
                }
            }
    return sw > 0 ? QPointF(sx / sw, sy / sw) : QPointF(-1, -1);
}

} // namespace testsupport
