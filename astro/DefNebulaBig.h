#pragma once
// One object of the extended deep-sky catalogue (EDSC) in memory.
#include <cstdint>

struct DefNebulaBig {
    float ra = 0.0f;                // rad, right ascension J2000
    float dec = 0.0f;               // rad, declination J2000
    std::int32_t work1 = 0;         // working value of the sky pass, 0 after loading
    std::int32_t work2 = 0;         // working value of the sky pass, 0 after loading
    double work3 = 0.0;             // working value of the sky pass, 0 after loading
    double work4 = 0.0;             // working value of the sky pass, 0 after loading
    float blueMagnitude = 0.0f;     // mag, 99 when unknown
    float visualMagnitude = 0.0f;   // mag, 99 when unknown; sort key of a zone
    std::uint8_t typeCode = 0;      // index into DeepSkyTypeCodes, not checked (bound it when looking up)
    float majorAxis = 0.0f;         // rad, 0 when unknown
    float minorAxis = 0.0f;         // rad, 0 when unknown
    std::int32_t positionAngle = 0; // degrees, major axis
    float redshift = 0.0f;          // redshift, 0 or 99 when unknown
    float redshiftError = 0.0f;     // uncertainty of the redshift
    float parallax = 0.0f;          // mas, 0 or 99 when unknown
    float parallaxError = 0.0f;     // mas
    float distance = 0.0f;          // kpc, 0 or 99 when unknown
    float distanceError = 0.0f;     // kpc
    std::int32_t ngc = 0;           // NGC number, 0 when none
    std::int32_t ic = 0;            // IC number, 0 when none
    std::uint8_t messier = 0;       // Messier number, 0 when none
    std::int32_t caldwell = 0;      // Caldwell number, 0 when none
    std::int32_t barnard = 0;       // Barnard number, 0 when none
    std::int32_t ldn = 0;           // Lynds dark nebula number, 0 when none
    std::int32_t lbn = 0;           // Lynds bright nebula number, 0 when none
    std::int64_t pgc = 0;           // PGC number, 0 when none
};
