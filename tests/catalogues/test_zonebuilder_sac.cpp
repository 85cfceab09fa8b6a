// SAC zone builder: size and position fields of the fence text, a small
// database built into the 60 zone files and loaded back into the OpenNGC
// list, and broken source input.
#include "TestSupport.h"
#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/ZoneBuilder.h"
#include "catalogues/ZoneReaders.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace
{

// One line of the fence text: a leading '|', then the 19 fields the builder reads and the
// trailing ones it ignores, each followed by '|'. Fields not given are blank.
struct SacFields {
    QByteArray object, other, type, con, ra, dec, mag, subr, sizeMax, sizeMin, pa, cls, descr, notes;
};
QByteArray sacLine(const SacFields &f)
{
    const QList<QByteArray> fields = {f.object, f.other, f.type, f.con,     f.ra,      f.dec, f.mag,
                                      f.subr,   "  85",  " 9",   f.sizeMax, f.sizeMin, f.pa,  f.cls,
                                      "  ",     "11.0",  "",     f.descr,   f.notes,   "",    ""};
    QByteArray line = "|";
    for (const QByteArray &field : fields)
        line += field + "|";
    return line;
}

const QByteArray Header =
    "|OBJECT              |OTHER               |TYPE |CON|RA     |DEC   |MAG |SUBR|U2K|TI|"
    "SIZE_MAX|SIZE_MIN|PA |CLASS |NSTS|BRSTR|BCHM|NGC DESCR|NOTES|";

// A small database in the 8.1 layout: CR LF ends, padded fields, positions all over the sky
// (north of +64 degrees, and RA 320..360 between +38.6 and +64.3 degrees, which a 64-cell
// table with 60 files lost), a designation with a double space, UTF-8 and Latin-1 texts.
QByteArray smallDatabase()
{
    QByteArray text = Header + "\r\n";
    text += sacLine({"M 42                ", "NGC 1976            ", "BRTNB", "ORI", "05 35.4", "-05 27",
                     " 4.0", "11.5", "65 m    ", "60 m    ", "   ", "E     ", "!!! eeB,vvL,vI,3 st inv",
                     "Orion Nebula; Trapezium"}) +
            "\r\n";
    text += sacLine({"NGC 40", "PK 120+9.1", "PLNNB", "CEP", "00 13.0", "+72 31", "10.7", "8.2", "60 s",
                     "38 s", "", "4(3)", "pB,S,vlE", "Bow Tie"}) +
            "\r\n";
    text += sacLine({"NGC  7789", "Cr 453", "OPNCL", "CAS", "23 57.4", "+56 43", "6.7", "", "16 m", "", "",
                     "II 1 r", "!,cl,B,vL,vRi", ""}) +
            "\r\n";
    text += sacLine({"NGC 457", "Cr 12", "OPNCL", "CAS", "01 19.1", "+58 20", "6.4", "", "20 m", "", "",
                     "I 3 r", "!,Cl,B,L,lRi", "Latin-1 \xb0 mark"}) +
            "\r\n";
    text += sacLine({"M 31", "NGC 224", "GALXY", "AND", "00 42.7", "+41 16", "4.4", "13.5", "3.2 d", "1 d",
                     "35", "Sb", "!!! eB,eL,vmE", "Andromeda Galaxy; \xe2\x80\x9cGreat Nebula\xe2\x80\x9d"}) +
            "\r\n";
    text += sacLine({"NGC 7000", "LBN 373", "BRTNB", "CYG", "20 58.8", "+44 20", "4", "", "120 m", "30 m", "",
                     "E", "*,eF,eeL,dif neb", ""}) +
            "\r\n";
    text += "\r\n"; // blank line before the end of the file
    return text;
}

// Objects of the manager's OpenNGC list in zone z (1..60).
std::vector<const DefNebula *> zoneObjects(const FileManager &manager, int z)
{
    std::vector<const DefNebula *> out;
    const std::int32_t begin = manager.OpenNGCZones[static_cast<std::size_t>(z - 1)].endIndex;
    const std::int32_t end = manager.OpenNGCZones[static_cast<std::size_t>(z)].endIndex;
    for (std::int32_t i = begin; i < end; ++i)
        out.push_back(&manager.OpenNGCObjects[static_cast<std::size_t>(i)]);
    return out;
}

// Loads zones 1..60 of dir in order; false when one fails.
bool loadAll(FileManager &manager, const QString &dir)
{
    for (quint32 z = 1; z <= 60; ++z)
        if (!manager.LoadSACZone(dir, z))
            return false;
    return true;
}

const DefNebula *find(const FileManager &manager, const QString &commonName)
{
    for (const DefNebula &n : manager.OpenNGCObjects)
        if (n.commonName == commonName)
            return &n;
    return nullptr;
}

} // namespace

class TestZoneBuilderSAC : public QObject
{
    Q_OBJECT

  private slots:
    void sizes_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<double>("degrees");
        QTest::newRow("arcmin") << QByteArray("12.5m") << 12.5 / 60.0;
        QTest::newRow("arcmin padded") << QByteArray("120 m   ") << 2.0;
        QTest::newRow("arcsec") << QByteArray("30s") << 30.0 / 3600.0;
        QTest::newRow("degrees") << QByteArray("1.2d") << 1.2;
        QTest::newRow("bare") << QByteArray("7") << 7.0;
        QTest::newRow("empty") << QByteArray("") << 0.0;
        QTest::newRow("blank") << QByteArray("    ") << 0.0;
        QTest::newRow("not a number") << QByteArray("abc") << 0.0;
        QTest::newRow("beyond a float") << QByteArray("1e300") << 0.0;
    }
    void sizes()
    {
        QFETCH(QByteArray, field);
        QFETCH(double, degrees);
        QCOMPARE(SACSizeToDegrees(field), degrees);
    }

    // Right ascension "hh mm.m" x 15 and declination "+dd mm", blanks around ignored.
    void positions_data()
    {
        QTest::addColumn<QByteArray>("ra");
        QTest::addColumn<QByteArray>("dec");
        QTest::addColumn<double>("raDegrees");
        QTest::addColumn<double>("decDegrees");
        QTest::newRow("M 42") << QByteArray("05 35.4") << QByteArray("-05 27") << 83.85 << -5.45;
        QTest::newRow("south of the equator by minutes")
            << QByteArray("12 00.0") << QByteArray("-00 30") << 180.0 << -0.5;
        QTest::newRow("plus sign") << QByteArray("00 13.0") << QByteArray("+72 31") << 3.25
                                   << 72.0 + 31.0 / 60.0;
        QTest::newRow("padded") << QByteArray(" 23 57.4 ") << QByteArray(" +56 43") << 359.35
                                << 56.0 + 43.0 / 60.0;
        QTest::newRow("empty") << QByteArray("") << QByteArray("   ") << 0.0 << 0.0;
        QTest::newRow("not numbers") << QByteArray("xx yy") << QByteArray("??") << 0.0 << 0.0;
    }
    void positions()
    {
        QFETCH(QByteArray, ra);
        QFETCH(QByteArray, dec);
        QFETCH(double, raDegrees);
        QFETCH(double, decDegrees);
        SacFields f;
        f.object = "X";
        f.ra = ra;
        f.dec = dec;
        const std::vector<SACSourceRow> rows = ParseSACSource(Header + "\n" + sacLine(f) + "\n");
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE_NEAR(rows[0].raDegrees, raDegrees, 1e-9);
        QCOMPARE_NEAR(rows[0].decDegrees, decDegrees, 1e-9);
    }

    // The database through FileManager::BuildSACZoneFiles and LoadSACZone: every object line is
    // written once (the header never), in the zone of its cell; fields land where the loader
    // puts them, texts keep their characters, and a zone keeps file order.
    void roundTrip()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + "/cat/SAC") && QDir().mkpath(dir.path() + "/cache"));
        QVERIFY(testsupport::writeFile(dir.path() + "/cache/SAC_DeepSky_Ver81_Fence.TXT", smallDatabase()));
        QVERIFY(testsupport::writeFile(dir.path() + "/cat/SAC/01.dat", QByteArray(1000, 'x'))); // replaced
        QVERIFY(FileManager::BuildSACZoneFiles(dir.path()));

        FileManager manager;
        QVERIFY(loadAll(manager, dir.path()));
        QCOMPARE(manager.OpenNGCObjects.size(), std::size_t(6));
        const DeepSkyZoneGrid grid;
        for (int z = 1; z <= 60; ++z)
            for (const DefNebula *n : zoneObjects(manager, z))
                QCOMPARE(grid.cellOf(double(n->ra) * units::RadiansToDegrees,
                                     double(n->dec) * units::RadiansToDegrees),
                         z);
        QVERIFY(!find(manager, "OBJECT"));

        const DefNebula *m42 = find(manager, "M 42");
        QVERIFY(m42);
        QCOMPARE(m42->name, QString("NGC 1976"));
        QCOMPARE(m42->ra, float(double(83.85f) * units::DegreesToRadians));
        QCOMPARE(m42->dec, float(double(-5.45f) * units::DegreesToRadians));
        QCOMPARE(m42->magnitude, 4.0f);
        QCOMPARE(m42->surfaceBrightness, 11.5f);
        QCOMPARE(m42->majorAxis, float(double(float(65.0 / 60.0)) * units::DegreesToRadians));
        QCOMPARE(m42->minorAxis, float(double(float(1.0)) * units::DegreesToRadians));
        QCOMPARE(m42->positionAngle, quint8(0));
        QCOMPARE(m42->typeCode, QString("BRTNB"));
        QCOMPARE(m42->constellation, QString("ORI"));
        QCOMPARE(m42->morphologicalType, QString("E"));
        QCOMPARE(m42->nedNotes, QString("!!! eeB,vvL,vI,3 st inv"));
        QCOMPARE(m42->catalogueNotes, QString("Orion Nebula; Trapezium"));
        QVERIFY(m42->identifiers.isEmpty());

        const DefNebula *ngc40 = find(manager, "NGC 40"); // +72 31: the northern cap
        QVERIFY(ngc40);
        QCOMPARE(ngc40->majorAxis, float(double(float(60.0 / 3600.0)) * units::DegreesToRadians));
        QCOMPARE(ngc40->name, QString("PK 120+9.1"));
        const DefNebula *ngc7789 = find(manager, "NGC 7789"); // stored "NGC  7789", read with one space
        QVERIFY(ngc7789);
        QCOMPARE(ngc7789->surfaceBrightness, 0.0f);
        QCOMPARE(ngc7789->catalogueNotes, QString(" ")); // an empty field reads as one blank
        const DefNebula *m31 = find(manager, "M 31");
        QVERIFY(m31);
        QCOMPARE(m31->positionAngle, quint8(35));
        QCOMPARE(m31->majorAxis, float(double(float(3.2)) * units::DegreesToRadians));
        QCOMPARE(m31->catalogueNotes, QString::fromUtf8("Andromeda Galaxy; \u201cGreat Nebula\u201d"));
        const DefNebula *ngc457 = find(manager, "NGC 457");
        QVERIFY(ngc457);
        QCOMPARE(ngc457->catalogueNotes, QString::fromUtf8("Latin-1 \u00b0 mark"));

        // NGC 457 (+58 20) and M 31 (+41 16) share a zone; the fainter NGC 457 comes first in
        // the file and stays first: the zone keeps file order, not magnitude order.
        const int zone = grid.cellOf(10.675, 41.0 + 16.0 / 60.0);
        QCOMPARE(grid.cellOf(19.775, 58.0 + 20.0 / 60.0), zone);
        const auto shared = zoneObjects(manager, zone);
        QCOMPARE(shared.size(), std::size_t(2));
        QCOMPARE(shared[0]->commonName, QString("NGC 457"));
        QCOMPARE(shared[1]->commonName, QString("M 31"));
    }

    // Broken lines never stop the build: non-numeric numbers read as 0, an out-of-range position
    // angle keeps its low byte, a huge field is cut to its width, invalid UTF-8 reads as Latin-1,
    // short lines have empty fields, lines without '|' are no objects, and the last line needs
    // no line feed.
    void badSource()
    {
        QByteArray text = Header + "\n";
        text += sacLine({"BAD 1", "", "GALXY", "PEG", "aa bb", "+zz", "mag", "x", "abcm", "1e400d", "1e99",
                         "", "", ""}) +
                "\n";
        text += sacLine({"BAD 2", "", "", "", "01 00.0", "+10 00", "", "", "", "", "300", "", "",
                         QByteArray(2000000, 'N')}) +
                "\n";
        text += "|BAD 3|\xff\xfe\x41|OPNCL|\n";
        text += "no separator here\n\x1a\n";
        text += sacLine({"BAD 4", "", "", "", "02 00.0", "-10 00", "9", "", "", "", "", "", "", ""}); // no LF
        const std::vector<SACSourceRow> rows = ParseSACSource(text);
        QCOMPARE(rows.size(), std::size_t(4));
        QCOMPARE(rows[0].raDegrees, 0.0);
        QCOMPARE(rows[0].decDegrees, 0.0);
        QCOMPARE(rows[0].magnitude, 0.0f);
        QCOMPARE(rows[0].majorDegrees, 0.0);
        QCOMPARE(rows[0].minorDegrees, 0.0);
        QCOMPARE(rows[0].positionAngle, quint8(0));
        QCOMPARE(rows[1].positionAngle, quint8(300 & 0xFF));
        QCOMPARE(rows[2].other, QString::fromLatin1("\xff\xfe\x41"));
        QCOMPARE(rows[2].type, QString("OPNCL"));
        QVERIFY(rows[2].notes.isEmpty());
        QCOMPARE(rows[3].magnitude, 9.0f);

        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + "/cat/SAC"));
        QVERIFY(testsupport::writeFile(dir.path() + "/sac.txt", text));
        QVERIFY(BuildSACZoneFilesFrom(dir.path() + "/sac.txt", dir.path()));
        FileManager manager;
        QVERIFY(loadAll(manager, dir.path()));
        QCOMPARE(manager.OpenNGCObjects.size(), std::size_t(4));
        const DefNebula *bad2 = find(manager, "BAD 2");
        QVERIFY(bad2);
        QCOMPARE(bad2->catalogueNotes, QString(86, 'N'));
        const DefNebula *bad3 = find(manager, "BAD 3");
        QVERIFY(bad3);
        QCOMPARE(bad3->name, QString::fromLatin1("\xff\xfe\x41"));

        // No source, or no output folder: false.
        QVERIFY(!BuildSACZoneFilesFrom(dir.path() + "/missing.txt", dir.path()));
        QVERIFY(!FileManager::BuildSACZoneFiles(dir.path()));
        QTemporaryDir empty;
        QVERIFY(!BuildSACZoneFilesFrom(dir.path() + "/sac.txt", empty.path()));
    }

    // A source longer than the working capacity: the lines beyond it are left out, the rest is
    // written.
    void capacity()
    {
        QByteArray text = Header + "\n";
        SacFields f;
        f.ra = "10 00.0";
        f.dec = "+20 00";
        for (int i = 1; i <= SACMaximumLines + 5; ++i) {
            f.object = "OBJ " + QByteArray::number(i);
            text += sacLine(f) + "\n";
        }
        const std::vector<SACSourceRow> rows = ParseSACSource(text);
        QCOMPARE(rows.size(), std::size_t(SACMaximumLines - 1));
        QCOMPARE(rows.back().object, QString("OBJ %1").arg(SACMaximumLines - 1));
    }
};

QTEST_GUILESS_MAIN(TestZoneBuilderSAC)
#include "test_zonebuilder_sac.moc"
