#pragma once
// The client of the INDI server that drives the telescope mount: one instance
// for the program.
#include <QString>

#include <array>

class MyIndi {
public:
    // The program's instance.
    static MyIndi &Instance();

    std::array<char, 1000> deviceName{}; // NUL-terminated mount driver device
    QString message;                     // last message, shown in the telescope page
    bool connected = false;              // connected to the server
};
