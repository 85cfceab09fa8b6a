// Minor Planet Center element files: the date conversions, the real MPCORB
// and comet samples against the fields of their own lines, the loaders'
// file handling and diameters, and damaged lines.
#include "catalogues/FileManager.h"

#include "TestSupport.h"

#include <QtTest>

#include <memory>

namespace
{

// Takes a name relative to the folder of MPC samples. Tests that depend on the content check that
// it is not empty, so that a lost sample shows up as such and not as a wrong count.
QByteArray sample(const QString &name)
{
    return testsupport::readFile(testsupport::dataSource("samples/mpc/" + name));
}

// The line with the given column range (from 1) replaced by text, right-aligned.
QByteArray withColumns(QByteArray line, int first, int last, const QByteArray &text)
{
    // Both column numbers are inclusive: 60 to 68 is 9 characters wide and starts at index 59.
    const int width = last - first + 1;
    // The last argument of rightJustified cuts text that is too long, and shorter text is padded
    // on the left. The field therefore keeps its width and the columns behind it do not move,
    // provided the line reaches the last column.
    line.replace(first - 1, width, text.rightJustified(width, ' ', true));
    return line;
}

QByteArray ceresLine()
{
    // The line comes without its newline, so callers that join several lines must add one.
    return sample("MPCORB_excerpt_first10.dat").split('\n').first();
}

QByteArray halleyLine()
{
    // The pieces made by split are copies of their own, so they outlive the sample text, which is
    // gone before the loop starts.
    for (const QByteArray &line : sample("CometEls_excerpt.txt").split('\n'))
        if (line.startsWith("0001P"))
            return line;
    // Reached when the sample holds no such line. The caller that builds files from it tests for
    // this first.
    return QByteArray();
}

} // namespace

// Tests share the members home, dir and fm, which Qt Test renews by calling init() and cleanup()
// around each test and each data row. The _data slots run outside that pair, so they may use only
// the free functions above and must not touch fm or dir.
class TestMpcFiles : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        // The order matters: dir is asked of home, and the manager is created once the home is in
        // place.
        home = std::make_unique<testsupport::TemporaryHome>();
        dir = home->dataDirectory();
        fm = std::make_unique<FileManager>();
    }
    void cleanup()
    {
        // Reverse order of init(): the manager goes before the home it was created in.
        fm.reset();
        home.reset();
    }

    void dates_data()
    {
        QTest::addColumn<double>("jd");
        QTest::addColumn<double>("expected");
        // The conversions run while the rows are built, so the test itself only compares two
        // numbers. The date is packed as yyyymmdd with the day's fraction behind the point:
        // 20000101.5 is noon on 1 January 2000.
        QTest::newRow("2000 Jan 1.5") << CalendarDateToJD(20000101.5) << 2451545.0;
        QTest::newRow("1582 Oct 15, first Gregorian day") << CalendarDateToJD(15821015.0) << 2299160.5;
        // 4 and 15 October 1582 are consecutive days across the calendar change, so the results
        // differ by exactly 1 although the day numbers differ by 11.
        QTest::newRow("1582 Oct 4, last Julian day") << CalendarDateToJD(15821004.0) << 2299159.5;
        // A letter stands for a number from 10 upwards, A being 10. K is century 20, which with 10
        // gives the year 2010, then 7 is the month and N is day 23.
        QTest::newRow("K107N = 2010 Jul 23") << MpcPackedDateToJD("K107N") << 2455400.5;
        QTest::newRow("J9611 = 1996 Jan 1") << MpcPackedDateToJD("J9611") << 2450083.5;
        QTest::newRow("K2555 = 2025 May 5") << MpcPackedDateToJD("K2555") << 2460800.5;
        // Text that is too short gives 0.0, which callers must treat as no date.
        QTest::newRow("3 characters") << MpcPackedDateToJD("K10") << 0.0;
    }
    void dates()
    {
        QFETCH(double, jd);
        QFETCH(double, expected);
        // For doubles QCOMPARE allows a relative difference of about 1e-12, which near 2.45
        // million days is roughly 0.2 seconds.
        QCOMPARE(jd, expected);
    }

    // (1) Ceres to (10) Hygiea behind the text header of the full MPCORB file: the header is passed
    // over, every field is the one of the line, and the sizes come from the built-in table.
    void numberedAsteroids()
    {
        const QByteArray records = sample("MPCORB_excerpt_first10.dat");
        QVERIFY(!records.isEmpty());
        QVERIFY(testsupport::writeFile(
            dir + "/data/mpc5000.dat",
            "MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n\nDes'n     H     G   Epoch\n"
            "-------------------------------------------------\n" +
                records));
        // An empty file is enough, but it has to exist: without it LoadAsteroids returns false, as
        // the next test shows.
        QVERIFY(testsupport::writeFile(dir + "/data/Soft00Unusual.txt", ""));
        QVERIFY(fm->LoadAsteroids(dir));
        QCOMPARE(fm->Asteroides.size(), std::size_t(10));
        const DefAsteroids &ceres = fm->Asteroides[0];
        QCOMPARE(ceres.name, QString("(1) Ceres"));
        QCOMPARE(ceres.H, 3.34f);
        QCOMPARE(ceres.G, 0.15f);
        // Unpacked from the epoch field K2555, the same date as in the rows of dates_data().
        QCOMPARE(ceres.epoch, 2460800.5);
        QCOMPARE(ceres.meanAnomaly, 188.70269);
        QCOMPARE(ceres.perihelionArgument, 73.27343);
        QCOMPARE(ceres.ascendingNode, 80.25221);
        QCOMPARE(ceres.inclination, 10.58780);
        QCOMPARE(ceres.eccentricity, 0.0794013);
        QCOMPARE(ceres.dailyMotion, 0.21424651);
        QCOMPARE(ceres.semiMajorAxis, 2.7660512);
        QCOMPARE(ceres.diameter, 939.4f);
        // Loading leaves this member at zero, although H and G are filled.
        QCOMPARE(ceres.magnitude, 0.0f);
        QCOMPARE(fm->Asteroides[9].name, QString("(10) Hygiea"));
        QCOMPARE(fm->Asteroides[9].semiMajorAxis, 3.1436334);
        QCOMPARE(fm->Asteroides[9].diameter, 450.0f);

        // The same list without the header.
        QVERIFY(testsupport::writeFile(dir + "/data/mpc5000.dat", records));
        // A second manager keeps the first list intact for the comparison below.
        FileManager plain;
        QVERIFY(plain.LoadAsteroids(dir));
        QCOMPARE(plain.Asteroides.size(), std::size_t(10));
        QCOMPARE(plain.Asteroides[3].meanAnomaly, fm->Asteroides[3].meanAnomaly);
    }

    void diametersAndUnusualFile()
    {
        const QByteArray records = sample("MPCORB_excerpt_first10.dat");
        // Ten records six times over make 60, enough to pass the end of the built-in size table.
        QVERIFY(testsupport::writeFile(dir + "/data/mpc5000.dat", records.repeated(6)));
        // The unusual-objects file is read from its first character; its H must be 0 to 500.
        const QByteArray unusual = ceresLine().left(165) + "2004 MN4" + QByteArray(21, ' ') + "20241101\n";
        QVERIFY(testsupport::writeFile(dir + "/data/Soft00Unusual.txt", unusual));
        QVERIFY(fm->LoadAsteroids(dir));
        // 60 numbered records plus 1 unusual object, which is placed last.
        QCOMPARE(fm->Asteroides.size(), std::size_t(61));
        // Sizes go by position in the list, not by name. Index 49 is another copy of Hygiea and
        // gets 99.8 where index 9 got 450, and index 50 is Ceres again and gets the default of
        // 10.0.
        QCOMPARE(fm->Asteroides[49].diameter, 99.8f);
        QCOMPARE(fm->Asteroides[50].diameter, 10.0f);
        QCOMPARE(fm->Asteroides[60].name, QString("2004 MN4"));

        // Without the unusual-objects file: false, the numbered asteroids kept, no size set.
        QVERIFY(QFile::remove(dir + "/data/Soft00Unusual.txt"));
        QVERIFY(!fm->LoadAsteroids(dir));
        // The list is replaced on loading: 60 entries and not 61 + 60. Sizes are missing because
        // the loader fails before it assigns them.
        QCOMPARE(fm->Asteroides.size(), std::size_t(60));
        for (const DefAsteroids &a : fm->Asteroides)
            QCOMPARE(a.diameter, 0.0f);

        // An H out of range in the numbered file stops there: false, the records before it without sizes.
        QByteArray stopped = records;
        const QByteArray ceres = ceresLine();
        // The damaged copy goes in right behind the first line, so exactly one good record
        // precedes it. The nine good lines after it are not read.
        stopped.insert(stopped.indexOf('\n', 0) + 1, withColumns(ceres, 9, 13, "-11.0") + "\n");
        QVERIFY(testsupport::writeFile(dir + "/data/mpc5000.dat", stopped));
        QVERIFY(testsupport::writeFile(dir + "/data/Soft00Unusual.txt", unusual));
        QVERIFY(!fm->LoadAsteroids(dir));
        QCOMPARE(fm->Asteroides.size(), std::size_t(1));
        QCOMPARE(fm->Asteroides[0].diameter, 0.0f);

        // No numbered file: false, list untouched.
        QVERIFY(QFile::remove(dir + "/data/mpc5000.dat"));
        QVERIFY(!fm->LoadAsteroids(dir));
        // The single entry is the one left by the previous step, so a missing file must not clear
        // the list.
        QCOMPARE(fm->Asteroides.size(), std::size_t(1));
    }

    void magnitudeRange()
    {
        const QByteArray ceres = ceresLine();
        const QByteArray bright = withColumns(ceres, 9, 13, "-5.00");
        std::vector<DefAsteroids> list;
        // The same line with H = -5 is accepted under a lower limit of -10 and ends the reading
        // under a lower limit of 0 further down. The limits belong to the call, not to the format.
        QCOMPARE(ReadAsteroidLines(bright + "\n" + ceres, 0, -10.0f, 500.0f, 1000000, list, nullptr),
                 AsteroidReadEnd::EndOfText);
        QCOMPARE(list.size(), std::size_t(2));
        QCOMPARE(list[0].H, -5.0f);
        list.clear();
        // One good record is kept before the bad one, and the good line behind it is not reached,
        // hence a size of 1.
        QCOMPARE(
            ReadAsteroidLines(ceres + "\n" + bright + "\n" + ceres, 0, 0.0f, 500.0f, 1000000, list, nullptr),
            AsteroidReadEnd::BadMagnitude);
        QCOMPARE(list.size(), std::size_t(1));
        list.clear();
        // Five lines with a limit of 3 give three records and an end reason of their own, so a
        // caller can tell a full list from the end of the text.
        QCOMPARE(ReadAsteroidLines((ceres + "\n").repeated(5), 0, 0.0f, 500.0f, 3, list, nullptr),
                 AsteroidReadEnd::LimitReached);
        QCOMPARE(list.size(), std::size_t(3));
    }

    // Wide values keep all their digits; the designation stops at two blanks and at 30 bytes.
    void columnsAndNames()
    {
        // 162.20700 fills all 9 columns of its field, leaving no blank in front. A reader that
        // split the line at blanks or dropped the first column would get another number.
        QByteArray line = withColumns(ceresLine(), 60, 68, "162.20700");
        line = withColumns(line, 93, 103, "17.8341200");
        std::vector<DefAsteroids> list;
        ReadAsteroidLines(line, 0, -10.0f, 500.0f, 10, list, nullptr);
        QCOMPARE(list.size(), std::size_t(1));
        QCOMPARE(list[0].inclination, 162.207);
        QCOMPARE(list[0].semiMajorAxis, 17.83412);
        QCOMPARE(list[0].name, QString("(1) Ceres"));

        list.clear();
        const QByteArray longName =
            ceresLine().left(165) + "(99999) Averyveryverylongnameofanasteroid  20240101";
        ReadAsteroidLines(longName, 0, -10.0f, 500.0f, 10, list, nullptr);
        QCOMPARE(list.size(), std::size_t(1));
        // The 30 bytes are the 8 of "(99999) " and the 22 of "Averyveryverylongnameo".
        QCOMPARE(list[0].name, QString("(99999) Averyveryverylongnameo"));
        list.clear();
        // A cut that would fall inside a two-byte character keeps the character whole or leaves it out.
        const QByteArray accented =
            ceresLine().left(165) + "(4) Vestaaaaaaaaaaaaaaaaaaaa" + "\xc3\xa9\xc3\xa9";
        // Each accented letter takes two bytes. The first still fits in the 30 and the second does
        // not, so it is dropped whole instead of leaving half a character.
        ReadAsteroidLines(accented, 0, -10.0f, 500.0f, 10, list, nullptr);
        QCOMPARE(list[0].name, QString::fromUtf8("(4) Vestaaaaaaaaaaaaaaaaaaaa\xc3\xa9"));
    }

    // Damaged asteroid lines are skipped with a reason; the following line is still read in step.
    void damagedAsteroidLines_data()
    {
        QTest::addColumn<QByteArray>("bad");
        const QByteArray ceres = ceresLine();
        QTest::newRow("line cut at column 60") << ceres.left(60);
        QTest::newRow("letters in the eccentricity") << withColumns(ceres, 71, 79, "0.0x94013");
        QTest::newRow("blank epoch") << withColumns(ceres, 21, 25, "");
        // 140 columns still hold the orbital elements up to the semi-major axis in 93 to 103, so
        // the missing designation alone makes the line unusable.
        QTest::newRow("no designation") << ceres.left(140);
        // A QByteArray carries its length, so the NULs reach the reader in the middle of the line
        // instead of ending it.
        QTest::newRow("NUL bytes in the elements") << withColumns(ceres, 27, 35, QByteArray(9, '\0'));
        // 1e999 is valid as text and too large for a double, whose maximum is about 1.8e308.
        // Checking the syntax alone would let an infinity into the orbit.
        QTest::newRow("infinite mean motion") << withColumns(ceres, 81, 91, "1e999");
    }
    void damagedAsteroidLines()
    {
        QFETCH(QByteArray, bad);
        const QByteArray pallas = sample("MPCORB_excerpt_first10.dat").split('\n').at(1);
        std::vector<DefAsteroids> list;
        QStringList refused;
        // The bad line stands between two good ones, and the first ends in CR LF, the others in
        // LF. Two records and one reason for three lines show that none is lost or counted twice.
        QCOMPARE(ReadAsteroidLines(ceresLine() + "\r\n" + bad + "\n" + pallas + "\n", 0, -10.0f, 500.0f, 100,
                                   list, &refused),
                 AsteroidReadEnd::EndOfText);
        QCOMPARE(list.size(), std::size_t(2));
        QCOMPARE(list[0].name, QString("(1) Ceres"));
        QCOMPARE(list[1].name, QString("(2) Pallas"));
        QCOMPARE(list[1].inclination, 34.92402);
        QCOMPARE(refused.size(), 1);
    }

    // The comet sample: every line read, and three comets against the fields of their lines.
    void comets()
    {
        const QByteArray text = sample("CometEls_excerpt.txt");
        QVERIFY(!text.isEmpty());
        QVERIFY(testsupport::writeFile(dir + "/data/Soft00Cmt.txt", text));
        QVERIFY(fm->LoadComets(dir));
        QCOMPARE(fm->Cometes.size(), std::size_t(292));
        // These point into fm->Cometes, so they hold only while that vector is not reloaded or
        // resized.
        const DefComets *halley = nullptr;
        const DefComets *neowise = nullptr;
        for (const DefComets &c : fm->Cometes) {
            if (c.name == "1P/Halley")
                halley = &c;
            if (c.name == "C/2020 F3 (NEOWISE)")
                neowise = &c;
            // The format gives no size, so LoadComets assigns the same 10.0 to each comet.
            QCOMPARE(c.diameter, 10.0f);
        }
        QVERIFY(halley && neowise);
        QCOMPARE(halley->perihelionTime, 2474077.8628); // 2061 Sep 10.3628
        QCOMPARE(halley->perihelionDistance, 0.588733);
        QCOMPARE(halley->eccentricity, 0.967048);
        QCOMPARE(halley->perihelionArgument, 112.6084);
        QCOMPARE(halley->ascendingNode, 59.6962);
        QCOMPARE(halley->inclination, 162.2070);
        QCOMPARE(halley->g, 4.0f);
        QCOMPARE(halley->k, 15.0f); // the file's slope n = 6: the law's coefficient of log10(r), 2.5 n
        QCOMPARE(neowise->perihelionTime, 2459034.9061); // 2020 Jul 4.4061
        QCOMPARE(neowise->perihelionDistance, 0.294606);
        QCOMPARE(neowise->eccentricity, 0.999241);
        QCOMPARE(neowise->inclination, 129.1538);
        QCOMPARE(neowise->g, 7.5f);
        QCOMPARE(neowise->k, 13.0f); // 2.5 x the file's 5.2

        // The same reader appending to another list, sizes not set.
        std::vector<DefComets> other(1);
        QVERIFY(fm->LoadCometsInto(dir, other));
        // The entry already in the list stays at index 0, so 1 + 292 = 293 and the first comet
        // read is at index 1. Its size is zero because LoadComets sets sizes, not this reader.
        QCOMPARE(other.size(), std::size_t(293));
        QCOMPARE(other[1].diameter, 0.0f);
    }

    void cometFileEnds()
    {
        const QByteArray halley = halleyLine();
        QVERIFY(!halley.isEmpty());
        // A perihelion year of 1499 stops the reading: false, the comets before it kept.
        QVERIFY(testsupport::writeFile(dir + "/data/Soft00Cmt.txt", halley + "\n" +
                                                                        withColumns(halley, 15, 18, "1499") +
                                                                        "\n" + halley + "\n"));
        QVERIFY(!fm->LoadComets(dir));
        // The third line is sound but lies behind the bad year, so it is not read. The size stays
        // 0 because sizes are set only after a complete reading.
        QCOMPARE(fm->Cometes.size(), std::size_t(1));
        QCOMPARE(fm->Cometes[0].diameter, 0.0f);
        // An empty file: false and an empty list.
        QVERIFY(testsupport::writeFile(dir + "/data/Soft00Cmt.txt", ""));
        QVERIFY(!fm->LoadComets(dir));
        // An empty file clears the list while a missing one, below, leaves it as it is. Both
        // return false, so the return value does not tell them apart.
        QCOMPARE(fm->Cometes.size(), std::size_t(0));
        // No file: false, list unchanged.
        fm->Cometes.resize(3);
        QVERIFY(QFile::remove(dir + "/data/Soft00Cmt.txt"));
        QVERIFY(!fm->LoadComets(dir));
        QCOMPARE(fm->Cometes.size(), std::size_t(3));
    }

    void damagedCometLines_data()
    {
        QTest::addColumn<QString>("line");
        // The enumeration travels as an int, a type that QFETCH can handle without registering
        // anything.
        QTest::addColumn<int>("result");
        const QString halley = QString::fromUtf8(halleyLine());
        QTest::newRow("whole line") << halley << int(CometLineResult::Accepted);
        QTest::newRow("cut at column 60") << halley.left(60) << int(CometLineResult::Refused);
        QTest::newRow("117 characters, no name") << halley.left(117) << int(CometLineResult::Refused);
        // The 8 characters replace columns 31 to 38 one for one, so the later fields stay in place
        // and the letter is the only damage.
        QTest::newRow("letters in q")
            << halley.left(30) + "0.5887x3" + halley.mid(38) << int(CometLineResult::Refused);
        // A blank year refuses the line, while a number out of range, as in the next row, gives
        // BadYear. The distinction matters because a bad year ends the reading of a whole file.
        QTest::newRow("blank year") << halley.left(14) + "    " + halley.mid(18)
                                    << int(CometLineResult::Refused);
        QTest::newRow("year 3001") << halley.left(14) + "3001" + halley.mid(18)
                                   << int(CometLineResult::BadYear);
        QTest::newRow("very long line") << halley + QString(100000, 'x') << int(CometLineResult::Accepted);
        QTest::newRow("empty") << QString() << int(CometLineResult::Refused);
    }
    void damagedCometLines()
    {
        QFETCH(QString, line);
        QFETCH(int, result);
        DefComets comet;
        QString why;
        QCOMPARE(int(ReadCometLine(line, comet, &why)), result);
        // The reason is filled exactly when the line is not accepted, and that includes BadYear.
        QCOMPARE(why.isEmpty(), result == int(CometLineResult::Accepted));
    }

  private:
    // Declared before fm so that it is also destroyed after it, the same order as in cleanup().
    std::unique_ptr<testsupport::TemporaryHome> home;
    QString dir;
    std::unique_ptr<FileManager> fm;
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestMpcFiles)
#include "test_mpc_files.moc"
