// Folders of definition files (star pictures, landscapes, additional
// objects, module spheres) and the deep-sky pictures list.
#include "TestSupport.h"
#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/TextUtilities.h"

#include <QOpenGLBuffer>
#include <QOpenGLTexture>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace
{

// Writes small definition files into a temporary folder, runs one FileManager loader on that
// folder and compares the records it builds with the text that was written. Each test has its own
// folder and managers, so the tests share no state and can run in any order. The loaders for
// objects and module spheres also take a list of installed modules and keep only the files whose
// module is in it; the helper here builds such a list from names alone. Records of additional
// objects may own raw memory and OpenGL wrappers, so two of the tests also cover when these are
// filled and released.
std::vector<DefVersions> installed(const QStringList &names)
{
    std::vector<DefVersions> modules;
    for (const QString &name : names) {
        DefVersions module;
        module.name = name;
        modules.push_back(module);
    }
    return modules;
}

} // namespace

class TestObjectDefs : public QObject
{
    Q_OBJECT

  private slots:
    void starPictures();
    void landscapes();
    void objects();
    void objectDefaultsAndBadValues();
    void objectEvents();
    void objectModuleCheck();
    void freeResources();
    void tleLookupWholeName();
    void moduleSpheres();
    void skyboxFaces();
    void deepSkyPictures();
    void deepSkyPicturesCap();
};

// Covers which files are picked up and in what order. A name must contain ".def" in lower case, so
// notes.def.txt counts and NOTES.DEF does not, and the files are read in name order without regard
// to case.
void TestObjectDefs::starPictures()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/textures/Stars/";
    // Both files give the same name, so the records can be told apart by their file value alone,
    // and the equal names must not merge them.
    QVERIFY(testsupport::writeFile(folder + "beach.def", "name=Same\nfile=b.png\npreview=bp.png\n"));
    QVERIFY(testsupport::writeFile(folder + "Alpine.def", "name=Same\nfile=a.png\n"));
    QVERIFY(testsupport::writeFile(folder + "notes.def.txt", "name=Notes\n"));
    QVERIFY(testsupport::writeFile(folder + "NOTES.DEF", "name=Upper\n"));
    // Bytes that hold no key still make a record, with its texts left empty.
    QVERIFY(testsupport::writeFile(folder + "Cube.def", testsupport::literalBytes("\xff\x00garbage")));
    FileManager manager;
    QVERIFY(manager.LoadStarsTextureDefs(dir.path()));
    QStringList files;
    for (const DefEtoilesDef &d : manager.EtoilesDef)
        files << d.file;
    // The order is Alpine, beach, Cube, notes.def.txt. A case-sensitive sort would put Cube before
    // beach and give the empty entry second place.
    QCOMPARE(files, (QStringList{"a.png", "b.png", "", ""}));
    QCOMPARE(manager.EtoilesDef[3].name, QStringLiteral("Notes"));
    QCOMPARE(manager.EtoilesDef[1].preview, QStringLiteral("bp.png"));
    // This loader adds to the list without clearing it, so 4 records become 8. A caller that wants
    // a fresh list must empty it first.
    QVERIFY(manager.LoadStarsTextureDefs(dir.path()));
    QCOMPARE(int(manager.EtoilesDef.size()), 8); // appended again
    // A missing folder gives nothing and still succeeds.
    FileManager empty;
    QVERIFY(empty.LoadStarsTextureDefs(dir.path() + "/nowhere"));
    QVERIFY(empty.EtoilesDef.empty());
}

// Covers how the cube and 3d flags decide which keys are read, and how a missing key differs from
// one with a bad value. The four files are read in name order, a to d.
void TestObjectDefs::landscapes()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/textures/landscapes/";
    // Both flags are set and the cube wins: the faces are read, while the mesh and the scale of 4
    // in the same file are ignored and stay empty and 0.
    QVERIFY(testsupport::writeFile(folder + "a.def",
                                   "name=Both\ncube=true\n3d=1\ncube_right=r\ncube_left=l\ncube_front=f\n"
                                   "cube_back=b\ncube_down=d\ncube_top=t\nmesh=m.obj\nscale=4\n"));
    // For a model the picture comes from texture_sphere, so file=x has no effect. It has no
    // walking_step and gets 0.001, and no scale, which stays 0.
    QVERIFY(testsupport::writeFile(
        folder + "b.def",
        "name=Model\n3d=yes\ntexture_sphere=s.jpg\nmesh=m.obj\ndelta_pos_z=-2.5\nfile=x\n"));
    // With both flags off the picture comes from file, and walking_step=3 is not read: the step
    // stays at 0.001.
    QVERIFY(testsupport::writeFile(folder + "c.def",
                                   "name=Plain\ncube=FALSE\n3d=0\nfile=p.png\nwalking_step=3\n"));
    QVERIFY(testsupport::writeFile(folder + "d.def", "name=Model2\n3d=true\nwalking_step=abc\nscale=2\n"));
    FileManager manager;
    QVERIFY(manager.LoadLandscapeDefs(dir.path()));
    QCOMPARE(int(manager.PaysagesDef.size()), 4);
    const DefPaysagesDef &both = manager.PaysagesDef[0];
    QVERIFY(both.cube && both.is3d);
    QCOMPARE(both.cubeDown, QStringLiteral("d"));
    QCOMPARE(both.cubeTop, QString());
    QCOMPARE(both.mesh, QString());
    QCOMPARE(both.scale, 0.0f);
    const DefPaysagesDef &model = manager.PaysagesDef[1];
    QCOMPARE(model.file, QStringLiteral("s.jpg"));
    QCOMPARE(model.mesh, QStringLiteral("m.obj"));
    QCOMPARE(model.walking_step, 0.001f);
    QCOMPARE(model.scale, 0.0f);
    QCOMPARE(model.delta_pos_z, -2.5f);
    const DefPaysagesDef &plain = manager.PaysagesDef[2];
    QVERIFY(!plain.cube && !plain.is3d);
    QCOMPARE(plain.file, QStringLiteral("p.png"));
    QCOMPARE(plain.walking_step, 0.001f);
    QCOMPARE(manager.PaysagesDef[3].walking_step, 0.0f); // present but not a number
    QCOMPARE(manager.PaysagesDef[3].scale, 2.0f);
}

// One file sets nearly all the keys an object can have, so a key that is misspelt or read into the
// wrong field shows up here. The flags are written as true, yes, 1 and TRUE, which all have to
// count as set.
void TestObjectDefs::objects()
{
    QTemporaryDir dir;
    QVERIFY(testsupport::writeFile(
        dir.path() + "/objects/probe.def",
        "name=Probe\nmodule=Probes\nmesh=probe.3ds\nmethod=tle\ntle_name=ISS\n"
        "activate_object1=A\nactivate_object2=B\nluminosity_mesh=2.5\ndiameter=0.1\n"
        "scale=0.5\nmesh_hierarchy=true\nmesh_ao=false\nmesh_brillance=1\n"
        "mesh_normal_scale=0.25\nmesh_environnement=yes\nmesh_attenuation_distance=3\n"
        "mesh_luminosite_libre=TRUE\nmesh_relief_carte=0.75\naxis.x=1\naxis.y=2\naxis.z=3\n"
        "axis.rotation=45\nlux.rotation=90\nspin=0.125\naround_earth=1\noriented_earth=1\n"
        "oriented_sun=1\noriented_trajectory=1\ndirect=1\n"
        "jj_begin=2451545.1\njj_end=2460000.3\nn=0.9856\ni=23.4\nEpoch=2451545.0\ne=0.0167\n"
        "a=1.000001\nq=0.98\nPeri=102.9\nNode=-11.3\nM=357.5\nm1=5.5\n"
        "[menu_0]\nname=Web page\nurl=https://example.org/probe\n"));
    FileManager manager;
    // The file says "Probes" and the installed list "probes": module names are matched without
    // regard to case.
    QVERIFY(manager.LoadObjectDefs(dir.path(), installed({"probes"})));
    QCOMPARE(int(manager.ObjetsSupDef.size()), 1);
    const DefObjetSup &o = manager.ObjetsSupDef[0];
    // The [menu_0] section has a name key of its own further down, and it must not replace the
    // object's name.
    QCOMPARE(o.name, QStringLiteral("Probe"));
    QCOMPARE(o.mesh, QStringLiteral("probe.3ds"));
    QCOMPARE(o.method, QStringLiteral("tle"));
    QCOMPARE(o.tle_name, QStringLiteral("ISS"));
    QCOMPARE(o.activate_object2, QStringLiteral("B"));
    QCOMPARE(o.luminosity_mesh, 2.5f);
    QCOMPARE(o.diameter, 0.1);
    QCOMPARE(o.scale, 0.5);
    QVERIFY(o.mesh_hierarchy && !o.mesh_ao && o.mesh_brillance && o.mesh_environnement &&
            o.mesh_luminosite_libre);
    QCOMPARE(o.mesh_normal_scale, 0.25f);
    QCOMPARE(o.mesh_attenuation_distance, 3.0f);
    QCOMPARE(o.mesh_relief_carte, 0.75f);
    QCOMPARE(o.axis[2], 3.0f);
    QCOMPARE(o.axisRotation, 45.0);
    QCOMPARE(o.luxRotation, 90.0);
    QCOMPARE(o.spin, 0.125);
    QVERIFY(o.around_earth && o.oriented_earth && o.oriented_sun && o.oriented_trajectory && o.direct);
    // Validity window kept to the digit, not snapped to quarter days.
    QCOMPARE(o.jj_begin, 2451545.1);
    // A float near 2.4 million moves in steps of 0.25, so it would turn 2460000.3 into 2460000.25
    // and 2451545.1 into 2451545.0. These fields have to stay doubles all the way from the text.
    QCOMPARE(o.jj_end, 2460000.3);
    QCOMPARE(o.n, 0.9856);
    QCOMPARE(o.Node, -11.3);
    QCOMPARE(o.m1, 5.5f);
    QCOMPARE(o.menuName, QStringLiteral("Web page"));
    QCOMPARE(o.menuUrl, QStringLiteral("https://example.org/probe"));
    // Even with method=tle, loading the definition leaves the orbital elements empty;
    // LoadTleOfAdditionalObjects fills them in a separate call.
    QVERIFY(o.tleLine1 == nullptr && o.trajectory.empty());
    // No key in the file sets these two, so they show the values a record starts with; -1 is no
    // valid index into a list.
    QCOMPARE(o.spaceViewFactor, 0.5f);
    QCOMPARE(o.bodyIndex, std::int64_t(-1));
}

void TestObjectDefs::objectDefaultsAndBadValues()
{
    QTemporaryDir dir;
    QVERIFY(testsupport::writeFile(dir.path() + "/objects/a.def", "name=A\nmodule=m\n"));
    // The bad values are a word, an empty text, a number with a letter after it and a lone comma.
    // None may stop the file from loading or leave the default in place.
    QVERIFY(testsupport::writeFile(
        dir.path() + "/objects/b.def",
        "name=B\nmodule=m\nscale=big\nluminosity_mesh=\ndiameter=1e400x\njj_begin=,\n"));
    FileManager manager;
    QVERIFY(manager.LoadObjectDefs(dir.path(), installed({"m"})));
    QCOMPARE(int(manager.ObjetsSupDef.size()), 2);
    const DefObjetSup &a = manager.ObjetsSupDef[0];
    QCOMPARE(a.scale, 1.0);
    QCOMPARE(a.luminosity_mesh, 1.0f);
    QVERIFY(a.mesh_ao);
    QCOMPARE(a.mesh_normal_scale, 1.0f);
    QCOMPARE(a.mesh_attenuation_distance, 0.5f);
    QVERIFY(a.events.empty());
    const DefObjetSup &b = manager.ObjetsSupDef[1];
    QCOMPARE(b.scale, 0.0);
    QCOMPARE(b.luminosity_mesh, 0.0f);
    QCOMPARE(b.diameter, 0.0);
    QCOMPARE(b.jj_begin, 0.0);
}

// Events are read from section 0 upwards until one lacks its date or its name, so a gap in the
// numbering hides all that follow it.
void TestObjectDefs::objectEvents()
{
    QTemporaryDir dir;
    // Section 3 has a date but no name, which ends the reading: 3 events are kept and the complete
    // section 4 is not reached.
    QVERIFY(testsupport::writeFile(dir.path() + "/objects/e.def",
                                   "name=E\nmodule=m\n[events_0]\ndate=2000-01-01 12:00:00\nname=Launch\n"
                                   "[events_1]\ndate=1957-10-04 19:26:24\nname=Sputnik\n"
                                   "[events_2]\ndate=2024-05-01 12:30:30.5\nname=Half second\n"
                                   "[events_3]\ndate=2024-05-01 12:30:30\n"
                                   "[events_4]\ndate=2024-05-02 00:00:00\nname=Never read\n"));
    // The numbering starts at 1, so the search for section 0 fails at once and the object has no
    // events.
    QVERIFY(
        testsupport::writeFile(dir.path() + "/objects/f.def",
                               "name=F\nmodule=m\n[events_1]\ndate=2000-01-01 00:00:00\nname=After gap\n"));
    // An unreadable date does not end the list as a missing one does: the event is kept, and its
    // day only has to be a finite number.
    QVERIFY(testsupport::writeFile(dir.path() + "/objects/g.def",
                                   "name=G\nmodule=m\n[events_0]\ndate=garbage\nname=Bad date\n"));
    FileManager manager;
    QVERIFY(manager.LoadObjectDefs(dir.path(), installed({"m"})));
    QCOMPARE(int(manager.ObjetsSupDef.size()), 3);
    const std::vector<DefObjetEvent> &events = manager.ObjetsSupDef[0].events;
    QCOMPARE(int(events.size()), 3);
    QCOMPARE(events[0].name, QStringLiteral("Launch"));
    QCOMPARE(events[0].julianDay, 2451545.0); // J2000.0
    // Meeus, Astronomical Algorithms, example 7.a: 1957 October 4.81 = JD 2436116.31.
    QCOMPARE_NEAR(events[1].julianDay, 2436116.31, 1e-6);
    // Julian days begin at noon, so the day number of midnight ends in .5 and adding 0.5 gives
    // noon of 1 May 2024. 12:30:30.5 is then 30 * 60 + 30.5 = 1830.5 seconds later.
    const double noon = CalculsAstronomiques::DateVersJourJulien(1, 5, 2024, 0.0) + 0.5;
    // Half a second is about 5.8e-6 of a day, so a tolerance of 1e-9 fails if the fraction is
    // dropped. It still leaves room for the rounding of a double, about 5e-10 at this size.
    QCOMPARE_NEAR(events[2].julianDay, (noon + (30.0 * 60.0 + 30.5) / 86400.0), 1e-9);
    QVERIFY(manager.ObjetsSupDef[1].events.empty());
    QCOMPARE(int(manager.ObjetsSupDef[2].events.size()), 1);
    QVERIFY(std::isfinite(manager.ObjetsSupDef[2].events[0].julianDay));
}

// Covers which object files survive the checks on file name and module. Of the seven files three
// remain: A.def, b.def and c.def.old.
void TestObjectDefs::objectModuleCheck()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/objects/";
    // Written before A.def on purpose, so that the result shows the order of the names and not
    // that of creation. The two share a name and both must be kept.
    QVERIFY(testsupport::writeFile(folder + "b.def", "name=Twin\nmodule=Probes\n"));
    QVERIFY(testsupport::writeFile(folder + "A.def", "name=Twin\nmodule=probes\n"));
    QVERIFY(testsupport::writeFile(folder + "c.def.old", "name=Old\nmodule=probes\n"));
    QVERIFY(testsupport::writeFile(folder + "d.DEF", "name=Upper\nmodule=probes\n"));
    // A file without a module key is left out, whatever modules are installed.
    QVERIFY(testsupport::writeFile(folder + "e.def", "name=No module\n"));
    QVERIFY(testsupport::writeFile(folder + "f.def", "name=Other\nmodule=Stations\n"));
    // One mebibyte of bytes that are not valid text: the loader must get through it, find no
    // module and go on without failing.
    QVERIFY(testsupport::writeFile(folder + "g.def", QByteArray(1 << 20, '\xff')));
    FileManager manager;
    QVERIFY(manager.LoadObjectDefs(dir.path(), installed({"PROBES", "Deep sky"})));
    QStringList names;
    for (const DefObjetSup &o : manager.ObjetsSupDef)
        names << o.name + "/" + o.module;
    // The module is kept as the file spells it, which is what tells the twins apart: "probes" from
    // A.def, "Probes" from b.def.
    QCOMPARE(names, (QStringList{"Twin/probes", "Twin/Probes", "Old/probes"}));
    // Unlike the star picture loader, this one replaces the list: with no installed module the
    // earlier records go, and the call still succeeds.
    QVERIFY(manager.LoadObjectDefs(dir.path(), {}));
    QVERIFY(manager.ObjetsSupDef.empty());
}

// Gives one record a resource of each kind by hand, then checks that FreeObjetsSupDef releases
// them, resets the pointers and leaves the descriptive fields alone.
void TestObjectDefs::freeResources()
{
    QTemporaryDir dir;
    QVERIFY(testsupport::writeFile(dir.path() + "/objects/a.def", "name=A\nmodule=m\n"));
    FileManager manager;
    QVERIFY(manager.LoadObjectDefs(dir.path(), installed({"m"})));
    // This reference stays valid across FreeObjetsSupDef, which empties the records without
    // removing them. The reload at the end rebuilds the list, so the record is fetched again
    // there.
    DefObjetSup &o = manager.ObjetsSupDef[0];
    // The record takes ownership of these arrays, so they must come from new[] to match how such
    // memory is released. An element line has 69 characters, and the 70th byte is for the closing
    // zero.
    o.tleLine1 = new char[70];
    o.tleLine2 = new char[70];
    o.vertexData = new float[12];
    // Building the wrapper without calling create() makes no buffer on the graphics card, so the
    // test needs no OpenGL context. Slot 1 is left unset between two used ones, so the release has
    // to cope with gaps.
    o.gpuBuffers[0] = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    o.gpuBuffers[2] = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
    DefObjetMaterial material;
    material.texture1 = new QOpenGLTexture(QOpenGLTexture::Target2D);
    material.textureName1 = QStringLiteral("t.png");
    // The copy in the record holds the same texture pointer as the local variable, which must not
    // be used or deleted after this.
    o.materials.push_back(material);
    o.trajectory.push_back(TrajectorySample{});
    o.events.push_back({QStringLiteral("Launch"), 2451545.0});
    manager.FreeObjetsSupDef();
    QVERIFY(o.tleLine1 == nullptr && o.tleLine2 == nullptr && o.vertexData == nullptr);
    QVERIFY(o.gpuBuffers[0] == nullptr && o.gpuBuffers[2] == nullptr);
    QVERIFY(o.materials.empty() && o.trajectory.empty());
    QCOMPARE(int(o.events.size()), 1); // texts and events stay
    QCOMPARE(o.name, QStringLiteral("A"));
    // A reload releases the old records' resources first (run under a leak checker to see it).
    o.tleLine1 = new char[70];
    QVERIFY(manager.LoadObjectDefs(dir.path(), installed({"m"})));
    QVERIFY(manager.ObjetsSupDef[0].tleLine1 == nullptr);
}

// A satellite is found only by its whole name line, without regard to case or to the spaces around
// it. The sample names are built so that a search for part of a line would pick the wrong
// elements.
void TestObjectDefs::tleLookupWholeName()
{
    QTemporaryDir dir;
    // Three sound element sets of the public samples under names of the test's own.
    const QByteArray lines1 = "1 00694U 63047A   26053.06266171  .00001095  00000+0  11991-3 0  9992\n"
                              "2 00694  30.3565 282.9753 0548113 302.5696  52.3109 14.12018178129412\n";
    // This set ends its lines with CR LF and the others with LF alone, so the loader must cut the
    // lines without keeping the CR.
    const QByteArray lines15 = "1 00733U 64002A   26053.03242677  .00000191  00000+0  85373-4 0  9992\r\n"
                               "2 00733  99.1230  65.5167 0032090 305.1447  54.6730 14.34009749236059\r\n";
    const QByteArray lines99 = "1 00877U 64053B   26053.15726394  .00000307  00000+0  83579-4 0  9998\n"
                               "2 00877  65.0780  16.7718 0079080 297.1496  62.1556 14.61350522264525\n";
    const QByteArray sat15 = "SAT 15                  \r\n" + lines15;
    const QByteArray sat1 = "SAT 1\n" + lines1;
    const QByteArray inside = "NOT SAT 1 EITHER\n" + lines99;
    // The order matters: "NOT SAT 1 EITHER" and "SAT 15" both contain "SAT 1" and come before the
    // real entry, so a search inside lines would stop at the wrong set.
    QVERIFY(testsupport::writeFile(dir.path() + "/data/active.txt", inside + sat15 + sat1));
    QVERIFY(testsupport::writeFile(dir.path() + "/data/visual.txt", sat15));
    QVERIFY(testsupport::writeFile(dir.path() + "/data/gps.txt", QByteArray()));
    FileManager manager;
    DefObjetSup one, fifteen, missing;
    one.method = fifteen.method = missing.method = QStringLiteral("tle");
    // Written in lower case while the file has "SAT 1", so the comparison must ignore case.
    one.tle_name = QStringLiteral("sat 1");
    fifteen.tle_name = QStringLiteral("SAT 15");
    // The start of every satellite's name here but the full name of none, so this object must stay
    // without elements.
    missing.tle_name = QStringLiteral("SAT");
    manager.ObjetsSupDef = {one, fifteen, missing};
    // The empty gps.txt gives nothing, and the call says so; the elements come from the two others.
    QVERIFY(!manager.LoadTleOfAdditionalObjects(dir.path()));
    QCOMPARE(QByteArray(manager.ObjetsSupDef[0].tleLine1), lines1.left(69));
    QCOMPARE(QByteArray(manager.ObjetsSupDef[0].tleLine2), lines1.mid(70, 69));
    QCOMPARE(QByteArray(manager.ObjetsSupDef[1].tleLine1), lines15.left(69));
    QVERIFY(manager.ObjetsSupDef[2].tleLine1 == nullptr);
    // The result is where the line starts, not where the name does: "A" and its line feed take
    // bytes 0 and 1, so the answer is 2 although the B itself is at byte 4.
    QCOMPARE(FindNameLine("A\n  B \r\nC", "B"), qsizetype(2));
    QCOMPARE(FindNameLine("AB\n", "B"), qsizetype(-1));
    // An empty name matches nothing, not even an empty line. Otherwise an object without a
    // tle_name could pick up the elements after the first blank line.
    QCOMPARE(FindNameLine("\n\n", ""), qsizetype(-1));
    // The element lines were allocated by the loader and belong to the records, so they are
    // released before the manager goes away.
    manager.FreeObjetsSupDef();
}

// The filter compares the module key, not the name key, with the installed list, again without
// regard to case.
void TestObjectDefs::moduleSpheres()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/modules/";
    QVERIFY(testsupport::writeFile(
        folder + "milky.def",
        "module=Milky Way\nname=Sphere\nsphere=true\nsphere_texture=milkyway.jpg\n"
        "luminosity=0.8\nplanetarium_EulerAngles_pitch=1\nplanetarium_EulerAngles_yaw=2\n"
        "planetarium_EulerAngles_roll=3\nnavigation_EulerAngles_pitch=4\n"
        "navigation_EulerAngles_yaw=5\nnavigation_EulerAngles_roll=x\n"));
    QVERIFY(testsupport::writeFile(folder + "other.def", "module=Not installed\n"));
    FileManager manager;
    QVERIFY(manager.LoadModuleDefs(dir.path(), installed({"Deep sky"})));
    // Finding no matching module counts as success, but modulesLoaded stays false: the flag tells
    // that a sphere was read, not that a load was tried.
    QVERIFY(manager.ModulesDef.empty() && !manager.modulesLoaded);
    QVERIFY(manager.LoadModuleDefs(dir.path(), installed({"milky way"})));
    // The second load is deliberate: this loader appends, so the one matching file gives 2
    // records.
    QVERIFY(manager.LoadModuleDefs(dir.path(), installed({"milky way"})));
    QVERIFY(manager.modulesLoaded);
    QCOMPARE(int(manager.ModulesDef.size()), 2);
    const DefModulesDef &m = manager.ModulesDef[0];
    QVERIFY(m.sphere);
    QCOMPARE(m.sphere_texture, QStringLiteral("milkyway.jpg"));
    QCOMPARE(m.luminosity, 0.8f);
    QCOMPARE(m.planetarium_EulerAngles_roll, 3.0f);
    QCOMPARE(m.navigation_EulerAngles_yaw, 5.0f);
    // The file has x here, and a present but unreadable number reads as 0.
    QCOMPARE(m.navigation_EulerAngles_roll, 0.0f);
}

// Faces are numbered from 1 in the order right, left, front, back, down, top.
void TestObjectDefs::skyboxFaces()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/sky.def";
    QVERIFY(testsupport::writeFile(
        path, "cube_right=r\ncube_left=l\ncube_front=f\ncube_back=b\ncube_down=d\ncube_top=t\n"));
    // Holds a valid key for face 1, so the empty answer for this path can only come from its
    // ending not being .def.
    QVERIFY(testsupport::writeFile(dir.path() + "/sky.ini", "cube_right=r\n"));
    FileManager manager;
    QStringList faces;
    // Runs one step past both ends, so 0 and 7 show that a number outside 1 to 6 gives an empty
    // text.
    for (int face = 0; face <= 7; ++face)
        faces << manager.LoadSkyboxFace(path, face);
    QCOMPARE(faces, (QStringList{"", "r", "l", "f", "b", "d", "t", ""}));
    QCOMPARE(manager.LoadSkyboxFace(dir.path() + "/sky.ini", 1), QString());
    QCOMPARE(manager.LoadSkyboxFace(dir.path() + "/missing.def", 1), QString());
}

// Covers how each numbered section of CP.ini becomes a picture and how its name is tied to an
// entry of the OpenNGC list.
void TestObjectDefs::deepSkyPictures()
{
    QTemporaryDir dir;
    FileManager manager;
    // LoadNebulasParameters takes no folder, so the data folder has to be set on the manager
    // before the call.
    manager.RepertoireDonnees = dir.path();
    DefNebula andromeda, orion;
    andromeda.name = QStringLiteral("NGC 224");
    andromeda.commonName = QStringLiteral("Andromeda Galaxy");
    andromeda.identifiers = QStringLiteral("M 31,PGC 2557");
    orion.name = QStringLiteral("NGC 1976");
    orion.identifiers = QStringLiteral("M 42");
    // The position in this list is what catalogueIndex refers to: 0 for Andromeda, 1 for Orion.
    // The list must be filled before the pictures are loaded.
    manager.OpenNGCObjects = {andromeda, orion};
    QVERIFY(testsupport::writeFile(
        dir.path() + "/textures/CP/CP.ini",
        "[Object number 0]\nFile=m31.png\nName=M 31\nScale=2\nRA=10.68\nDe=41.27\n"
        "RA translation=0.1\nDe translation=0.2\nRotation=35\n"
        "[Object number 1]\nName=M31\nRA=0\nAD=10.5\nRA translation=0\nAD translation=0.7\n"
        "[Object number 2]\nName=M 42\n"
        "[Object number 3]\nName=Andromeda Galaxy\nRA=abc\n"
        "[Object number 4]\nFile=no-name.png\n"
        "[Object number 5]\nName=Never read\n"));
    QVERIFY(manager.LoadNebulasParameters());
    // Section 4 has no name and ends the reading, so sections 0 to 3 are kept and section 5 is not
    // reached.
    QCOMPARE(int(manager.NebulasParameters.size()), 4);
    const DefNebulasParameters &m31 = manager.NebulasParameters[0];
    QCOMPARE(m31.catalogueIndex, std::int64_t(0));
    // The file gives degrees and the record keeps radians. The product is taken in double and then
    // narrowed, so the expected value is rounded in the same way.
    QCOMPARE(m31.RA, float(10.68 * units::DegreesToRadians));
    QCOMPARE(m31.De, float(41.27 * units::DegreesToRadians));
    QCOMPARE(m31.Scale, 2.0f);
    // The rotation and the translations are kept as written, without the conversion to radians
    // that RA and De get.
    QCOMPARE(m31.Rotation, 35.0f);
    QCOMPARE(m31.DeTranslation, 0.2f);
    const DefNebulasParameters &second = manager.NebulasParameters[1];
    // "M31" without the space is not "M 31", so no catalogue entry is found; the picture is kept
    // with -1 in place of an index.
    QCOMPARE(second.catalogueIndex, std::int64_t(-1));
    // RA is 0 in this section, and the value is then taken from the AD key: 10.5 degrees. The
    // translation in the next check follows the same rule and gives 0.7.
    QCOMPARE(second.RA, float(10.5 * units::DegreesToRadians));
    QCOMPARE(second.RaTranslation, 0.7f);
    QCOMPARE(second.Scale, 0.0f);
    // Found through the identifiers, as the entry's own name is NGC 1976. The next picture is
    // found through the common name instead.
    QCOMPARE(manager.NebulasParameters[2].catalogueIndex, std::int64_t(1));
    QCOMPARE(manager.NebulasParameters[3].catalogueIndex, std::int64_t(0));
    QCOMPARE(manager.NebulasParameters[3].RA, 0.0f);
    // Missing file: nothing, still true.
    FileManager empty;
    empty.RepertoireDonnees = dir.path() + "/none";
    QVERIFY(empty.LoadNebulasParameters());
    QVERIFY(empty.NebulasParameters.empty());
}

// Checks the upper limit on the number of pictures: sections 0 to 500 are read, which makes 501,
// and the rest are dropped without an error.
void TestObjectDefs::deepSkyPicturesCap()
{
    QTemporaryDir dir;
    QByteArray text;
    // Each section has a name, so the reading cannot end early for lack of one and only the limit
    // can stop it.
    for (int i = 0; i < 600; ++i)
        text += "[Object number " + QByteArray::number(i) + "]\nName=P" + QByteArray::number(i) + "\n";
    QVERIFY(testsupport::writeFile(dir.path() + "/textures/CP/CP.ini", text));
    FileManager manager;
    manager.RepertoireDonnees = dir.path();
    QVERIFY(manager.LoadNebulasParameters());
    QCOMPARE(int(manager.NebulasParameters.size()), 501);
}

// A core application is enough even for the test with OpenGL classes, because it never creates
// their buffers or textures on a device.
QTEST_GUILESS_MAIN(TestObjectDefs)
#include "test_objectdefs.moc"
