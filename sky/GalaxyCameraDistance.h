#pragma once
// The distance of a galaxy from the camera, written where the galaxies' directions write it.
#include <cstddef>

class render3D;

// Writes the camera distance (million km) of CosmicFlows entry n as the lock-on and the camera step of
// navigation 3D measure it; an index outside the list writes nothing.
void SetGalaxyCameraDistance(render3D &sky, std::size_t n, double distance);
