#pragma once
// The view's settings kept in orvalon3.ini that no computation routine reads. Each initialiser is the
// setting's first value: what a first start writes and what a start reads for a key its file lacks
// (the settings rows of FileManager_settings.cpp and the view's start routines take it from here).
// The view chain inherits them through FileManager, so they are members of the view.
#include "app/MainWindowDefaults.h"
#include "catalogues/LabelCategories.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The grids' show switches come with the grid table (catalogues/LabelCategories.h).
struct SettingsValues : SkyGridSwitches {
    // --- "Observation Settings" (place and date members live in CalculsAstronomiques)
    QString Country;       // country of the observing place (a start takes the system zone's)
    QByteArray TimeZoneId; // time zone identifier (IANA name, UTF-8 bytes; a start takes the system's)
    bool Daylight = true;  // add the zone's daylight-saving offset
    bool UseWeatherServer = false; // pressure and temperature from the weather service
    bool UseGps = true;            // follow the device's position source

    // --- "Application Settings" (limits and computation switches live in CalculsAstronomiques)
    float luminositevl = 2.0f;               // Milky Way brightness factor
    float luminositevoute = 1.0f;            // textured celestial background brightness factor
    bool textured = true;                    // draw the textured celestial background
    float skyluminosity = 0.01f;             // night sky background brightness factor
    qint32 ConstellationsLanguage = 1;       // language of the constellation names (0 draws none)
    qint32 StarsNamesLanguage = 0;           // naming mode of the star names
    float LandscapeElevation = 50.57f;       // landscape elevation setting
    float LandscapeOrientation = 0.0f;       // landscape orientation setting
    float LandscapeTransparency = 1.0f;      // landscape opacity 0..1
    bool auto_landscape_transparency = true; // automatic landscape transparency
    bool cielnuageux = false;                // clouds in the planetarium sky
    bool RealTimeCloudMap = true;            // use the downloaded real-time cloud map
    qint32 PlanetsNames = 1;                 // planet label mode 0, 1 or 2
    bool ConstellationsNames = false;        // show constellation names
    bool Coordinates = false;                // show coordinates
    bool StarsNames = false;                 // show star names
    bool DeepSkyBrightObjectsNames = false;  // show names of the bright deep-sky objects
    bool UseEDSC = false;                    // load and show the EDSC catalogue
    bool ConstellationsFigures = false;      // draw the constellation artwork pictures
    bool ConstellationsBorders = false;      // draw constellation borders
    bool ConstellationsDrawings = false;     // draw the constellation figure lines
    bool Landscape = true;                   // draw the landscape
    bool StatusLine = true;                  // show the status line
    bool ShowCardinalPoints = true;          // show the cardinal points
    bool Equator = false;                    // draw the celestial equator
    bool Ecliptic = false;                   // draw the ecliptic
    bool GaiaPart3 = false;                  // use Gaia part 3
    bool GaiaPart3Cache = true;              // keep downloaded Gaia part 3 tiles
    bool UseGalaxiesCatalogue = true;        // use the galaxies catalogue
    bool SwitchGalaxiesCatalogue = true;     // galaxies catalogue switch of the menus
    bool GalaxiesFalseColors = false;        // galaxies in false colours
    bool DeepSkyPictures = true;             // show deep-sky pictures
    bool DeepSkyGraphics = false;            // deep-sky objects as graphic symbols
    bool afficher_cometes = true;            // show comets
    bool afficher_asteroides = true;         // show asteroids
    bool afficher_sondes = true;             // show artificial satellite names
    bool GradientSky = true;                 // sky colour gradient
    bool Seeing = true;                      // seeing effect
    bool affichervl = true;                  // draw the Milky Way
    bool Planetarium = true;                 // display mode: true planetarium, false navigation 3D
    QString LandscapePath;                   // chosen landscape
    bool EditTipsAtStartup = false;          // tips at start-up
    bool EditAlertsAtStartup = false;        // alerts at start-up
    bool ShowTimeZoneAlert = false;          // alert about the time zone
    bool afficher_nom_sous_pointeur = true;  // name of the object under the pointer
    bool NewsOnMap = true;                   // news markers on the maps
    bool animation_fenetres = true;          // animated boxes
    bool vision_centrale = false;            // reduce the number of items drawn
    qint32 facteur_lune = 3;                 // Moon size factor (whole number)
    qint32 facteur_soleil = 1;               // Sun size factor (whole number)
    quint8 SkyColorRed = 5;                  // sky background colour, red 0..255
    quint8 SkyColorGreen = 5;                // sky background colour, green 0..255
    quint8 SkyColorBlue = 5;                 // sky background colour, blue 0..255
    qint32 InformationBoxWidth = 0;          // information box width, px
    qint32 StartCount = 0;                   // number of starts of the program

    // --- "Update Settings" (download times are Julian days of the local clock)
    bool AutomaticUpdate = true;                // automatic orbital-data updates
    bool UpdateComets = true;                   // the update includes comet elements
    bool UpdateAsteroids = true;                // the update includes asteroid elements
    bool UpdateSatellites = true;               // the update includes two-line elements
    double LastCloudsDownload = 0.0;            // JD of the last cloud map download
    double LastWeatherDownload = 0.0;           // JD of the last weather download
    double LastNewsDownload = 0.0;              // JD of the last news download
    double LastOrbitalParametersDownload = 0.0; // JD of the last orbital-elements download
    double LastParametersDownload = 0.0;        // JD of the last online-parameters download

    // --- "DSS Settings" (transparency and cache live in CalculsAstronomiques)
    bool dss = false;   // show sky-survey pictures
    QString DssServer;  // chosen sky-image server
    QString DssMode;    // picture mode
    QString DssOptions; // picture options

    // --- "Animation Settings"
    qint32 AnimationMethod = 1;    // animation method: 1 continuous, 2 by steps (0 leaves the clock still)
    double DaysSpan = 0.0;         // animation step, days
    double HoursSpan = 0.0;        // animation step, hours
    double MinutesSpan = 5.0;      // animation step, minutes
    double SecondsSpan = 0.0;      // animation step, seconds
    qint32 fps_limit = 100;        // frames per second of the graphics timer, > 0
    double timeRate = 4096.0;      // current time rate, simulated seconds per real second
    double savedTimeRate = 4096.0; // time rate the time-speed commands resume
    bool AutomaticTime = false;    // date follows the system clock (written, never read)
    bool RealTime = true;          // time runs at the real rate
    // "FPS limit" read from a settings file without the key, and in place of a limit of 0 or below
    static constexpr qint32 FpsLimitWhenAbsent = 60;
    static constexpr qint32 FpsLimitWhenZero = 50;

    // --- "Camera" (camera page)
    float camera_luminosity = 1.0f;      // brightness factor
    float camera_azim_correction = 0.0f; // azimuth correction
    float CameraFov = 0.8f;              // field of view
    bool invert_camera = true;           // invert the picture

    // --- "Divers" (window geometry in px of the desktop)
    bool mainIsMaximized = MainWindowDefaults::kMaximized; // main window maximized
    qint32 mainBoxPosX = MainWindowDefaults::kPosX;        // main window x
    qint32 mainBoxPosY = MainWindowDefaults::kPosY;        // main window y
    qint32 mainBoxDimX = MainWindowDefaults::kDimX;        // main window width
    qint32 mainBoxDimY = MainWindowDefaults::kDimY;        // main window height
    bool showPresentation = true;                          // home box at start-up
    qint32 PresentationBoxPosX = 0;                        // home box x
    qint32 PresentationBoxPosY = 0;                        // home box y
    qint32 PresentationBoxDimX = 0;                        // home box width (0 = not stored yet)
    qint32 PresentationBoxDimY = 0;                        // home box height (0 = not stored yet)
    bool heuresTU = false;                                 // pages give times in UT
    bool geologic_moon = false;                            // geologic map of the Moon
    qint32 ModeMenu = 1;                                   // MODES value 1..8 (1 Desktop)
    qint32 Language = 0;                                   // LANGUAGES value 0..10 (0 follow the system)
    double scale_box = StartupDefaults::kScaleBoxes;       // box scale factor 0.5..3.0
    double scale_rot = 1.0;                                // rotation speed factor around a locked object
    double scale_dist = 1.0;                               // camera move speed factor in navigation 3D
    double scale_zoom = 1.0;                               // zoom speed factor

    // --- "3D Settings"
    bool TexturesHR = true;                         // high-resolution textures
    float BumpMapping = 25.0f;                      // bump-mapping value of the planets
    float TessellationElevation = 3.0f;             // relief elevation factor of the tessellation
    bool WalkOnPlanets = false;                     // walk on planet surfaces
    bool ShowLensFlares = true;                     // lens flares
    bool Reflection = true;                         // reflections on planet surfaces
    bool Atmospheres = true;                        // planet atmospheres
    bool CloudShadows = true;                       // cloud shadows
    bool CastShadows = true;                        // cast shadows
    bool Wire = false;                              // wire display option
    QString StarPicture;                            // chosen star picture
    bool VirtualRealitySolarSystem = false;         // virtual reality in navigation 3D
    bool VirtualRealityPlanetarium = false;         // virtual reality in the planetarium
    bool AndroidHighTextures = false;               // high textures on touch devices
    bool PleinEcran = StartupDefaults::kFullScreen; // full-screen window
    float nightModeFactor = 1.0f;                   // scene brightness factor: 0.3 night mode, 1.0 otherwise
    float screen_luminosity = 2.1f;                 // screen brightness factor
    qint32 primitiveMode = 5; // GL primitive of sphere/landscape meshes: 3 line strip, 5 triangle strip
    bool VSync = StartupDefaults::kVSync;                           // vertical synchronisation
    bool ShowFPS = false;                                           // show the frame rate
    QString Buffer = QString::fromLatin1(StartupDefaults::kBuffer); // buffer mode of the GL surface
    QString Multisampling =
        QString::fromLatin1(StartupDefaults::kMultisampling); // number of samples, as text
    QString OpenGLVersion =
        QString::fromLatin1(StartupDefaults::kOpenGLVersion); // requested GL version menu id

    // --- "Internet"
    bool UseProxy = false; // use a proxy for downloads
    QString ProxyName;     // proxy to use

    // --- "TELESCOPE"
    // Telescope switch; off = commands go through INDI. ASCOM drives nothing on this system (it is a
    // Windows interface), so a first start chooses INDI.
    bool Ascom = false;
    QString IndiTelescopeModel = QStringLiteral("Telescope Simulator"); // INDI driver
    qint32 IndiTelescopePort = 7624;                                    // TCP port of the local INDI server

    // --- "Fonts"
    std::array<DefLabelStyle, LABEL_CLASS_COUNT> LabelStyles = StartupLabelStyles(); // per LabelClass
    qint32 fonts_size = 16; // general label font size, points
};
