#pragma once
// The configuration controller's call from the calculation tick.
#include "screens/ConfigurationValues.h"

class QOrvalon3View;
struct ScreenRow;

// What the screens show of the view: its settings and the values of the run; wireframe: the
// 3D page's wireframe flag, read when a page opens and written by its page.
ConfigurationValues ScreenValues(QOrvalon3View &view, bool &wireframe);

// Opens a screen of the screens table from the view (the menu bar, the touch menus' commands) with the
// values it shows; the 3D page shows the wire display setting. returnToHub: its back arrow reopens the hub.
void OpenScreen(QOrvalon3View &view, const ScreenRow &row, bool returnToHub);

// Runs the configuration controller with the view's settings and the values of the run its pages
// show or change; wireframe: "3D Settings/Wireframe" == 3, turned back by the tick after the call.
void RunConfigurationController(QOrvalon3View &view, bool &wireframe);
