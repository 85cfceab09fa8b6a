#pragma once
// A satellite's pass found by CalculsAstronomiques::PassageSatellite.
struct SatellitePass {
    enum Outcome {
        Found,        // rise, culmination and set are the pass's
        None,         // it does not come above the horizon within the search
        AboveAllDay,  // it stays above the horizon (no rise or no set within the search)
        NotComputable // the elements do not parse or the model leaves its domain
    } outcome = NotComputable;
    double rise = 0.0, culmination = 0.0, set = 0.0; // Julian days (UT); culmination: highest altitude
    double culminationAltitude = 0.0;                // rad, geometric
};
