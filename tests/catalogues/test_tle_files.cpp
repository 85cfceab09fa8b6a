// Readers of the two-line element files: the satellite list (with the CelesTrak
// "visual" sample of the shared data), the element lines of additional
// objects, and qs.mag.
#include "TestSupport.h"
#include "astro/TwoLineElements.h"
#include "catalogues/FileManager.h"

#include <QtTest>

#include <memory>

namespace
{
// Iss1 and Iss2 are each 69 characters long, and the last character, at index 68, is the checksum
// digit: the sum of the digits before it, with a minus sign counted as 1, modulo 10. The digits of
// Iss2 before the last add up to 197, so it ends in 7. Whoever edits a field here has to work out
// that digit again, or the set is refused for its checksum.
const QByteArray Iss1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const QByteArray Iss2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

QByteArray triple(const QByteArray &name, const QByteArray &l1 = Iss1, const QByteArray &l2 = Iss2)
{
    return name + "\n" + l1 + "\n" + l2 + "\n";
}
} // namespace

// init runs before each test function and before each data row, so the satellite list starts empty
// every time. The directory is not renewed with it: files that one test writes are still there for
// the tests that follow.
class TestTleFiles : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        fm = std::make_unique<FileManager>();
        fm->Satellites.clear();
    }
    void visualSample();
    void firstNameWinsAcrossFiles();
    void linesBoundedAtLoad();
    void missingFile();
    void refusedSets_data();
    void refusedSets();
    void readTleLines_data();
    void readTleLines();
    void readTleLinesBounds();
    void additionalObjects();
    void qsMag();

  private:
    std::unique_ptr<FileManager> fm;
    // Shared by all tests of the object. additionalObjects counts on data/gps.txt being absent at
    // its start and qsMag on data/qs.mag being absent, so no test that runs earlier may write
    // those names.
    QTemporaryDir dir;
};

void TestTleFiles::visualSample()
{
    const QString path = testsupport::dataSource("samples/tle/visual.txt");
    if (!QFile::exists(path))
        QSKIP("samples/tle/visual.txt not available");
    QVERIFY(fm->LoadSatellites(path));
    // 149 sets, 71 repeated names: 78 kept.
    QCOMPARE(fm->Satellites.size(), std::size_t(78));
    bool hubble = false, iss = false;
    for (std::size_t i = 0; i < fm->Satellites.size(); ++i) {
        const DefSatellites &s = fm->Satellites[i];
        // A strict comparison of neighbours checks two rules at once: the list is sorted by name,
        // and no name is in it twice.
        if (i > 0)
            QVERIFY(fm->Satellites[i - 1].name < s.name);
        QVERIFY(!s.name.endsWith(' '));
        hubble |= s.name == "HUBBLE";
        iss |= s.name == "ISS";
        // No magnitudes have been read at this point, so each satellite still has the 20.0 that
        // stands until LoadQsMag finds a value for it.
        QCOMPARE(s.standardMagnitude, 20.0f);
        QCOMPARE(s.size, 0.01);
        char l1[TleLineBufferSize], l2[TleLineBufferSize];
        // The stored lines have to fit the fixed buffers and parse without error, since ParseTle
        // takes them from such buffers and not from the strings of the list.
        QVERIFY(CopyTleLine(l1, s.line1));
        QVERIFY(CopyTleLine(l2, s.line2));
        TleElements e;
        QCOMPARE(ParseTle(l1, l2, e), 0);
    }
    QVERIFY(hubble);
    QVERIFY(iss);
}

void TestTleFiles::firstNameWinsAcrossFiles()
{
    const QByteArray other2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563538";
    testsupport::writeFile(dir.path() + "/a.txt", triple("ISS (ZARYA)   ") + triple("SAT B"));
    // BAD has its two lines swapped and must not reach the list. The trailing blanks of "HST  "
    // must not keep it from being recognised and renamed.
    testsupport::writeFile(dir.path() + "/b.txt",
                           triple("ISS", Iss1, other2) + triple("BAD", Iss2, Iss1) + triple("HST  "));
    QVERIFY(fm->LoadSatellites(dir.path() + "/a.txt"));
    QVERIFY(fm->LoadSatellites(dir.path() + "/b.txt"));
    // Three names are left from five sets: the second ISS and BAD are not added. The list is
    // sorted again after the second file, which puts HUBBLE from b.txt before the two names of
    // a.txt.
    QCOMPARE(fm->Satellites.size(), std::size_t(3));
    QCOMPARE(fm->Satellites[0].name, QString("HUBBLE"));
    QCOMPARE(fm->Satellites[1].name, QString("ISS"));
    // The last digit shows which set was kept: 7 is the line of a.txt, 8 would be the one of
    // b.txt.
    QCOMPARE(fm->Satellites[1].line2, QString::fromLatin1(Iss2));
    QCOMPARE(fm->Satellites[2].name, QString("SAT B"));
}

void TestTleFiles::linesBoundedAtLoad()
{
    // Lines longer than 69 characters are cut so that the copy into a 70-byte buffer never overflows.
    testsupport::writeFile(dir.path() + "/long.txt",
                           triple("LONG", Iss1 + QByteArray(50, ' ') + "tail", Iss2 + "    "));
    QVERIFY(fm->LoadSatellites(dir.path() + "/long.txt"));
    QCOMPARE(fm->Satellites.size(), std::size_t(1));
    QCOMPARE(fm->Satellites[0].line1.size(), 69);
    QCOMPARE(fm->Satellites[0].line2, QString::fromLatin1(Iss2));
}

void TestTleFiles::missingFile()
{
    QVERIFY(!fm->LoadSatellites(dir.path() + "/none.txt"));
    // A file that opens but holds no set counts as a failure too, just like one that does not
    // exist.
    testsupport::writeFile(dir.path() + "/empty.txt", QByteArray());
    QVERIFY(!fm->LoadSatellites(dir.path() + "/empty.txt"));
    QVERIFY(fm->Satellites.empty());
}

// Element sets that cannot be an orbit are refused with their reason in the log; the file loads when
// a sound set is left.
void TestTleFiles::refusedSets_data()
{
    QTest::addColumn<QByteArray>("line1");
    QTest::addColumn<QByteArray>("line2");
    QTest::addColumn<QString>("why");
    QTest::newRow("sound") << Iss1 << Iss2 << "";
    QByteArray badSum = Iss1;
    // The right digit is 7, so 8 spoils the checksum and leaves all other fields sound.
    badSum[68] = '8';
    QTest::newRow("checksum") << badSum << Iss2 << "the checksum of line 1 does not match";
    QTest::newRow("swapped lines") << Iss2 << Iss1 << "its lines are not two element lines (code -104)";
    QTest::newRow("cut second line") << Iss1 << Iss2.left(40)
                                     << "its lines are not two element lines (code -2)";
    // No code is given in this row: the test compares only as many characters as the expected text
    // has, so the code that follows is left open.
    QTest::newRow("words") << QByteArray("1 these are words") << QByteArray("2 and more words")
                           << "its lines are not two element lines";
    // Fields changed with the checksum digit made right again.
    QByteArray fast = Iss2;
    // The mean motion takes the 11 characters from index 52. Its digits add up to 36 in Iss2 and
    // to 18 in 99.00000000, so the sum falls from 197 to 179 and the checksum digit becomes 9.
    // Without that change the set would be refused for its checksum before its range mattered.
    fast.replace(52, 11, "99.00000000");
    fast[68] = '9';
    QTest::newRow("mean motion 99") << Iss1 << fast
                                    << "mean motion 99 revolutions per day is outside 0 to 20";
    QByteArray still = Iss2;
    still.replace(52, 11, " 0.00000000");
    still[68] = '1';
    QTest::newRow("mean motion 0") << Iss1 << still << "mean motion 0 revolutions per day is outside 0 to 20";
    QByteArray tilted = Iss2;
    // The inclination takes 8 characters from index 8. Its digits add up to 2 instead of 23, which
    // gives 176 and the digit 6.
    tilted.replace(8, 8, "200.0000");
    tilted[68] = '6';
    QTest::newRow("inclination 200") << Iss1 << tilted << "inclination 200 degrees is outside 0 to 180";
}

void TestTleFiles::refusedSets()
{
    QFETCH(QByteArray, line1);
    QFETCH(QByteArray, line2);
    QFETCH(QString, why);
    char first[TleLineBufferSize];
    char second[TleLineBufferSize];
    CopyTleLine(first, line1);
    CopyTleLine(second, line2);
    QCOMPARE(TleRefusal(first, second).left(why.size()), why);
    // The comparison above passes for any reason when the expected text is empty, so this line is
    // what proves that the sound set is not refused.
    QVERIFY(why.isEmpty() == TleRefusal(first, second).isEmpty());
    // Alone in a file the set is all the file has; beside a sound set the file still loads.
    testsupport::writeFile(dir.path() + "/alone.txt", triple("SET", line1, line2));
    QCOMPARE(fm->LoadSatellites(dir.path() + "/alone.txt"), why.isEmpty());
    testsupport::writeFile(dir.path() + "/beside.txt", triple("SOUND") + triple("SET B", line1, line2));
    QVERIFY(fm->LoadSatellites(dir.path() + "/beside.txt"));
    // The list is not cleared between the two loads. A sound row leaves SET from the first file
    // plus SOUND and SET B from the second, 3 in all; a refused row leaves SOUND alone.
    QCOMPARE(fm->Satellites.size(), std::size_t(why.isEmpty() ? 3 : 1));
}

void TestTleFiles::readTleLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("line1");
    QTest::addColumn<QByteArray>("line2");
    QTest::newRow("LF") << triple("SAT") << 1 << Iss1 << Iss2;
    QTest::newRow("CRLF") << QByteArray("SAT\r\n" + Iss1 + "\r\n" + Iss2 + "\r\n") << 1 << Iss1 << Iss2;
    QTest::newRow("empty line first")
        << QByteArray("SAT\n\n" + Iss1 + "\n" + Iss2) << 0 << QByteArray() << QByteArray();
    QTest::newRow("long line cut") << triple("SAT", Iss1 + "123456") << 1 << Iss1 << Iss2;
    QTest::newRow("text ends in line 2")
        << QByteArray("SAT\n" + Iss1 + "\n2 255") << 1 << Iss1 << QByteArray("2 255");
    QTest::newRow("text ends after name") << QByteArray("SAT") << 0 << QByteArray() << QByteArray();
}

void TestTleFiles::readTleLines()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(QByteArray, line1);
    QFETCH(QByteArray, line2);
    DefObjetSup object;
    // Position 0 is in the name line: the reader goes on to the end of that line and takes the
    // next two.
    QCOMPARE(fm->ReadTleLines(text.constData(), 0, &object), result);
    if (result == 1) {
        QCOMPARE(QByteArray(object.tleLine1), line1);
        QCOMPARE(QByteArray(object.tleLine2), line2);
    } else {
        QVERIFY(object.tleLine1 == nullptr);
    }
    // The lines are arrays that the caller has to release with delete[]. After a result of 0 the
    // first pointer is null, and delete[] on null does nothing.
    delete[] object.tleLine1;
    delete[] object.tleLine2;
    // Without an object to fill the result is 1 even for the rows that give 0 above, because no
    // lines are read. A negative position is refused all the same.
    QCOMPARE(fm->ReadTleLines(text.constData(), 0, nullptr), 1);
    QCOMPARE(fm->ReadTleLines(text.constData(), -1, nullptr), 0);
}

void TestTleFiles::readTleLinesBounds()
{
    // A position past the end of the text reads nothing.
    DefObjetSup object;
    QCOMPARE(fm->ReadTleLines("SAT", 100, &object), 0);
    QVERIFY(object.tleLine1 == nullptr);
}

void TestTleFiles::additionalObjects()
{
    testsupport::writeFile(dir.path() + "/data/active.txt", triple("SAT 15") + triple("OTHER"));
    testsupport::writeFile(dir.path() + "/data/visual.txt", triple("OTHER", Iss1, "2 99999 visual"));
    DefObjetSup a;
    a.method = "tle";
    a.tle_name = "sat 1";
    DefObjetSup b;
    b.method = "tle";
    // Written in another case than the OTHER of the files, yet it has to match.
    b.tle_name = "Other";
    DefObjetSup c;
    // Its name is in both files, but the method is not "tle", so it must get no lines.
    c.method = "xyz";
    c.tle_name = "OTHER";
    fm->ObjetsSupDef = {a, b, c};
    // gps.txt is missing: the last file tried did not open.
    QVERIFY(!fm->LoadTleOfAdditionalObjects(dir.path()));
    QVERIFY(fm->ObjetsSupDef[0].tleLine1 == nullptr); // "SAT 1" is not "SAT 15": whole names only
    // The broken set of visual.txt is refused: the sound one of active.txt stays.
    QCOMPARE(QByteArray(fm->ObjetsSupDef[1].tleLine2), Iss2);
    QVERIFY(fm->ObjetsSupDef[2].tleLine1 == nullptr);
    testsupport::writeFile(dir.path() + "/data/gps.txt", QByteArray("nothing\n"));
    // Now that gps.txt opens, the result is true although the file holds no element set: the
    // result tells about opening, not about what was found.
    QVERIFY(fm->LoadTleOfAdditionalObjects(dir.path()));
    // The test releases the lines itself and then empties the vector, so that the FileManager is
    // not left with pointers to freed memory.
    for (DefObjetSup &o : fm->ObjetsSupDef) {
        delete[] o.tleLine1;
        delete[] o.tleLine2;
    }
    fm->ObjetsSupDef.clear();
}

void TestTleFiles::qsMag()
{
    testsupport::writeFile(dir.path() + "/l.txt", triple("ISS (ZARYA)") + triple("HST") + triple("SAT C"));
    QVERIFY(fm->LoadSatellites(dir.path() + "/l.txt"));
    // The first call finds no qs.mag, the second an empty one; both have to fail.
    QVERIFY(!fm->LoadQsMag(dir.path()));
    testsupport::writeFile(dir.path() + "/data/qs.mag", QByteArray());
    QVERIFY(!fm->LoadQsMag(dir.path()));
    // Columns 1-18 other data, 19-33 the name, 34-37 the magnitude.
    const auto line = [](const QByteArray &name, const QByteArray &magnitude) {
        // The fixed text is 18 characters long and the name is padded to 15, so the magnitude
        // starts in column 34 whatever the length of the name.
        return QByteArray("25544 1998-067A   ") + name.leftJustified(15, ' ') + magnitude;
    };
    // Only columns 34-37 count, so "extra" after -1.3 is ignored. The SAT C line ends in column
    // 34: its last four characters are three blanks of the padded name and the 5.
    const QByteArray text = "header line\n" + line("ISS", "-1.3  extra") + "\n" + line("HUBBLE", " 2.0") +
                            "\n" + line("SAT C", "5") + "\n";
    testsupport::writeFile(dir.path() + "/data/qs.mag", text);
    QVERIFY(fm->LoadQsMag(dir.path()));
    QCOMPARE(fm->Satellites[0].name, QString("HUBBLE"));
    QCOMPARE(fm->Satellites[0].standardMagnitude, 2.0f);
    QCOMPARE(fm->Satellites[1].standardMagnitude, -1.3f);
    // A short line takes its magnitude from its last four characters.
    QCOMPARE(fm->Satellites[2].standardMagnitude, 5.0f);
}

QTEST_GUILESS_MAIN(TestTleFiles)
#include "test_tle_files.moc"
