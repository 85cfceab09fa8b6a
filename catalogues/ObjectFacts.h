#pragma once
// What every object kind answers alike, read from its record: the record of a
// TYPE and an index in its list, copied out so that callers need not know in
// which list, under which field names and in which units each kind keeps them.
#include <QString>

struct ObjectFacts {
    bool found = false;               // the kind is known and the index (and tile) names a record of its list
    bool inScene = false;             // the record has a place in the scene frame (x, y, z below)
    double x = 0.0, y = 0.0, z = 0.0; // million km, heliocentric scene frame (when inScene)
    double ra = 0.0, dec = 0.0;       // rad, the sky place the record keeps (see FileManager::ObjectOfKind)
    bool horizontal = false;          // the record keeps a horizontal place (azimuth, altitude below)
    double azimuth = 0.0, altitude = 0.0; // rad, from north through east; above the horizon (last step)
    double distance = 0.0;     // million km, from the observer or the camera (0 when the record has none)
    double diameterKm = 0.0;   // km, physical diameter (0 when the record has none)
    double apparentSize = 0.0; // rad, apparent diameter (0 when the record has none)
    double magnitude = 0.0;    // mag (0 when the record has none)
    QString name; // the record's name, translated for bodies and constellations (empty when none)
};
