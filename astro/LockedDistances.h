#pragma once
// The distances of a record from the viewpoint of navigation 3D that the lock-on, the journey's arrival
// and follow steps and the camera step write into the record; a field left empty is not written.
#include <optional>

struct LockedDistances {
    std::optional<double> observer = std::nullopt;         // million km, from the viewpoint to the centre
    std::optional<double> nearSide = std::nullopt;         // million km, from the viewpoint to the near side
    std::optional<double> apparentRadius = std::nullopt;   // rad, half the apparent size
    std::optional<double> apparentDiameter = std::nullopt; // rad, the whole apparent size
    std::optional<double> sun = std::nullopt;              // AU, from the Sun
};
