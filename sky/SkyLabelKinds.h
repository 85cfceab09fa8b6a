#pragma once
// Kinds of the sky labels (SkyLabel::type) as the label passes handle them.
#include <cstdint>

// Label kinds of SkyLabel::type.
enum SkyLabelKind : std::int32_t {
    SKY_LABEL_HIDDEN = 0,
    SKY_LABEL_STAR_NAME = 1,      // star proper name, HD or HIP number
    SKY_LABEL_STAR_BAYER = 2,     // Bayer letter
    SKY_LABEL_STAR_FLAMSTEED = 3, // Flamsteed number
    SKY_LABEL_RA_DEC_GRID = 4,    // equatorial grid label
    SKY_LABEL_AZ_ALT_GRID = 5,    // horizontal grid label
    SKY_LABEL_BODY = 6,           // Planete body
    SKY_LABEL_ASTEROID = 8,       // asteroid
    SKY_LABEL_COMET = 9,          // comet
    SKY_LABEL_EXOPLANET = 10,     // exoplanet
    SKY_LABEL_GALAXY = 11,        // galaxy of the galaxy catalogue
    SKY_LABEL_ADDITIONAL = 12,    // additional object
    SKY_LABEL_OPENNGC = 13,       // OpenNGC object
    SKY_LABEL_EDSC = 14,          // EDSC object
    SKY_LABEL_SATELLITE = 15,     // artificial satellite
    SKY_LABEL_CONSTELLATION = 16, // constellation name
    SKY_LABEL_SURFACE_PLACE = 17  // surface place name of the space view
};
