#pragma once
// One additional object (probe, spacecraft, Lagrange point) of
// CalculsAstronomiques::ObjetsSupDef, filled from its definition file, the
// element and trajectory files, and each computation step.
#include "astro/TrajectorySample.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QOpenGLBuffer;
class QOpenGLTexture;

// One dated event of an additional object (group "events_%1" of its definition file).
struct DefObjetEvent {
    QString name;           // event name
    double julianDay = 0.0; // Julian day of the event date as written (no time-zone or time-scale change)
};

// One material slot of a loaded 3D model (filled by the model loading).
struct DefObjetMaterial {
    QOpenGLTexture *texture1 = nullptr;     // first texture; released by FileManager::FreeObjetsSupDef
    QOpenGLTexture *texture2 = nullptr;     // second texture; released by FileManager::FreeObjetsSupDef
    std::array<double, 3> values{};         // material values of the model loading
    std::array<std::int32_t, 2> integers{}; // material integers of the model loading
    bool flag = false;                      // material flag of the model loading
    QString textureName1;                   // file name of the first texture
    QString textureName2;                   // file name of the second texture
};

struct DefObjetSup {
    QString name;                     // object name
    QString method;                   // "compute", "tle", "xyz", "elements" or "name"
    double x = 0.0;                   // million km, heliocentric scene frame
    double y = 0.0;                   // million km, heliocentric scene frame
    double z = 0.0;                   // million km, heliocentric scene frame
    double diameter = 0.0;            // km
    float m1 = 0.0f;                  // mag, magnitude parameter H
    double raJ2000 = 0.0;             // rad, sky angle 1 (J2000 RA or screen-derived angle), [0, 2pi)
    double decJ2000 = 0.0;            // rad, sky angle 2 (J2000 declination or screen-derived angle)
    float magnitude = 0.0f;           // mag, visual magnitude (computed)
    float illuminatedFraction = 0.0f; // 0..1 (computed)

    // --- Position methods (from the definition and element files)
    QString compute_name; // method "compute": "Phobos" or "Deimos"
    QString method_name;  // method "name": "apollo11" or "discovery"
    QString xyz_name;     // method "xyz": name of the trajectory table
    QString tle_name;     // method "tle": satellite name searched (in upper case) in the element files
    char *tleLine1 =
        nullptr; // method "tle": first element line, 70 bytes NUL-terminated; null until found; not owned
    char *tleLine2 = nullptr;                 // method "tle": second element line, 70 bytes; not owned
    double jj_begin = 0.0;                    // Julian day UT: the element lines are used strictly after it
    double jj_end = 0.0;                      // Julian day UT: the element lines are used strictly before it
    bool around_earth = false;                // the object is placed relative to the Earth (else the Sun)
    bool oriented_trajectory = false;         // the previous position (direction of motion) is wanted
    double Epoch = 0.0;                       // method "elements": Julian day of the elements
    double q = 0.0;                           // AU, perihelion distance
    double a = 0.0;                           // AU, semi-major axis (0: derived from q and e)
    double i = 0.0;                           // degrees, inclination (J2000 ecliptic)
    double Peri = 0.0;                        // degrees, argument of perihelion
    double Node = 0.0;                        // degrees, longitude of the ascending node
    double M = 0.0;                           // degrees, mean anomaly at Epoch
    double e = 0.0;                           // eccentricity
    double n = 0.0;                           // degrees per day, mean daily motion
    std::vector<TrajectorySample> trajectory; // method "xyz": samples in increasing time

    // Placed from its table of heliocentric places: seen one light time late and with the annual
    // aberration, as a planet is.
    bool SeenAsPlanet() const
    {
        return method == QLatin1String("xyz") && !around_earth && !trajectory.empty();
    }

    // --- Values the computation step writes
    // AU, from the observer's place on the ground (the planetarium's sky place)
    double topocentricDistance = 0.0;

    double xPrevious = 0.0; // million km, position 1e-6 day earlier (method "xyz" with oriented_trajectory)
    double yPrevious = 0.0; // million km
    double zPrevious = 0.0; // million km
    double xRelative = 0.0; // million km, position as the method produced it, before placing on a parent
    double yRelative = 0.0; // million km
    double zRelative = 0.0; // million km
    double azimuth = 0.0;   // rad, from north through east
    double altitude = 0.0;  // rad, refracted
    double geoLongitude = 0.0;     // rad, geocentric ecliptic longitude, [0, 2pi)
    double geoLatitude = 0.0;      // rad, geocentric ecliptic latitude
    double earthDistance = 0.0;    // AU, from the Earth's centre (always AU, whatever the method or mode)
    double sunDistance = 0.0;      // million km, from the Sun
    double apparentDiameter = 0.0; // rad, whole disc
    double raOfDate = 0.0;         // rad, apparent right ascension of date, the observer's, [0, 2pi)
    double decOfDate = 0.0;        // rad, apparent declination of date, the observer's
    double helioLongitude = 0.0;   // rad, heliocentric ecliptic longitude, [0, 2pi)
    double helioLatitude = 0.0;    // rad, heliocentric ecliptic latitude
    double raSky2 = 0.0;           // rad, second copy of sky angle 1
    double decSky2 = 0.0;          // rad, second copy of sky angle 2
    double observerDistance = 0.0; // million km, from PositionObservateur
    double surfaceDistance = 0.0;  // million km, observerDistance - diameter / 2000000
    double offsetAzimuth = 0.0;    // rad, horizontal offset of the body whose place it takes (DecalageAzimut)
    double offsetAltitude = 0.0;   // rad, the same for the altitude (DecalageHauteur)
    double primeMeridian = 0.0;    // rad, prime meridian of the body whose place it takes
    double tleRange = 0.0;         // km, topocentric range of the last element-set propagation (state value)
    double spinAngle = 0.0;      // rad, model spin angle; reset to 0 at the start of each step's object loop
    std::int64_t bodyIndex = -1; // Planete slot whose place it takes, -1 none
    std::int64_t asteroidIndex = -1; // Asteroides entry whose place it takes, -1 none
    std::int64_t cometIndex = -1;    // Cometes entry whose place it takes, -1 none
    std::int64_t spareIndex = -1;    // fourth index, kept at -1

    // --- Definition file (objects/*.def)
    QString module;                         // data module that brings the object; decides whether it is kept
    QString mesh;                           // 3D model file in the objects folder
    QString activate_object1;               // additional object whose model is loaded with this one
    QString activate_object2;               // second such object
    float luminosity_mesh = 0.0f;           // model brightness factor (1.0 when the file leaves it out)
    double scale = 0.0;                     // model scale (1.0 when the file leaves it out)
    float spaceViewFactor = 0.5f;           // factor of the space-view pass, never read from the file
    std::array<float, 3> axis{};            // "axis.x", "axis.y", "axis.z", model frame
    double axisRotation = 0.0;              // "axis.rotation", as in the file
    double luxRotation = 0.0;               // "lux.rotation", as in the file
    bool oriented_earth = false;            // the model faces the Earth
    bool oriented_sun = false;              // the model faces the Sun
    bool direct = false;                    // "direct"
    bool meshSpaceViewFlag = false;         // set by the space-view pass
    bool meshReady = false;                 // the model file was loaded (cleared when loading failed)
    bool meshWanted = false;                // the mesh selection is to load the model
    bool mesh_hierarchy = false;            // hierarchy mode of the model loader
    bool mesh_ao = true;                    // ambient occlusion
    bool mesh_brillance = false;            // "mesh_brillance"
    float mesh_normal_scale = 1.0f;         // normal-map scale
    bool mesh_environnement = false;        // environment mapping
    float mesh_attenuation_distance = 0.5f; // light attenuation distance, model units
    bool mesh_luminosite_libre = false;     // "mesh_luminosite_libre"
    float mesh_relief_carte = 0.0f;         // relief-map factor
    double spin = 0.0;                      // model spin as in the file, read by the space-view pass
    std::array<double, 2> attitude{};       // attitude values of the space-view pass (first one rad)
    std::vector<DefObjetEvent> events; // dated events in file order (the time line counts from the first)
    QString menuName;                  // "menu_0/name": context-menu entry; empty: none
    QString menuUrl;                   // "menu_0/url": address opened by the entry
    bool extraFlag = false;            // flag of the drawing code

    // --- Graphics resources of the loaded model. Copies of a record share them;
    // only FileManager::FreeObjetsSupDef releases them.
    std::shared_ptr<void> model;                 // loaded 3D model (shared handle), empty until loaded
    std::array<QOpenGLBuffer *, 4> gpuBuffers{}; // GPU buffers of the model, null until loaded
    float *vertexData = nullptr;                 // vertex data array of the model (new[]), null until loaded
    float modelExtent = 0.0f;                    // extent of the loaded model, model units
    std::vector<DefObjetMaterial> materials;     // material slots of the loaded model
};
