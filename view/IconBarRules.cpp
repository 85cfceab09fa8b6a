#include "view/IconBarRules.h"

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
                 "This option allows to show/hide the boundaries and figures of the constellations...");
    case C::ToggleConstellationsNames:
        return p("constn.tga", "This option allows to show/hide constellations names...");
    case C::ToggleStarsNames:
        return p("star.tga", "This option allows to show/hide brightest stars names...");
    case C::TogglePlanetsNames:
        return p("planet.tga", "This option allows to show/hide planets names...");
    case C::ToggleDeepSkyObjectsNames:
        return p("nebulaen.tga", "This option allows to show/hide deep sky objects(nebulae, globular or open "
                                 "clusters, galaxies)...");
    case C::ToggleComets:
        return p("comet.tga", "This option allows to show/hide comets...");
    case C::ToggleAsteroids:
        return p("asteroid.tga", "This option allows to show/hide asteroids...");
    case C::ToggleGradientSky:
        return p("landscape.tga",
                 "This option allows to show/hide the sky colors in the planetarium mode...");
    case C::ToggleLandscape:
        return p("day.tga", "This option allows to show/hide a landscape in the planetarium mode...");
    case C::ToggleClouds:
        return p("cloud.tga", "This option allows to show/hide a cloudy sky in the planetarium mode...");
    case C::ToggleGrids:
        return p("coords.tga", "This option allows to show/hide RA/Dec or Az/Alt coordinates...");
    case C::ToggleOrbits:
        return p("orbit.tga", "This option allows to show/hide planets orbits...");
    case C::AnimationPage:
        return p("camera.tga", "Animation box parameters...");
    case C::DecreaseTimeSpeed:
        return p("play2.tga", "Decrease time speed...");
    case C::SetNormalTimeRate:
        return p("stop.tga", "Set normal time rate...");
    case C::SetCurrentTime:
        return p("realtime.tga", "Set time to the current time & date...");
    case C::IncreaseTimeSpeed:
        return p("play.tga", "Increase time speed...");
    case C::Reverse:
        return p("reverse.tga", "Reverse time...");
    case C::OpenEyepiecesBox:
        return p("occul.tga", "Eyepiece field... ");
    case C::EphemeridesBox:
        return p("laptop.tga", "Ephemeris box...");
    case C::Find:
        return p("find.tga", "Find an object...");
    case C::DisplayDSS:
        return p("photo.tga", "DSS function...");
    case C::ModeSwitch:
        return p("planetarium.tga", "Switch between Planetarium and Navigation 3D modes...");
    case C::ToggleNightMode:
        return p("night.tga", "Enable night mode...");
    case C::LoadConfigurationFile:
        return p("open.tga",
                 mode == 2 || mode == 3 ? "Load a configuration file..." : "Open a configuration file...");
    case C::SaveConfigurationFile:
        return p("save.tga", "Save a configuration file...");
    case C::OpenObservationMenu:
        return p("time.tga", "Setting the Date and time of the observation...");
    case C::ScrollLeft:
        return p("back.tga", "Scroll the map viewpoint to the left...");
    case C::ScrollRight:
        return p("forward.tga", "Scroll the map viewpoint to the right...");
    case C::ScrollUp:
        return p("upward.tga", "Scroll the map viewpoint upwards...");
    case C::ScrollDown:
        return p("downward.tga", "Scroll the map viewpoint downwards...");
    case C::ZoomIn:
        return p("zoom_in.tga", "Increase zoom value...");
    case C::ZoomOut:
        return p("zoom_out.tga", "Decrease zoom value...");
    case C::ResetZoom:
        return p("zoom_1x.tga", "Fix zoom value to 1x...");
    case C::ViewNorth:
        return p("n.tga", "Display a view of northern sky...");
    case C::ViewEast:
        return p("e.tga", "Display a view of eastern sky...");
    case C::ViewSouth:
        return p("s.tga", "Display a view of southern sky...");
    case C::ViewWest:
        return p("w.tga", "Display a view of western sky...");
    case C::FlipChart:
        return p("swap2.tga", "Flip the chart vertically and horizontally...");
    case C::ToggleVirtualReality:
        return p("compass.tga", "Use the sensors on the device for orientating the map...");
    case C::NewsBox:
        return p("newspaper.tga", "News box...");
    case C::ToggleNewsOnMap:
        return p("inf.tga", bar == IconBarKind::Grid ? "This option allows to show/hide news on map..."
                                                     : "Display news on map");
    case C::OpenConfigurationMenu:
        return p("settings.tga", "Configuration box...");
    case C::OpenDocumentation:
        return p("help.tga", "Help box...");
    case C::CloseView:
        return p("exit.tga", "Exit...");
    case C::None:
        break;
    }
    return IconPicture{};
}

IconPicture CoursePicture(int position)
{
    switch (position) {
    case 0:
        return {QStringLiteral("forward.tga"), "Pass..."};
    case 1:
        return {QStringLiteral("sound_on.tga"), "Turn on voice..."};
    case 2:
        return {QStringLiteral("sound_off.tga"), "Turn off voice..."};
    case 3:
        return {QStringLiteral("stop_cours.tga"), "Exit learning mode..."};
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
    return {QStringLiteral("top.tga"), "Leave surface..."};
}

} // namespace iconbar
