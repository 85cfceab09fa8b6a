#pragma once
// Object kind code carried by selections, lock-on, search and information
// pages, and by the computation operations that serve several record lists.
enum TYPE : int {
    TYPE_STAR = 1,                  // BSC5 / Gaia part 1 star
    TYPE_GAIA_PART2_STAR = 2,       // Gaia part 2 star
    TYPE_GAIA_PART3_STAR = 3,       // Gaia part 3 star
    TYPE_TILE_STAR = 4,             // star of a Gaia tile
    TYPE_BODY = 5,                  // Planete slot
    TYPE_ASTEROID = 7,              // Asteroides entry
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
