#pragma once
// Which bodies may cast an eclipse shadow on a receiver: the occluder table
// of the eclipse uniforms (body indices of BodyIndex, in slot order).
#include "ephemeris/BodyIndex.h"

#include <array>
#include <cstddef>
#include <initializer_list>

// Mode of an eclipse-uniform draw: a body, a planet whose rings may shadow it, the rings themselves.
enum OccluderMode : int { OccluderModeBody = 0, OccluderModeRingedPlanet = 1, OccluderModeRings = 2 };

// Up to four occluder body indices, in slot order; count of the used ones.
struct OccluderList {
    std::array<int, 4> bodies{{-1, -1, -1, -1}};
    int count = 0;
};

// Occluders of receiver (body index) in mode (OccluderMode); the rings' row whatever the receiver
// in mode 2; an empty list for any receiver without a row.
inline OccluderList OccludersOf(int receiver, int mode)
{
    auto list = [](std::initializer_list<int> bodies) {
        OccluderList out;
        for (int body : bodies)
            out.bodies[std::size_t(out.count++)] = body;
        return out;
    };
    if (mode == OccluderModeRings)
        return list({BodySaturn, BodyTitan, BodyRhea, BodyDione});
    switch (receiver) {
    case BodyEarth:
        return list({BodyMoon});
    case BodyMars:
        return list({BodyPhobos, BodyDeimos});
    case BodyJupiter:
        return list({BodyIo, BodyEuropa, BodyCallisto, BodyGanymede});
    case BodySaturn:
        return list({BodyTitan, BodyRhea, BodyDione, BodyTethys});
    case BodyMoon:
        return list({BodyEarth});
    case BodyIo:
    case BodyEuropa:
    case BodyGanymede:
    case BodyCallisto:
        return list({BodyJupiter});
    case BodyMimas:
    case BodyTitan:
    case BodyEnceladus:
    case BodyTethys:
    case BodyDione:
    case BodyRhea:
    case BodyIapetus:
        return list({BodySaturn});
    default:
        return OccluderList{};
    }
}
