#include "view/IconBarRules.h"

#include <QtGlobal>

namespace iconbar
{

IconPicture PictureOf(IconCommand command, int mode, IconBarKind bar)
{
    using C = IconCommand;
    const auto p = [](const char *texture, const char *hint) {
        return IconPicture{QString::fromLatin1(texture), hint};
    };
    switch (command) {
    case C::ToggleConstellations:
        return p("const.tga",
                 QT_TRANSLATE_NOOP(
                     "QOrvalon3View",
                     "This option allows to show/hide the boundaries and figures of the constellations..."));
    case C::ToggleConstellationsNames:
        return p("constn.tga", QT_TRANSLATE_NOOP("QOrvalon3View",
                                                 "This option allows to show/hide constellations names..."));
    case C::ToggleStarsNames:
        return p("star.tga", QT_TRANSLATE_NOOP("QOrvalon3View",
                                               "This option allows to show/hide brightest stars names..."));
    case C::TogglePlanetsNames:
        return p("planet.tga",
                 QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide planets names..."));
    case C::ToggleDeepSkyObjectsNames:
        return p(
            "nebulaen.tga",
            QT_TRANSLATE_NOOP("QOrvalon3View",
                              "This option allows to show/hide deep sky objects(nebulae, globular or open "
                              "clusters, galaxies)..."));
    case C::ToggleComets:
        return p("comet.tga",
                 QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide comets..."));
    case C::ToggleAsteroids:
        return p("asteroid.tga",
                 QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide asteroids..."));
    case C::ToggleGradientSky:
        return p(
            "landscape.tga",
            QT_TRANSLATE_NOOP("QOrvalon3View",
                              "This option allows to show/hide the sky colors in the planetarium mode..."));
    case C::ToggleLandscape:
        return p("day.tga",
                 QT_TRANSLATE_NOOP("QOrvalon3View",
                                   "This option allows to show/hide a landscape in the planetarium mode..."));
    case C::ToggleClouds:
        return p("cloud.tga", QT_TRANSLATE_NOOP(
                                  "QOrvalon3View",
                                  "This option allows to show/hide a cloudy sky in the planetarium mode..."));
    case C::ToggleGrids:
        return p("coords.tga",
                 QT_TRANSLATE_NOOP("QOrvalon3View",
                                   "This option allows to show/hide RA/Dec or Az/Alt coordinates..."));
    case C::ToggleOrbits:
        return p("orbit.tga",
                 QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide planets orbits..."));
    case C::AnimationPage:
        return p("camera.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Animation box parameters..."));
    case C::DecreaseTimeSpeed:
        return p("play2.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Decrease time speed..."));
    case C::SetNormalTimeRate:
        return p("stop.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Set normal time rate..."));
    case C::SetCurrentTime:
        return p("realtime.tga",
                 QT_TRANSLATE_NOOP("QOrvalon3View", "Set time to the current time & date..."));
    case C::IncreaseTimeSpeed:
        return p("play.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Increase time speed..."));
    case C::Reverse:
        return p("reverse.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Reverse time..."));
    case C::OpenEyepiecesBox:
        return p("occul.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Eyepiece field... "));
    case C::EphemeridesBox:
        return p("laptop.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Ephemeris box..."));
    case C::Find:
        return p("find.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Find an object..."));
    case C::DisplayDSS:
        return p("photo.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "DSS function..."));
    case C::ModeSwitch:
        return p("planetarium.tga",
                 QT_TRANSLATE_NOOP("QOrvalon3View", "Switch between Planetarium and Navigation 3D modes..."));
    case C::ToggleNightMode:
        return p("night.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Enable night mode..."));
    case C::LoadConfigurationFile:
        return p("open.tga", mode == 2 || mode == 3
                                 ? QT_TRANSLATE_NOOP("QOrvalon3View", "Load a configuration file...")
                                 : QT_TRANSLATE_NOOP("QOrvalon3View", "Open a configuration file..."));
    case C::SaveConfigurationFile:
        return p("save.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Save a configuration file..."));
    case C::OpenObservationMenu:
        return p("time.tga",
                 QT_TRANSLATE_NOOP("QOrvalon3View", "Setting the Date and time of the observation..."));
    case C::ScrollLeft:
        return p("back.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Scroll the map viewpoint to the left..."));
    case C::ScrollRight:
        return p("forward.tga",
                 QT_TRANSLATE_NOOP("QOrvalon3View", "Scroll the map viewpoint to the right..."));
    case C::ScrollUp:
        return p("upward.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Scroll the map viewpoint upwards..."));
    case C::ScrollDown:
        return p("downward.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Scroll the map viewpoint downwards..."));
    case C::ZoomIn:
        return p("zoom_in.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Increase zoom value..."));
    case C::ZoomOut:
        return p("zoom_out.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Decrease zoom value..."));
    case C::ResetZoom:
        return p("zoom_1x.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Fix zoom value to 1x..."));
    case C::ViewNorth:
        return p("n.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Display a view of northern sky..."));
    case C::ViewEast:
        return p("e.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Display a view of eastern sky..."));
    case C::ViewSouth:
        return p("s.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Display a view of southern sky..."));
    case C::ViewWest:
        return p("w.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Display a view of western sky..."));
    case C::FlipChart:
        return p("swap2.tga",
                 QT_TRANSLATE_NOOP("QOrvalon3View", "Flip the chart vertically and horizontally..."));
    case C::ToggleVirtualReality:
        return p(
            "compass.tga",
            QT_TRANSLATE_NOOP("QOrvalon3View", "Use the sensors on the device for orientating the map..."));
    case C::NewsBox:
        return p("newspaper.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "News box..."));
    case C::ToggleNewsOnMap:
        return p("inf.tga",
                 bar == IconBarKind::Grid
                     ? QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide news on map...")
                     : QT_TRANSLATE_NOOP("QOrvalon3View", "Display news on map"));
    case C::OpenConfigurationMenu:
        return p("settings.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Configuration box..."));
    case C::OpenDocumentation:
        return p("help.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Help box..."));
    case C::CloseView:
        return p("exit.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Exit..."));
    case C::None:
        break;
    }
    return IconPicture{};
}

IconPicture CoursePicture(int position)
{
    switch (position) {
    case 0:
        return {QStringLiteral("forward.tga"), QT_TRANSLATE_NOOP("QOrvalon3View", "Pass...")};
    case 1:
        return {QStringLiteral("sound_on.tga"), QT_TRANSLATE_NOOP("QOrvalon3View", "Turn on voice...")};
    case 2:
        return {QStringLiteral("sound_off.tga"), QT_TRANSLATE_NOOP("QOrvalon3View", "Turn off voice...")};
    case 3:
        return {QStringLiteral("stop_cours.tga"),
                QT_TRANSLATE_NOOP("QOrvalon3View", "Exit learning mode...")};
    default:
        return {};
    }
}

IconPicture MenuIconPicture()
{
    return {QStringLiteral("menu.tga"), nullptr};
}

IconPicture TakeOffPicture()
{
    return {QStringLiteral("top.tga"), QT_TRANSLATE_NOOP("QOrvalon3View", "Leave surface...")};
}

} // namespace iconbar
