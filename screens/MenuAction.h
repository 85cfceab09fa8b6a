#pragma once
// What an entry of the widget menu bar does: one of the commands below (the entries of
// view/MenuLabels.h), or the opening of a screen of the screens table, whose row gives the entry
// (ScreenMenuAction in screens/ScreenTable.h).

enum class MenuAction {
    LoadConfiguration,
    SaveConfiguration,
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
    Help,
    // The screens' entries: FirstScreen + the screen's row in the screens table.
    FirstScreen = 100,
};
