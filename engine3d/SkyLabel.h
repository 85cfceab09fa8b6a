#pragma once
// One entry of the sky label list: the passes append the labels they want to
// show, the de-cluttering hides some of them (kind 0) and the label passes
// draw the rest by kind.
#include <QString>

#include <cstdint>

// Label kinds of SkyLabel::type.
enum SkyLabelKind : std::int32_t {
    SKY_LABEL_HIDDEN = 0,
    SKY_LABEL_STAR_NAME = 1,        // star proper name, HD or HIP number
    SKY_LABEL_STAR_BAYER = 2,       // Bayer letter
    SKY_LABEL_STAR_FLAMSTEED = 3,   // Flamsteed number
    SKY_LABEL_RA_DEC_GRID = 4,      // equatorial grid label
    SKY_LABEL_AZ_ALT_GRID = 5,      // horizontal grid label
    SKY_LABEL_BODY = 6,             // Planete body
    SKY_LABEL_ASTEROID = 8,         // asteroid
    SKY_LABEL_COMET = 9,            // comet
    SKY_LABEL_EXOPLANET = 10,       // exoplanet
    SKY_LABEL_GALAXY = 11,          // galaxy of the galaxy catalogue
    SKY_LABEL_ADDITIONAL = 12,      // additional object
    SKY_LABEL_OPENNGC = 13,         // OpenNGC object
    SKY_LABEL_EDSC = 14,            // EDSC object
    SKY_LABEL_SATELLITE = 15,       // artificial satellite
    SKY_LABEL_CONSTELLATION = 16,   // constellation name
    SKY_LABEL_SURFACE_PLACE = 17    // surface place name of the space view
};

// One label of the sky label list, filled by the passes and drawn by the label passes.
struct SkyLabel {
    float x = 0.0f;                        // window x of the text's corner, pixels
    float y = 0.0f;                        // window y of the text's corner, pixels, downwards
    QString text;                          // label text
    std::int32_t type = 0;                 // label kind, SkyLabelKind (0 hidden)
    float rotation = 0.0f;                 // rad, text rotation (grid labels), 0 otherwise
    float alpha = 0.0f;                    // opacity 0..1; drawn above 0.3; de-cluttering priority
    float colourScale = 1.0f;              // factor on the label colour
    std::int64_t objectIndex = 0;          // index of the labelled object in its list
    std::uint8_t colour[4] = {0, 0, 0, 0}; // red, green, blue, alpha (kind 6)
    bool keepVisible = false;              // major body or protected place: never hidden by the overlap rule
};
