#pragma once
// The client of the INDI server that drives the telescope mount: one instance
// for the program. Until the client reaches a server every request is refused
// (false), so the callers' fallbacks apply.
#include <QString>

#include <array>

class MyIndi {
public:
    // The program's instance.
    static MyIndi &Instance();

    // Where the telescope points: right ascension (hours) and declination (degrees); false when unknown.
    bool GetRaDec(double &raHours, double &decDegrees) const;
    // The mount is slewing.
    bool IsSlewing() const;
    // Slew to the position (radians); false when the slew was not requested.
    bool Goto(double ra, double dec, double azimuth, double altitude);
    // The mount accepts a sync, and syncs it on the position (radians).
    bool CanSync() const;
    bool Sync(double ra, double dec, double azimuth, double altitude);

    std::array<char, 1000> deviceName{}; // NUL-terminated mount driver device
    QString message;                     // last message, shown in the telescope page
    bool connected = false;              // connected to the server
};
