#pragma once
// The entries of the widget menu bar (menu layouts 6 and 7): menu, label and
// action. Entries carry no identifiers: a chosen entry is recognised by its
// displayed text compared with the translation of each label, so the same
// table builds the bar and dispatches its entries.
#include <QString>

#include <vector>

enum class MenuAction {
    LoadConfiguration,
    SaveConfiguration,
    Exit,
    DateAndTime,
    GeographicalPosition,
    PressureTemperature,
    Constellations,
    StarsDisplay,
    DeepSky,
    Coordinates,
    MilkyWay,
    Landscapes,
    LandscapeParameters,
    Planets,
    ArtificialSatellites,
    Asteroids,
    Comets,
    StarCatalogues,
    GalaxyCatalogues,
    Video,
    Display3D,
    Colors,
    Options,
    AnimationParameters,
    DecreaseTimeSpeed,
    StopTime,
    IncreaseTimeSpeed,
    InverseTime,
    RealTime,
    ModeNavigation3D,
    ModePlanetarium,
    Find,
    Ephemerides,
    NightMode,
    GeneralSettings,
    Modules,
    SkySurvey,
    Telescopes,
    Eyefields,
    BugReport,
    Maintenance,
    Help,
    About,
};

struct MenuLabel {
    const char *menu;  // untranslated title of the menu (the "Modes" submenu for the two modes)
    const char *label; // untranslated label, exactly as shown ("\n" is a line break)
    MenuAction action;
};

// The menus of the bar, in order; "Modes" is a submenu of "Quick actions".
inline const std::vector<const char *> &MenuTitles()
{
    static const std::vector<const char *> titles = {"File",
                                                     "Parameters of the observation",
                                                     "Sky representation",
                                                     "Planetarium",
                                                     "Solar system objects",
                                                     "Catalogues",
                                                     "Display",
                                                     "Animations",
                                                     "Quick actions",
                                                     "Others",
                                                     "About Orvalon 3"};
    return titles;
}

// Every entry, in the order of the menus.
inline const std::vector<MenuLabel> &MenuLabels()
{
    using A = MenuAction;
    static const std::vector<MenuLabel> labels = {
        {"File", "Load a configuration file...", A::LoadConfiguration},
        {"File", "Save a configuration file...", A::SaveConfiguration},
        {"File", "Exit", A::Exit},
        {"Parameters of the observation", "Date and time...", A::DateAndTime},
        {"Parameters of the observation", "Geographical\nposition...", A::GeographicalPosition},
        {"Parameters of the observation", "Pressure,\ntemperature...", A::PressureTemperature},
        {"Sky representation", "Constellations", A::Constellations},
        {"Sky representation", "Stars", A::StarsDisplay},
        {"Sky representation", "Deep sky", A::DeepSky},
        {"Sky representation", "Coordinates", A::Coordinates},
        {"Sky representation", "Milky way", A::MilkyWay},
        {"Planetarium", "Landscapes", A::Landscapes},
        {"Planetarium", "Parameters", A::LandscapeParameters},
        {"Solar system objects", "Planets/satellites", A::Planets},
        {"Solar system objects", "Artificial satellites", A::ArtificialSatellites},
        {"Solar system objects", "Asteroids", A::Asteroids},
        {"Solar system objects", "Comets", A::Comets},
        {"Catalogues", "Stars", A::StarCatalogues},
        {"Catalogues", "Galaxies", A::GalaxyCatalogues},
        {"Display", "Video", A::Video},
        {"Display", "3D", A::Display3D},
        {"Display", "Colors", A::Colors},
        {"Display", "Options", A::Options},
        {"Animations", "Animations params", A::AnimationParameters},
        {"Animations", "Play / Speed /2", A::DecreaseTimeSpeed},
        {"Animations", "Stop time", A::StopTime},
        {"Animations", "Play / Speed x2", A::IncreaseTimeSpeed},
        {"Animations", "Inverse time", A::InverseTime},
        {"Animations", "Real time", A::RealTime},
        {"Modes", "Navigation 3D", A::ModeNavigation3D},
        {"Modes", "Planetarium", A::ModePlanetarium},
        {"Quick actions", "Find an object...", A::Find},
        {"Quick actions", "Ephemeris calculation", A::Ephemerides},
        {"Quick actions", "Night mode", A::NightMode},
        {"Others", "General settings", A::GeneralSettings},
        {"Others", "Modules", A::Modules},
        {"Others", "DSS", A::SkySurvey},
        {"Others", "Telescopes", A::Telescopes},
        {"Others", "Eyefields", A::Eyefields},
        {"Others", "Send a bug report", A::BugReport},
        {"Others", "Maintenance", A::Maintenance},
        {"About Orvalon 3", "Help...", A::Help},
        {"About Orvalon 3", "About...", A::About},
    };
    return labels;
}

// Actions of the entry whose displayed text is text, in table order. translate
// turns an untranslated label into its displayed form. menuTitle is the
// displayed title of the entry's menu (empty when unknown): a label that more
// than one menu carries ("Stars") matches only the row of that menu.
template <typename Translate>
std::vector<MenuAction> MenuActionsFor(const QString &text, const QString &menuTitle, Translate translate)
{
    std::vector<MenuAction> out;
    const auto &labels = MenuLabels();
    for (const MenuLabel &row : labels) {
        if (translate(row.label) != text)
            continue;
        int sameLabel = 0;
        for (const MenuLabel &other : labels)
            sameLabel += QString::fromUtf8(other.label) == QString::fromUtf8(row.label) ? 1 : 0;
        if (sameLabel > 1 && translate(row.menu) != menuTitle)
            continue;
        out.push_back(row.action);
    }
    return out;
}
