#pragma once
// What a clicked result line of the find-an-object box and the box's quick-pick
// buttons do: find the object the line or the word names in the lists of
// FileManager, then lock on it and select it through the view's services
// (SearchActions). The display lists of satellites, asteroids and comets are
// kept here; their part of the view's index table is made here and handed to
// the view.
#include "astro/TYPE.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class FileManager;

// The view's services that the selection and the quick picks call. Indexes are
// in the list of their kind; distances are approach distances (million km, 0.0
// the default of each kind).
class SearchActions
{
  public:
    virtual ~SearchActions() = default;
    // Makes the object the selected one (sets the search-selection flag first).
    virtual void SelectFromSearch(qint64 index, TYPE type) = 0;
    virtual void LockOnPlanet(int body, double distance) = 0;
    virtual void LockOnAsteroid(qint64 index, double distance) = 0;
    virtual void LockOnComet(qint64 index, double distance) = 0;
    virtual void LockOnExoplanet(qint64 index) = 0;
    virtual void LockOnNebula(qint64 index, double distance) = 0;
    virtual void LockOnNebulaBig(qint64 index, double distance) = 0;
    virtual void LockOnGalaxy(qint64 index, double distance) = 0;
    // Gaia part-1 star (planetarium).
    virtual void LockOnStar(qint64 index) = 0;
    // Star of Etoiles3D (navigation 3D).
    virtual void LockOnStar3D(qint64 index, double distance) = 0;
    // Among ObjetsSupDef, then Satellites; false (after telling the user) when not found.
    virtual bool LockOnObjectByName(const QString &name) = 0;
    // Additional object with its trajectory file ("/data/..."; empty: none); true on success.
    virtual bool LockOnProbe(const QString &name, const QString &trajectoryPath) = 0;
    // The lock set directly: index, TYPE, follow, centre once.
    virtual void SetLock(qint64 index, TYPE type, bool follow, bool centreOnce) = 0;
    // Module pack and its alternative; true when one of them is installed and the pick goes on.
    // False when the pack is missing: it is asked for, and the pick stops here (the view makes it
    // again once the pack has arrived).
    virtual bool InstallModule(const QString &module, const QString &alternative) = 0;
    virtual void DownloadMoonShape(int body) = 0;
    virtual void DownloadAsteroidShape(qint64 index) = 0;
    virtual void DownloadCometShape(qint64 index) = 0;
    // Positions for the current date and place.
    virtual void RecomputePositions() = 0;
    // Builds Etoiles3D when it is empty.
    virtual void InitEtoiles3d() = 0;
    // The mode switch (planetarium <-> navigation 3D).
    virtual void ModeSwitch() = 0;
    // The galaxy catalogue of the cosmic-flows view; true when the list is present.
    virtual bool LoadGalaxiesCatalogue() = 0;
    // Galaxy meshes and textures, their 3D places and the view textures.
    virtual void PrepareGalaxies3D() = 0;
    // The Hubble attitude table for a Julian day (UT).
    virtual void LoadHubbleOrientation(double julianDay) = 0;
    // Every box closed (with the shown flag and the reopen-parent flag cleared).
    virtual void CloseAllBoxes() = 0;
    // The search box slides out.
    virtual void SlideSearchBoxOut() = 0;
    // Scale flags of the navigation-3D scene.
    virtual void SetSceneScale(bool stars, bool galaxies) = 0;
    // The galaxy catalogue of the cosmic-flows view used from now on.
    virtual void UseGalaxiesCatalogue() = 0;
    // A pick put its object in the display list of its kind (list: 0 satellites, 1 comets, 2 asteroids):
    // the kind is computed from now on, and shown when show (the list was empty before).
    virtual void ShowPickedKind(int list, bool show) = 0;
    // The list's part of the view's display index (offset: DisplayIndexComets, ...; DisplayIndexSpan
    // entries).
    virtual void SetDisplayIndexPart(std::size_t offset, const std::vector<qint64> &part) = 0;
    virtual bool StarScale() const = 0;
};

// Applies the clicked line (index into lines; an index out of range selects
// nothing). number: the number query of the tick (0 when the query is no number).
void ApplySearchResultLine(FileManager &files, SearchActions &actions, const QStringList &lines,
                           qsizetype index, qint64 number);

// Carries out the quick pick of a box word; false when the word is none of the
// table (the caller then leaves it in place). The caller empties the word after
// a pick.
bool ServeQuickPick(FileManager &files, SearchActions &actions, const QString &word);

// Offsets of the three display lists in the view's index table (10 000 entries each).
inline constexpr std::size_t DisplayIndexComets = 0;
inline constexpr std::size_t DisplayIndexAsteroids = 10000;
inline constexpr std::size_t DisplayIndexSatellites = 20000;
inline constexpr std::size_t DisplayIndexSpan = 10000;

// Rebuilds one display list and its part of the index table: the entries that
// name a record (case-insensitively or exactly) are kept in order, each with
// the index of the first record of that name; entries that name none are
// dropped and the list is cut to the kept entries, so that no entry is
// duplicated; the rest of the part is set to -1. At most DisplayIndexSpan
// entries are indexed; further named entries stay in the list unindexed.
// names: the record names of the list's kind, record order.
void RebuildDisplayIndex(std::vector<QString> &list, const std::vector<QString> &names, bool caseInsensitive,
                         std::vector<qint64> &index, std::size_t offset);
