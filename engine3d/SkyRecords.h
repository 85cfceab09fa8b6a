#pragma once
// Plain records shared by the sky passes: sky labels, news articles placed on
// the sky, star label candidates and the line vertex of the sky line batch.
#include "astro/TYPE.h"

#include <QElapsedTimer>
#include <QString>

#include <array>
#include <cstdint>

// One label of the sky label list, filled by the passes and drawn by the label passes.
struct SkyLabel {
    float x = 0.0f;               // window x of the anchor, pixels
    float y = 0.0f;               // window y of the anchor, pixels, downwards
    QString text;                 // label text
    std::int32_t type = 0;        // label kind (0 hidden; 1 star name/HD/HIP, 2 Bayer, 3 Flamsteed, 6 object)
    float alpha = 0.0f;           // opacity 0..1; drawn above 0.3; de-overlap priority
    float colourScale = 1.0f;     // factor on the label colour
    float rotation = 0.0f;        // text rotation, radians (grid labels)
    std::int64_t objectIndex = 0; // index of the labelled object in its list
    std::uint8_t colour[4] = {0, 0, 0, 0}; // red, green, blue, alpha (kind 6)
    bool keepVisible = false;              // never hidden by the de-overlap
};

// The label of kind type with text at window place (x, y), pixels: opacity alpha, colour factor
// colourScale and the labelled object's index in its list; not rotated, no colour of its own.
inline SkyLabel LabelAt(float x, float y, const QString &text, std::int32_t type, float alpha = 0.0f,
                        float colourScale = 1.0f, std::int64_t objectIndex = 0)
{
    return SkyLabel{.x = x,
                    .y = y,
                    .text = text,
                    .type = type,
                    .alpha = alpha,
                    .colourScale = colourScale,
                    .objectIndex = objectIndex};
}

// One news article that names a sky object.
struct News2Item {
    bool shown = true;             // marker shown (cleared to hide it for good)
    QString objectName;            // name of the object the article is about
    TYPE objectType = TYPE_NONE;   // kind of the object (TYPE_BODY, _ASTEROID, _COMET, _ADDITIONAL_OBJECT)
    std::int64_t objectIndex = -1; // index in the object's list, -1 until resolved
    double ra = 0.0;               // rad, marker right ascension (navigation 3D)
    double dec = 0.0;              // rad, marker declination (navigation 3D)
    double markerAzimuth = 0.0;    // rad, marker azimuth (planetarium)
    double markerAltitude = 0.0;   // rad, marker altitude (planetarium)
};

// A star that gets a label after the catalogue star region.
struct StarLabelCandidate {
    std::int64_t index = 0; // index into GaiaStarsLevel1
    float opacity = 1.0f;   // label opacity 0..1
};

// Vertex of the sky line batch, 28 bytes.
struct LineVertex {
    float position[3] = {0, 0, 0};  // scene point on the sky sphere
    float colour[4] = {0, 0, 0, 0}; // red, green, blue, alpha 0..1
};
static_assert(sizeof(LineVertex) == 28, "line vertex layout");

// A Gaia zone number list with every slot empty (-1).
inline std::array<std::int32_t, 80> makeEmptyZoneList()
{
    std::array<std::int32_t, 80> zones{};
    zones.fill(-1);
    return zones;
}
