#pragma once
// Catalogue and data-file layer of the view chain; holds the settings file
// reader and writer.
#include "astro/CalculsAstronomiques.h"
#include "catalogues/DefDSS.h"
#include "catalogues/DefEyepieceField.h"
#include "catalogues/DefLessons.h"
#include "catalogues/DefModulesDef.h"
#include "catalogues/DefNebulasParameters.h"
#include "catalogues/DefNews2.h"
#include "catalogues/DefShape3D.h"
#include "catalogues/DefSurfaceLocation.h"
#include "catalogues/DefTexturesDefs.h"
#include "catalogues/DefVersions.h"
#include "catalogues/MinorPlanetFiles.h"
#include "catalogues/ObjectFacts.h"
#include "catalogues/SettingsValues.h"
#include "catalogues/SmallBodyFiles.h"

#include <QHash>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

template <class T> struct ZoneParsee;
template <class T> struct AppendedZones;

class StartCatalogueReadAhead;

class FileManager : public CalculsAstronomiques, public SettingsValues
{
  public:
    FileManager();
    ~FileManager() override;

    // --- Settings file orvalon3.ini (INI form; angles in degrees on file)
    // Reads the file into the settings members; 1 when no file exists at path
    // (nothing changed), otherwise the QSettings status (0 no error,
    // 1 AccessError, 2 FormatError); a file over MaxSettingsFileSize is refused (2).
    int ChargementCFG(const QString &path);
    // Writes every group; empty path = main settings file. QSettings status;
    // 0 without touching any file while QuittingApplication is set.
    int SauvegardeCFG(const QString &path);
    // Writes only "Application Settings/starts"; empty path = main file. QSettings status.
    int SauvegardeCompteurDemarrages(const QString &path);
    // After a write: status 1/2 logs the failure; status 0 rewrites the file at
    // path with "%20" turned back into spaces in group and key names (values kept),
    // replacing the file atomically. Returns true when the file was rewritten.
    bool FinaliseSettingsFile(const QString &path, int status);
    // Removes what a killed save left beside the settings file at path (empty = main file): a stale
    // lock (empty, or its owner gone), the staging file and the read-back copies; nothing while a
    // running program holds the lock.
    void CleanUpInterruptedSave(const QString &path);

    // The user asked for an update of the orbital elements (the update buttons of the object-list
    // pages, which also zero LastOrbitalParametersDownload); cleared once the refresh it started has
    // ended, which then tells the user when the elements could not be fetched.
    bool orbitalUpdateAsked = false;

    // Values of every setting when no settings file exists (the view's defaults).
    void InitSettingsDefaults();
    // Puts the settings whose rows the reset covers back to their first values (the display, catalogue,
    // animation, update and telescope choices); the others (the window, the place, the sky survey, the
    // download dates, ...) keep what they hold.
    void ResetSettings();
    // The one writers of the clock's rate (timeRate, simulated seconds per real second) and of the rate the
    // time-speed commands resume (savedTimeRate): the rate page and commands, the keys, the lessons and the
    // course's restore change them through these.
    void SetTimeRate(double rate);
    void SetSavedTimeRate(double rate);
    // The one writers of the display switches the pages, the controls, the lessons and the searches
    // turn: the orbits (AfficherOrbites) and the planetarium's virtual reality (VirtualRealityPlanetarium).
    void SetOrbitsShown(bool shown);
    void SetVirtualRealityPlanetarium(bool on);
    // The settings as they stand before any file is read: every setting at its first value (the
    // initialisers of SettingsValues and of the computation layer's settings, the observer at the first
    // place). The one source of what a first start writes and of what a start reads for an absent key.
    static const FileManager &StartValues();
    // Keys ("Group/key") that a start takes from the screen and the system when the settings file lacks
    // them (the window places, the country and the time zone), rather than from their first values.
    static QStringList KeysTakenAtStart();
    // A setting that a configuration page shows and stores: the page's bridge property and the value
    // the setting holds, in the bridge's types (bool, int, double, text); for a row the page's shared
    // rows lay out, the text of its control in the interface language (empty for a setting the page
    // document shows with a control of its own), whether it is a flag (a check box), and the bridge
    // property that must hold for the control to take clicks (empty: always). A labelled number is
    // shown as a slider over its values (whole: in steps of one), or as a list of its choices' texts
    // in the interface language when it has them (the value is the chosen text's place).
    struct PageSetting {
        QByteArray property;
        QVariant value;
        QString label;
        bool flag = false;
        QByteArray enabledWith;
        bool whole = false;
        double lowest = 0.0;
        double highest = 0.0;
        QStringList choices;
    };
    // The settings the page document (its file name without ".qml", as "configuration_coordonnees")
    // shows, in the settings table's order.
    std::vector<PageSetting> PageSettings(QStringView document) const;
    // Stores what the page shows in the property into its setting, converted to the setting's type.
    // False, and nothing stored, when the page shows no such setting or the value is no number or
    // lies outside the setting's range.
    bool StorePageSetting(QStringView document, const QByteArray &property, const QVariant &value);
    // Font, size and colour of the nineteen label classes at start-up.
    void SetDefaultFontsColors();
    // Font, size and colour of the nineteen label classes of the second preset.
    void SetSecondFontsColors();
    // The one writers of a label class's style besides the settings file and the presets: the font
    // editor's colour (packed as LabelStyles holds it) and its font family with its size.
    void SetLabelColor(LabelClass c, quint32 color);
    void SetLabelFont(LabelClass c, qint32 font, qint32 size);
    // Object lists of a first run (three asteroids, one comet, two satellites), mapped.
    void SetFirstRunObjectLists();
    // Fills the three index tables from the name lists and the loaded record vectors (Cometes,
    // Asteroides, Satellites). The element files are loaded before the settings are read; a reload of
    // them moves the records (the satellite list is sorted anew), so the tables are filled again after it.
    void MapObjectLists();
    // Fills the index table of one list again (0 the satellites, 1 the comets, any other the asteroids).
    void MapObjectList(int list);
    // One of the three object lists (ListeSatellites, ListeCometes, ListeAsteroides, numbered as for
    // MapObjectList), and its one writer besides the settings file: the object-list pages and the
    // searches replace the list whole (a name added, a name removed, the names without a record dropped).
    const std::vector<QString> &ObjectList(int list) const;
    void SetObjectList(int list, std::vector<QString> names);
    // The one writers of the settings the start, the configuration pages, the controls, the commands
    // and the tick change besides the settings file: the menu layout (ModeMenu), the night mode's
    // dimming (nightModeFactor), the drawing primitive (primitiveMode), the boxes' scale (scale_box),
    // the multisampling (Multisampling), the frame-rate limit (fps_limit), the GPS's next fix taken as
    // a first one (FirstPositionFix), the boxes' text size (fonts_size) and the interface language
    // (Language).
    void SetMenuMode(qint32 mode);
    void SetNightModeFactor(float factor);
    void SetPrimitiveMode(qint32 mode);
    void SetBoxScale(double scale);
    void SetMultisampling(const QString &samples);
    void SetFpsLimit(qint32 limit);
    void SetFirstPositionFix(bool first);
    void SetFontsSize(qint32 size);
    void SetLanguage(qint32 language);
    // The one writers of the observing place's country (Country) and time zone (TimeZoneId) besides the
    // settings file: the start's system zone and the position page.
    void SetCountry(const QString &country);
    void SetTimeZoneId(const QByteArray &zone);
    // The one writers of the orbital elements' download date (LastOrbitalParametersDownload, a Julian
    // day; 0 never downloaded) and of the user's update request (orbitalUpdateAsked): the object-list
    // pages, a first installation and the refresh's end.
    void SetOrbitalElementsDownload(double jd);
    void SetOrbitalUpdateAsked(bool asked);
    // The one writers of the sky's display settings the pages, the controls, the lessons and the screens'
    // questions change: the colour gradient (GradientSky), the clouds (cielnuageux), the planets' labels
    // (PlanetsNames: 0 none, 1 names, 2 with their surface places), the star names' language
    // (StarsNamesLanguage), the boxes' animation (animation_fenetres), the star picture (StarPicture)
    // and the landscape (LandscapePath), both by name.
    void SetGradientSky(bool on);
    void SetCloudySky(bool on);
    void SetPlanetsNames(qint32 mode);
    void SetStarsNamesLanguage(qint32 language);
    void SetBoxAnimation(bool on);
    void SetStarPicture(const QString &name);
    void SetLandscapePath(const QString &name);

    // Entry i of table = index of the first record whose name equals names[i]
    // ignoring case, -1 when none; entries past the list are -1. nameOf(record) -> QString.
    template <class Records, class NameOf>
    static void MapNamesToIndex(const std::vector<QString> &names, const Records &records, NameOf nameOf,
                                std::array<std::int64_t, TailleIndexListes> &table)
    {
        table.fill(-1);
        // Walking backwards leaves the first record of each name in the hash.
        QHash<QString, std::int64_t> firstByName;
        for (std::size_t r = records.size(); r-- > 0;)
            firstByName.insert(nameOf(records[r]).toCaseFolded(), static_cast<std::int64_t>(r));
        const std::size_t count = std::min(names.size(), table.size());
        for (std::size_t i = 0; i < count; ++i)
            table[i] = firstByName.value(names[i].toCaseFolded(), -1);
    }

    // --- Two-line element files (data directory without trailing separator)
    // Appends the name / line 1 / line 2 triples of a file to Satellites (first name wins, lines cut to
    // 69 characters), then sorts the list by name; false when the file cannot be opened or is empty
    bool LoadSatellites(const QString &path);
    // The satellite list made again from files, in order: emptied, then each appended by LoadSatellites;
    // entry i true when files[i] was read. With LoadSatellites the one writer of the list.
    std::vector<bool> ReloadSatellites(const QStringList &files);
    // Element lines of the additional objects of method "tle" from active.txt, visual.txt, gps.txt (a
    // file that cannot be opened ends the reading); true when the last file tried was read, false when
    // it could not be opened or was empty (the log names the file and says why)
    bool LoadTleOfAdditionalObjects(const QString &dataDir);
    // Standard magnitudes (mag) of Satellites from /data/qs.mag; false when missing or empty
    bool LoadQsMag(const QString &dataDir);
    // Copies the two lines after the line holding byte position (of the NUL-terminated text) into the
    // object's element-line buffers (69 characters + NUL each); 1 when found, 0 otherwise
    int ReadTleLines(const char *text, int position, DefObjetSup *object);

    // --- Small bodies, exoplanets and trajectories (data directory without trailing separator)
    // Asteroides from /data/mpc5000.dat (from the first "00001") then /data/Soft00Unusual.txt;
    // diameters km from AsteroidDiameters, 10 km after the 50th; false when a file cannot be opened
    // or a line's H is out of range (the records read so far stay, with diameters 0)
    bool LoadAsteroids(const QString &dataDir);
    // Cometes from /data/Soft00Cmt.txt, diameters 10 km; false when missing, empty, or a perihelion
    // year is outside 1500..3000 (the comets read so far stay, with diameters 0)
    bool LoadComets(const QString &dataDir);
    // The asteroid and comet lists as read (ReadAsteroidFiles, ReadCometFile) moved into Asteroides and
    // Cometes, their refused lines logged, with the results of LoadAsteroids and LoadComets. A file that
    // could not be opened leaves its list as it was.
    bool TakeAsteroids(AsteroidFilesRead &&read);
    bool TakeComets(CometFileRead &&read);
    // Starts reading both element files of dataDir on a worker; while a read runs, the next one starts
    // when it ends (its lists are dropped).
    void ReadSmallBodyFilesAhead(const QString &dataDir);
    // Without waiting: once the worker's read has ended, takes its lists (TakeAsteroids, TakeComets,
    // their results in the two flags) and maps the object lists again; true then, false while nothing
    // is read or the read runs.
    bool TakeSmallBodyFiles(bool &asteroidsComplete, bool &cometsComplete);
    // The comet reader appending to comets (not emptied, diameters not set)
    bool LoadCometsInto(const QString &dataDir, std::vector<DefComets> &comets);
    // Exoplanetes (confirmed planets, file order) from /data/ + ExoplanetCatalogueFileName; false when
    // the file cannot be opened (list unchanged); refused rows are logged and skipped
    bool LoadExoplanets(const QString &dataDir);
    // Samples (Julian day, km) of ObjetsSupDef[n] from dataDir + "/" + relativeName; false when n is out
    // of range or the file cannot be opened or is empty (samples unchanged)
    bool LoadTrajectory(const QString &dataDir, std::int64_t n, const QString &relativeName);
    // Search key: lower case, compatibility-decomposed, only ASCII letters, digits, "()/ " kept;
    // the name unchanged when the interface Language is 5 or 6 (Russian, Bulgarian)
    QString NormaliseSearchName(const QString &name) const;

    // Exoplanet catalogue file of the data folder (comma-separated, 98-column layout)
    static constexpr const char *ExoplanetCatalogueFileName = "exoplanet.eu_catalog.csv";
    // km: diameters of the numbered asteroids 1 to 50
    static constexpr std::array<float, 50> AsteroidDiameters = {
        939.4f, 512.0f, 247.0f, 525.4f, 117.0f, 186.0f, 213.0f, 136.0f, 174.0f, 450.0f,
        77.0f,  112.0f, 215.0f, 167.0f, 357.0f, 279.0f, 90.0f,  170.0f, 225.0f, 160.0f,
        121.0f, 235.0f, 108.0f, 198.0f, 61.0f,  95.0f,  124.0f, 97.0f,  233.0f, 100.0f,
        267.0f, 80.0f,  62.0f,  113.0f, 103.0f, 105.6f, 108.0f, 115.0f, 219.0f, 107.6f,
        174.0f, 102.7f, 95.0f,  113.0f, 232.0f, 124.1f, 141.9f, 278.0f, 149.8f, 99.8f};

    // --- Catalogue zone files (data directory without trailing separator; zones from 1; GUI thread).
    // The loaders add to the lists and log nothing; their callers log a false result.
    // BSC5 zones 1..50 in parallel into BSC5Stars / BSC5Zones; false at the first unreadable zone
    bool LoadBSC5_Parallel(const QString &dataDir);
    // Gaia part-1 zones 1..184 in parallel into GaiaStarsLevel1 / GaiaZonesLevel1 end indices (HR
    // numbers from the BSC5Stars already loaded); false at the first unreadable zone
    bool LoadGaiaDRX_1_Parallel(const QString &dataDir);
    // OpenNGC zones 1..60 in parallel into OpenNGCObjects / OpenNGCZones; false at the first unreadable zone
    bool LoadNebulaeNGC_Parallel(const QString &dataDir);
    // Starts reading the zones of these three catalogues of dataDir ahead, on a thread of its own, with
    // the BetelgeuseMagnitude of now. The three loaders above merge the zones read ahead instead of
    // reading them when they are called for the same data directory (Gaia part 1: with the same
    // Betelgeuse magnitude, after BSC5 was taken from it); the last of them ends the read-ahead.
    void ReadStartCataloguesAhead(const QString &dataDir);
    // EDSC zones 1..60 in parallel into EDSCObjects / EDSCZones; an unreadable zone is skipped (empty
    // range) and the result is false; a zone already in the list is replaced, never doubled
    bool LoadNebulaeEDSC_Parallel(const QString &dataDir);
    // A start catalogue loaded whole: every zone range emptied, then its zones loaded (the parallel
    // loader above); false when a zone could not be read, the ranges after it then closed (empty). The
    // zone tables' one writers with the zone loaders (BSC5 and Gaia part 1: FileManager_stars.cpp,
    // OpenNGC and EDSC: FileManager_deepsky.cpp).
    bool LoadBSC5Catalogue(const QString &dataDir);
    bool LoadGaiaPart1Catalogue(const QString &dataDir);
    bool LoadOpenNGCCatalogue(const QString &dataDir);
    // Every EDSC zone range emptied (before the catalogue is loaded, or when it is not used).
    void EmptyEDSCZones();
    // One BSC5 zone (1..50) appended on this thread, its entry set; false when unreadable
    bool LoadBSC5Zone(const QString &dataDir, quint32 zone);
    // One Gaia part-1 zone (1..185) appended on this thread, its end index set; false when unreadable
    bool LoadGaiaPart1Zone(const QString &dataDir, quint32 zone);
    // The centre of every Gaia part-1 zone into GaiaZonesLevel1 (FillGaiaPart1ZoneCentres).
    void PlaceGaiaPart1ZoneCentres();
    // Appends the stars (G < 25) of Gaia part-2 zone 1..3160 to GaiaStarsLevel2; false when unreadable
    bool LoadGaiaPart2Zone(const QString &dataDir, quint32 zone);
    // Appends the stars (G < 25) of Gaia part-3 zone 1..3160 to GaiaStarsLevel3; false when unreadable
    bool LoadGaiaPart3Zone(const QString &dataDir, quint32 zone);
    // Empties GaiaStarsLevel2 when part2, then GaiaStarsLevel3 when part3 (a level switched off).
    void EmptyGaiaDeepStars(bool part2, bool part3);
    // The brightness of the stars of magnitude at most limit (mag) of Gaia level 1, 2 or 3 (GaiaStarsLevel1,
    // 2, 3) from table (brightness of magnitude i / 2, StarBrightnessPass) on threads threads; of the
    // part-1 stars [begin, end) on this thread.
    void SetGaiaLevelBrightness(int level, const std::array<float, 60> &table, float limit, int threads);
    void SetGaiaPart1RangeBrightness(std::int64_t begin, std::int64_t end, const std::array<float, 60> &table,
                                     float limit);
    // Appends every field of the part-1 stars of a zone to out (file order); false when unreadable
    bool ReadGaiaPart1ZoneDetails(const QString &dataDir, std::vector<DefStarsLevel1Detail> &out,
                                  quint32 zone);
    // Appends every field of the part-2 stars of a zone to out (file order); false when unreadable
    bool ReadGaiaPart2ZoneDetails(const QString &dataDir, std::vector<DefStarsLevel2Detail> &out,
                                  quint32 zone);
    // Appends every field of the part-3 stars of a zone to out (file order); false when unreadable
    bool ReadGaiaPart3ZoneDetails(const QString &dataDir, std::vector<DefStarsLevel2Detail> &out,
                                  quint32 zone);
    // OpenNGC zone 1..60 appended to OpenNGCObjects, its entry set; false when unreadable or not
    // whole records
    bool LoadOpenNGCZone(const QString &dataDir, quint32 zone);
    // EDSC zone 1..60 put in place of that zone's range of EDSCObjects (loading it again replaces
    // it), its entry set; false when unreadable or not whole records
    bool LoadEDSCZone(const QString &dataDir, quint32 zone);
    // A read EDSC zone 1..60 put in place: its records in place of the zone's range of EDSCObjects, its
    // centre into EDSCZones (FileManager_deepsky.cpp, the zone list's writer for both loads).
    void StoreEDSCZone(std::size_t zone, ZoneParsee<DefNebulaBig> &&read);
    // The zones read at the start merged into their list and zone table by the catalogue's file (BSC5 and
    // Gaia part 1: FileManager_stars.cpp; OpenNGC: FileManager_deepsky.cpp): the records moved in after
    // the list's, each merged zone's end index (and centre, but for Gaia part 1) set, up to the first
    // zone that could not be read; true when every zone was merged.
    bool MergeBSC5Zones(AppendedZones<DefEtoile> &&zones);
    bool MergeGaiaPart1Zones(AppendedZones<DefStarsLevel1> &&zones);
    bool MergeOpenNGCZones(AppendedZones<DefNebula> &&zones);
    // Room made in EDSCObjects for extra more records (FileManager_deepsky.cpp).
    void ReserveEDSCRecords(std::size_t extra);
    // SAC zone 1..60 (cat/SAC) appended to OpenNGCObjects, file order, its OpenNGCZones entry set;
    // false when unreadable or not whole records
    bool LoadSACZone(const QString &dataDir, quint32 zone);
    // Builds the 60 SAC zone files under dataDir/cat/SAC (folder must exist) from
    // dataDir/cache/SAC_DeepSky_Ver81_Fence.TXT; false when the source cannot be read or a zone
    // file cannot be written
    static bool BuildSACZoneFiles(const QString &dataDir);
    // Builds the 60 OpenNGC zone files under dataDir/cat/openngc (folder must exist) from
    // dataDir/cache/NGC.csv; false when the source cannot be read or a zone file cannot be written
    static bool BuildOpenNGCZoneFiles(const QString &dataDir);
    // Builds the 60 EDSC zone files under dataDir/cat/EDSC (folder must exist) from
    // dataDir/cache/catalog-3.16.txt, cross-identified with OpenNGCObjects (loaded first from
    // RepertoireDonnees when empty; it stays filled); false when the source cannot be read or a zone
    // file cannot be written
    bool BuildEDSCZoneFiles(const QString &dataDir);
    // Builds Gaia EDR3 parts 1 (184 zones), 2 and 3 (3160 zones each) under dataDir/cat (folders must
    // exist) from dataDir/cache/gaiadr3mag13.tsv and dataDir/cache/280b.tsv; false when a source
    // cannot be read or a zone file cannot be written
    static bool BuildGaiaEDR3ZoneFiles(const QString &dataDir);
    // Builds the level files GaiaNiveau1 (184), GaiaNiveau3-1 and GaiaNiveau3-2 (3160 each) under
    // dataDir (folders must exist) from dataDir/cache/asu.tsv; false when the source cannot be read or
    // a file cannot be written
    static bool BuildGaiaLevelFiles(const QString &dataDir);
    // Appends the stars of Gaia cache tile tileName ("12300+4500") to out, turning a text answer
    // (.dat) into a binary tile (.bin) first; false when neither file is there yet, the answer is
    // empty, or the binary tile cannot be written completely (the answer is then kept)
    bool LoadGaiaCacheTile(const QString &dataDir, std::vector<GaiaTileStar> &out, const QString &tileName);

    // --- Galaxy catalogue of the cosmic-flows view
    // CosmicFlows from /cat/EDD/edd.cat when the list is empty; true when already filled or read
    bool LoadGalaxiesCatalogue(const QString &dataDir);
    // CosmicFlows (Milky Way first) from the distance list /cat/EDD/EDD.dat when the list is empty
    bool LoadEDDCatalogue(const QString &dataDir);
    // Completes CosmicFlows from /cache/HyperLeda.txt of dataDir and writes RepertoireDonnees +
    // /cat/EDD/edd.cat; false when a file cannot be opened or written
    bool BuildGalaxiesCatalogue(const QString &dataDir);
    // Writes of CosmicFlows from the layers above; an index outside the list writes nothing.
    // The distance (million km) of entry n from the camera, as the lock-on, the camera step of
    // navigation 3D and the galaxies' directions measure it
    void SetGalaxyCameraDistance(std::size_t n, double distance);
    // The scene place of entry n (x, y, z million km, scene frame) and its drawn size (million km), with
    // work1 where the placing gives one (our Galaxy's)
    void SetGalaxyPlace(std::size_t n, double x, double y, double z, float drawnSize,
                        std::optional<double> work1);

    // --- Definition files and text files (data directory without trailing separator, GUI thread).
    // The readers log nothing; their callers log the result.
    // Whole UTF-8 file dir + name into text; false (text unchanged) when it cannot be opened
    bool ReadTextFile(const QString &dir, const QString &name, QString &text);
    // text as UTF-8 into dir + name (replaced); true only when every byte was written and the file closed
    bool WriteTextFile(const QString &dir, const QString &name, const QString &text);
    // Note of object (TYPE kind, index in its list) from /notes.ini, key "Note <identifier>", or
    // "Note <index>" for an object without identifier; false when notes.ini is missing (note unchanged);
    // a missing key gives the identifier as note (empty for an object without one)
    bool ReadNote(TYPE kind, unsigned index, QString &note);
    // Identifier of an object in its notes key: the name for bodies (translated), asteroids, comets,
    // exoplanets; empty for the other kinds and for an index outside its list
    QString NoteIdentifier(TYPE kind, unsigned index) const;
    // The place, size, magnitude and name of record index of kind (a TYPE; tile: the GaiaTiles entry of
    // a tile star). found is false for an unknown kind or an index outside its list. The sky place is
    // the one the record keeps: of date, as observed, for a body; J2000 for the stars, the deep-sky
    // objects, the asteroids, comets, exoplanets and additional objects; the satellite's own pair.
    // A star is the Etoiles3D record when that list is filled (in the scene), else GaiaStarsLevel1's.
    ObjectFacts ObjectOfKind(TYPE kind, qint64 index, qint64 tile = -1) const;
    // Appends the "DSS %1" groups of /dss.ini to list; false when the file is missing
    bool LoadDSSList(const QString &dataDir, std::vector<DefDSS> &list);
    // Places of the body nearest to the viewpoint from /data/locations.ini into SurfaceLocations;
    // body must be -1. 0 nothing to do or loaded, 1 file missing, else the QSettings status
    int LoadSurfaceLocations(int body);
    // Appends the lessons of /learning/learning.ini to LessonsList; false when the file is missing
    bool LoadLessonsList(const QString &dataDir);
    // LessonSteps from the lesson file at path (emptied first); false when the file is missing
    bool LoadLesson(const QString &path);
    // A course made elsewhere (the "Tonight" page's) becomes LessonSteps, moved in.
    void TakeLessonSteps(std::vector<DefLessonStep> &&steps);
    // AsteroidShapes / CometShapes / MoonShapes from /data/3d_shapes_*.ini; 0 when the file is missing
    // (list kept), 1 when read
    int LoadAsteroidShapes(const QString &dataDir);
    int LoadCometShapes(const QString &dataDir);
    int LoadMoonShapes(const QString &dataDir);
    // The model file a shape download left on disk recorded in entry index of the kind's list
    // (RecordShapeModelFile); an index outside the list records nothing.
    void RecordShapeModel(ShapeKind kind, std::size_t index, const QString &localFile);
    // Appends the entries of /eyefields.ini to EyepieceFields (gaps allowed, no upper bound);
    // 1 when the file is missing, else the QSettings status
    int LoadEyepieces();
    // Replaces /eyefields.ini with EyepieceFields (every entry, full precision, replaced only once
    // completely written); the QSettings status, 1 when the file cannot be replaced
    int SaveEyepieces();
    // The editor's changes of EyepieceFields (FileManager_eyepieces.cpp, its one writer): a record
    // appended, record index replaced, record index removed (the ones after it move up).
    void AddEyepieceField(const DefEyepieceField &field);
    void ReplaceEyepieceField(std::size_t index, const DefEyepieceField &field);
    void RemoveEyepieceField(std::size_t index);
    // /pack.ini "PACK/pack_version" (0 when missing) and /patch.ini "PATCH/patch_version" (30000)
    int LoadPackVersion();
    int LoadPatchVersion();
    // Rewrite the version file with the one key; the QSettings status
    int SavePackVersion(int version);
    int SavePatchVersion(int version);
    // Appends one record per /textures/Stars/*.def (name order, case ignored); always true
    bool LoadStarsTextureDefs(const QString &dataDir);
    // Appends one record per /textures/landscapes/*.def; always true
    bool LoadLandscapeDefs(const QString &dataDir);
    // The landscape list read again: the records dropped, then LoadLandscapeDefs (the one writer of
    // PaysagesDef with it and the two marks below, FileManager_textures.cpp).
    bool ReloadLandscapeDefs(const QString &dataDir);
    // The texture loading's marks on definition k of PaysagesDef (nothing beyond the list): its pictures
    // (cubeLoaded: the cube faces or the sphere) and its 3D model (meshLoaded) are loaded.
    void SetLandscapeCubeLoaded(std::size_t k, bool loaded);
    void SetLandscapeMeshLoaded(std::size_t k, bool loaded);
    // Releases the objects' resources and rebuilds ObjetsSupDef from /objects/*.def, keeping the
    // objects of installed modules (names compared ignoring case); always true
    bool LoadObjectDefs(const QString &dataDir, const std::vector<DefVersions> &modules);
    // Releases element lines, material textures, GPU buffers (GL context current when loaded),
    // vertex data and trajectory samples of every additional object
    void FreeObjetsSupDef();
    // Appends the /modules/*.def of installed modules to ModulesDef; always true
    bool LoadModuleDefs(const QString &dataDir, const std::vector<DefVersions> &modules);
    // Face 1..6 (right, left, front, back, down, top) of a sky-box definition; empty when path holds
    // no ".def", the face is out of range or the key is missing
    QString LoadSkyboxFace(const QString &path, int face);
    // Appends the pictures of RepertoireDonnees + /textures/CP/CP.ini (at most 501) to
    // NebulasParameters, matched with OpenNGCObjects; always true
    bool LoadNebulasParameters();
    // Appends the modules of the file at path, de-duplicated by name, to list; false when missing
    bool LoadModulesList(const QString &path, std::vector<DefVersions> &list);
    // v.ini at path: version text, BetelgeuseMagnitude (kept when the key is missing), servers and the
    // Linux modules of the catalogue appended; false when missing (nothing changed)
    bool LoadOnlineParameters(const QString &path, std::vector<DefServer> &servers,
                              std::vector<DefVersions> &catalogue, QString &version);
    // --- Answers of the information lookup and downloaded feeds (FileManager_information.cpp)
    // "[RESULT]" file at path (INI form): each given text (null = not asked) receives the value of its key
    // ("RESULT/name_fr", name_en, name_es, wiki_fr, wiki_en, wiki_es, wiki_simpl_fr, wiki_simpl_en,
    // wiki_simpl_es, news_fr, news_en, news_es, biblio, in this order), the empty text when absent; a path
    // without ".html" (case sensitive) reads nothing and leaves the texts alone. Always true.
    bool ReadInformationResult(const QString &path, QString *name_fr = nullptr, QString *name_en = nullptr,
                               QString *name_es = nullptr, QString *wiki_fr = nullptr,
                               QString *wiki_en = nullptr, QString *wiki_es = nullptr,
                               QString *wiki_simpl_fr = nullptr, QString *wiki_simpl_en = nullptr,
                               QString *wiki_simpl_es = nullptr, QString *news_fr = nullptr,
                               QString *news_en = nullptr, QString *news_es = nullptr,
                               QString *biblio = nullptr);
    // Appends the articles 1, 2, ... (at most 999) of a news2 "[RESULT]" file to list (not emptied), up to
    // the first entry that has neither both RA and De nor both type and object; RA (hours) and De
    // (degrees) sexagesimal, stored in radians. False when path lacks ".html" or list is null.
    bool LoadNews2Results(const QString &path, std::vector<News2Article> *list);
    // Appends the groups "NEWS_0", "NEWS_1", ... of dataDir + "/cache/news2.ini" to NewsCache up to the
    // first group without a French, English or Spanish text; false when the file is missing.
    bool LoadNewsCache(const QString &dataDir);
    // An arXiv Atom feed saved at path as numbered HTML paragraphs (at most 15 articles; title linked,
    // up to six authors, date, abstract cut near 700 characters). True with text set when an article was
    // listed; false with text untouched otherwise (path without ".html", unreadable, no titled entry).
    bool ArxivFeedToHtml(const QString &path, QString &text);

    // Scrambled copy of a text file (CR dropped) / the plain bytes back; false when a file cannot be
    // opened or written, or the source is empty
    bool ScrambleFile(const QString &source, const QString &destination);
    bool UnscrambleFile(const QString &source, const QString &destination);

    // --- Lists of the definition files
    std::vector<DefSurfaceLocation> SurfaceLocations; // places of one body, file order
    std::vector<DefLessonEntry> LessonsList;          // lessons of learning.ini, file order
    std::vector<DefLessonStep> LessonSteps;           // steps of the current lesson
    std::vector<News2Article> News2Articles;          // news2 articles, answer-file order
    std::vector<NewsCacheItem> NewsCache;             // entries of the news cache
    std::vector<DefShape3D> AsteroidShapes;           // asteroids with 3D models, file order
    std::vector<DefShape3D> CometShapes;              // comets with 3D models, file order
    std::vector<DefShape3D> MoonShapes;               // moons with 3D models, file order
    std::vector<DefEyepieceField> EyepieceFields;     // eyepiece, sensor and other fields, editor order
    std::vector<DefEtoilesDef> EtoilesDef;            // star pictures, folder order
    std::vector<DefPaysagesDef> PaysagesDef;          // landscapes, folder order
    std::vector<DefModulesDef> ModulesDef;            // sky spheres of installed modules
    bool modulesLoaded = false;                       // an entry was appended to ModulesDef
    // Body index whose places were last loaded from an existing file, -1 at start (whole process)
    static int lastLocationsBody;
    std::vector<DefNebulasParameters> NebulasParameters; // deep-sky pictures, file order

    // mag: visual magnitude used for HD 39801 (online parameter "betelgeuse/magnitude")
    double BetelgeuseMagnitude = 0.5;
    // The start's catalogue zones being read ahead (ReadStartCataloguesAhead); null when none
    std::unique_ptr<StartCatalogueReadAhead> startCatalogues;
    // The asteroid and comet files being read on a worker (ReadSmallBodyFilesAhead); not valid when none
    std::future<SmallBodyFilesRead> smallBodyFiles;
    // The data directory to read again once the running read ends; empty when none
    QString smallBodyFilesAgain;
    // The asteroid and comet lists taken from the worker so far (TakeSmallBodyFiles)
    std::uint64_t smallBodyListsTaken = 0;
    // Deep-sky type code texts indexed by the EDSC type byte; entry 0 empty, 91 "?"
    static const std::array<QString, 92> DeepSkyTypeCodes;
    // Text of a type code; empty for a code outside the table
    static QString DeepSkyTypeText(unsigned code);

    // Largest settings file the reader accepts, bytes.
    static constexpr qint64 MaxSettingsFileSize = 16 * 1024 * 1024;

    // --- State around the settings file
    bool QuittingApplication = false; // set on the way out: SauvegardeCFG writes nothing
    bool FirstPositionFix = false;    // next position fix taken without smoothing
    qint32 FileVersionNumber = 0;     // last part of "Divers/Version ini" of the last file read
    QStringList SettingsLog;          // lines this object logged about the settings file, oldest first
    // Set by FinaliseSettingsFile at the first failed save after a good one (or the start): the
    // line that tells the user the settings are not being saved; the view shows it once and clears it.
    QString SettingsSaveAlert;
    void ClearSettingsSaveAlert();    // once the view has shown it
    bool SettingsSaveFailing = false; // the last save failed and the user was told

  private:
    // Sets every key of every group, in the writer's order.
    void writeAllGroups(QSettings &settings);
    // Logs a line through the log writer and keeps it in SettingsLog.
    void traceSettings(const QString &text);
};
