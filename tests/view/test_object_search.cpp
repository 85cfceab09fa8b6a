// Object search of the find-an-object box: the query forms, the catalogue scans
// and their result lines, the clicked-line selection of every kind, the
// display-list rebuild and the quick-pick words. Headless: the catalogue lists
// are small fixtures, the view's services a recorder.
#include "TestSupport.h"
#include "astro/TYPE.h"
#include "catalogues/FileManager.h"
#include "catalogues/ZoneReaders.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"
#include "view/ObjectSearch.h"
#include "view/SearchSelection.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace
{

// Radians in one degree. The two converters below multiply by it, and
// fixtureStarsMatchPublishedValues divides by it to get degrees back.
constexpr double kDegree = M_PI / 180.0;

// One hour of right ascension is 15 degrees, so the sum in hours is scaled by 15 before the change
// to radians. Sirius at 6h 45m 8.9s is 6.75247 h, which gives 101.287 degrees, the value the last
// test compares.
double hoursToRadians(int h, int m, double s)
{
    return (h + m / 60.0 + s / 3600.0) * 15.0 * kDegree;
}

// The sign is passed apart from the three parts, which are all magnitudes, and applies to their
// whole sum. Sirius at -16 42 58 becomes -(16 + 0.7 + 0.0161) = -16.7161 degrees; a minus on the
// 16 alone would give -15.2839. It also allows a declination between 0 and -1 degree.
double degreesToRadians(int sign, int d, int m, double s)
{
    return sign * (d + m / 60.0 + s / 3600.0) * kDegree;
}

// Takes ra and dec in radians and narrows them to float; the fields not set here keep the defaults
// of DefEtoile.
DefEtoile bsc5Star(qint64 hr, qint64 hd, double ra, double dec, float v)
{
    DefEtoile star;
    star.hr = hr;
    star.hd = hd;
    star.ra = float(ra);
    star.dec = float(dec);
    star.magnitude = v;
    return star;
}

// Real elements of the ISS (NORAD 25544), epoch 2008 day 264.51782528
// (2008-09-20 12:25:40 UTC), the set used as the example of the two-line format.
const char kIssTle[] = "ISS (ZARYA)\n"
                       "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
                       "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";

// The catalogue fixture: published values where the search or selection reads them.
struct CatalogueFixture {
    FileManager files;
    // Holds the two-line element file written by the constructor; the folder is deleted together
    // with the fixture.
    QTemporaryDir dir;
    // They stay -1 until the constructor has filled the lists they point into.
    qint64 sirius = -1, vega = -1, betelgeuse3D = -1; // indexes in GaiaStarsLevel1 / Etoiles3D

    // Fills the lists in a fixed order, because the tests name records by their place: an expected
    // text such as "Select(1,11)" holds an index set by the push order here. Adding a record in
    // front of another changes the expected calls. The BSC5 stars come first since the HR table is
    // built from them.
    CatalogueFixture()
    {
        // The expected result lines carry the English prefixes ("Star: ", "Deep sky: "), so the
        // language is set before any search.
        files.Language = 1;
        // BSC5 (Yale Bright Star Catalogue, 5th ed., J2000): Sirius, Vega, Betelgeuse.
        files.BSC5Stars = {
            bsc5Star(2491, 48915, hoursToRadians(6, 45, 8.9), degreesToRadians(-1, 16, 42, 58), -1.46f),
            bsc5Star(7001, 172167, hoursToRadians(18, 36, 56.3), degreesToRadians(1, 38, 47, 1), 0.03f),
            bsc5Star(2061, 39801, hoursToRadians(5, 55, 10.3), degreesToRadians(1, 7, 24, 25), 0.50f),
        };
        // Gaia part-1 records of the same stars, their HR numbers taken from BSC5 through the
        // HD number as the catalogue load does (HIP numbers from the Hipparcos catalogue).
        const HdToHrTable hr = BuildHdToHrTable(files.BSC5Stars);
        // Pairs of HD and HIP number. Their order gives the places in GaiaStarsLevel1: Sirius 0,
        // Vega 1, Betelgeuse 2.
        const std::array<std::pair<qint64, qint64>, 3> hdHip{
            {{48915, 32349}, {172167, 91262}, {39801, 27989}}};
        for (const auto &[hd, hip] : hdHip) {
            DefStarsLevel1 star;
            star.hd = hd;
            star.hip = hip;
            // Looked up instead of typed in, so a fault in BuildHdToHrTable shows up in the HR
            // searches: 48915 has to give 2491 and 172167 has to give 7001.
            star.hr = hr.value(hd);
            files.GaiaStarsLevel1.push_back(star);
        }
        // These two follow the order of hdHip above and must change with it.
        sirius = 0;
        vega = 1;
        // Two records sharing one synthetic source identifier: only the first is listed.
        DefStarsLevel1 synthetic;
        // The twins land at places 3 and 4 and have no HD, HIP or HR number set. The selection
        // test expects place 3, the first of them.
        synthetic.sourceId = 1234567;
        files.GaiaStarsLevel1.push_back(synthetic);
        files.GaiaStarsLevel1.push_back(synthetic);
        // 3D stars: the Sun first, then Betelgeuse.
        DefEtoile3D sun;
        // The Sun takes place 0 so that Betelgeuse sits at 1 here but at 2 in GaiaStarsLevel1. A
        // mix-up of the two star lists therefore changes the recorded index.
        sun.hd = 1;
        DefEtoile3D betelgeuse;
        betelgeuse.hd = 39801;
        betelgeuse.hip = 27989;
        betelgeuse.hr = 2061;
        files.Etoiles3D = {sun, betelgeuse};
        betelgeuse3D = 1;

        // OpenNGC: NGC 224 = M 31 = PGC 2557 = UGC 454.
        DefNebula m31;
        m31.name = QStringLiteral("NGC 224");
        m31.commonName = QStringLiteral("Andromeda Galaxy");
        // One comma-separated text holds all the other names. The search has to cut out the one
        // that was typed, as "m31" must give "Deep sky: M 31" without the rest.
        m31.identifiers = QStringLiteral("M 31,PGC 2557,UGC 454");
        files.OpenNGCObjects = {m31};
        // EDSC: NGC 224 (M 31, PGC 2557), NGC 7000 (Caldwell 20), NGC 869 (Caldwell 14).
        DefNebulaBig e224;
        // The same object stands in both deep-sky lists, so "ngc224" and "pgc 2557" are expected
        // to give one line from each.
        e224.ngc = 224;
        e224.messier = 31;
        e224.pgc = 2557;
        DefNebulaBig e7000;
        e7000.ngc = 7000;
        e7000.caldwell = 20;
        DefNebulaBig e869;
        // Place 2 of the list, reached by its Caldwell number in the "C 14" rows; its NGC number
        // differs, which lets "ngc 14" prove that the two numberings are kept apart.
        e869.ngc = 869;
        e869.caldwell = 14;
        files.EDSCObjects = {e224, e7000, e869};

        DefAsteroids ceres;
        ceres.name = QStringLiteral("Ceres");
        files.Asteroides = {ceres};
        DefComets halley;
        halley.name = QStringLiteral("1P/Halley");
        files.Cometes = {halley};
        DefExoplanet peg;
        peg.name = QStringLiteral("51 Peg b");
        // The name in lower case without blanks, the same form as the query's compact text: "51
        // peg" becomes "51peg", which "51pegb" contains.
        peg.searchKey = QStringLiteral("51pegb");
        files.Exoplanetes = {peg};
        DefObjetSup voyager;
        voyager.name = QStringLiteral("Voyager 1");
        voyager.xyz_name = QStringLiteral("voyager1.xyz");
        DefObjetSup iss;
        iss.name = QStringLiteral("Iss");
        DefObjetSup phobos;
        phobos.name = QStringLiteral("Phobos");
        // Places 0, 1 and 2 are Voyager 1, Iss and Phobos, the indexes seen in "Select(0,12)",
        // "Select(1,12)" and "Select(2,12)". Iss and Phobos get no xyz_name, hence the empty path
        // in "LockOnProbe(Iss,)".
        files.ObjetsSupDef.resize(3);
        files.ObjetsSupDef[0].name = voyager.name;
        files.ObjetsSupDef[0].xyz_name = voyager.xyz_name;
        files.ObjetsSupDef[1].name = iss.name;
        files.ObjetsSupDef[2].name = phobos.name;

        // The ISS through the two-line element loader.
        const QString tle = dir.path() + "/stations.txt";
        QFile out(tle);
        // A failed open is not reported here; findsObjects checks that exactly one satellite was
        // loaded before it looks at any result.
        if (out.open(QIODevice::WriteOnly))
            out.write(kIssTle);
        // Closing writes out what QFile still buffers. The loader opens the file by its path, so
        // without this it could read an incomplete set of elements.
        out.close();
        files.LoadSatellites(tle);

        // The display lists start empty, so that the object a test selects is the first of its
        // list. That is the case where "ShowPickedKind" is expected with 1, and
        // satelliteDisplayList counts its entries from zero.
        files.ListeSatellites.clear();
        files.ListeAsteroides.clear();
        files.ListeCometes.clear();
        // Starting mode of the fixture; tests that need the 3D view set the flag to false
        // themselves.
        files.Planetarium = true;
    }

    // Kept out of the constructor so that NGC 224 can be selected both with and without a matching
    // galaxy. The Milky way is at place 0 and NGC 224 at place 1; M51 is left out, which the
    // quick-pick row for a galaxy not in the catalogue relies on.
    void addGalaxies()
    {
        DefGalaxy milkyWay;
        milkyWay.name = QStringLiteral("Milky way");
        DefGalaxy andromeda;
        andromeda.name = QStringLiteral("NGC 224");
        files.CosmicFlows = {milkyWay, andromeda};
    }
};

// Runs the two steps in the order they depend on: the typed text is first turned into a
// SearchQuery, then the catalogues are scanned with it.
QStringList search(const FileManager &files, const QString &typed)
{
    return SearchObjects(files, PrepareSearchQuery(typed, files));
}

// Finds the place by the abbreviation, so that the expected text follows the table if its order
// changes. Gives -1 when no entry matches; the match is case-sensitive, "CMa" and not "cma".
int constellationIndex(const char *abbreviation)
{
    for (std::size_t k = 0; k < ConstellationNames.size(); ++k)
        if (ConstellationNames[k].Abreviation == QLatin1String(abbreviation))
            return int(k);
    return -1;
}

// Records every service call as a text ("Select(5,5)").
class RecordingActions final : public SearchActions
{
  public:
    // Keeps a reference, so the FileManager has to outlive the recorder. It must also be the one
    // the tested function works on, because ModeSwitch changes its mode flag.
    explicit RecordingActions(FileManager &f) : files(f) {}
    // In call order. Most tests compare the whole list, so an extra call or a swapped pair fails
    // as much as a missing one.
    QStringList calls;
    // The answer InstallModule gives; a test sets it to false to play a refused or failed
    // installation.
    bool installs = true;
    // The answer LoadGalaxiesCatalogue gives; false plays a catalogue that cannot be loaded.
    bool galaxiesLoad = true;
    // Written by SetSceneScale, which leaves no text in calls; tests read these two flags
    // directly.
    bool starScale = false, galaxyScale = false;

    // The kind is written as its number, so "Select(5,5)" reads as index 5 of kind 5, a
    // solar-system body.
    void SelectFromSearch(qint64 i, TYPE t) override
    {
        calls << QStringLiteral("Select(%1,%2)").arg(i).arg(kindCode(t));
    }
    // QString::arg writes a double in its short general form: 0 gives "0", 9000 gives "9000" and
    // 1e14 gives "1e+14". The expected texts have to use exactly these spellings.
    void LockOnPlanet(int b, double d) override
    {
        calls << QStringLiteral("LockOnPlanet(%1,%2)").arg(b).arg(d);
    }
    void LockOnAsteroid(qint64 i, double d) override
    {
        calls << QStringLiteral("LockOnAsteroid(%1,%2)").arg(i).arg(d);
    }
    void LockOnComet(qint64 i, double d) override
    {
        calls << QStringLiteral("LockOnComet(%1,%2)").arg(i).arg(d);
    }
    void LockOnExoplanet(qint64 i) override { calls << QStringLiteral("LockOnExoplanet(%1)").arg(i); }
    void LockOnNebula(qint64 i, double d) override
    {
        calls << QStringLiteral("LockOnNebula(%1,%2)").arg(i).arg(d);
    }
    void LockOnNebulaBig(qint64 i, double d) override
    {
        calls << QStringLiteral("LockOnNebulaBig(%1,%2)").arg(i).arg(d);
    }
    void LockOnGalaxy(qint64 i, double d) override
    {
        calls << QStringLiteral("LockOnGalaxy(%1,%2)").arg(i).arg(d);
    }
    void LockOnStar(qint64 i) override { calls << QStringLiteral("LockOnStar(%1)").arg(i); }
    void LockOnStar3D(qint64 i, double d) override
    {
        calls << QStringLiteral("LockOnStar3D(%1,%2)").arg(i).arg(d);
    }
    bool LockOnObjectByName(const QString &n) override
    {
        calls << QStringLiteral("LockOnObjectByName(%1)").arg(n);
        return true;
    }
    // Both texts go into one arg call, which replaces the two places at once; in chained calls a
    // percent sequence inside the name could be taken for a place marker.
    bool LockOnProbe(const QString &n, const QString &p) override
    {
        calls << QStringLiteral("LockOnProbe(%1,%2)").arg(n, p);
        return true;
    }
    // The two flags are turned into int so that they appear as 0 or 1, as in "SetLock(0,16,0,1)".
    void SetLock(qint64 i, TYPE t, bool f, bool c) override
    {
        calls << QStringLiteral("SetLock(%1,%2,%3,%4)").arg(i).arg(kindCode(t)).arg(int(f)).arg(int(c));
    }
    // The call is recorded before the answer is given, so a refused installation still shows in
    // the list. With no second module the text ends in a bare comma:
    // "InstallModule(Galactic.zip,)".
    bool InstallModule(const QString &m, const QString &a) override
    {
        calls << QStringLiteral("InstallModule(%1,%2)").arg(m, a);
        return installs;
    }
    void DownloadMoonShape(int b) override { calls << QStringLiteral("DownloadMoonShape(%1)").arg(b); }
    void DownloadAsteroidShape(qint64 i) override
    {
        calls << QStringLiteral("DownloadAsteroidShape(%1)").arg(i);
    }
    void DownloadCometShape(qint64 i) override { calls << QStringLiteral("DownloadCometShape(%1)").arg(i); }
    void RecomputePositions() override { calls << QStringLiteral("RecomputePositions"); }
    void InitEtoiles3d() override { calls << QStringLiteral("InitEtoiles3d"); }
    // Flips the flag for real, since the code under test goes on reading files.Planetarium after
    // the switch. A recorder that only noted the call would leave it in the old mode for the
    // remaining steps.
    void ModeSwitch() override
    {
        calls << QStringLiteral("ModeSwitch");
        files.Planetarium = !files.Planetarium;
    }
    // Loads nothing: the galaxies come from addGalaxies, and only the success or failure is played
    // here.
    bool LoadGalaxiesCatalogue() override
    {
        calls << QStringLiteral("LoadGalaxiesCatalogue");
        return galaxiesLoad;
    }
    void PrepareGalaxies3D() override { calls << QStringLiteral("PrepareGalaxies3D"); }
    void LoadHubbleOrientation(double) override { calls << QStringLiteral("LoadHubbleOrientation"); }
    void CloseAllBoxes() override { calls << QStringLiteral("CloseAllBoxes"); }
    void SlideSearchBoxOut() override { calls << QStringLiteral("SlideSearchBoxOut"); }
    // starScale takes the value of the latest call, while galaxyScale stays true once it has been
    // set. After (false, true) and then (true, false) both are true, so a test that wants exactly
    // one of them also notices a wrong switch in between.
    void SetSceneScale(bool s, bool g) override
    {
        starScale = s;
        galaxyScale = galaxyScale || g;
    }
    bool StarScale() const override { return starScale; }
    void UseGalaxiesCatalogue() override { calls << QStringLiteral("UseGalaxiesCatalogue"); }
    // The list number is 0 for satellites, 1 for comets and 2 for asteroids, as the expected calls
    // of the selection test show.
    void ShowPickedKind(int list, bool show) override
    {
        calls << QStringLiteral("ShowPickedKind(%1,%2)").arg(list).arg(int(show));
    }
    // The part's first entry: the index of the record at the list's first place.
    void SetDisplayIndexPart(std::size_t offset, const std::vector<qint64> &part) override
    {
        // A shorter part would leave old indexes behind its end, so the full span is required. On
        // a mismatch QCOMPARE returns from this method: the text is not added and front() is not
        // reached.
        QCOMPARE(part.size(), DisplayIndexSpan);
        calls << QStringLiteral("DisplayIndexPart(%1,%2)").arg(offset).arg(part.front());
    }

  private:
    FileManager &files;
};

} // namespace

// Tests that need catalogues build their own CatalogueFixture, so a list changed by one test or
// data row does not reach the next. The display-list rebuild is tested on plain vectors without
// it.
class ObjectSearchTest : public QObject
{
    Q_OBJECT
  private slots:
    // "searched" is the text after all three query steps; "number" is non-zero only for input made
    // of digits, apart from blanks around it.
    void queryForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<qint64>("number");
        QTest::newRow("m31") << "m31"
                             << "m 31" << qint64(0);
        QTest::newRow("M31 capitals") << "M31"
                                      << "m 31" << qint64(0);
        QTest::newRow("M 31") << "M 31"
                              << "m 31" << qint64(0);
        QTest::newRow("ngc224") << "ngc224"
                                << "ngc 224" << qint64(0);
        QTest::newRow("NGC224") << "NGC224"
                                << "ngc 224" << qint64(0);
        QTest::newRow("ic434") << "ic434"
                               << "ic 434" << qint64(0);
        QTest::newRow("hr2491") << "hr2491"
                                << "hr 2491" << qint64(0);
        QTest::newRow("hd39801") << "hd39801"
                                 << "hd 39801" << qint64(0);
        QTest::newRow("hip32349") << "hip32349"
                                  << "hip 32349" << qint64(0);
        QTest::newRow("gaia123") << "gaia123"
                                 << "gaia 123" << qint64(0);
        // A designation is split from its number only when the number does not begin with 0; this
        // row and the next one keep their text unsplit.
        QTest::newRow("m0 kept") << "m0"
                                 << "m0" << qint64(0);
        QTest::newRow("ngc0224 kept") << "ngc0224"
                                      << "ngc0224" << qint64(0);
        // The letter m is a catalogue prefix only in front of digits, so a word that merely begins
        // with it stays whole.
        QTest::newRow("mars not spaced") << "Mars"
                                         << "mars" << qint64(0);
        QTest::newRow("outer blanks") << "  Sirius  "
                                      << "sirius" << qint64(0);
        QTest::newRow("inner runs") << "alpha   cma"
                                    << "alpha cma" << qint64(0);
        QTest::newRow("accent") << QString::fromUtf8("Vénus") << "venus" << qint64(0);
        // The alias replaces the whole query and keeps its own capitals, unlike typed text, which
        // is put in lower case.
        QTest::newRow("jwst") << "jwst"
                              << "James Webb" << qint64(0);
        QTest::newRow("hst") << "hst"
                             << "Hubble" << qint64(0);
        QTest::newRow("iss alias") << "International Space Station"
                                   << "iss" << qint64(0);
        QTest::newRow("number") << "224"
                                << "224" << qint64(224);
        // The outer blanks go before the text is read as a number, so " 2491 " counts as a number
        // query.
        QTest::newRow("number with blanks") << " 2491 "
                                            << "2491" << qint64(2491);
    }
    void queryForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, searched);
        QFETCH(qint64, number);
        FileManager files;
        files.Language = 1;
        const SearchQuery prepared = PrepareSearchQuery(typed, files);
        // Aliases are applied to the prepared text, which is already in lower case, and the blank
        // between prefix and number is put in last.
        QCOMPARE(SpaceDesignations(ApplySearchAliases(prepared.query)), searched);
        QCOMPARE(prepared.number, number);
        // The compact form is compared with keys that hold no blanks, such as "51pegb"; a blank
        // left in it would make such a match impossible.
        QVERIFY(!prepared.compact.contains(' '));
    }

    // Lines in "expected" must be present and lines in "absent" must not be; other lines are
    // allowed. A row with an empty "expected" therefore checks an absence alone.
    void findsObjects_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("Sirius") << "sirius" << QStringList{"Star: Sirius"} << QStringList{};
        QTest::newRow("Jupiter") << "Jupiter" << QStringList{"Solar system: Jupiter"} << QStringList{};
        // The proper-name table ends with the Sun under a star's catalogue number: the Sun is the
        // solar-system body, never a star of the catalogues.
        QTest::newRow("Sun") << "sun" << QStringList{"Solar system: Sun"} << QStringList{"Star: Sun"};
        // Another name of an object: the line shows that name, not the whole list of them.
        QTest::newRow("m31") << "m31" << QStringList{"Deep sky: M 31"}
                             << QStringList{"Deep sky: M 31,PGC 2557,UGC 454", "Deep sky: UGC 454"};
        QTest::newRow("M 31") << "M 31" << QStringList{"Deep sky: M 31"}
                              << QStringList{"Deep sky: M 31,PGC 2557,UGC 454"};
        // The mirror of the rows above: the same record gives a different line according to the
        // name typed.
        QTest::newRow("ugc 454") << "ugc 454" << QStringList{"Deep sky: UGC 454"}
                                 << QStringList{"Deep sky: M 31"};
        QTest::newRow("ngc224") << "ngc224" << QStringList{"Deep sky: NGC 224", "Deep sky ext: NGC 224"}
                                << QStringList{};
        // One word can match several lists: a common name of the deep sky, a constellation's name
        // and its Latin name each give a line of their own.
        QTest::newRow("andromeda") << "andromeda"
                                   << QStringList{"Deep sky: Andromeda Galaxy", "Constellation: Andromeda",
                                                  "Constellation (latin): Andromeda"}
                                   << QStringList{};
        QTest::newRow("ISS") << "iss" << QStringList{"Satellite: ISS"} << QStringList{};
        QTest::newRow("ISS by its long name")
            << "international space station" << QStringList{"Satellite: ISS"} << QStringList{};
        // A search by designation answers with that designation, so the star's proper name must
        // not take its place.
        QTest::newRow("HR 2491") << "hr2491" << QStringList{"Star: hr 2491"} << QStringList{"Star: Sirius"};
        QTest::newRow("hr 2491 spaced") << "hr 2491" << QStringList{"Star: hr 2491"} << QStringList{};
        // BS is accepted as a second prefix for the HR number; the line keeps the prefix that was
        // typed.
        QTest::newRow("bs2491") << "bs2491" << QStringList{"Star: bs 2491"} << QStringList{};
        // A bare number is compared with the catalogue numbers, and the line tells which catalogue
        // matched: 2491 is an HR number here, 48915 in the next row an HD number.
        QTest::newRow("HR number alone")
            << "2491" << QStringList{"Star: hr 2491"} << QStringList{"Constellation: Andromeda"};
        QTest::newRow("HD number alone") << "48915" << QStringList{"Star: hd 48915"} << QStringList{};
        QTest::newRow("hd172167") << "hd172167" << QStringList{"Star: hd 172167"}
                                  << QStringList{"Star: hd 48915"};
        QTest::newRow("hip32349") << "hip32349" << QStringList{"Star: hip 32349"} << QStringList{};
        QTest::newRow("Caldwell 14") << "c 14" << QStringList{"Deep sky ext: C 14"} << QStringList{};
        // Caldwell 14 is in the fixture but NGC 14 is not. The row fails if the number is compared
        // without regard to its prefix.
        QTest::newRow("ngc 14 is no Caldwell")
            << "ngc 14" << QStringList{} << QStringList{"Deep sky ext: C 14"};
        QTest::newRow("ngc 7000") << "ngc 7000" << QStringList{"Deep sky ext: NGC 7000"} << QStringList{};
        QTest::newRow("PGC") << "pgc 2557" << QStringList{"Deep sky ext: PGC 2557", "Deep sky: PGC 2557"}
                             << QStringList{};
        // Part of a name is enough, at its start as here or further in as with "halley" in
        // "1P/Halley".
        QTest::newRow("asteroid") << "cere" << QStringList{"Asteroid: Ceres"} << QStringList{};
        QTest::newRow("comet") << "halley" << QStringList{"Comet: 1P/Halley"} << QStringList{};
        QTest::newRow("exoplanet, compact key")
            << "51 peg" << QStringList{"Exoplanet: 51 Peg b"} << QStringList{};
        QTest::newRow("object") << "voyager" << QStringList{"Object: Voyager 1"} << QStringList{};
    }
    void findsObjects()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        CatalogueFixture fixture;
        // Checks the fixture before the search, so that a fault in loading the elements is not
        // taken for a fault in finding the ISS.
        QCOMPARE(fixture.files.Satellites.size(), std::size_t(1));
        const QStringList lines = search(fixture.files, typed);
        for (const QString &line : expected)
            QVERIFY2(lines.contains(line), qPrintable(line + " not in " + lines.join(" | ")));
        for (const QString &line : absent)
            QVERIFY2(!lines.contains(line), qPrintable(line + " in " + lines.join(" | ")));
    }

    // Covers both an unknown word and a well-formed designation whose number no star of the
    // fixture has.
    void nothingFoundGivesAnEmptyList()
    {
        CatalogueFixture fixture;
        QVERIFY(search(fixture.files, "zzqxw").isEmpty());
        QVERIFY(search(fixture.files, "hr 9999").isEmpty());
    }

    // Records 3 and 4 share this identifier. Comparing the whole list proves that the second adds
    // no line and that no other catalogue answers.
    void gaiaIdentifierListsOneStar()
    {
        CatalogueFixture fixture;
        QCOMPARE(search(fixture.files, "gaia1234567"), QStringList{"Star: gaia 1234567"});
    }

    void capAndListCommands()
    {
        CatalogueFixture fixture;
        fixture.files.Asteroides.clear();
        // More records than an ordinary search may return, all with "Rock" in their name, so that
        // the cap and the uncapped list command can be told apart.
        for (int i = 0; i < 250; ++i) {
            DefAsteroids a;
            a.name = QStringLiteral("Rock %1").arg(i);
            fixture.files.Asteroides.push_back(a);
        }
        const QStringList capped = search(fixture.files, "rock");
        QCOMPARE(capped.size(), SearchResultCap);
        QCOMPARE(capped.first(), QStringLiteral("Asteroid: Rock 0"));
        // The "list" commands take a shortened kind word and are not cut at SearchResultCap: all
        // 250 come back in catalogue order.
        const QStringList listed = search(fixture.files, "list ast");
        QCOMPARE(listed.size(), 250);
        QCOMPARE(listed.last(), QStringLiteral("Asteroid: Rock 249"));
        QCOMPARE(search(fixture.files, "list satel"), QStringList{"Satellite: ISS"});
        // The sky is divided into 88 constellations, and each gives one line.
        QCOMPARE(search(fixture.files, "list const").size(), 88);
        QVERIFY(!search(fixture.files, "list star").contains(QStringLiteral("Star: Sun")));
    }

    // Clicked result lines: the calls made for each kind of line.
    void selection_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<bool>("galaxies");
        QTest::addColumn<QStringList>("calls");
        // Looked up at run time, so the expected text below does not fix Canis Major's place in
        // the name table.
        const int cma = constellationIndex("CMa");
        QTest::newRow("Jupiter") << "Solar system: Jupiter" << true << false
                                 << QStringList{"LockOnPlanet(5,0)", "Select(5,5)"};
        // In the 3D view the shape is asked for before the lock; the Jupiter row in the
        // planetarium has no such call.
        QTest::newRow("Mars in 3D") << "Solar system: Mars" << false << false
                                    << QStringList{"DownloadMoonShape(4)", "LockOnPlanet(4,0)",
                                                   "Select(4,5)"};
        QTest::newRow("probe") << "Object: Voyager 1" << true << false
                               << QStringList{"LockOnProbe(Voyager 1,/data/voyager1.xyz)", "Select(0,12)"};
        // The planetarium also sets a lock on the constellation; the 3D row after this one expects
        // the selection alone.
        QTest::newRow("constellation") << "Constellation: Andromeda" << true << false
                                       << QStringList{"Select(0,16)", "SetLock(0,16,0,1)"};
        QTest::newRow("constellation latin, 3D") << "Constellation (latin): Canis Major" << false << false
                                                 << QStringList{QString("Select(%1,16)").arg(cma)};
        // The module comes first, then the satellite enters the display list and its index part at
        // 20000 is rewritten, and the lock and selection close the sequence.
        QTest::newRow("ISS") << "Satellite: ISS" << true << false
                             << QStringList{"InstallModule(iss.zip,big-iss.zip)", "ShowPickedKind(0,1)",
                                            "DisplayIndexPart(20000,0)", "LockOnObjectByName(ISS)",
                                            "Select(0,15)"};
        // The display index is renewed before the positions are recomputed, and the lock comes
        // after both. The asteroids' part starts at 10000, the comets' in the next row at 0.
        QTest::newRow("asteroid") << "Asteroid: Ceres" << true << false
                                  << QStringList{"ShowPickedKind(2,1)", "DisplayIndexPart(10000,0)",
                                                 "RecomputePositions", "LockOnAsteroid(0,0)", "Select(0,7)"};
        QTest::newRow("comet in 3D") << "Comet: 1P/Halley" << false << false
                                     << QStringList{"ShowPickedKind(1,1)", "DisplayIndexPart(0,0)",
                                                    "RecomputePositions",  "DownloadCometShape(0)",
                                                    "LockOnComet(0,0)",    "Select(0,9)"};
        QTest::newRow("exoplanet") << "Exoplanet: 51 Peg b" << true << false
                                   << QStringList{"RecomputePositions", "LockOnExoplanet(0)", "Select(0,10)"};
        // With a galaxy of the same name loaded, the 3D view locks on and selects the galaxy (kind
        // 11, place 1) and leaves the extended object alone; the next row shows the fallback to
        // kind 14.
        QTest::newRow("EDSC NGC 224 with its galaxy")
            << "Deep sky ext: NGC 224" << false << true << QStringList{"LockOnGalaxy(1,0)", "Select(1,11)"};
        QTest::newRow("EDSC NGC 224 without galaxy") << "Deep sky ext: NGC 224" << true << false
                                                     << QStringList{"LockOnNebulaBig(0,0)", "Select(0,14)"};
        QTest::newRow("EDSC Caldwell 14")
            << "Deep sky ext: C 14" << true << false << QStringList{"LockOnNebulaBig(2,0)", "Select(2,14)"};
        QTest::newRow("EDSC PGC") << "Deep sky ext: PGC 2557" << true << false
                                  << QStringList{"LockOnNebulaBig(0,0)", "Select(0,14)"};
        // In the planetarium the lock goes to the nebula at place 0 while the selection goes to
        // the galaxy at place 1; in 3D, the next row, both go to the galaxy.
        QTest::newRow("M 31 in the planetarium")
            << "Deep sky: M 31" << true << true << QStringList{"LockOnNebula(0,0)", "Select(1,11)"};
        QTest::newRow("M 31 in 3D") << "Deep sky: M 31" << false << true
                                    << QStringList{"LockOnGalaxy(1,0)", "Select(1,11)"};
        QTest::newRow("UGC 454") << "Deep sky: UGC 454" << true << false
                                 << QStringList{"LockOnNebula(0,0)", "Select(0,13)"};
        // "M 3" is the beginning of "M 31", so this row fails if names are compared by their start
        // or by containment. No record matches and no call is made.
        QTest::newRow("M 3 is not M 31") << "Deep sky: M 3" << true << false << QStringList{};
        QTest::newRow("NGC 224 without galaxy")
            << "Deep sky: NGC 224" << true << false << QStringList{"LockOnNebula(0,0)", "Select(0,13)"};
        QTest::newRow("common name") << "Deep sky: Andromeda Galaxy" << true << true
                                     << QStringList{"LockOnNebula(0,0)", "Select(1,11)"};
        QTest::newRow("Sirius by name")
            << "Star: Sirius" << true << false << QStringList{"LockOnStar(0)", "Select(0,1)"};
        QTest::newRow("HR 2491") << "Star: hr 2491" << true << false
                                 << QStringList{"LockOnStar(0)", "Select(0,1)"};
        QTest::newRow("HD 172167") << "Star: hd 172167" << true << false
                                   << QStringList{"LockOnStar(1)", "Select(1,1)"};
        // The 3D view uses the place in Etoiles3D, 1 for Betelgeuse, and not its place 2 in
        // GaiaStarsLevel1. The 3D stars are prepared before the lock.
        QTest::newRow("HD 39801 in 3D") << "Star: hd 39801" << false << false
                                        << QStringList{"InitEtoiles3d", "LockOnStar3D(1,0)", "Select(1,1)"};
        // Of the two records with this identifier the first, at place 3, is selected; no lock call
        // is expected for it.
        QTest::newRow("Gaia identifier")
            << "Star: gaia 1234567" << true << false << QStringList{"Select(3,1)"};
    }
    void selection()
    {
        QFETCH(QString, line);
        QFETCH(bool, planetarium);
        QFETCH(bool, galaxies);
        QFETCH(QStringList, calls);
        CatalogueFixture fixture;
        if (galaxies)
            fixture.addGalaxies();
        fixture.files.Planetarium = planetarium;
        RecordingActions actions(fixture.files);
        // The clicked line stands at place 1 behind a valid Sun line, so code that ignored the
        // index would select the Sun and fail. The last argument is the number typed in the search
        // field, 0 when it held text.
        ApplySearchResultLine(fixture.files, actions, QStringList{"Solar system: Sun", line}, 1, 0);
        QCOMPARE(actions.calls, calls);
    }

    // One place past the end, a negative place and an empty list: each must return before any
    // service is called, since the index may not fit the list any more.
    void selectionOutOfRangeDoesNothing()
    {
        CatalogueFixture fixture;
        RecordingActions actions(fixture.files);
        ApplySearchResultLine(fixture.files, actions, QStringList{"Solar system: Jupiter"}, 1, 0);
        ApplySearchResultLine(fixture.files, actions, QStringList{"Solar system: Jupiter"}, -2, 0);
        ApplySearchResultLine(fixture.files, actions, QStringList{}, 0, 0);
        QVERIFY(actions.calls.isEmpty());
    }

    void numberQueryUsesTheLineNumber()
    {
        // The field holds 172167: no proper-name lookup, the HD number comes from the line.
        CatalogueFixture fixture;
        RecordingActions actions(fixture.files);
        ApplySearchResultLine(fixture.files, actions, QStringList{"Star: hd 172167"}, 0, 172167);
        QCOMPARE(actions.calls, (QStringList{"LockOnStar(1)", "Select(1,1)"}));
        actions.calls.clear();
        // The same star through its HIP number: the prefix in the line decides which field is
        // compared, and both numbers lead to Vega at place 1.
        ApplySearchResultLine(fixture.files, actions, QStringList{"Star: hip 91262"}, 0, 91262);
        QCOMPARE(actions.calls, (QStringList{"LockOnStar(1)", "Select(1,1)"}));
    }

    void satelliteDisplayList()
    {
        CatalogueFixture fixture;
        FileManager &f = fixture.files;
        RecordingActions actions(f);
        ApplySearchResultLine(f, actions, QStringList{"Satellite: ISS"}, 0, 0);
        // The list keeps names, not indexes; the index part is worked out from the names, here 0
        // for the single loaded satellite.
        QCOMPARE(f.ListeSatellites, std::vector<QString>{"ISS"});
        // The first of the list: satellites shown and computed; the satellites' part of the index.
        QVERIFY(actions.calls.contains("ShowPickedKind(0,1)"));
        QVERIFY(actions.calls.contains(QStringLiteral("DisplayIndexPart(%1,0)").arg(DisplayIndexSatellites)));
        // Listed already: the list keeps its length, and the display switch is left as the user set it.
        actions.calls.clear();
        ApplySearchResultLine(f, actions, QStringList{"Satellite: ISS"}, 0, 0);
        QCOMPARE(f.ListeSatellites.size(), std::size_t(1));
        QVERIFY(actions.calls.contains("ShowPickedKind(0,0)"));
    }

    // [A, X, B] with X naming no record: the list becomes [A, B], never [A, B, B].
    void displayListRebuildNeverDuplicates()
    {
        std::vector<QString> list{"A", "X", "B"};
        const std::vector<QString> names{"B", "A"};
        // Filled with 7, a value the rebuild does not write in this test, so untouched entries can
        // be recognised. The size leaves room for the three parts at 0, 10000 and 20000.
        std::vector<qint64> index(30000, 7);
        RebuildDisplayIndex(list, names, false, index, DisplayIndexAsteroids);
        QCOMPARE(list, (std::vector<QString>{"A", "B"}));
        // The index holds places in names and follows the order of the list: A is at place 1 of
        // {B, A} and B at place 0. X is dropped and leaves no gap.
        QCOMPARE(index[DisplayIndexAsteroids + 0], qint64(1));
        QCOMPARE(index[DisplayIndexAsteroids + 1], qint64(0));
        // Entries behind the last listed name are set to -1 up to the end of the part; otherwise
        // the 7s would remain and point at records that are not listed.
        QCOMPARE(index[DisplayIndexAsteroids + 2], qint64(-1));
        QCOMPARE(index[DisplayIndexAsteroids + DisplayIndexSpan - 1], qint64(-1));
        // The other parts are left alone.
        QCOMPARE(index[DisplayIndexComets], qint64(7));
        QCOMPARE(index[DisplayIndexSatellites], qint64(7));
        // Satellites match whatever the case, asteroids and comets exactly.
        std::vector<QString> satellites{"iss", "HUBBLE"};
        RebuildDisplayIndex(satellites, {"HUBBLE", "ISS"}, true, index, DisplayIndexSatellites);
        QCOMPARE(satellites.size(), std::size_t(2));
        // "iss" comes first in the list and matches "ISS" at place 1 of the names.
        QCOMPARE(index[DisplayIndexSatellites], qint64(1));
        std::vector<QString> exact{"ceres"};
        RebuildDisplayIndex(exact, {"Ceres"}, false, index, DisplayIndexAsteroids);
        // "ceres" does not equal "Ceres" when case counts, so the entry names no record and is
        // removed from the caller's list.
        QVERIFY(exact.empty());
    }

    void quickPicks_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<QStringList>("calls");
        // Taken from the constant, so the expected texts follow the numbering of the bodies.
        const int io = BodyIo;
        QTest::newRow("Earth") << "Earth" << true << QStringList{"LockOnPlanet(3,0)", "Select(3,5)"};
        QTest::newRow("Earth in 3D") << "Earth" << false << QStringList{"LockOnPlanet(3,0)", "Select(3,5)"};
        QTest::newRow("Jupiter") << "Jupiter" << true << QStringList{"LockOnPlanet(5,0)", "Select(5,5)"};
        // In 3D neither the Earth nor the Moon asks for a shape, whereas Io below does, before its
        // lock.
        QTest::newRow("Moon") << "Moon" << false << QStringList{"LockOnPlanet(10,0)", "Select(10,5)"};
        QTest::newRow("Io") << "Io" << true
                            << QStringList{QString("LockOnPlanet(%1,0)").arg(io),
                                           QString("Select(%1,5)").arg(io)};
        QTest::newRow("Io in 3D") << "Io" << false
                                  << QStringList{QString("DownloadMoonShape(%1)").arg(io),
                                                 QString("LockOnPlanet(%1,0)").arg(io),
                                                 QString("Select(%1,5)").arg(io)};
        // Starts in the planetarium, so the mode is switched first; the lock on body 0 carries a
        // distance of 9000 and no selection follows.
        QTest::newRow("Totality") << "Totality" << true
                                  << QStringList{"ModeSwitch", "LockOnPlanet(0,9000)", "CloseAllBoxes"};
        QTest::newRow("M31") << "M31" << true
                             << QStringList{"InstallModule(Galactic.zip,)",
                                            "ModeSwitch",
                                            "UseGalaxiesCatalogue",
                                            "LoadGalaxiesCatalogue",
                                            "PrepareGalaxies3D",
                                            "LockOnGalaxy(1,0)",
                                            "Select(1,11)"};
        // Started in 3D, so no ModeSwitch is expected; compare the M31 row, which begins in the
        // planetarium and has it right after the installation.
        QTest::newRow("VL") << "VL" << false
                            << QStringList{"InstallModule(Galactic.zip,)",
                                           "UseGalaxiesCatalogue",
                                           "LoadGalaxiesCatalogue",
                                           "PrepareGalaxies3D",
                                           "LockOnGalaxy(0,0)",
                                           "SlideSearchBoxOut"};
        QTest::newRow("HighScale") << "HighScale" << false
                                   << QStringList{"InstallModule(Galactic.zip,)", "UseGalaxiesCatalogue",
                                                  "LoadGalaxiesCatalogue",        "PrepareGalaxies3D",
                                                  "LockOnGalaxy(0,1e+14)",        "SlideSearchBoxOut"};
        // The fixture's galaxies are the Milky way and NGC 224. The sequence stops after loading,
        // with no preparation, lock or selection, yet the word still counts as served.
        QTest::newRow("M51 not in the catalogue")
            << "M51" << false
            << QStringList{"InstallModule(Galactic.zip,)", "UseGalaxiesCatalogue", "LoadGalaxiesCatalogue"};
        // The quick pick selects before it locks, the reverse of the order for a clicked "Object:
        // " line.
        QTest::newRow("Voyager 1") << "Voyager 1" << true
                                   << QStringList{"ModeSwitch", "InstallModule(voyager.zip,)", "Select(0,12)",
                                                  "LockOnProbe(Voyager 1,/data/voyager1.xyz)"};
        QTest::newRow("Phobos") << "Phobos" << true
                                << QStringList{"InstallModule(phobos-deimos.zip,)", "Select(2,12)",
                                               "LockOnObjectByName(Phobos)"};
        // Two locks are expected, one on each side of the selection; both are recorded with an
        // empty path because the fixture gives Iss none.
        QTest::newRow("Iss") << "Iss" << true
                             << QStringList{"ModeSwitch", "InstallModule(iss.zip,big-iss.zip)",
                                            "LockOnProbe(Iss,)", "Select(1,12)", "LockOnProbe(Iss,)"};
        QTest::newRow("Star") << "Star" << true
                              << QStringList{"ModeSwitch", "InitEtoiles3d", "LockOnStar3D(1,0)",
                                             "Select(1,1)"};
        QTest::newRow("unknown word") << "Vulcan" << true << QStringList{};
    }
    void quickPicks()
    {
        QFETCH(QString, word);
        QFETCH(bool, planetarium);
        QFETCH(QStringList, calls);
        CatalogueFixture fixture;
        fixture.addGalaxies();
        fixture.files.Planetarium = planetarium;
        // Switched off beforehand so that the check for "Totality" at the end can see it being
        // turned on.
        fixture.files.AfficherOrbites = false;
        RecordingActions actions(fixture.files);
        const bool served = ServeQuickPick(fixture.files, actions, word);
        // The return value tells whether the word is known, not whether the object was found:
        // "M51" gives true, "Vulcan" false.
        QCOMPARE(served, word != QLatin1String("Vulcan"));
        QCOMPARE(actions.calls, calls);
        const bool galaxyWord = word == "M31" || word == "VL" || word == "HighScale" || word == "M51";
        // An unknown word sets no scale, so both flags stay false and the comparisons below would
        // not hold for it.
        if (served) {
            // Exactly one scale must be on after a served word: the galaxy scale for the four
            // galaxy words, the star scale for the others.
            QCOMPARE(actions.starScale, !galaxyWord);
            QCOMPARE(actions.galaxyScale, galaxyWord);
            QCOMPARE(actions.calls.contains("UseGalaxiesCatalogue"), galaxyWord);
        }
        if (word == "Totality")
            QVERIFY(fixture.files.AfficherOrbites && !fixture.files.Planetarium);
    }

    // "Totality" sets "Show orbits": the settings file written afterwards holds it, whatever it held.
    void totalityOrbitsSaved_data()
    {
        QTest::addColumn<bool>("before");
        // This row tells setting from toggling: with the orbits off at first, two toggles would
        // end at off again.
        QTest::newRow("orbits off") << false;
        QTest::newRow("orbits on") << true;
    }
    void totalityOrbitsSaved()
    {
        QFETCH(bool, before);
        CatalogueFixture fixture;
        fixture.files.AfficherOrbites = before;
        RecordingActions actions(fixture.files);
        QVERIFY(ServeQuickPick(fixture.files, actions, "Totality"));
        // The second call runs in the mode the first one left behind, with the orbits already on,
        // and must leave them on.
        QVERIFY(ServeQuickPick(fixture.files, actions, "Totality"));
        QVERIFY(fixture.files.AfficherOrbites);
        QTemporaryDir folder;
        const QString path = folder.path() + "/orvalon3.ini";
        // SauvegardeCFG returns the settings status as an int, so a failed write is caught here
        // and not as a wrong value below.
        QCOMPARE(fixture.files.SauvegardeCFG(path), int(QSettings::NoError));
        // A separate QSettings on the same path reads what reached the file, independently of the
        // values held in memory.
        QSettings file(path, QSettings::IniFormat);
        // Checked apart from the value, so that a key that was not written is told from one
        // written as false.
        QVERIFY(file.contains("Application Settings/Show orbits"));
        QVERIFY(file.value("Application Settings/Show orbits").toBool());
    }

    void quickPickFailures()
    {
        CatalogueFixture fixture;
        fixture.addGalaxies();
        RecordingActions actions(fixture.files);
        actions.installs = false;
        QVERIFY(ServeQuickPick(fixture.files, actions, "M31"));
        // A failed installation ends the pick at once. The mode is still the planetarium, so the
        // user stays in the view they were in.
        QCOMPARE(actions.calls, QStringList{"InstallModule(Galactic.zip,)"});
        QVERIFY(fixture.files.Planetarium);
        actions.calls.clear();
        actions.installs = true;
        actions.galaxiesLoad = false;
        QVERIFY(ServeQuickPick(fixture.files, actions, "M31"));
        // Here the failure comes later: the mode is switched and the catalogue chosen already, but
        // nothing is prepared, locked or selected after the failed load.
        QCOMPARE(actions.calls, (QStringList{"InstallModule(Galactic.zip,)", "ModeSwitch",
                                             "UseGalaxiesCatalogue", "LoadGalaxiesCatalogue"}));
        // The galaxy scale is set even though the load failed, so it must not depend on the result
        // of the loading.
        QVERIFY(actions.galaxyScale && !actions.starScale);
    }

    void issPickAddsTheListEntryOnce()
    {
        CatalogueFixture fixture;
        RecordingActions actions(fixture.files);
        QVERIFY(ServeQuickPick(fixture.files, actions, "Iss"));
        QCOMPARE(fixture.files.ListeSatellites, std::vector<QString>{"ISS"});
        QVERIFY(ServeQuickPick(fixture.files, actions, "Iss"));
        QCOMPARE(fixture.files.ListeSatellites, std::vector<QString>{"ISS"});
        // An entry that differs only in case counts as the same satellite: the pick adds no second
        // one and leaves the spelling as it was.
        fixture.files.ListeSatellites = {"iss"};
        QVERIFY(ServeQuickPick(fixture.files, actions, "Iss"));
        QCOMPARE(fixture.files.ListeSatellites, std::vector<QString>{"iss"});
    }

    void fixtureStarsMatchPublishedValues()
    {
        // Guards the fixture itself: Sirius, HR 2491, RA 6h45m08.9s, Dec -16d42'58".
        CatalogueFixture fixture;
        const DefEtoile &sirius = fixture.files.BSC5Stars[0];
        // Dividing by kDegree brings the stored radians back to degrees. The tolerance of 0.001
        // degree is far wider than the rounding of the float fields, yet narrow enough to catch a
        // mistyped minute.
        QCOMPARE_NEAR(sirius.ra / kDegree, 101.287, 1e-3);
        QCOMPARE_NEAR(sirius.dec / kDegree, -16.7161, 1e-3);
        // Goes through the HD to HR table, so it also checks that the Gaia records and the BSC5
        // stars describe the same objects.
        QCOMPARE(fixture.files.GaiaStarsLevel1[std::size_t(fixture.sirius)].hr, 2491);
        QCOMPARE(fixture.files.GaiaStarsLevel1[std::size_t(fixture.vega)].hr, 7001);
    }
};

// Runs with a core application only, so the tests need no display.
QTEST_GUILESS_MAIN(ObjectSearchTest)
#include "test_object_search.moc"
