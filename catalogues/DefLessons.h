#pragma once
// Guided lessons: one entry of learning/learning.ini and one step of a lesson file.
#include <QString>

#include <cstdint>

struct DefLessonEntry {
    QString titleBg;       // Bulgarian title ("element_bg")
    QString titleFr;       // French title ("element_fr")
    QString titleEn;       // English title ("element_en")
    QString titleEs;       // Spanish title ("element_es")
    std::int32_t link = 0; // lesson number of the list's links ("link")
};

// Every field is the text of the key of the same name; empty: no command of that kind.
struct DefLessonStep {
    QString text_bg;                // "text_bg": Bulgarian step text
    QString text_fr;                // "text_fr": French step text
    QString text_en;                // "text_en": English step text
    QString text_es;                // "text_es": Spanish step text
    QString mode;                   // "mode": "Solar system" or "Planetarium"
    QString follow;                 // "follow": body, constellation or star name, or "solar system"
    QString goto_;                  // "goto": body name
    QString rotate;                 // "rotate": "xslow" or "xyslow"
    QString orbits;                 // "orbits": "true" / "false"
    QString planetsNames;           // "Planets Names": "true" / "false"
    QString constellationsNames;    // "Constellations Names": "true" / "false"
    QString activate_gyro;          // "activate_gyro": "true" / "false"
    QString test_day;               // "test_day": "true"
    QString realtime;               // "realtime": "true" / "false"
    QString find;                   // "find": "PLANET", "CONSTELLATION" or "STAR"
    QString locate;                 // "locate": "PLANET", "STAR" or "CONSTELLATION"
    QString show_window;            // "show_window": "false" or anything else
    QString sky_colors;             // "sky_colors": "true" / "false"
    QString tests;                  // "tests": may contain "gyro_enabled"
    QString JJ;                     // "JJ": Julian day above 0
    QString constellationsFigures;  // "Constellations Figures": "true" / "false"
    QString constellationsDrawings; // "Constellations Drawings": "true" / "false"
    QString starsNames;             // "Stars Names": "true" / "false"
    QString landscape;              // "landscape": "true" / "false"
    QString field_of_view;          // "field_of_view": rad, above 0
    QString read_description;       // "read_description": "true"
    QString reduction_of_items;     // "reduction_of_items": "true" / "false"
    QString animationX;             // "animationX": times real time, above 0
};
