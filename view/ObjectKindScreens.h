#pragma once
// What the screens do with each object kind: one row per kind, read by the
// information box (pages and encyclopedia asks), the object context menu
// (title, record place, entries, lock, journey preparation), the pick of the
// object under the pointer, the journeys and the follow step of navigation 3D,
// the lock pointer and the lock marker, the hud's lock line and pointer label,
// the 3D camera's lock and steps, the tick's rules for a lock, the selection,
// pointing at an object and the lessons' descriptions. A new kind is a new row
// in ObjectKindScreens.cpp (the build fails for a kind without one);
// the functions the rows point at stay with the concern they serve, in the
// Orvalon3View_*.cpp file named above each group of declarations below.
#include "astro/DefNebula.h"
#include "astro/LockedDistances.h"
#include "astro/TYPE.h"
#include "catalogues/ObjectFacts.h"
#include "view/FrameRules.h"
#include "view/InformationBoxRules.h"
#include "view/PickedObject.h"

#include <QString>
#include <QtGlobal>

#include <vector>

class QOrvalon3View;

namespace kindscreens
{

using Asks = std::vector<EncyclopediaLookup::Ask>;

// Information box: the object page of the selected object (index in its kind's list, zone the tile of
// a tile star), empty when the data directory lacks its template or the index is out of its list.
using PageBuilder = QString (*)(QOrvalon3View &view, qint64 index, qint32 zone);
// Information box: the names the encyclopedia (Infos tab) or arXiv (Biblio tab) is asked under for the
// object of that index, in order; the second is asked only when the first finds nothing.
using AskNames = Asks (*)(const QOrvalon3View &view, qint64 index, const char *category);
// The shown name of the object of that index, for kinds whose facts lack it.
using NameOf = QString (*)(const QOrvalon3View &view, qint64 index);
// Context menu: the title line of the picked object; it also marks the object's place for the pointer.
using MenuTitle = QString (*)(QOrvalon3View &view, const PickedObject &picked);
// Context menu: the sky place (rad, J2000) taken again from the picked object's record after a choice
// in the planetarium; false when the record is gone.
using RecordPlace = bool (*)(const QOrvalon3View &view, const PickedObject &picked, double &ra, double &dec);
// Context menu in navigation 3D: the record's own link entry, its caption and address; false when the
// record is gone.
using MenuLink = bool (*)(const QOrvalon3View &view, const PickedObject &picked, QString &name, QString &url);
// Context menu in navigation 3D: what a journey to the picked object fetches before it starts (the 3D
// star list, a shape), and the journey's pending target (journeyPending).
using JourneyPreparation = void (*)(QOrvalon3View &view, const PickedObject &picked);
// Context menu: the index the menu knows the picked object by.
using MenuIndex = qint64 (*)(const QOrvalon3View &view, const PickedObject &picked);
// Lessons: the name the encyclopedia is asked under for the description of the locked object of index i;
// false when nothing is asked.
using LessonName = bool (*)(const QOrvalon3View &view, qint64 i, QString &name);

// How far a kind's objects lie for a journey of navigation 3D, which sets how the journey moves and
// ends: the stars of the 3D list and the galaxies lie in the scene's star frame (x mirrored against the
// solar system's), the solar-system kinds in the solar system's.
enum class JourneyScale {
    None,        // a journey does not go to the kind
    Star,        // a star of the 3D list, reached at the approach distance
    SolarSystem, // a body, minor body, additional object or satellite, reached at its own distance
    Galaxy       // a cosmic-flows galaxy
};

// Journeys and the follow step of navigation 3D.
struct Journey {
    JourneyScale scale = JourneyScale::None;
    const char *startLine = nullptr;    // traced as a journey to the kind starts
    const char *endError = nullptr;     // traced when the target is not found at the arrival
    const char *targetError = nullptr;  // traced when the target lies outside its list
    const char *followBefore = nullptr; // the follow step: the locked object outside its list, before
    const char *followAfter = nullptr;  // and after the computation
    // The scene place (million km) of the object of index i, and the observer distance its record
    // keeps (million km; 0 for the kinds whose distance is measured from the place).
    void (*place)(const QOrvalon3View &view, qint64 i, double p[3], double &recorded) = nullptr;
    // Writes the record's distances at the remaining distance (million km); true when arrived.
    bool (*arrive)(QOrvalon3View &view, qint64 i, double distance) = nullptr;
    // The follow step writes the record's distances (million km) to the observer and the Sun.
    void (*follow)(QOrvalon3View &view, qint64 i, double distance, double sun) = nullptr;
    bool keepsTargetDistance = false; // the journey's target distance is the record's distance
    bool holdsModelLoads = false;     // the wanted models wait while a journey to it runs
};

// A step of the camera of navigation 3D with a lock of the kind (MoveCamera3D, OrbitLockedObject).
struct Camera3D {
    bool starPace = false;       // its distance paces the step (d^1.2 x 0.04, at most 1e12)
    bool galaxyPace = false;     // at the galaxy scale it alone paces the step (else every galaxy does)
    bool centreApproach = false; // a step towards it over 100 000 million km is cut a hundredfold
    bool groundFloor = false;    // a step stays above its ground (the floor) and writes its distances
    bool keepsApproach = false;  // the distance a step leaves is the approach distance the orbit keeps
    bool orbitBySize = false;    // the orbit angle follows the angle it fills
    bool orbitRadius = false;    // its radius bounds the orbit angle
};

// The lock pointer in the planetarium: the place (rad, apparent of date) and the name of the locked
// object of index i, its horizontal place when the record gives it; false when the record is gone.
using LockPlace = bool (*)(const QOrvalon3View &view, qint64 i, double &ra, double &dec, QString &name,
                           bool &horizontalGiven, double &azimuth, double &altitude);
// The lock pointer in navigation 3D: the sky angles (rad) of the locked object of index i seen from the
// viewpoint, written into its record by the record's owner; false when the record is gone.
using SceneSkyAngles = bool (*)(QOrvalon3View &view, qint64 i);

// The hud: the lock line's name of the locked object of index n (lockedObjectName) and its lock text
// (lockText), from the object's facts f and the fields they lack.
using LockText = void (*)(QOrvalon3View &view, qint64 n, const ObjectFacts &f);

// The lock marker in the planetarium: the horizontal place of date (rad) the record of index n keeps;
// false when the record is gone.
using RecordHorizontal = bool (*)(const QOrvalon3View &view, qint64 n, double &azimuth, double &altitude);

// Writes the distances a camera step of navigation 3D measures for entry n of the kind's list (observer,
// near side and Sun million km, the apparent diameter rad) into those its record keeps, through the
// record's owner.
using SetLockedDistances = void (*)(QOrvalon3View &view, qint64 n, const LockedDistances &distances);

// The label under the pointer for the object the pick found (empty: none).
using PointerLabel = QString (*)(const QOrvalon3View &view, const frame::PointerPick &pick);

struct Row {
    TYPE kind = TYPE_NONE;
    // The index field of PickedObject that holds an object of this kind (null: none).
    qint64 PickedObject::*pickedIndex = nullptr;
    // The field read when that one holds -1 (a star without an Etoiles3D entry: its catalogue index).
    qint64 PickedObject::*pickedIndexElse = nullptr;

    // Information box.
    PageBuilder page = nullptr;       // null: the default page with the object's name
    NameOf shownName = nullptr;       // null: the name of the record's facts
    const char *category = nullptr;   // encyclopedia category of the Infos text and the notice; null: none
    bool noticeInPlanetarium = false; // the notice is asked only in the planetarium
    AskNames infosAsks = nullptr;     // null: no Infos text
    AskNames biblioAsks = nullptr;    // null: no Biblio list
    QString (*englishName)(qint64 index) = nullptr; // asked again under it when the shown name finds nothing
    // Non-null: the situation page is the only tab and carries the encyclopedia text of this category.
    const char *onlyTabCategory = nullptr;

    // Object context menu.
    MenuTitle menuTitle = nullptr;      // null: no title
    RecordPlace recordPlace = nullptr;  // null: the place is not taken again from the record
    bool navigationLockEntry = false;   // navigation 3D offers "Lock on object" / "Unlock object"
    MenuLink menuLink = nullptr;        // null: navigation 3D offers no link entry
    bool planetariumLockStores = false; // "Lock on object" in the planetarium stores the kind
    bool lockNamesTile = false;         // a selection or a lock names the object's tile too (tile stars)
    bool choiceShowsPointer = false;    // a chosen entry turns the sky pointer on
    JourneyPreparation journeyPreparation = nullptr; // null: nothing fetched, no pending target
    MenuIndex menuIndex = nullptr;                   // null: the picked object's index of its kind
    // The pick found nothing: no menu, and in the planetarium the lock is dropped.
    bool pickedNothing = false;
    // A news article: a pick of it opens the article (when the markers are offered), no menu.
    bool newsArticle = false;

    // Journeys and the follow step of navigation 3D.
    Journey journey{};

    // The hud.
    LockText lockText = nullptr;         // null: no lock line
    PointerLabel pointerLabel = nullptr; // null: no label under the pointer

    // The lock marker in the planetarium: a followed lock of a kind marked at the lock pointer is marked
    // where the tick's lock pointer finds it (else at the place the object menu stored); a kind with a
    // record horizontal place at that place; any other at the sky place the menu stored.
    bool markerAtLockPointer = false;
    RecordHorizontal markerHorizontal = nullptr;
    // The landscape's automatic transparency follows the altitude of the record's horizontal place (above);
    // else that of the lock marker.
    bool landscapeFromRecord = false;

    // The camera of navigation 3D: the function that hands a step's distances to the owner of the kind's
    // records (null: the record keeps none).
    SetLockedDistances lockedDistances = nullptr;
    Camera3D camera{};

    // The lock pointer.
    LockPlace lockPlace = nullptr;           // null: the lock pointer keeps its last place
    SceneSkyAngles sceneSkyAngles = nullptr; // null: no sky angles written in navigation 3D
    bool lockPointerRefracted = false;       // a place from ra/dec is refracted for the pointer

    // The tick with a lock of the kind: the strip's timeline of the record's events and the checks of
    // its trajectory; a pause over 0.3 s still steps the time; the walk on planets stops.
    bool timeline = false;
    bool longPauseSteps = false;
    bool stopsWalking = false;
    // Pointing at an object (PointAtObject) takes the object of the kind itself; any other kind's index
    // names a body slot.
    bool pointedAtItself = false;
    // Lessons: the name the description of the locked object is asked under (category: the Infos
    // category, else the only tab's); null: no description.
    LessonName lessonName = nullptr;
};

// The row of a kind; the row of TYPE_NONE (nothing offered) for a kind without one.
const Row &Of(TYPE kind);
// Whether the kind has a row of its own.
bool HasRow(TYPE kind);
// Whether the kind's objects lie in the scene's star frame (stars of the 3D list, galaxies), whose x axis
// runs the other way than the solar system's.
bool InStarFrame(TYPE kind);

// Functions the rows point at, beside the concern they serve.
// Orvalon3View_infobox.cpp
QString StarPage(QOrvalon3View &view, qint64 index, qint32 zone);
QString TileStarPage(QOrvalon3View &view, qint64 index, qint32 zone);
QString OpenNGCPage(QOrvalon3View &view, qint64 index, qint32 zone);
QString GalaxyPage(QOrvalon3View &view, qint64 index, qint32 zone);
QString ConstellationPage(QOrvalon3View &view, qint64 index, qint32 zone);
QString EDSCName(const QOrvalon3View &view, qint64 index);
QString StarName(const QOrvalon3View &view, qint64 index);
QString BodyEnglishName(qint64 index);
Asks OpenNGCInfosAsks(const QOrvalon3View &view, qint64 index, const char *category);
Asks EDSCInfosAsks(const QOrvalon3View &view, qint64 index, const char *category);
Asks BodyInfosAsks(const QOrvalon3View &view, qint64 index, const char *category);
Asks RecordNameInfosAsks(const QOrvalon3View &view, qint64 index, const char *category);
Asks StarInfosAsks(const QOrvalon3View &view, qint64 index, const char *category);
Asks OpenNGCBiblioAsks(const QOrvalon3View &view, qint64 index, const char *category);
Asks EDSCBiblioAsks(const QOrvalon3View &view, qint64 index, const char *category);
Asks BodyBiblioAsks(const QOrvalon3View &view, qint64 index, const char *category);
Asks RecordNameBiblioAsks(const QOrvalon3View &view, qint64 index, const char *category);
Asks StarBiblioAsks(const QOrvalon3View &view, qint64 index, const char *category);

// Orvalon3View_contextmenu.cpp
// The name an OpenNGC object is shown under in the object menu and the lock line: its common name, else
// its Messier number, else its catalogue name.
QString OpenNGCShownName(const DefNebula &object);
// A star is known by its Etoiles3D index while that list exists, else by its catalogue index.
qint64 StarMenuIndex(const QOrvalon3View &view, const PickedObject &picked);
QString StarMenuTitle(QOrvalon3View &view, const PickedObject &picked);
QString GaiaStarMenuTitle(QOrvalon3View &view, const PickedObject &picked);
QString BodyMenuTitle(QOrvalon3View &view, const PickedObject &picked);
QString MinorBodyMenuTitle(QOrvalon3View &view, const PickedObject &picked);
QString ExoplanetMenuTitle(QOrvalon3View &view, const PickedObject &picked);
QString GalaxyMenuTitle(QOrvalon3View &view, const PickedObject &picked);
QString RecordMenuTitle(QOrvalon3View &view, const PickedObject &picked);
QString SetiMenuTitle(QOrvalon3View &view, const PickedObject &picked);
QString OpenNGCMenuTitle(QOrvalon3View &view, const PickedObject &picked);
QString EDSCMenuTitle(QOrvalon3View &view, const PickedObject &picked);
QString ConstellationMenuTitle(QOrvalon3View &view, const PickedObject &picked);
bool StarRecordPlace(const QOrvalon3View &view, const PickedObject &picked, double &ra, double &dec);
bool AsteroidRecordPlace(const QOrvalon3View &view, const PickedObject &picked, double &ra, double &dec);
bool CometRecordPlace(const QOrvalon3View &view, const PickedObject &picked, double &ra, double &dec);
bool FactsRecordPlace(const QOrvalon3View &view, const PickedObject &picked, double &ra, double &dec);
bool ConstellationRecordPlace(const QOrvalon3View &view, const PickedObject &picked, double &ra, double &dec);
bool AdditionalObjectMenuLink(const QOrvalon3View &view, const PickedObject &picked, QString &name,
                              QString &url);
bool SatelliteMenuLink(const QOrvalon3View &view, const PickedObject &picked, QString &name, QString &url);
void StarJourneyPreparation(QOrvalon3View &view, const PickedObject &picked);
void BodyJourneyPreparation(QOrvalon3View &view, const PickedObject &picked);
void AsteroidJourneyPreparation(QOrvalon3View &view, const PickedObject &picked);
void CometJourneyPreparation(QOrvalon3View &view, const PickedObject &picked);
void GalaxyJourneyPreparation(QOrvalon3View &view, const PickedObject &picked);
void AdditionalObjectJourneyPreparation(QOrvalon3View &view, const PickedObject &picked);
void SatelliteJourneyPreparation(QOrvalon3View &view, const PickedObject &picked);

// Orvalon3View_journeys.cpp
void StarJourneyPlace(const QOrvalon3View &view, qint64 i, double p[3], double &recorded);
void BodyJourneyPlace(const QOrvalon3View &view, qint64 i, double p[3], double &recorded);
void AsteroidJourneyPlace(const QOrvalon3View &view, qint64 i, double p[3], double &recorded);
void CometJourneyPlace(const QOrvalon3View &view, qint64 i, double p[3], double &recorded);
void GalaxyJourneyPlace(const QOrvalon3View &view, qint64 i, double p[3], double &recorded);
void AdditionalObjectJourneyPlace(const QOrvalon3View &view, qint64 i, double p[3], double &recorded);
void SatelliteJourneyPlace(const QOrvalon3View &view, qint64 i, double p[3], double &recorded);
bool StarArrival(QOrvalon3View &view, qint64 i, double distance);
bool BodyArrival(QOrvalon3View &view, qint64 i, double distance);
bool AsteroidArrival(QOrvalon3View &view, qint64 i, double distance);
bool CometArrival(QOrvalon3View &view, qint64 i, double distance);
bool GalaxyArrival(QOrvalon3View &view, qint64 i, double distance);
bool AdditionalObjectArrival(QOrvalon3View &view, qint64 i, double distance);
bool SatelliteArrival(QOrvalon3View &view, qint64 i, double distance);

// Orvalon3View_camera3d.cpp
void BodyDistances(QOrvalon3View &view, qint64 n, const LockedDistances &distances);
void AdditionalObjectDistances(QOrvalon3View &view, qint64 n, const LockedDistances &distances);
void AsteroidDistances(QOrvalon3View &view, qint64 n, const LockedDistances &distances);
void CometDistances(QOrvalon3View &view, qint64 n, const LockedDistances &distances);

// Orvalon3View_hud.cpp
void StarLockText(QOrvalon3View &view, qint64 n, const ObjectFacts &f);
void BodyLockText(QOrvalon3View &view, qint64 n, const ObjectFacts &f);
void RecordLockText(QOrvalon3View &view, qint64 n, const ObjectFacts &f);
void AdditionalObjectLockText(QOrvalon3View &view, qint64 n, const ObjectFacts &f);
void GalaxyLockText(QOrvalon3View &view, qint64 n, const ObjectFacts &f);
void ExoplanetLockText(QOrvalon3View &view, qint64 n, const ObjectFacts &f);
void OpenNGCLockText(QOrvalon3View &view, qint64 n, const ObjectFacts &f);
void EDSCLockText(QOrvalon3View &view, qint64 n, const ObjectFacts &f);
void ConstellationLockText(QOrvalon3View &view, qint64 n, const ObjectFacts &f);
QString StarPointerLabel(const QOrvalon3View &view, const frame::PointerPick &pick);
QString OpenNGCPointerLabel(const QOrvalon3View &view, const frame::PointerPick &pick);
QString SetiPointerLabel(const QOrvalon3View &view, const frame::PointerPick &pick);

// Orvalon3View_lockpointer.cpp
bool StarLockPlace(const QOrvalon3View &view, qint64 i, double &ra, double &dec, QString &name,
                   bool &horizontalGiven, double &azimuth, double &altitude);
bool GaiaPart2StarLockPlace(const QOrvalon3View &view, qint64 i, double &ra, double &dec, QString &name,
                            bool &horizontalGiven, double &azimuth, double &altitude);
bool GaiaPart3StarLockPlace(const QOrvalon3View &view, qint64 i, double &ra, double &dec, QString &name,
                            bool &horizontalGiven, double &azimuth, double &altitude);
bool BodyLockPlace(const QOrvalon3View &view, qint64 i, double &ra, double &dec, QString &name,
                   bool &horizontalGiven, double &azimuth, double &altitude);
bool AsteroidLockPlace(const QOrvalon3View &view, qint64 i, double &ra, double &dec, QString &name,
                       bool &horizontalGiven, double &azimuth, double &altitude);
bool CometLockPlace(const QOrvalon3View &view, qint64 i, double &ra, double &dec, QString &name,
                    bool &horizontalGiven, double &azimuth, double &altitude);
bool ExoplanetLockPlace(const QOrvalon3View &view, qint64 i, double &ra, double &dec, QString &name,
                        bool &horizontalGiven, double &azimuth, double &altitude);
bool AdditionalObjectLockPlace(const QOrvalon3View &view, qint64 i, double &ra, double &dec, QString &name,
                               bool &horizontalGiven, double &azimuth, double &altitude);
bool OpenNGCLockPlace(const QOrvalon3View &view, qint64 i, double &ra, double &dec, QString &name,
                      bool &horizontalGiven, double &azimuth, double &altitude);
bool EDSCLockPlace(const QOrvalon3View &view, qint64 i, double &ra, double &dec, QString &name,
                   bool &horizontalGiven, double &azimuth, double &altitude);
bool SatelliteLockPlace(const QOrvalon3View &view, qint64 i, double &ra, double &dec, QString &name,
                        bool &horizontalGiven, double &azimuth, double &altitude);
bool ConstellationLockPlace(const QOrvalon3View &view, qint64 i, double &ra, double &dec, QString &name,
                            bool &horizontalGiven, double &azimuth, double &altitude);
bool AsteroidSkyAngles(QOrvalon3View &view, qint64 i);
bool CometSkyAngles(QOrvalon3View &view, qint64 i);
bool AdditionalObjectSkyAngles(QOrvalon3View &view, qint64 i);
bool SatelliteSkyAngles(QOrvalon3View &view, qint64 i);

// Orvalon3View_lessons.cpp
bool ConstellationLessonName(const QOrvalon3View &view, qint64 i, QString &name);
bool StarLessonName(const QOrvalon3View &view, qint64 i, QString &name);

// Orvalon3View_timestep.cpp
void BodyFollow(QOrvalon3View &view, qint64 i, double distance, double sun);
void AsteroidFollow(QOrvalon3View &view, qint64 i, double distance, double sun);
void CometFollow(QOrvalon3View &view, qint64 i, double distance, double sun);
void AdditionalObjectFollow(QOrvalon3View &view, qint64 i, double distance, double sun);
void SatelliteFollow(QOrvalon3View &view, qint64 i, double distance, double sun);
void SatelliteDistances(QOrvalon3View &view, qint64 n, const LockedDistances &distances);
void GalaxyDistances(QOrvalon3View &view, qint64 n, const LockedDistances &distances);

} // namespace kindscreens
