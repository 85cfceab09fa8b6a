#pragma once
// Object kind code carried by selections, lock-on, search and information
// pages, and by the computation operations that serve several record lists.
// Locks and selections carry every kind but TYPE_SPACE_PROBE (an information
// page's kind) and TYPE_SHAPED_MOON (a space-view draw-list kind).
enum TYPE : int {
    TYPE_NONE = 0,                  // nothing selected or locked
    TYPE_STAR = 1,                  // BSC5 / Gaia part 1 star
    TYPE_GAIA_PART2_STAR = 2,       // Gaia part 2 star
    TYPE_GAIA_PART3_STAR = 3,       // Gaia part 3 star
    TYPE_TILE_STAR = 4,             // star of a Gaia tile
    TYPE_BODY = 5,                  // Planete slot
    TYPE_SPACE_PROBE = 6,           // ObjetsSupDef entry as its probe information page names it
    TYPE_ASTEROID = 7,              // Asteroides entry
    TYPE_SHAPED_MOON = 8,           // Planete slot the space view draws with its moon shape model
    TYPE_COMET = 9,                 // Cometes entry
    TYPE_EXOPLANET = 10,            // exoplanet list entry
    TYPE_COSMIC_FLOW_GALAXY = 11,   // cosmic-flow galaxy
    TYPE_ADDITIONAL_OBJECT = 12,    // ObjetsSupDef entry
    TYPE_OPENNGC_OBJECT = 13,       // OpenNGC object
    TYPE_EDSC_OBJECT = 14,          // EDSC object
    TYPE_ARTIFICIAL_SATELLITE = 15, // Satellites entry
    TYPE_CONSTELLATION = 16,        // constellation (row of ConstellationNames)
    TYPE_NEWS_ARTICLE = 19          // News2List article placed on the sky
};
