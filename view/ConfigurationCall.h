#pragma once
// The configuration controller's call from the calculation tick.
class QOrvalon3View;

// Runs the configuration controller with the view's settings and the values of the run its pages
// show or change; wireframe: "3D Settings/Wireframe" == 3, turned back by the tick after the call.
void RunConfigurationController(QOrvalon3View &view, bool &wireframe);
