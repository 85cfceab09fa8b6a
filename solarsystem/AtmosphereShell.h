#pragma once
// The thin translucent shell that hugs the limb of a body with an atmosphere in
// the space view, built on the CPU for one camera position: a ring of coloured
// triangles around the silhouette, brighter on the day side, fading outwards,
// with a reddish glint where the Sun shines through the limb from behind.
#include <QQuaternion>
#include <QVector3D>

#include <cstdint>
#include <vector>

// What the shell is built from (scene axes, lengths in shell radii unless stated).
struct AtmosphereShellInput {
    std::uint32_t limbColour = 0;  // packed colour (alpha lowest byte, then red, green, blue); alpha unused
    std::uint32_t outerColour = 0; // packed colour of the shell's outer edge; alpha unused
    bool sunEffects = true;        // day-side fading and the glint
    QVector3D centre;              // body centre relative to the camera, shell radii
    QQuaternion rotation;          // shell axes -> scene axes
    QVector3D semiAxes{1, 1, 1};   // shell semi-axes, shell radii
    QVector3D sunDirection;        // direction from the camera to the Sun (normalised here)
    float thickness = 0.0f;        // shell thickness t, shell radii
    float size = 0.0f;             // body's apparent diameter, degrees x 5
};

// Vertices of seven floats (position x, y, z, then premultiplied red, green, blue and alpha) and
// the indices of one strip, in pairs band by band.
struct AtmosphereShellMesh {
    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;
    int segments = 0;      // S, limb directions per ring
    int rings = 0;         // rings beyond the first
    int unfadedRings = 0;  // rb, rings over which the colour and opacity fade outwards
    float altitude = 0.0f; // h, camera altitude above the unit globe, shell radii
};

// Floats per shell vertex.
constexpr int AtmosphereShellVertexFloats = 7;

// Builds the shell; false (mesh empty) when the thickness is 0 or the camera is inside the globe,
// where the limb has no tangent from the camera.
bool BuildAtmosphereShell(const AtmosphereShellInput &in, AtmosphereShellMesh &mesh);
