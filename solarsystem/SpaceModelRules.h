#pragma once
// Rules of the space view's model step that need no OpenGL: the shape record
// that stands for an asteroid, comet or moon, the brightness and fall-off of a
// model, the Sun's irradiance at it, the light reflected by the nearest body,
// the star model's opacity and the on-screen size that decides a model shadow.
#include "app/Units.h"
#include "astro/TYPE.h"
#include "catalogues/DefShape3D.h"
#include "solarsystem/PlanetLight.h"

#include <QMatrix4x4>
#include <QString>
#include <QVector3D>

#include <cstdint>
#include <vector>

// Model shadows rendered into the space-view shadow map in one frame, at most.
inline constexpr int MaxModelShadowsPerFrame = 8;
// Smallest on-screen size (pixels) of a model that casts a shadow.
inline constexpr float MinShadowCasterPixels = 5.0f;
// "axis.rotation" (radians) of the model entries made for asteroid, comet and moon shapes.
inline constexpr float ShapeModelAxisRotation = -units::HalfPiF;
// Name of the star model drawn around the Sun or the chosen star once they are drawn with a sprite.
inline constexpr const char *StarModelName = "star3d";

// Index of the first available record of shapes whose "Name" equals name without regard to
// case; -1 when none.
std::int64_t FindShapeByName(const std::vector<DefShape3D> &shapes, const QString &name);

// Albedo (0..1) of body n that lights a model: Mercury to the Moon (1..10) by table, 0.3 for every
// other body.
float BodyLightAlbedo(int body);

// Brightness factor of a model (multiplies its diffuse colour), by the entry's kind's row (space-view
// kinds): asteroids and comets, moon shapes, additional objects and satellites; starModel: the star
// model drawn at the Sun or the chosen star (a moon-shape entry); luminosity: the model's
// brightness at 1 AU (the shape's albedo, or "luminosity_mesh"); attenuation: the fall-off exponent
// ("mesh_attenuation_distance", used clamped to 0..4); distance: from the Sun, million km (no
// fall-off when not above 0); occulted: a body hides the object (additional objects and artificial
// satellites: 0.01); freeBrightness: "mesh_luminosite_libre" (else capped at 1). Single precision.
float SpaceModelBrightness(TYPE kind, bool starModel, float luminosity, float attenuation, double distance,
                           bool occulted, bool freeBrightness);
// Sun's irradiance factor at a model distance million km from the Sun: 0 when occulted, else 1,
// or min(1, 1 / (distance in AU)^2) when distance > 0.
float SolarIrradianceFactor(double distance, bool occulted);

// Light reflected onto a model at modelCentre by the body that comes closest to it (smallest
// distance to its surface; the first one on ties; a body exactly at the centre is skipped).
// bodyCentres, bodyRadii: count bodies by index (scene units; radius 0 or less: not a candidate);
// sunCentre: the Sun's scene position; irradiance: SolarIrradianceFactor at the model;
// environment: "mesh_environnement" (without it no body is looked for).
PlanetLight ComputePlanetLight(const QVector3D &modelCentre, const QVector3D &sunCentre,
                               const QVector3D *bodyCentres, const float *bodyRadii, int count,
                               float irradiance, bool environment);

// Opacity 0..1 of the star model around a star of apparent diameter a (radians): 1.62 a^1.5.
float StarModelOpacity(double apparentDiameter);

// On-screen size (pixels) of a model of bounding radius r (scene units) at distance d (scene units)
// from the camera: |viewProjection(1, 1)| x r / d x viewport height / 2. Infinite when d <= 1e-6.
float ModelPixelSize(const QMatrix4x4 &viewProjection, float r, float d, int viewportHeight);
