#pragma once
// Rules and fixed texts of the scene start-up (the first resize of the main
// view): the timer intervals, the load steps' log lines and the message of a
// corrupted installation. No widget; testable alone.
#include "catalogues/SettingsValues.h"

#include <QString>

namespace scenestartup
{

// Calculation tick interval, ms.
inline constexpr int CalculationIntervalMs = 20;
// Heartbeat interval, ms.
inline constexpr int HeartbeatIntervalMs = 1000;
// Frame rate that replaces a frame-rate limit of 0.
inline constexpr int FpsLimitWhenZero = SettingsValues::FpsLimitWhenZero;

// Graphics tick interval (ms) for the frame-rate limit; a limit of 0 is first replaced in fpsLimit by
// 50; integer division, so a limit above 1000 gives 0 ms; a negative limit is treated as 0.
inline int GraphicsIntervalMs(int &fpsLimit)
{
    if (fpsLimit <= 0)
        fpsLimit = FpsLimitWhenZero;
    return 1000 / fpsLimit;
}

// Aspect ratio of the viewport: width / height, or the width itself when the height is 0.
inline float ViewportAspect(int width, int height)
{
    return height == 0 ? float(width) : float(double(width) / double(height));
}

// Address of the documentation page named in the corrupted-installation message.
inline constexpr const char *FaqPage = "https://www.orvalon3.org/docs/en/faq/faq.html#problemes-hangs";

// Message shown when a catalogue the program cannot run without is missing or unreadable.
inline QString CorruptedInstallationMessage()
{
    return QStringLiteral("The installation seems to be corrupted. Please read the page ") +
           QLatin1String(FaqPage);
}

// Log lines of the load steps.
inline constexpr const char *LoadingBSC5 = "Loading BSC5 catalogue...";
inline constexpr const char *LoadingGaia1 = "Loading GAIA EDR3 catalogue part 1...";
inline constexpr const char *LoadingOpenNGC = "Loading Open NGC catalogue...";
inline constexpr const char *FailedBSC5 = "ERROR: Can't load the BSC5 catalog";
inline constexpr const char *FailedGaia1 = "ERROR: Can't load the Gaia part 1 catalog";
inline constexpr const char *FailedOpenNGC = "ERROR: Can't load the Open NGC catalog";
inline constexpr const char *FailedEDSC = "ERROR: Can't load the EDSC catalog";
inline constexpr const char *LoadedNebulas = "Nebulas parameters loaded successfully";
inline constexpr const char *FailedNebulas = "ERROR: Can't load nebulas parameters";
inline constexpr const char *LoadedObjects = "Objects parameters loaded successfully";
inline constexpr const char *FailedObjects = "ERROR: Can't load Objects parameters !";
inline constexpr const char *LoadedModules = "Modules parameters loaded successfully";
inline constexpr const char *FailedModules = "ERROR: Can't load modules parameters !";
inline constexpr const char *LoadedLandscapes = "Landscapes parameters loaded successfully";
inline constexpr const char *FailedLandscapes = "ERROR: Can't load landscapes parameters !";
inline constexpr const char *LoadedStarImages = "Star image parameters loaded successfully";
inline constexpr const char *FailedStarImages = "ERROR: Can't load star image parameters !";
inline constexpr const char *LoadedSatellites = "Satellites parameters loaded successfully";
inline constexpr const char *FailedSatellites = "ERROR: Can't load satellites parameters !";
inline constexpr const char *LoadedQsMag = "qs.mag parameters loaded successfully";
inline constexpr const char *FailedQsMag = "ERROR: Can't load qs.mag parameters !";
inline constexpr const char *LoadedDSS = "File dss.ini is loaded successfully";
inline constexpr const char *FailedDSS = "ERROR: Can't load dss.ini file";
inline constexpr const char *Completed = "QOrvalon3View::PreCreateWindow() completed";

} // namespace scenestartup
