#pragma once
// The model kept for one entry of the satellite list between computation
// steps, and what the last step's propagation gave for it.
#include "astro/NoradSatellite.h"

#include <QString>

struct ListedSatelliteModel {
    bool listed = false;          // the entry names a record of Satellites this step
    bool built = false;           // norad was built from line1 and line2
    QString line1;                // element lines the model was built from
    QString line2;
    NoradSatellite norad;         // parse result, mean elements and the kept model block
    int result = NoradSuccess;    // NoradResult of this step's propagation
    double x = 0.0, y = 0.0, z = 0.0; // km, geocentric, scene order (the model's y, x, z)
    double rightAscension = 0.0;  // rad, topocentric, equator of date
    double declination = 0.0;     // rad, topocentric
    double range = 0.0;           // km, topocentric
};
