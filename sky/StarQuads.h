#pragma once
// Helpers shared by the star passes: spectral colours and star quads (the
// star brightness is the engine's: engine3d/StarBrightness.h).
#include "app/Units.h"
#include "engine3d/MeshGeometry.h"
#include "engine3d/StarBrightness.h"

#include <QVector3D>

// Threads of the catalogue-star team and of the 3D-star team (2 and 3; tests and benchmarks change them).
extern int starPassThreadCounts[2];

// Largest intensity of a star quad. The drawn peak of a star is its colour times this intensity (the
// sprite's middle is 1), so a cap below 1 would leave the brightest stars of the sky a dim grey: at 0.7,
// Sirius peaks at about 150 of 255 whatever its magnitude. Stars brighter than the cap saturate.
constexpr float kStarIntensityCap = 1.0f;

// Intensity of a star per unit of brightness and of gain. The brightness already follows the eye's
// response (a magnitude is a factor of about 1.37 of it, where the light changes by 2.512), so the level
// drawn in proportion to it falls by that factor a magnitude: at a 60-degree field, with the first
// screen luminosity, the stars of the first magnitude are drawn white, those of the sixth 10 to 30
// levels above the sky. Taking the threshold off the brightness, as (b - Tb) x G does, dropped the
// level fourfold a magnitude near the faintest drawn, while every star down to the sixth magnitude
// was drawn as a white disc.
constexpr float kStarIntensityPerGain = 0.11f;

// Intensity gain of the catalogue stars at a field of view F (radians): 2 x (1.8 - F)^4, the factor
// 1.8 - F taken as the largest float below 1 above 0.8 rad. The Gaia zone passes draw with it too, so
// that a star has the same level whichever catalogue part holds it.
float StarIntensityGain(float fieldOfView);

// Whether a star of brightness b is drawn where stars of brightness Tb or less are not and the frame's
// intensity gain is G: (b - Tb) x G above 0.1.
bool StarDrawn(float brightness, float threshold, float gain);

// Intensity of a drawn star (its brightest channel, 0 .. kStarIntensityCap): its brightness times the
// gain times kStarIntensityPerGain, so that a star's level follows its brightness down to the faintest
// drawn (see kStarIntensityPerGain).
float StarIntensity(float brightness, float gain);

// How much of its colour a star of brightness b shows where stars fainter than the threshold Tb are not
// drawn (0 white .. 1 its full colour): the eye sees the colours of the bright stars only, so a star
// shows none up to 2.5 Tb (about two magnitudes above the faintest drawn) and all of it from 8.5 Tb.
float StarColourSeen(float brightness, float threshold);

// Colour of spectral letter (upper or lower case) with colour contrast k, mixed with white as far as
// colourSeen (0..1, see StarColourSeen) falls short of 1, its brightest channel scaled to intensity t
// (0..1); out red, green, blue, alpha (alpha 1).
void StarColour(char letter, float colourContrast, float intensity, float colourSeen, float out[4]);

// kStarHalfWidthMinPixels and kStarFaintestDrawn: engine3d/StarBrightness.h (the glows of the small
// bodies keep to them too).

// Half width of a star quad on the sky sphere seen from its centre, per unit of brightness (radians).
constexpr float kStarHalfWidthPerBrightness = 0.01f / units::SkyRadiusF;

// Brightness of a star, over that of a star of magnitude 0, from which its quad grows faster than its
// brightness (about the fourth magnitude). A bright star's middle is drawn at the screen's full level,
// which cannot show how much brighter it is: its light shows in its size instead, its quad's area
// growing with its brightness above this one (the half width times the square root of the brightness
// over the knee's), so that the first-magnitude stars' cores are about twice as wide as the plain law
// draws them, and the stars fainter than the knee keep their size.
constexpr float kBrightStarSizeKnee = 0.25f;

// What sizes the star quads of a frame: the eye and the unit view direction (scene units), the
// window pixels per unit of tangent along the vertical (half the height over tan(half the vertical
// field)), the same at most at the field of zoom 1 (units::FieldOfZoomOne), by which a star's brightness
// gives its size in pixels (zoomed in, the same whatever the zoom; in the wider fields it shrinks with the
// sky), and the brightness of a star of magnitude 0 in this frame (0: no star grows past the knee).
struct StarQuadFrame {
    QVector3D eye;
    QVector3D forward{0.0f, 0.0f, -1.0f};
    float focalPixels = 1.0f;
    float sizeFocalPixels = 1.0f;
    float magnitudeZeroBrightness = 0.0f;
};

// The frame of the star quads of a camera drawing into a window heightPixels high, the stars of
// magnitude 0 having the brightness magnitudeZeroBrightness (the star pass's brightness scale).
StarQuadFrame StarQuadFrameOf(const QVector3D &eye, const QVector3D &forward, float verticalField,
                              int heightPixels, float magnitudeZeroBrightness = 0.0f);

// Half width (scene units) of the quad of a star of brightness b at centre: kStarHalfWidthPerBrightness x b
// as seen from the sphere's centre at the middle of the window at the frame's field, or at the field of
// zoom 1 when the frame's is narrower, times the square root of b over the bright stars' knee where b is
// above it (kBrightStarSizeKnee); the same number of pixels anywhere in the window (the quad is scaled
// with its depth along the view: a wide field's pulled-back eye stands nearer to the stars at the
// window's edges) and at any zoom past 1 (a star is a point of light whose size follows its brightness:
// zoomed 300 times it is not drawn 300 times wider); never under kStarHalfWidthMinPixels. A quad widened
// to that floor keeps the light of its star: lightKept (when given) receives the share of its
// intensity to draw it with, the area its light has at the frame's field over the area it gets, at most 1
// (1 above the floor; zoomed in, a star drawn smaller than its light keeps its whole intensity).
float StarQuadHalfWidth(const StarQuadFrame &frame, const QVector3D &centre, float brightness,
                        float *lightKept = nullptr);

// Factor of a quad of the sky sphere at centre (scene units) that keeps its size in pixels that of the
// same quad at the middle of a window whose eye stands at the sphere's centre: its depth along the view
// over the sphere's radius.
float StarQuadDepthScale(const StarQuadFrame &frame, const QVector3D &centre);

// Four quad corners around centre (scene units), the half width along the camera's right and up axes;
// corner order (-,-), (+,-), (-,+), (+,+) with texture coordinates to match.
void WriteStarQuad(SimpleVertex *quad, const QVector3D &centre, float halfWidth, const QVector3D &right,
                   const QVector3D &up, const float colour[4]);
