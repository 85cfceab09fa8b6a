// Settings file operations of the view: start values, label styles, the pass
// after each write, and the load/save of user configuration files.
#include "view/Orvalon3View.h"

#include "view/CommandRules.h"

#include "app/Basic.h"
#include "catalogues/FontsColors.h"
#include "view/ConfigurationFiles.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

void QOrvalon3View::ApplyConstructorDefaults()
{
    // The observer's place: 40.4225 N, 3.67904 W (the longitude is held west-positive in memory).
    LatitudeObservateur = 0.7055057168874078;
    LongitudeObservateur = 0.06421136131257218;
    Planetarium = true;
    textured = true;
    skyluminosity = 0.01f;
    ShowCardinalPoints = true;
    afficher_nom_sous_pointeur = true;
    animation_fenetres = true;
    EditTipsAtStartup = true;
    EditAlertsAtStartup = true;
    StartCount = 0;
    LastCloudsDownload = 0.0;
    LastOrbitalParametersDownload = 0.0;
    LastParametersDownload = 0.0;
    LastWeatherDownload = 0.0;
    LastNewsDownload = 0.0;
    screen_luminosity = 1.7f;
    nightModeFactor = 1.0f;
    PleinEcran = false;
    showPresentation = false;
    AnglesSansSecondes = false;
    FieldOfView = 0.75f;
    boxOpacity = 0.8f;
    sceneLuminosity = 1.0f;
    lockedIndex = 3;
    lockedType = 5;
    selectedIndex = -1;
    selectedType = 0;
}

void QOrvalon3View::InitVariables()
{
    Trace(QStringLiteral("Initialisation variables"));

    // "Observation Settings"
    UseGps = true;
    Daylight = true;
    UseWeatherServer = false;
    ModeleDeltaT = QStringLiteral("Espenak & Meeus");

    // "Application Settings"
    Magnitude0 = 20.0f;
    MagnitudeLimiteEtoiles = 22.0f;
    ContrasteEtoiles = 1.079f;
    MagnitudeLimiteCielProfond = 20.0f;
    MagnitudeLimiteAsteroides = 20.0f;
    MagnitudeLimiteCometes = 20.0f;
    luminositevl = 3.5f;
    luminositevoute = 1.0f;
    StarsNamesLanguage = 0;
    ConstellationsLanguage = 1;
    PlanetsNames = 1;
    LandscapeElevation = 50.57f;
    LandscapeOrientation = 0.0f;
    LandscapeTransparency = 1.0f;
    auto_landscape_transparency = true;
    Landscape = true;
    LandscapePath.clear();
    StatusLine = true;
    Coordinates = false;
    ConstellationsNames = false;
    ConstellationsFigures = false;
    ConstellationsDrawings = false;
    ConstellationsBorders = false;
    StarsNames = false;
    ShowRaDecGrid = false;
    ShowAzAltGrid = false;
    Ecliptic = false;
    Equator = false;
    ObjetsCielProfond = true;
    NomsObjetsCielProfond = true;
    DeepSkyBrightObjectsNames = false;
    UseEDSC = false;
    DeepSkyPictures = true;
    DeepSkyGraphics = false;
    GaiaPartie1 = true;
    GaiaPartie2 = false;
    GaiaPart3 = false;
    GaiaPart3Cache = true;
    UseGalaxiesCatalogue = false;
    SwitchGalaxiesCatalogue = true;
    GalaxiesFalseColors = false;
    affichervl = true;
    calculer_cometes = true;
    calculer_asteroides = true;
    afficher_cometes = true;
    afficher_asteroides = true;
    AfficherOrbites = false;
    NewsOnMap = true;
    calculer_sondes = true;
    afficher_sondes = true;
    RealTimeCloudMap = true;
    cielnuageux = false;
    GradientSky = false;
    // "Seti" has no member: the program holds no such display.
    ShowTimeZoneAlert = true;
    vision_centrale = false;
    SkyColorRed = 5;
    SkyColorGreen = 5;
    SkyColorBlue = 5;
    facteur_lune = 3;
    facteur_soleil = 1;

    // "Update Settings"
    AutomaticUpdate = true;
    UpdateComets = true;
    UpdateAsteroids = true;
    UpdateSatellites = true;

    // "Animation Settings"
    AnimationMethod = 1;
    RealTime = true;
    timeRate = 4096.0;
    savedTimeRate = 4096.0;
    DaysSpan = 0.0;
    HoursSpan = 0.0;
    SecondsSpan = 0.0;
    MinutesSpan = 5.0;
    fps_limit = 100;

    // "3D Settings"
    TexturesHR = true;
    BumpMapping = 25.0f;
    TessellationElevation = 3.0f;
    WalkOnPlanets = false;
    ShowLensFlares = true;
    Reflection = true;
    Atmospheres = true;
    CloudShadows = true;
    CastShadows = true;
    Wire = false;
    VirtualRealityPlanetarium = false;
    VirtualRealitySolarSystem = false;
    ShowFPS = false;
    StarPicture.clear();

    // Other groups
    UseProxy = false;
    Ascom = true;
    IndiTelescopeModel = QStringLiteral("Telescope Simulator");
    IndiTelescopePort = 7624;
    scale_rot = 1.0;
    scale_dist = 1.0;
    scale_zoom = 1.4;
    heuresTU = false;
    geologic_moon = false;

    // Working state that the start and a module reload begin from.
    LancerLeCours = false;
    lockedFollow = false;
    lockedCenterOnce = false;
    journeyPending = -1;
    modeSwitchRequest = 0;
    infoBoxRequest = false;
    loadConfigurationRequest = false;
    variablesInitMs = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
}

void QOrvalon3View::SetDefaultColors1()
{
    SetDefaultFontsColors();
}

void QOrvalon3View::SetDefaultColors2()
{
    LabelStyles = commandrules::LabelStylesSet2();
}

void QOrvalon3View::InitFontsAndColors()
{
    Trace(QStringLiteral("Init fonts and colors"));
    SetDefaultColors1();
    fadeCounters.fill(10);
}

void QOrvalon3View::ModifyCFGFiles(const QString &path, int status)
{
    FinaliseSettingsFile(path, status);
    // Failing saves are told once, in the log and in a box, not at every save.
    if (!SettingsSaveAlert.isEmpty()) {
        Trace(SettingsSaveAlert, 4);
        SettingsSaveAlert.clear();
    }
}

QString ConfigurationFileWithExtension(const QString &path)
{
    // Only the file name counts: a dot in a folder name ("my.settings/sky") is no extension.
    const QString name = QFileInfo(path).fileName();
    if (!path.isEmpty() && !name.contains(QLatin1Char('.')))
        return path + QStringLiteral(".ini");
    return path;
}

void QOrvalon3View::LoadConfigurationFile()
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    qDebug() << start;
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), start, tr("configuration file (*.ini)"));
    if (path.isEmpty())
        return;
    ApplyConfigurationFile(QDir::toNativeSeparators(path));
}

bool QOrvalon3View::ApplyConfigurationFile(const QString &path)
{
    qDebug() << path;
    const bool planetarium = Planetarium;
    const qint32 modeMenu = ModeMenu;
    if (ChargementCFG(path) != 0) {
        ShowMessageBox(1, title, tr("Impossible to open ") + path);
        return false;
    }
    MapDisplayedObjects();
    if (ModeMenu != modeMenu) {
        BuildIconBar(0, false);
        CreateMenuBar();
    }
    if (Planetarium != planetarium) {
        // The switch goes through its whole sequence from the mode in use.
        Planetarium = planetarium;
        ModeSwitch();
    }
    RequestRepaint();
    return true;
}

void QOrvalon3View::SaveConfigurationFile()
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    qDebug() << start;
    const QString path =
        QFileDialog::getSaveFileName(this, QString(), start, tr("configuration file (*.ini)"));
    if (path.isEmpty())
        return;
    WriteConfigurationFile(QDir::toNativeSeparators(path));
}

bool QOrvalon3View::WriteConfigurationFile(const QString &chosen)
{
    const QString path = ConfigurationFileWithExtension(chosen);
    qDebug() << "save file :" << path;
    if (SauvegardeCFG(path) != 0) {
        ShowMessageBox(1, title, tr("Impossible to save ") + path);
        return false;
    }
    ModifyCFGFiles(path, 0);
    ShowMessageBox(2, title, tr("The file has been correctly saved"));
    return true;
}
