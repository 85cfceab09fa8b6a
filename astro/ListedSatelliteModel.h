#pragma once
// The model kept for one entry of the satellite list between computation
// steps, and what the last step's propagation gave for it.
#include "astro/NoradSatellite.h"

#include <QString>

#include <atomic>
#include <memory>

// Result of a list entry whose resonance integration runs on a worker thread: no position yet
// (not a NoradResult: the model has not been asked).
constexpr int SatelliteIntegrationPending = -1;

// A long resonance integration handed to a worker: a copy of the entry's model, integrated by the
// worker to tsince; the step takes it over once ready is set (the worker no longer touches it then).
struct SatellitePriming {
    NoradSatellite norad;           // the entry's model at hand-over, then integrated to tsince
    double tsince = 0.0;            // minutes since the element epoch the worker integrates to
    std::atomic<bool> ready{false}; // set (release) by the worker when norad has reached tsince
};

struct ListedSatelliteModel {
    bool listed = false;       // the entry names a record of Satellites this step
    bool placesRecord = false; // the first list entry naming its record: the one that writes it
    bool built = false;        // norad was built from line1 and line2
    QString line1;             // element lines the model was built from
    QString line2;
    NoradSatellite norad;                      // parse result, mean elements and the kept model block
    std::shared_ptr<SatellitePriming> priming; // integration running on a worker, null when none
    int result = NoradSuccess; // NoradResult of this step's propagation, or SatelliteIntegrationPending
    double x = 0.0, y = 0.0, z = 0.0; // km, geocentric, scene order (the model's y, x, z)
    double rightAscension = 0.0;      // rad, topocentric, equator of date
    double declination = 0.0;         // rad, topocentric
    double range = 0.0;               // km, topocentric
};
