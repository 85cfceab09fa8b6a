#pragma once
// Choice of the orbit points drawn on the sky: every point (method A, nearby
// bodies in navigation 3D) or a sampled, closed polyline (method B), the
// sampling strides and the opacity that falls off with the distance.
#include <vector>

// Orbit drawing method of one body.
enum class OrbitMethod { EveryPoint, Sampled };

// Method A in navigation 3D for a near body, else method B (planetarium, or a far body).
OrbitMethod ChooseOrbitMethod(bool planetarium, bool nearBody);
// Near flag: planets (body 1..9) within 50 million km, satellites (10 and above) within 0.2.
bool OrbitBodyIsNear(int body, double distanceMillionKm);
// Planetarium stride of method B: trunc(15 x field of view rad), limited to 2..13.
int PlanetariumOrbitStride(float fieldOfView);
// Navigation 3D stride of method B from the window distance (pixels) between the last two samples:
// 10 under 10 px, 8 under 300, 5 under 600, else 2.
int NavigationOrbitStride(float windowDistance);
// Points used by method B for a list of count points and a fixed stride: m = 0, stride, 2 x stride, ...
// while m <= count + 19, point m or point 0 once m >= count (the polyline closes on point 0). An open
// line (a parabola or hyperbola) ends on its last point instead: m while m < count, then count - 1.
std::vector<int> OrbitSampleIndices(int count, int stride, bool closed = true);
// Alpha byte for a point at camera distance length (million km) with D the largest sampled distance:
// trunc(255 x clamp(1 - length / D + 0.4, 0, 1)).
int OrbitDistanceAlpha(double length, double largest);
