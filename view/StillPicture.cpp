// Measures of the still-picture gate: the turn of the picture between two frames, the pixels a turn
// moves a point by, the hash of the frame's exact inputs and the events that wake the gate.
#include "view/FrameRules.h"

#include "app/Units.h"

#include <QEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace frame
{

namespace
{

constexpr quint64 Prime = 1099511628211ull;

quint64 Mix(quint64 h, quint64 word)
{
    h ^= word;
    h *= Prime;
    return h ^ (h >> 29);
}

} // namespace

double StillPictureGate::TurnAngle(const QMatrix4x4 &a, const QMatrix4x4 &b)
{
    // The columns of each matrix divided by its scale (the length of its first column); the
    // difference of two rotations by an angle t has the Frobenius norm 2 sqrt(2) sin(t / 2), which
    // keeps its precision for the small turns the gate measures (an arc cosine of the trace does not).
    const auto scaleOf = [](const QMatrix4x4 &m) {
        return std::sqrt(double(m(0, 0)) * m(0, 0) + double(m(1, 0)) * m(1, 0) + double(m(2, 0)) * m(2, 0));
    };
    const double sa = scaleOf(a), sb = scaleOf(b);
    if (!(sa > 0.0) || !(sb > 0.0))
        return units::Pi;
    double sum = 0.0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const double d = double(a(row, column)) / sa - double(b(row, column)) / sb;
            sum += d * d;
        }
    const double half = std::sqrt(sum) / (2.0 * std::sqrt(2.0));
    return 2.0 * std::asin(std::min(1.0, half));
}

const char *StillPictureGate::ReasonName(Reason reason)
{
    // One name a reason, in the order of Reason.
    static constexpr std::array<const char *, 8> names = {"held",   "urgent", "event", "first frame",
                                                          "inputs", "turned", "moved", "twinkle"};
    static_assert(names.size() == std::size_t(Reason::Twinkle) + 1, "one name for each reason");
    const auto index = std::size_t(reason);
    return index < names.size() ? names[index] : "?";
}

double StillPictureGate::MovedPixels(const Inputs &in) const
{
    if (!haveDrawn)
        return 0.0;
    if (in.moving.size() != drawn.moving.size())
        return std::numeric_limits<double>::infinity();
    double most = 0.0;
    for (std::size_t i = 0; i < in.moving.size(); ++i) {
        const MovingPoint &now = in.moving[i], &then = drawn.moving[i];
        if (now.id != then.id || now.hidden != then.hidden)
            return std::numeric_limits<double>::infinity();
        const double a = double(now.direction.length()), b = double(then.direction.length());
        if (!(a > 0.0) || !(b > 0.0))
            return std::numeric_limits<double>::infinity();
        // The chord between the two unit directions is 2 sin(t / 2) of the angle t between them.
        const QVector3D chord = now.direction / float(a) - then.direction / float(b);
        const double angle = 2.0 * std::asin(std::min(1.0, double(chord.length()) / 2.0));
        most = std::max(most, angle);
    }
    return most * in.pixelsPerRadian;
}

double PixelsPerRadian(double fieldOfView, double heightPixels, double aspect)
{
    const double t = std::tan(std::abs(fieldOfView) / 2.0);
    if (!(t > 0.0) || !(heightPixels > 0.0))
        return 0.0;
    const double focal = heightPixels / (2.0 * t);
    return focal * (1.0 + t * t * (1.0 + aspect * aspect));
}

InputsSignature &InputsSignature::Add(const void *data, std::size_t bytes)
{
    const unsigned char *p = static_cast<const unsigned char *>(data);
    for (std::size_t i = 0; i < bytes; ++i)
        hash = Mix(hash, p[i]);
    return *this;
}

bool IsUserInputEvent(int eventType)
{
    switch (QEvent::Type(eventType)) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

bool EventWakesStillPicture(int eventType)
{
    if (IsUserInputEvent(eventType))
        return true;
    switch (QEvent::Type(eventType)) {
    case QEvent::Gesture:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverMove:
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        return true;
    default:
        return false;
    }
}

} // namespace frame
