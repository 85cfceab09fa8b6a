#pragma once
// What the calculation tick hands to the configuration controller: the view's
// settings (changed in place) and the values of the run that are not settings.
#include "catalogues/DefDSS.h"
#include "catalogues/DefVersions.h"
#include "catalogues/FileManager.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The screens the program's code opens or tests by name: their rows lead the screens table
// (screens/ScreenTable.cpp), in this order. A screen no code names needs no name here.
enum class ConfigurationPage : int {
    Constellations,        // configuration_constellations
    Stars,                 // configuration_etoiles
    DeepSky,               // configuration_cielprofond
    Grids,                 // configuration_coordonnees
    MilkyWay,              // configuration_voielactee
    Landscapes,            // configuration_paysages
    PlanetariumParameters, // configuration_planetarium_parametres
    Planets,               // configuration_syst_planetes
    Satellites,            // configuration_syst_satellites
    Asteroids,             // configuration_syst_asteroides
    Comets,                // configuration_syst_cometes
    StarCatalogues,        // configuration_catalogues_etoiles
    GalaxyCatalogues,      // configuration_catalogues_galaxies
    Display3D,             // configuration_affichage_3d
    Options,               // configuration_divers
    SkySurvey,             // dss
    Animation,             // configuration_animation
    Telescopes,            // configuration_telescopes
    Modules,               // configuration_modules
    LogReport,             // debug
    Date,                  // observation_date (AnchorObservation)
    Position,              // observation_pos_6 (AnchorObservation)
    TemperaturePressure,   // observation_temp (AnchorObservation)
    Camera,                // videos
    Count
};

struct ConfigurationValues {
    FileManager *settings = nullptr;                            // the view's settings members (not owned)
    QString dataDirectory;                                      // home + "/Orvalon3"
    QString aboutText;                                          // text of the about page
    const std::vector<DefDSS> *skySurveyServers = nullptr;      // servers of dss.ini, file order
    const std::vector<DefVersions> *moduleCatalogue = nullptr;  // online module catalogue, catalogue order
    const std::vector<DefVersions> *installedModules = nullptr; // modules.ini
    QString serviceUnreachableText;    // the modules page's word that the internet cannot be reached (or "")
    const bool *inverseTime = nullptr; // time runs backwards (the animation page's "inv_time")
    std::function<void(bool)> setInverseTime; // the page's "inv_time" switched (the view's owner sets it)
    bool *wireframe = nullptr; // "3D Settings/Wireframe" == 3, turned back by the tick after the call
    bool tessellationSupported = false; // the GL context offers tessellation shaders
    bool *cameraBackground = nullptr;   // "Activate camera" of the camera page (not stored)
    QStringList monthNames;             // the date page's 12 month names, in the interface's language
};

// The values the 3D options page starts from besides the settings the settings table places on it.
struct Page3DValues {
    bool wireframe = false;        // "3D Settings/Wireframe" == 3
    int fpsLimit = 0;              // "Animation Settings/FPS limit", frames per second
    QString buffer;                // "3D Settings/Buffer" (untranslated word)
    QString multisampling;         // "3D Settings/Multisampling" (samples, as text)
    QString openGLVersion;         // "3D Settings/OpenGL version" (menu id)
    float screenLuminosity = 0.0f; // "3D Settings/Screen luminosity"
};
