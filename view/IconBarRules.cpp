/*
 * Maps an icon slot, a course bar position or a fixed icon to an IconPicture, which pairs a
 * texture file name with an untranslated hint. PictureOf first branches to the commands whose
 * picture or hint depends on the slot's grid icon, the layout mode or the bar, then searches a
 * constant table for the others. The course bar, menu and take-off functions stand apart from that
 * table and build their results directly. Nothing here keeps state between calls, so the functions
 * can be called in any order.
 */
#include "view/IconBarRules.h"

#include <QtGlobal>

namespace iconbar
{

namespace
{

using C = IconCommand;

// The picture and the hint of each command whose hint depends neither on the layout nor on the bar,
// in the order of the bars' catalogue. The grids' icons are the grid table's
// (catalogues/LabelCategories.h).
struct CommandPicture {
    IconCommand command;
    // File name only, without a folder; Picture turns it into a QString when the row is chosen.
    const char *texture;
    // Source text in the QOrvalon3View context. QT_TRANSLATE_NOOP only marks it for extraction, so
    // whoever displays it has to translate it. The text is also the lookup key: rewording it
    // detaches the existing translations until they are updated.
    const char *hint;
};
// The order of the rows does not affect the lookup, which compares commands; if a command had two
// rows, the first would win. A row for a command that has its own case in PictureOf's switch would
// never be reached.
constexpr CommandPicture kCommandPictures[] = {
    {C::ToggleConstellations, "const.tga",
     QT_TRANSLATE_NOOP(
         "QOrvalon3View",
         "This option allows to show/hide the boundaries and figures of the constellations...")},
    {C::ToggleConstellationsNames, "constn.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide constellations names...")},
    {C::ToggleStarsNames, "star.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide brightest stars names...")},
    {C::TogglePlanetsNames, "planet.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide planets names...")},
    {C::ToggleDeepSkyObjectsNames, "nebulaen.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide deep sky objects(nebulae, globular "
                                        "or open clusters, galaxies)...")},
    {C::ToggleComets, "comet.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide comets...")},
    {C::ToggleAsteroids, "asteroid.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide asteroids...")},
    {C::ToggleGradientSky, "landscape.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View",
                       "This option allows to show/hide the sky colors in the planetarium mode...")},
    {C::ToggleLandscape, "day.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View",
                       "This option allows to show/hide a landscape in the planetarium mode...")},
    {C::ToggleClouds, "cloud.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View",
                       "This option allows to show/hide a cloudy sky in the planetarium mode...")},
    {C::ToggleOrbits, "orbit.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide planets orbits...")},
    {C::AnimationPage, "camera.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Animation box parameters...")},
    {C::DecreaseTimeSpeed, "play2.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Decrease time speed...")},
    {C::SetNormalTimeRate, "stop.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Set normal time rate...")},
    {C::SetCurrentTime, "realtime.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "Set time to the current time & date...")},
    {C::IncreaseTimeSpeed, "play.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Increase time speed...")},
    {C::Reverse, "reverse.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Reverse time...")},
    {C::OpenEyepiecesBox, "occul.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Eyepiece field... ")},
    {C::EphemeridesBox, "laptop.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Ephemeris box...")},
    {C::Find, "find.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Find an object...")},
    {C::DisplayDSS, "photo.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "DSS function...")},
    {C::ModeSwitch, "planetarium.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "Switch between Planetarium and Navigation 3D modes...")},
    {C::ToggleNightMode, "night.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Enable night mode...")},
    {C::SaveConfigurationFile, "save.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "Save a configuration file...")},
    {C::OpenObservationMenu, "time.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "Setting the Date and time of the observation...")},
    {C::ScrollLeft, "back.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "Scroll the map viewpoint to the left...")},
    {C::ScrollRight, "forward.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "Scroll the map viewpoint to the right...")},
    {C::ScrollUp, "upward.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Scroll the map viewpoint upwards...")},
    {C::ScrollDown, "downward.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "Scroll the map viewpoint downwards...")},
    {C::ZoomIn, "zoom_in.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Increase zoom value...")},
    {C::ZoomOut, "zoom_out.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Decrease zoom value...")},
    {C::ResetZoom, "zoom_1x.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Fix zoom value to 1x...")},
    {C::ViewNorth, "n.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Display a view of northern sky...")},
    {C::ViewEast, "e.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Display a view of eastern sky...")},
    {C::ViewSouth, "s.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Display a view of southern sky...")},
    {C::ViewWest, "w.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Display a view of western sky...")},
    {C::FlipChart, "swap2.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "Flip the chart vertically and horizontally...")},
    {C::ToggleVirtualReality, "compass.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "Use the sensors on the device for orientating the map...")},
    {C::NewsBox, "newspaper.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "News box...")},
    {C::OpenConfigurationMenu, "settings.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Configuration box...")},
    {C::OpenDocumentation, "help.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Help box...")},
    {C::CloseView, "exit.tga", QT_TRANSLATE_NOOP("QOrvalon3View", "Exit...")},
};

// Copies the file name into a QString but keeps the hint as a bare pointer, so the hint has to
// outlive the result. The string literals used in this file do, as they last for the whole
// program.
IconPicture Picture(const char *texture, const char *hint)
{
    return IconPicture{QString::fromLatin1(texture), hint};
}

// "Open": the layouts 2 and 3 load a file, the others open one.
IconPicture OpenPicture(int mode)
{
    // The comparison covers the whole condition and selects the hint alone; the picture is the
    // same in both cases. Mode 3 gives the "Load" text, while mode 1, or a value outside the
    // layouts, gives the "Open" text.
    return Picture("open.tga", mode == 2 || mode == 3
                                   ? QT_TRANSLATE_NOOP("QOrvalon3View", "Load a configuration file...")
                                   : QT_TRANSLATE_NOOP("QOrvalon3View", "Open a configuration file..."));
}

// "News on map": the full bar's hint says what the toggle does, the other bars' what it shows.
IconPicture NewsOnMapPicture(IconBarKind bar)
{
    // Column and TopBar share the short hint. The two texts are separate source strings, so each
    // needs its own translation.
    return Picture("inf.tga",
                   bar == IconBarKind::Grid
                       ? QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide news on map...")
                       : QT_TRANSLATE_NOOP("QOrvalon3View", "Display news on map"));
}

// A grid icon: the picture and the hint of its row.
IconPicture GridIconPicture(SkyGridIcon icon)
{
    // The enumerator's value is the row index, with no range check: kSkyGridIcons must stay in the
    // order of SkyGridIcon, and the icon must have a row there.
    const SkyGridIconRow &row = kSkyGridIcons[std::size_t(icon)];
    return Picture(row.picture, row.hint);
}

} // namespace

// Each argument beyond the command matters to one case only: slot.gridIcon to ToggleGrids, mode to
// LoadConfigurationFile and bar to ToggleNewsOnMap. For other commands they are ignored.
IconPicture PictureOf(IconSlot slot, int mode, IconBarKind bar)
{
    // These cases come before the table search because their commands have no row in it; without
    // its case, such a command would end with an empty picture.
    switch (slot.command) {
    case C::ToggleGrids:
        return GridIconPicture(slot.gridIcon);
    case C::LoadConfigurationFile:
        return OpenPicture(mode);
    case C::ToggleNewsOnMap:
        return NewsOnMapPicture(bar);
    // Leaves the switch, not the function, so that the remaining commands go on to the table.
    default:
        break;
    }
    // A linear search is enough for a table this short. For example, ZoomIn passes the rows before
    // it and returns "zoom_in.tga" with its hint.
    for (const CommandPicture &row : kCommandPictures)
        if (row.command == slot.command)
            return Picture(row.texture, row.hint);
    // A command with neither a case nor a row gets an empty texture and a null hint, which the
    // caller has to accept as "nothing to draw".
    return IconPicture{};
}

// Works from the position in the bar rather than from an IconCommand, so reordering the course bar
// means renumbering these cases.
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
        // Any other position, such as -1 or 4, gives an empty texture and a null hint instead of
        // failing.
        return {};
    }
}

IconPicture MenuIconPicture()
{
    // The null hint is deliberate, as this icon has a picture but no text; callers must test the
    // hint before translating or showing it.
    return {QStringLiteral("menu.tga"), nullptr};
}

// Unlike the menu icon, this one carries a hint, which is returned untranslated like the others.
IconPicture TakeOffPicture()
{
    return {QStringLiteral("top.tga"), QT_TRANSLATE_NOOP("QOrvalon3View", "Leave surface...")};
}

} // namespace iconbar
