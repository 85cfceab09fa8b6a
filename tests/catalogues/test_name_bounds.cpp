// The names the data files give: each reader that keeps a name cuts one of 100 KB (combining accents,
// or bytes that are no UTF-8) to the bound of its kind's row, in whole characters, and says so in one
// log line for the whole file however many names it cut; a name within the bound is kept as it is.
#include "TestSupport.h"

#include "app/Basic.h"
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <functional>

namespace
{

// The program's log, in a file of the test's own while the object lives.
class Log
{
  public:
    Log()
    {
        // Opening comes first: it creates the temporary file and gives it the name that cuts()
        // reads from.
        m_file.open();
        SetProgramLogFile(&m_file);
    }
    // The body of a destructor runs before the members are destroyed, so the program lets go of
    // the file while it still exists. Two Log objects must not overlap, because the end of either
    // one switches logging off for both.
    ~Log() { SetProgramLogFile(nullptr); }
    // The lines that tell of cut names (of one kind: its names as the log calls them).
    QStringList cuts(const char *names = "") const
    {
        QStringList found;
        // Reads the file by name through a second handle, so it sees only what the logger has
        // already flushed.
        for (const QString &line : QString::fromUtf8(testsupport::readFile(m_file.fileName())).split('\n'))
            if (line.contains(QLatin1String("characters cut to")) && line.contains(QLatin1String(names)))
                found << line;
        return found;
    }

  private:
    QTemporaryFile m_file;
};

// The two element lines that follow a name line in a satellite file. Their columns are fixed and
// the last digit is a checksum over the line, so an edit must keep the spacing and renew that
// digit.
const QByteArray kIss1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const QByteArray kIss2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// A comet line of the MPC format with the name given from column 103.
QByteArray cometLine(const QByteArray &name)
{
    const QByteArray sample =
        "    PI94F010  2025 12  4.4537  1.561010  0.646932  109.4530   20.6113    4.0270  "
        "20240907  15.5  4.0  ";
    // The fixed part is 81 + 21 = 102 characters, which puts the name at column 103. Changing its
    // length would shift the name out of its field.
    return sample + name + "      MPEC 2024-Q14\n";
}

// A line of the exoplanet catalogue (98 columns) for a confirmed planet at RA 10, Dec 20 degrees.
QByteArray exoplanetLine(const QByteArray &name)
{
    // Fields not set below stay empty, and join still writes their commas, so the line has the
    // full 98 columns. The name must contain no comma.
    QList<QByteArray> fields(98);
    fields[0] = name;
    fields[1] = "Confirmed";
    fields[66] = name;
    fields[68] = name;
    fields[69] = "10";
    fields[70] = "20";
    fields[97] = name;
    // The name stands in four columns, so one text serves two rows of the table: the one for names
    // and the one for other names.
    return "header\n" + fields.join(',') + "\n";
}

// One reader: the file it reads (below the data folder), its text around the name, the reading, and
// the names it kept.
struct NameReader {
    const char *tag;
    // Selects the row of bounds whose longest and names members the test compares with.
    NameKind kind;
    // Relative to the data folder. The test creates the folders in between.
    const char *file;
    // Receives raw bytes and not a QString, so that names that are no UTF-8 reach the file
    // unchanged.
    std::function<QByteArray(const QByteArray &name)> text;
    std::function<void(FileManager &files, const QString &data)> read;
    // Must return only names of the row's kind that the text filled with the given name, because
    // the test expects each of them to be cut.
    std::function<QStringList(const FileManager &files)> names;
};

// The lists that the readers fill outside FileManager.
std::vector<DefVersions> g_moduleList;
// The functions in the table capture nothing, so these lists have to live outside them. Whoever
// fills them clears them first, since a row is read twice within one test.
std::vector<DefDSS> g_surveys;

// The module every definition below belongs to, installed.
std::vector<DefVersions> installedModule()
{
    DefVersions module;
    // Has to equal the module=pack.zip written into the definition texts below.
    module.name = QStringLiteral("pack.zip");
    return {module};
}

// The test takes its rows from the size of this table, so a new reader is covered by adding an
// entry. Two entries may read the same file, as the exoplanet ones do, when it holds names of
// different kinds.
const NameReader kReaders[] = {
    {"satellites", NameKind::Satellite, "data/visual.txt",
     [](const QByteArray &name) { return name + "\n" + kIss1 + "\n" + kIss2 + "\n"; },
     [](FileManager &f, const QString &data) { f.LoadSatellites(data + "/data/visual.txt"); },
     [](const FileManager &f) {
         QStringList names;
         for (const DefSatellites &s : f.Satellites)
             names << s.name;
         return names;
     }},
    {"comets", NameKind::Comet, "data/Soft00Cmt.txt", cometLine,
     [](FileManager &f, const QString &data) { f.LoadComets(data); },
     [](const FileManager &f) {
         QStringList names;
         for (const DefComets &c : f.Cometes)
             names << c.name;
         return names;
     }},
    {"exoplanets", NameKind::Exoplanet, "data/exoplanet.eu_catalog.csv", exoplanetLine,
     [](FileManager &f, const QString &data) { f.LoadExoplanets(data); },
     [](const FileManager &f) {
         QStringList names;
         // Planet and star names share one kind, so both are counted in the same log line.
         for (const DefExoplanet &p : f.Exoplanetes)
             names << p.name << p.starName;
         return names;
     }},
    {"exoplanets' other names", NameKind::ExoplanetOtherNames, "data/exoplanet.eu_catalog.csv", exoplanetLine,
     [](FileManager &f, const QString &data) { f.LoadExoplanets(data); },
     [](const FileManager &f) {
         QStringList names;
         for (const DefExoplanet &p : f.Exoplanetes)
             names << p.alternateNames << p.starAlternateNames;
         return names;
     }},
    {"surface places", NameKind::SurfaceLocation, "data/locations.ini",
     [](const QByteArray &name) { return "[Moon]\nname0=" + name + "\nlat0=1\nlon0=2\ndiam0=3\n"; },
     [](FileManager &f, const QString &data) {
         // This reader takes its folder from the manager and not from an argument, and it depends
         // on the observer's state, so the position is set up before the call.
         f.RepertoireDonnees = data;
         f.Planetarium = true;
         f.Planete[10].DistanceObservateur = 0.001;
         // A static member outlives the manager that changed it. Without the reset, the second
         // reading of a test would start from the body left by the first.
         FileManager::lastLocationsBody = -1;
         f.LoadSurfaceLocations(-1);
     },
     [](const FileManager &f) {
         QStringList names;
         for (const DefSurfaceLocation &place : f.SurfaceLocations)
             names << place.name;
         return names;
     }},
    {"additional objects", NameKind::AdditionalObject, "objects/probe.def",
     [](const QByteArray &name) {
         // The name is written as the object's, the menu's and the event's, the three places that
         // the last function of this entry collects.
         return "[General]\nname=" + name + "\nmodule=pack.zip\n[menu_0]\nname=" + name +
                "\n[events_0]\nname=" + name + "\ndate=2026-01-01 00:00:00\n";
     },
     [](FileManager &f, const QString &data) { f.LoadObjectDefs(data, installedModule()); },
     [](const FileManager &f) {
         QStringList names;
         for (const DefObjetSup &object : f.ObjetsSupDef) {
             names << object.name << object.menuName;
             for (const auto &event : object.events)
                 names << event.name;
         }
         return names;
     }},
    {"additional objects' element sets", NameKind::Satellite, "objects/probe.def",
     [](const QByteArray &name) { return "[General]\nname=Probe\nmodule=pack.zip\ntle_name=" + name + "\n"; },
     [](FileManager &f, const QString &data) { f.LoadObjectDefs(data, installedModule()); },
     [](const FileManager &f) {
         // The object itself has the short name Probe, so the name of its element set is the only
         // long one. It follows the bound for satellites, not the one for additional objects.
         QStringList names;
         for (const DefObjetSup &object : f.ObjetsSupDef)
             names << object.tle_name;
         return names;
     }},
    {"module list", NameKind::Module, "modules.ini",
     [](const QByteArray &name) { return "[file_0]\nname=" + name + "\nurl=u\ndir=d\nsize=1\nversion=1\n"; },
     [](FileManager &f, const QString &data) {
         // LoadModulesList appends, so an entry from the earlier reading would otherwise still be
         // there when the names are checked.
         g_moduleList.clear();
         f.LoadModulesList(data + "/modules.ini", g_moduleList);
     },
     [](const FileManager &) {
         QStringList names;
         for (const DefVersions &module : g_moduleList)
             names << module.name;
         return names;
     }},
    {"module definitions", NameKind::Module, "modules/sky.def",
     [](const QByteArray &name) { return "[General]\nmodule=pack.zip\nname=" + name + "\n"; },
     [](FileManager &f, const QString &data) { f.LoadModuleDefs(data, installedModule()); },
     [](const FileManager &f) {
         QStringList names;
         for (const DefModulesDef &module : f.ModulesDef)
             names << module.name;
         return names;
     }},
    {"lessons", NameKind::Lesson, "learning/learning.ini",
     [](const QByteArray &name) {
         // Both languages get the name, since each title is cut on its own.
         return "[LEARNING_0]\nelement_en=" + name + "\nelement_fr=" + name + "\n";
     },
     [](FileManager &f, const QString &data) { f.LoadLessonsList(data); },
     [](const FileManager &f) {
         QStringList names;
         for (const DefLessonEntry &lesson : f.LessonsList)
             names << lesson.titleEn << lesson.titleFr;
         return names;
     }},
    {"landscapes", NameKind::Landscape, "textures/landscapes/hills.def",
     [](const QByteArray &name) { return "[General]\nname=" + name + "\nfile=hills.png\n"; },
     [](FileManager &f, const QString &data) { f.LoadLandscapeDefs(data); },
     [](const FileManager &f) {
         QStringList names;
         for (const DefPaysagesDef &landscape : f.PaysagesDef)
             names << landscape.name;
         return names;
     }},
    {"star pictures", NameKind::StarPicture, "textures/Stars/glow.def",
     [](const QByteArray &name) { return "[General]\nname=" + name + "\nfile=glow.png\n"; },
     [](FileManager &f, const QString &data) { f.LoadStarsTextureDefs(data); },
     [](const FileManager &f) {
         QStringList names;
         for (const DefEtoilesDef &picture : f.EtoilesDef)
             names << picture.name;
         return names;
     }},
    {"sky surveys", NameKind::SkySurvey, "dss.ini",
     [](const QByteArray &name) {
         return "[DSS 0]\nserver=" + name + "\nname_0=" + name + "\nurl_0=https://x/\n";
     },
     [](FileManager &f, const QString &data) {
         g_surveys.clear();
         f.LoadDSSList(data, g_surveys);
     },
     [](const FileManager &) {
         QStringList names;
         // Reading types[0] relies on the server having at least one survey, which name_0 and
         // url_0 in the text provide.
         for (const DefDSS &server : g_surveys)
             names << server.server << server.types[0].name;
         return names;
     }},
    {"shape models", NameKind::Shape, "data/3d_shapes_asteroids.ini",
     [](const QByteArray &name) {
         return "[OBJECT 0]\nName=" + name + "\nMean_Diameter=10\nRotation_period=5\nAlbedo=0.2\nScale=1\n";
     },
     [](FileManager &f, const QString &data) { f.LoadAsteroidShapes(data); },
     [](const FileManager &f) {
         QStringList names;
         for (const DefShape3D &shape : f.AsteroidShapes)
             names << shape.name;
         return names;
     }},
    {"deep-sky pictures", NameKind::DeepSkyPicture, "textures/CP/CP.ini",
     [](const QByteArray &name) {
         return "[Object number 0]\nFile=m31.png\nName=" + name + "\nRA=10\nDe=41\n";
     },
     [](FileManager &f, const QString &data) {
         // LoadNebulasParameters has no folder argument and looks below RepertoireDonnees.
         f.RepertoireDonnees = data;
         f.LoadNebulasParameters();
     },
     [](const FileManager &f) {
         QStringList names;
         for (const DefNebulasParameters &picture : f.NebulasParameters)
             names << picture.Name;
         return names;
     }},
    {"galaxies", NameKind::Galaxy, "cat/EDD/edd.cat",
     [](const QByteArray &name) { return "header\n1|" + name + "|1|0.1|10|20|300|G|Sb|1|2|0.5|0.8\n"; },
     [](FileManager &f, const QString &data) { f.LoadGalaxiesCatalogue(data); },
     [](const FileManager &f) {
         QStringList names;
         for (const DefGalaxy &galaxy : f.CosmicFlows)
             names << galaxy.name;
         return names;
     }},
    {"eyepieces", NameKind::Eyepiece, "eyefields.ini",
     [](const QByteArray &name) {
         // %20 is how QSettings writes a blank in a key, so the reader sees "description eyepiece
         // 0".
         return "[Eyepieces]\ndescription%20eyepiece%200=" + name + "\ndescription%20ccd%200=" + name +
                "\neyespiece%20length%200=25\n";
     },
     [](FileManager &f, const QString &data) {
         f.RepertoireDonnees = data;
         f.LoadEyepieces();
     },
     [](const FileManager &f) {
         QStringList names;
         for (const DefEyepieceField &field : f.EyepieceFields)
             names << field.eyepieceDescription << field.ccdDescription;
         return names;
     }},
};

// The name of 100 KB of a case: "LONG" and 50 000 combining acute accents, or 100 000 bytes that are
// no UTF-8.
QByteArray longName(bool invalid)
{
    // U+0301 takes two bytes in UTF-8, so both variants are 4 + 100 000 bytes long. The plain
    // letters in front let the test recognise the start of the name after the cut.
    return "LONG" + (invalid ? QByteArray(100000, '\xff') : QString(50000, QChar(0x0301)).toUtf8());
}

} // namespace

// Works from the inside out: first the cutting functions alone, then each reader of the table with
// a short and a long name, and last one file with thousands of long names. Each test holds a Log
// while it cuts, because the single line per file is part of what is checked.
class TestNameBounds : public QObject
{
    Q_OBJECT
  private slots:
    void cutInWholeCharacters_data();
    void cutInWholeCharacters();
    void everyReaderCutsToItsKind_data();
    void everyReaderCutsToItsKind();
    void oneLogLineForAFileOfLongNames();
};

void TestNameBounds::cutInWholeCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kept");
    // One visible character that counts as 2 towards the bound, which is measured in UTF-16 units.
    const QString clef = QString::fromUcs4(U"\U0001D11E"); // two UTF-16 code units
    QTest::newRow("shorter") << "ISS"
                             << "ISS";
    // Together with the next row this fixes the bound as inclusive: 24 stays whole and 25 loses
    // one.
    QTest::newRow("exactly the bound") << QString(24, 'a') << QString(24, 'a');
    QTest::newRow("one more") << QString(25, 'a') << QString(24, 'a');
    // 23 letters and the pair make 25 units. A cut at 24 would leave half of the pair, so the
    // whole character goes and 23 remain.
    QTest::newRow("a pair across the bound") << QString(23, 'a') + clef + "b" << QString(23, 'a');
    // 22 + 2 = 24, so the pair just fits and only the b is lost.
    QTest::newRow("a pair just inside") << QString(22, 'a') + clef + "b" << QString(22, 'a') + clef;
}

void TestNameBounds::cutInWholeCharacters()
{
    QFETCH(QString, name);
    QFETCH(QString, kept);
    QCOMPARE(CutName(name, 24), kept);
    const Log log;
    {
        // The block ends the life of the counter before the log is read, by which time its line
        // must have been written.
        NameCuts cuts(NameKind::Satellite, QStringLiteral("file"));
        QCOMPARE(cuts(name), kept);
        QCOMPARE(cuts.FromUtf8(name.toUtf8()), kept);
        // The same name goes through both ways of cutting, so a long one counts as 2, and still
        // only one line is expected in the log.
        QCOMPARE(cuts.Count(), name == kept ? 0 : 2);
    }
    QCOMPARE(log.cuts().size(), name == kept ? 0 : 1);
}

void TestNameBounds::everyReaderCutsToItsKind_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<bool>("invalid");
    // Rows carry an index into the table, since a NameReader itself could not be a test column
    // without being registered.
    for (int n = 0; n < int(std::size(kReaders)); ++n) {
        QTest::newRow(qPrintable(QStringLiteral("%1, combining accents").arg(kReaders[n].tag))) << n << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, no UTF-8").arg(kReaders[n].tag))) << n << true;
    }
}

void TestNameBounds::everyReaderCutsToItsKind()
{
    QFETCH(int, reader);
    QFETCH(bool, invalid);
    const NameReader &r = kReaders[reader];
    const qsizetype longest = nameKindRow(r.kind).longest;
    QTemporaryDir data;
    const QString file = data.filePath(QString::fromLatin1(r.file));
    // Several rows lie in nested folders, such as cat/EDD, that a new temporary directory does not
    // have.
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));

    // A name within the bound comes back as it was, with nothing in the log.
    const QByteArray sound = "Sound name";
    {
        QVERIFY(testsupport::writeFile(file, r.text(sound)));
        // The manager and the log of this first reading end with the block, so neither old names
        // nor an old log pointer reach the second.
        FileManager files;
        const Log log;
        r.read(files, data.path());
        QVERIFY(r.names(files).contains(QString::fromUtf8(sound)));
        QVERIFY2(log.cuts().isEmpty(), qPrintable(log.cuts().join('\n')));
    }
    // One of 100 KB is kept to the bound, its start as it was read.
    QVERIFY(testsupport::writeFile(file, r.text(longName(invalid))));
    FileManager files;
    const Log log;
    r.read(files, data.path());
    const QStringList names = r.names(files);
    // Without this the loop below would pass when the reader kept nothing.
    QVERIFY(!names.isEmpty());
    for (const QString &name : names) {
        QVERIFY2(name.size() <= longest, qPrintable(QStringLiteral("%1 characters").arg(name.size())));
        // One less than the bound is allowed because a cut may give up one unit rather than split
        // a surrogate pair. Anything shorter would mean that the reader lost more of the name than
        // needed.
        QVERIFY2(name.startsWith("LONG") && name.size() >= longest - 1, qPrintable(name.left(8)));
    }
    // Filtered by kind, because one file can hold long names of several kinds and each kind may
    // log a line of its own.
    const QStringList lines = log.cuts(nameKindRow(r.kind).names);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(file), qPrintable(lines.first()));
}

// 10 000 satellites named with 100 KB each: one line in the log, with the count.
void TestNameBounds::oneLogLineForAFileOfLongNames()
{
    QTemporaryDir data;
    QByteArray text;
    for (int n = 0; n < 10000; ++n)
        text += "SAT " + QByteArray::number(n) + " " + QByteArray(10000, 'x') + "\n" + kIss1 + "\n" + kIss2 +
                "\n";
    QVERIFY(testsupport::writeFile(data.filePath("visual.txt"), text));
    FileManager files;
    const Log log;
    QVERIFY(files.LoadSatellites(data.filePath("visual.txt")));
    // The element lines are the same for all of them, so this also shows that equal orbits are not
    // merged.
    QCOMPARE(files.Satellites.size(), std::size_t(10000));
    const QStringList lines = log.cuts();
    QCOMPARE(lines.size(), 1);
    // Checks the count, the kind and the bound in one text, so a change to the wording of the log
    // line has to be made here too.
    QVERIFY2(lines.first().contains(": 10000 satellite names longer than 24 characters cut to 24"),
             qPrintable(lines.first()));
}

QTEST_GUILESS_MAIN(TestNameBounds)
#include "test_name_bounds.moc"
