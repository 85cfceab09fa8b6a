#pragma once
// On-demand downloads of the 3D shape model and texture of one asteroid, comet
// or moon, named by the 3D-shape lists; progress and cancellation go through
// the downloads box that the view supplies in ShapeDownloadHooks.
#include "catalogues/DefShape3D.h"

#include <QString>

#include <functional>
#include <vector>

class Internet;

enum class ShapeKind { Asteroid, Comet, Moon };

// What the shape downloads need of the program and its screens. Each may be empty.
struct ShapeDownloadHooks {
    std::function<bool()> quitting;                // the program is quitting
    std::function<void()> openBox;                 // opens the downloads box
    std::function<void()> closeBox;                // closes the downloads box
    std::function<bool()> boxVisible;              // the downloads box is shown
    std::function<void(float, float)> setProgress; // "progressbar1", "progressbar2" (0..100; < 0 unchanged)
    std::function<QString()> readCommand;          // the box's "command" text
    std::function<void()> clearCommand;            // writes an empty "command"
    std::function<void()> showLoading;             // asks for the loading window (moons)
    std::function<void(const QString &)> log;      // one log line (kind 0)
    int pollMs = 100;                              // ms slept in each polling pass of a ".zip" model
};

// The name under which an object is looked up in its list: comets with every
// "/" replaced by "-", others unchanged.
QString ShapeLookupName(ShapeKind kind, const QString &objectName);

// Fetches the model and the texture of the object named objectName (see
// ShapeLookupName) from its entry in list, found ignoring case, into
// dataDirectory + "/objects/" and "/textures/", and records in the entry the
// model file now on disk (localFile, "name.ply" or "name.obj"; enabled cleared
// when none). A ".zip" model (asteroids and moons) is fetched with progress and
// cancellation, unpacked into dataDirectory on a worker thread (the first bar
// showing the entries done, the event loop turning) and removed. A model address that
// names no known kind is not fetched (logged). diameter, when given, receives
// the entry's mean diameter (asteroids and comets). Returns the index of the
// entry used, -1 when no entry bears the name. Returns early, leaving the box
// open, when the program starts quitting.
int DownloadShape(Internet *engine, ShapeKind kind, const QString &objectName, std::vector<DefShape3D> &list,
                  const QString &dataDirectory, const ShapeDownloadHooks &hooks, float *diameter);
