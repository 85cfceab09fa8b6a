#pragma once
// One deep-sky object of the OpenNGC list (also filled from the SAC zones).
#include <QString>

#include <cstdint>

struct DefNebula {
    float ra = 0.0f;                // rad, right ascension J2000
    float dec = 0.0f;               // rad, declination J2000
    std::int32_t work1 = 0;         // working value of the sky pass, 0 after loading
    std::int32_t work2 = 0;         // working value of the sky pass, 0 after loading
    double work3 = 0.0;             // working value of the sky pass, 0 after loading
    double work4 = 0.0;             // working value of the sky pass, 0 after loading
    float magnitude = 0.0f;         // mag (visual, else blue; 20 when none); sort key of a zone
    float surfaceBrightness = 0.0f; // mag/arcsec^2, 0 when unknown
    float majorAxis = 0.0f;         // rad, 0 when unknown
    float minorAxis = 0.0f;         // rad, 0 when unknown
    std::uint8_t positionAngle = 0; // degrees (0..255), major axis
    QString name;                   // designation, such as "NGC 224"
    QString commonName;             // first common name, empty when none
    QString typeCode;               // object type code of the catalogue ("G", "OCl", ...)
    QString constellation;          // constellation abbreviation as stored
    QString nedNotes;               // notes of the extragalactic database
    QString catalogueNotes;         // notes of the catalogue itself
    QString morphologicalType;      // morphological (Hubble) type of a galaxy
    QString identifiers;            // comma-separated other designations
};
