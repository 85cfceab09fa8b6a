// Numbered-entry definition files: sky-survey servers, surface places,
// lessons and 3D shape lists; where each list ends and what a bad file gives.
#include "TestSupport.h"
#include "app/Units.h"
#include "catalogues/FileManager.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Builds one [DSS n] section with slots numbered from 0 without a gap, so dssGroup(0, 2) gives
// name_0, url_0, color_0 and the same for slot 1. The count is not capped here, which lets a row
// offer more slots than the reader takes.
QByteArray dssGroup(int group, int types, const QByteArray &server = "srv")
{
    QByteArray text = "[DSS " + QByteArray::number(group) + "]\nserver=" + server + "\n";
    for (int k = 0; k < types; ++k)
        text += "name_" + QByteArray::number(k) + "=T" + QByteArray::number(k) + "\nurl_" +
                QByteArray::number(k) + "=http://x/" + QByteArray::number(k) + "\ncolor_" +
                QByteArray::number(k) + "=c" + QByteArray::number(k) + "\n";
    return text;
}

// The keys go in unchanged, so each caller decides whether the entry is valid.
QByteArray shapeGroup(int n, const QByteArray &keys)
{
    return "[OBJECT " + QByteArray::number(n) + "]\n" + keys + "\n";
}

// An entry the loader accepts. Rows place it before and after a bad one, so that the count shows
// where reading stopped.
const QByteArray kValidShape = "Name=Obj\nMean_Diameter=10\nRotation_period=5\nAlbedo=0.2\nScale=1\n";

} // namespace

// Each test has its own temporary folder and FileManager. The one thing that outlives a test is
// the static FileManager::lastLocationsBody, which both location tests reset before loading.
class TestDefinitionLists : public QObject
{
    Q_OBJECT

  private slots:
    void dss_data();
    void dss();
    void dssSlots();
    void dssMissing();
    void locations();
    void locationsChoice_data();
    void locationsChoice();
    void lessonsList();
    void lesson();
    void shapes_data();
    void shapes();
    void shapesKinds();
};

void TestDefinitionLists::dss_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("typesPerRecord");
    // A server and a url are present, but without name_0 the group gives no record.
    QTest::newRow("first group without name_0") << QByteArray("[DSS 0]\nserver=a\nurl_0=u\n") << QList<int>{};
    // Groups are read by consecutive number: [DSS 1] is missing, so the three types of [DSS 2] are
    // never reached.
    QTest::newRow("gap in groups") << dssGroup(0, 2) + dssGroup(2, 3) << QList<int>{2};
    // The second group is well formed, yet it is not read after a group of 98 types. With 97, in
    // the next row, it is.
    QTest::newRow("98 types end the list") << dssGroup(0, 98) + dssGroup(1, 1) << QList<int>{98};
    QTest::newRow("97 types let the next group be read")
        << dssGroup(0, 97) + dssGroup(1, 1) << QList<int>{97, 1};
    // Slots 0 to 98 are kept and the remaining 51 are dropped.
    QTest::newRow("150 types give 99") << dssGroup(0, 150) << QList<int>{99};
    // The text begins with a zero byte, where a QByteArray made from a plain char pointer would
    // end.
    QTest::newRow("not INI text") << testsupport::literalBytes("\x00\xff\xfe garbage \n=\n[[[")
                                  << QList<int>{};
}

void TestDefinitionLists::dss()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, typesPerRecord);
    QTemporaryDir dir;
    QVERIFY(testsupport::writeFile(dir.path() + "/dss.ini", file));
    FileManager manager;
    std::vector<DefDSS> list;
    // The load succeeds even in the rows that expect no record. It is false in dssMissing, where
    // there is no file.
    QVERIFY(manager.LoadDSSList(dir.path(), list));
    QCOMPARE(int(list.size()), int(typesPerRecord.size()));
    for (std::size_t r = 0; r < list.size(); ++r) {
        int types = 0;
        // Counts the slots up to the first one lacking a name or a url. The bound is tested before
        // the slot is read, so the index never passes 99.
        while (types < 100 && !list[r].types[std::size_t(types)].name.isEmpty() &&
               !list[r].types[std::size_t(types)].url.isEmpty())
            ++types;
        QCOMPARE(types, typesPerRecord[int(r)]);
        // The row with server=a yields no record, so each record that gets here was built with the
        // default server of dssGroup.
        QCOMPARE(list[r].server, QStringLiteral("srv"));
    }
}

void TestDefinitionLists::dssSlots()
{
    QTemporaryDir dir;
    // Slot 3 has a name and a colour but no url. It ends the slots of group 0 and still keeps what
    // was read, while slot 4 stays at its defaults.
    QVERIFY(testsupport::writeFile(dir.path() + "/dss.ini", dssGroup(0, 3) + "name_3=Fourth\ncolor_3=red\n"
                                                                             "[DSS 1]\nname_0=A\nurl_0=u\n"));
    FileManager manager;
    std::vector<DefDSS> list(1); // appended to, not emptied
    QVERIFY(manager.LoadDSSList(dir.path(), list));
    // One entry was there before and two groups were added, so the file's records sit at indexes 1
    // and 2.
    QCOMPARE(int(list.size()), 3);
    const DefDSS &first = list[1];
    QCOMPARE(first.types[3].name, QStringLiteral("Fourth"));
    QCOMPARE(first.types[3].color, QStringLiteral("red"));
    QCOMPARE(first.types[3].url, QString());
    QCOMPARE(first.types[4].color, QStringLiteral("false")); // never read
    // Colour absent for a read slot: empty text.
    QCOMPARE(list[2].types[0].color, QString());
    QCOMPARE(list[2].server, QString());
}

void TestDefinitionLists::dssMissing()
{
    QTemporaryDir dir;
    FileManager manager;
    std::vector<DefDSS> list;
    QVERIFY(!manager.LoadDSSList(dir.path(), list));
    QVERIFY(list.empty());
}

void TestDefinitionLists::locations()
{
    QTemporaryDir dir;
    FileManager manager;
    // The last body is static and shared by all FileManager objects. Without this reset, a body
    // loaded by another test could count as unchanged and nothing would be read.
    FileManager::lastLocationsBody = -1;
    manager.RepertoireDonnees = dir.path();
    manager.Planetarium = false;
    // Puts every body far away, so that only the distances set afterwards can decide the choice.
    for (DefPlanete &p : manager.Planete)
        p.DistanceObservateur = 1e9;
    manager.Planete[BodyMars].DistanceObservateur = 0.005;   // Mars, 5000 km
    manager.Planete[BodyPhobos].DistanceObservateur = 0.006; // Phobos farther
    // Missing file: 1, empty list, tried again later.
    QCOMPARE(manager.LoadSurfaceLocations(-1), 1);
    QVERIFY(manager.SurfaceLocations.empty());
    QVERIFY(testsupport::writeFile(
        dir.path() + "/data/locations.ini",
        "[Mars]\nname0=Olympus Mons\nlat0=90\nlon0=-133.8\ndiam0=600\nzoom0=2.5\ntype0=17\n"
        "name1=Gale\nlat1=abc\n"
        "name3=Never read\n"
        "[Phobos]\nname0=Stickney\n"));
    QCOMPARE(manager.LoadSurfaceLocations(5), 0); // only -1 is acted on
    QVERIFY(manager.SurfaceLocations.empty());
    QCOMPARE(manager.LoadSurfaceLocations(-1), 0);
    // name2 is missing, so the list ends after name1 and name3 is not reached. The places of
    // Phobos are left out because Mars is nearer, 0.005 against 0.006.
    QCOMPARE(int(manager.SurfaceLocations.size()), 2);
    const DefSurfaceLocation &olympus = manager.SurfaceLocations[0];
    QCOMPARE(olympus.body, std::int64_t(4));
    QCOMPARE(olympus.name, QStringLiteral("Olympus Mons"));
    // The file gives degrees and the entry holds radians: 90 becomes half pi.
    QCOMPARE(olympus.latitude, units::HalfPiF);
    QCOMPARE(olympus.longitude, -133.8f * units::DegreesToRadiansF);
    QCOMPARE(olympus.diameter, 600.0f);
    QCOMPARE(olympus.zoom, 2.5f);
    QCOMPARE(olympus.type, 17);
    QCOMPARE(manager.SurfaceLocations[1].latitude, 0.0f); // not a number
    // Same body again: nothing reloaded.
    manager.SurfaceLocations.clear();
    // The list was emptied by hand, so a reload would show up as two entries. The call still
    // returns 0.
    QCOMPARE(manager.LoadSurfaceLocations(-1), 0);
    QVERIFY(manager.SurfaceLocations.empty());
}

void TestDefinitionLists::locationsChoice_data()
{
    QTest::addColumn<bool>("planetarium");
    QTest::addColumn<QList<int>>("bodies");
    // Runs parallel to bodies: distances[k] belongs to bodies[k].
    QTest::addColumn<QList<double>>("distances");
    QTest::addColumn<QStringList>("names");
    // The places of [Earth] come first and those of [Earth-Loc] follow in the same list.
    QTest::newRow("earth: both groups")
        << false << QList<int>{3} << QList<double>{0.007} << QStringList{"Paris", "Everest", "Base"};
    // The order of 22 and 21 in this row has no effect, since locationsChoice only stores the
    // distances in the Planete array. Places of one body alone are loaded, even on a tie.
    QTest::newRow("tie: earlier body")
        << false << QList<int>{22, 21} << QList<double>{0.002, 0.002} << QStringList{"Dione place"};
    // Body 3 is again the nearest, as in the first row, but with planetarium set the [Moon] group
    // is read in place of the Earth groups.
    QTest::newRow("planetarium gives the Moon")
        << true << QList<int>{3} << QList<double>{0.006} << QStringList{"Tycho"};
    // The nearest body gives nothing at 0.02, while 0.007 in the first row is still close enough.
    QTest::newRow("too far") << false << QList<int>{10} << QList<double>{0.02} << QStringList{};
}

void TestDefinitionLists::locationsChoice()
{
    QFETCH(bool, planetarium);
    QFETCH(QList<int>, bodies);
    QFETCH(QList<double>, distances);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    QVERIFY(testsupport::writeFile(
        dir.path() + "/data/locations.ini",
        "[Earth]\nname0=Paris\nname1=Everest\n[Earth-Loc]\nname0=Base\n"
        "[Moon]\nname0=Tycho\n[Dione]\nname0=Dione place\n[Tethys]\nname0=Tethys place\n"));
    FileManager manager;
    FileManager::lastLocationsBody = -1;
    manager.RepertoireDonnees = dir.path();
    manager.Planetarium = planetarium;
    for (DefPlanete &p : manager.Planete)
        p.DistanceObservateur = 1e9;
    for (int k = 0; k < bodies.size(); ++k)
        manager.Planete[std::size_t(bodies[k])].DistanceObservateur = distances[k];
    // Zero does not mean that places were found: the row that is too far also returns it, with an
    // empty list.
    QCOMPARE(manager.LoadSurfaceLocations(-1), 0);
    QStringList loaded;
    for (const DefSurfaceLocation &place : manager.SurfaceLocations)
        loaded << place.name;
    QCOMPARE(loaded, names);
}

void TestDefinitionLists::lessonsList()
{
    QTemporaryDir dir;
    FileManager manager;
    QVERIFY(!manager.LoadLessonsList(dir.path()));
    // A title in one language is enough to keep a lesson, as LEARNING_1 shows. LEARNING_2 has only
    // a link, so the list ends there and LEARNING_3 is not read.
    QVERIFY(testsupport::writeFile(dir.path() + "/learning/learning.ini",
                                   "[LEARNING_0]\nelement_en=Stars\nlink=3\n"
                                   "[LEARNING_1]\nelement_fr=Planètes\nelement_bg=x\nlink=five\n"
                                   "[LEARNING_2]\nlink=7\n"
                                   "[LEARNING_3]\nelement_en=Never read\n"));
    QVERIFY(manager.LoadLessonsList(dir.path()));
    QCOMPARE(int(manager.LessonsList.size()), 2);
    QCOMPARE(manager.LessonsList[0].titleEn, QStringLiteral("Stars"));
    QCOMPARE(manager.LessonsList[0].link, 3);
    QCOMPARE(manager.LessonsList[1].titleFr, QStringLiteral("Planètes"));
    // The link "five" is not a number and becomes 0, without the lesson being dropped.
    QCOMPARE(manager.LessonsList[1].link, 0);
}

void TestDefinitionLists::lesson()
{
    QTemporaryDir dir;
    QByteArray text;
    // Writes elements 0 to 9 and 11. The missing ELEMENT_10 ends the lesson, so ten steps are
    // expected and the eleventh section is ignored.
    for (int n = 0; n <= 11; ++n)
        if (n != 10)
            text +=
                "[ELEMENT_" + QByteArray::number(n) + "]\n" +
                (n == 1 ? "mode=Planetarium\n" : "text_en=Step\n") +
                (n == 0 ? "Constellations Figures=true\nfield_of_view=0.5\ngoto=Mars\nanimationX=100\n" : "");
    const QString path = dir.path() + "/learning/learning0.html";
    QVERIFY(testsupport::writeFile(path, text));
    FileManager manager;
    QVERIFY(manager.LoadLesson(path));
    QCOMPARE(int(manager.LessonSteps.size()), 10);
    // Step values stay as text, numbers and booleans included, so they are compared with strings.
    QCOMPARE(manager.LessonSteps[0].constellationsFigures, QStringLiteral("true"));
    QCOMPARE(manager.LessonSteps[0].field_of_view, QStringLiteral("0.5"));
    QCOMPARE(manager.LessonSteps[0].goto_, QStringLiteral("Mars"));
    QCOMPARE(manager.LessonSteps[0].animationX, QStringLiteral("100"));
    QCOMPARE(manager.LessonSteps[1].mode, QStringLiteral("Planetarium"));
    // A step that has only a mode is accepted, and its absent text is empty.
    QCOMPARE(manager.LessonSteps[1].text_en, QString());
    // A missing lesson file empties the steps.
    QVERIFY(!manager.LoadLesson(dir.path() + "/learning/learning9.html"));
    QVERIFY(manager.LessonSteps.empty());
}

void TestDefinitionLists::shapes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("count");
    QByteArray five;
    for (int n = 0; n < 5; ++n)
        five += shapeGroup(n, kValidShape);
    QTest::newRow("five groups") << five << 5;
    // The refused entry ends the list instead of being skipped: group 3 is valid, but the count is
    // 2 and not 3.
    QTest::newRow("albedo 1.5 ends at 2")
        << shapeGroup(0, kValidShape) + shapeGroup(1, kValidShape) +
               shapeGroup(2, "Name=X\nAlbedo=1.5\nScale=1\n") + shapeGroup(3, kValidShape)
        << 2;
    // Values at the upper edge pass: albedo 1, diameter 10000, scale 99999. Rotation_period is
    // absent, which does not end the list either.
    QTest::newRow("edges accepted") << shapeGroup(0, "Name=X\nAlbedo=1\nMean_Diameter=10000\nScale=99999\n")
                                    << 1;
    QTest::newRow("scale 100000 ends") << shapeGroup(0, "Name=X\nScale=100000\n") << 0;
    // Scale is required, unlike the diameter, rotation and albedo, which the accepted "huge line"
    // row also leaves out.
    QTest::newRow("scale missing ends") << shapeGroup(0, "Name=X\n") << 0;
    QTest::newRow("scale not a number ends") << shapeGroup(0, "Name=X\nScale=big\n") << 0;
    QTest::newRow("negative rotation ends") << shapeGroup(0, "Name=X\nScale=1\nRotation_period=-1\n") << 0;
    // A NaN compares false with any bound, so a check such as "below 0 or above the maximum" would
    // let it through.
    QTest::newRow("nan diameter ends") << shapeGroup(0, "Name=X\nScale=1\nMean_Diameter=nan\n") << 0;
    QTest::newRow("empty name ends") << shapeGroup(0, "Scale=1\n") << 0;
    // The name alone is 4 << 20 = 4194304 characters, and the entry is still accepted.
    QTest::newRow("huge line") << shapeGroup(0, "Name=" + QByteArray(4 << 20, 'n') + "\nScale=1\n") << 1;
}

void TestDefinitionLists::shapes()
{
    QFETCH(QByteArray, file);
    QFETCH(int, count);
    QTemporaryDir dir;
    QVERIFY(testsupport::writeFile(dir.path() + "/data/3d_shapes_asteroids.ini", file));
    FileManager manager;
    // The result is 1 in every row, even with no shapes, so it tells that the file was read and
    // not that entries were found. LoadSurfaceLocations works the other way round, with 0 for
    // success.
    QCOMPARE(manager.LoadAsteroidShapes(dir.path()), 1);
    QCOMPARE(int(manager.AsteroidShapes.size()), count);
}

void TestDefinitionLists::shapesKinds()
{
    QTemporaryDir dir;
    // The same entry goes into all three files, so differences between the lists come from the
    // loaders alone.
    const QByteArray entry = "Name=67P/Churyumov\n3d_file_url=http://m\nTexture=t.png\nMean_Diameter=4\n"
                             "Rotation_period=12.4\nAxe_delta_alpha=1\nAxe_delta_beta=2\nAxe_delta_gamma=3\n"
                             "Albedo=0.06\nScale=2\nData_sources=ESA\nSize=1234\n";
    for (const char *name : {"asteroids", "comets", "moons"})
        QVERIFY(
            testsupport::writeFile(dir.path() + "/data/3d_shapes_" + name + ".ini", shapeGroup(0, entry)));
    FileManager manager;
    QCOMPARE(manager.LoadAsteroidShapes(dir.path()), 1);
    QCOMPARE(manager.LoadCometShapes(dir.path()), 1);
    QCOMPARE(manager.LoadMoonShapes(dir.path()), 1);
    const DefShape3D &asteroid = manager.AsteroidShapes.at(0);
    QCOMPARE(asteroid.name, QStringLiteral("67P/Churyumov"));
    // The file gives 1 for this axis, but the asteroid loader leaves it at 0. The moon loader does
    // read the axis keys, as the gamma of 3 shows.
    QCOMPARE(asteroid.axisDeltaAlpha, 0.0f);
    QCOMPARE(asteroid.size, 1234);
    QCOMPARE(asteroid.dataSources, QStringLiteral("ESA"));
    // Neither value has a key in the entry, so these are the defaults of a loaded shape.
    QVERIFY(asteroid.enabled && asteroid.localFile.isEmpty());
    // The comet loader turns the slash of the name into a hyphen, while the asteroid loader keeps
    // it.
    QCOMPARE(manager.CometShapes.at(0).name, QStringLiteral("67P-Churyumov"));
    const DefShape3D &moon = manager.MoonShapes.at(0);
    QCOMPARE(moon.axisDeltaGamma, 3.0f);
    QCOMPARE(moon.rotationPeriod, 12.4f);
    // A missing file keeps the earlier list.
    QFile::remove(dir.path() + "/data/3d_shapes_moons.ini");
    QCOMPARE(manager.LoadMoonShapes(dir.path()), 0);
    QCOMPARE(int(manager.MoonShapes.size()), 1);
}

// The guiless main runs on QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDefinitionLists)
#include "test_definitionlists.moc"
