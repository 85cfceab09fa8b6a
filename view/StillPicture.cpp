// Hashes of the still-picture gate: the frame's pixels and its inputs.
#include "view/FrameRules.h"

#include <QEvent>

#include <cstring>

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

quint64 HashPicture(const void *data, std::size_t bytes)
{
    // Four independent lanes over 8-byte words keep the multiplications apart; the tail is folded
    // byte by byte.
    const unsigned char *p = static_cast<const unsigned char *>(data);
    quint64 lane[4] = {1469598103934665603ull, 0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full,
                       0x165667B19E3779F9ull};
    std::size_t i = 0;
    for (; i + 32 <= bytes; i += 32)
        for (int k = 0; k < 4; ++k) {
            quint64 word;
            std::memcpy(&word, p + i + 8 * std::size_t(k), 8);
            lane[k] = Mix(lane[k], word);
        }
    quint64 h = Mix(Mix(Mix(lane[0], lane[1]), lane[2]), lane[3]);
    for (; i < bytes; ++i)
        h = Mix(h, p[i]);
    return Mix(h, quint64(bytes));
}

InputsSignature &InputsSignature::Add(const void *data, std::size_t bytes)
{
    const unsigned char *p = static_cast<const unsigned char *>(data);
    for (std::size_t i = 0; i < bytes; ++i)
        hash = Mix(hash, p[i]);
    return *this;
}

bool EventWakesStillPicture(int eventType)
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
