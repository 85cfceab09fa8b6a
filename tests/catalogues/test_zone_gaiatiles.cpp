// Gaia cache tiles: the text answer turned into a binary tile (box, header
// search, right ascension across 0 degrees), failures that must not pass for
// success (a write that fails, a tile that is not there yet), and the
// buffered file the converter and the zone builders write through.
#include "ZoneFixture.h"
#include "app/Units.h"
#include "catalogues/BufferedQFile.h"
#include "catalogues/CachedDownloads.h"
#include "catalogues/FileManager.h"
#include "catalogues/ZoneRecordWriters.h"

#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace
{

QString binOf(const ZoneFileFixture &fx, const QString &tile)
{
    return GaiaTileBinFile(fx.dataDir(), tile);
}
QString textOf(const ZoneFileFixture &fx, const QString &tile)
{
    return GaiaTileTextFile(fx.dataDir(), tile);
}

// Comment lines, an empty line, column names, units and dashes come before the first star. None of
// them may be taken for data.
QByteArray header()
{
    return "#\n#   VizieR Astronomical Server\n#RA_ICRS|DE_ICRS|Gmag\n\nRAJ2000 DEJ2000 Gmag\n"
           "deg deg mag\n---------- ---------- -------\n";
}

} // namespace

// A tile is asked for by name and looked for in the cache, first as a binary file and then as a
// text answer. A text answer is converted, its stars are appended to the vector of the caller, and
// the text is removed once the binary file stands. The tests look at three things after a load:
// the result, the vector, and which of the two files is left.
class TestZoneGaiaTiles : public QObject
{
    Q_OBJECT

  private slots:
    void textAnswerBecomesABinaryTile()
    {
        ZoneFileFixture fx;
        FileManager fm;
        const QString tile = QStringLiteral("12300+4500");
        // The tile is centred on 123 and 45 degrees and reaches half a degree to each side. 124.6
        // is outside, 122.6 and 44.55 are just inside. The 12.9 row is left out too, although its
        // position is that of the 15.1 star. A CR at the end of a line and an empty line between
        // the stars do no harm.
        QVERIFY(fx.write(textOf(fx, tile), header() + "123.4 45.2 15.1\r\n124.6 45.2 15.1\n123.4 45.2 12.9\n"
                                                      "\n122.6 44.55 13.0\n"));
        std::vector<GaiaTileStar> stars(1); // appended to, not cleared
        QVERIFY(fm.LoadGaiaCacheTile(fx.dataDir(), stars, tile));
        QCOMPARE(stars.size(), std::size_t(3));
        QCOMPARE(stars[1].ra, float(123.4 * units::DegreesToRadians));
        QCOMPARE(stars[1].dec, float(45.2 * units::DegreesToRadians));
        QCOMPARE(stars[1].magnitude, 15.1f);
        QCOMPARE(stars[1].work, 0.0f);
        QCOMPARE(stars[2].magnitude, 13.0f);
        // Only the binary tile is left, 10 bytes a star.
        QVERIFY(!QFile::exists(textOf(fx, tile)));
        QCOMPARE(QFileInfo(binOf(fx, tile)).size(), qint64(20));
        // Read again from the binary tile.
        std::vector<GaiaTileStar> again;
        QVERIFY(fm.LoadGaiaCacheTile(fx.dataDir(), again, tile));
        QCOMPARE(again.size(), std::size_t(2));
        // The position survives the way through the binary file. The index differs because the
        // first vector began with one star of its own.
        QCOMPARE(again[0].ra, stars[1].ra);
    }

    void firstDataLineWithin100Lines()
    {
        ZoneFileFixture fx;
        FileManager fm;
        QByteArray text;
        for (int i = 0; i < 130; ++i)
            text += "no number here\n";
        text += "10.2 -5.3 14.0\n";
        QVERIFY(fx.write(textOf(fx, "01000-0500"), text));
        std::vector<GaiaTileStar> stars;
        QVERIFY(fm.LoadGaiaCacheTile(fx.dataDir(), stars, "01000-0500"));
        QCOMPARE(stars.size(), std::size_t(1));
        QCOMPARE(stars[0].dec, float(-5.3 * units::DegreesToRadians));
    }

    // The tile centred on 0 degrees holds the stars just below 360 degrees; no other tile does: an
    // answer whose only star is another tile's is no answer for this one, and goes.
    void rightAscensionAcrossZero_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("ra");
        QTest::addColumn<bool>("inside");
        // Tile 0 reaches from 359.5 across zero to 0.5 degrees. 359.7 counts as -0.3 and is
        // inside, while 359.4 counts as -0.6 and is not.
        QTest::newRow("359.7 in tile 0") << "00000+1000"
                                         << "359.7" << true;
        QTest::newRow("0.3 in tile 0") << "00000+1000"
                                       << "0.3" << true;
        QTest::newRow("359.4 not in tile 0") << "00000+1000"
                                             << "359.4" << false;
        QTest::newRow("0.6 not in tile 0") << "00000+1000"
                                           << "0.6" << false;
        QTest::newRow("359.4 in tile 359") << "35900+1000"
                                           << "359.4" << true;
        QTest::newRow("359.7 not in tile 359") << "35900+1000"
                                               << "359.7" << false;
        QTest::newRow("0.2 not in tile 359") << "35900+1000"
                                             << "0.2" << false;
        QTest::newRow("0.7 in tile 1") << "00100+1000"
                                       << "0.7" << true;
    }
    void rightAscensionAcrossZero()
    {
        QFETCH(QString, tile);
        QFETCH(QString, ra);
        QFETCH(bool, inside);
        ZoneFileFixture fx;
        FileManager fm;
        // The declination 10.1 fits all the tiles used here, so the right ascension alone decides.
        QVERIFY(fx.write(textOf(fx, tile), header() + ra.toLatin1() + " 10.1 16.2\n"));
        std::vector<GaiaTileStar> stars;
        QCOMPARE(fm.LoadGaiaCacheTile(fx.dataDir(), stars, tile), inside);
        QCOMPARE(stars.size(), std::size_t(inside ? 1 : 0));
        QCOMPARE(QFile::exists(binOf(fx, tile)), inside);
        QVERIFY(!QFile::exists(textOf(fx, tile)));
    }

    // A cached tile that is no tile of its place goes instead of standing for the tile for good, and
    // its download waits for the back-off of its row.
    void undecodableCachedTilesGo_data()
    {
        QTest::addColumn<QString>("suffix"); // of the file the cache holds
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("an error page as the answer")
            << ".dat" << QByteArray("<html><body>503 Service Unavailable</body></html>\n");
        QTest::newRow("another tile's answer") << ".dat" << header() + "200.0 -40.0 15.0\n";
        QTest::newRow("an error page as the binary tile")
            << ".bin" << QByteArray("<html><body>404 Not Found</body></html>\n");
        // Angles in the binary file are radians: 3.0 and -0.7 are about 172 and -40 degrees, far
        // from the tile at 123 and 45.
        QTest::newRow("another tile's binary tile") << ".bin" << EncodeGaiaTileRecord(3.0f, -0.7f, 15.0);
        QTest::newRow("less than one record") << ".bin" << QByteArray("abc");
    }
    void undecodableCachedTilesGo()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, bytes);
        ZoneFileFixture fx;
        FileManager fm;
        const QString tile = QStringLiteral("12300+4500");
        const QString path = suffix == ".bin" ? binOf(fx, tile) : textOf(fx, tile);
        QVERIFY(fx.write(path, bytes));
        // Asking before the load shows that the refusal at the end comes from the load and was not
        // there already.
        QVERIFY(cacheddownloads::MayBeAsked(path));
        std::vector<GaiaTileStar> stars;
        QVERIFY(!fm.LoadGaiaCacheTile(fx.dataDir(), stars, tile));
        QVERIFY(stars.empty());
        QVERIFY(!QFile::exists(binOf(fx, tile)));
        QVERIFY(!QFile::exists(textOf(fx, tile)));
        QVERIFY(!cacheddownloads::MayBeAsked(path));
    }

    void tileNotThereYetIsNotLoaded()
    {
        ZoneFileFixture fx;
        FileManager fm;
        std::vector<GaiaTileStar> stars;
        QVERIFY(!fm.LoadGaiaCacheTile(fx.dataDir(), stars, "12300+4500"));
        QVERIFY(stars.empty());
        // An empty answer: false, kept for a later attempt.
        QVERIFY(fx.write(textOf(fx, "12300+4500"), QByteArray()));
        // An empty answer is treated differently from a useless one: it is not deleted, and no
        // binary tile is made from it that would stand for an empty piece of sky.
        QVERIFY(!fm.LoadGaiaCacheTile(fx.dataDir(), stars, "12300+4500"));
        QVERIFY(QFile::exists(textOf(fx, "12300+4500")));
        QVERIFY(!QFile::exists(binOf(fx, "12300+4500")));
    }

    void binaryTileWinsOverText()
    {
        ZoneFileFixture fx;
        FileManager fm;
        // Two stars of the tile (28 and 14 degrees).
        const float ra = 28.1f * units::DegreesToRadiansF, dec = 14.1f * units::DegreesToRadiansF;
        QByteArray bin = EncodeGaiaTileRecord(ra, dec, 17.25) + EncodeGaiaTileRecord(ra + 0.001f, dec, 18.5);
        // Three bytes behind two records of 10 bytes each: the file has 23 bytes and gives two
        // stars.
        QVERIFY(fx.write(binOf(fx, "02800+1400"), bin + "abc")); // a partial record at the end is ignored
        // The text holds one star of magnitude 15.0. Two stars with 17.25 and 18.5 can therefore
        // come only from the binary tile.
        QVERIFY(fx.write(textOf(fx, "02800+1400"), header() + "28.1 14.1 15.0\n"));
        std::vector<GaiaTileStar> stars;
        QVERIFY(fm.LoadGaiaCacheTile(fx.dataDir(), stars, "02800+1400"));
        QCOMPARE(stars.size(), std::size_t(2));
        QCOMPARE(stars[0].ra, ra);
        QCOMPARE(stars[0].dec, dec);
        QCOMPARE(stars[1].magnitude, 18.5f);
        QVERIFY(!QFile::exists(textOf(fx, "02800+1400")));
    }

    // The file-size limit makes the operating system refuse the writes past 1000 bytes.
    void failedTileWriteKeepsTheAnswer()
    {
        ZoneFileFixture fx;
        FileManager fm;
        const QString tile = QStringLiteral("12300+4500");
        QByteArray text = header();
        // The right ascensions run from 122.6 to 123.3485 degrees, all inside the tile. 500 stars
        // need 5000 bytes in the binary file, well past the limit of 1000.
        for (int i = 0; i < 500; ++i)
            text += QByteArray::number(122.6 + 0.0015 * i, 'f', 4) + " 45.1 " +
                    QByteArray::number(13.0 + 0.01 * i) + "\n";
        QVERIFY(fx.write(textOf(fx, tile), text));

        std::vector<GaiaTileStar> stars;
        struct rlimit previous {
        };
        QVERIFY(getrlimit(RLIMIT_FSIZE, &previous) == 0);
        // A write past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write just returns an error, and that is the case to be tested.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = previous;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again afterwards.
        small.rlim_cur = 1000;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        const bool loaded = fm.LoadGaiaCacheTile(fx.dataDir(), stars, tile);
        // Limit and handler are put back before the results are checked: a failing QVERIFY returns
        // at once and would leave the limit in force for the tests that follow.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!loaded);
        // Stars that were decoded but not saved must not reach the caller, and the half-written
        // binary file must be gone, or the next load would take it for the whole tile.
        QVERIFY(stars.empty());
        QVERIFY(QFile::exists(textOf(fx, tile)));
        QVERIFY(!QFile::exists(binOf(fx, tile)));

        // With room again the same answer converts completely.
        QVERIFY(fm.LoadGaiaCacheTile(fx.dataDir(), stars, tile));
        QCOMPARE(stars.size(), std::size_t(500));
        QVERIFY(!QFile::exists(textOf(fx, tile)));
    }

    void tileCentre_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<float>("ra");
        QTest::addColumn<float>("dec");
        // The name holds hundredths of a degree: 12300 is 123.00 and +4500 is 45.00. The sign
        // belongs to the declination.
        QTest::newRow("north") << "12300+4500" << 123.0f << 45.0f;
        QTest::newRow("south") << "00700-8900" << 7.0f << -89.0f;
    }
    void tileCentre()
    {
        QFETCH(QString, tile);
        QFETCH(float, ra);
        QFETCH(float, dec);
        float a = 0, d = 0;
        GaiaTileCentre(tile, a, d);
        QCOMPARE(a, ra * units::DegreesToRadiansF);
        QCOMPARE(d, dec * units::DegreesToRadiansF);
    }

    void bufferedFileWritesInBlocks()
    {
        ZoneFileFixture fx;
        const QString path = fx.dataDir() + "/buffered.bin";
        {
            BufferedQFile file(path);
            QVERIFY(file.flush()); // nothing pending
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One byte less than 1 MiB (1048576 bytes) stays in memory, so the file on disk still
            // has size 0. The next byte fills the block, and the whole of it is written.
            const QByteArray block(1048575, 'a');
            QCOMPARE(file.write(block), qint64(block.size()));
            QCOMPARE(QFileInfo(path).size(), qint64(0));
            QCOMPARE(file.write("b", 1), qint64(1));
            QCOMPARE(QFileInfo(path).size(), qint64(1048576));
            QCOMPARE(file.write("cd", 2), qint64(2));
            QCOMPARE(QFileInfo(path).size(), qint64(1048576));
        } // the destructor writes the pending bytes
        QCOMPARE(QFileInfo(path).size(), qint64(1048578));

        // The second half checks close instead of the destructor: the three bytes are on disk
        // while the object still exists.
        BufferedQFile closed(path);
        QVERIFY(closed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        closed.write("xyz", 3);
        closed.close();
        QCOMPARE(QFileInfo(path).size(), qint64(3));
    }

    void bufferedFileReportsFailedWrites()
    {
        if (!QFile::exists("/dev/full"))
            QSKIP("no /dev/full");
        // The device /dev/full refuses each write as if the disk had no room, so failures can be
        // tested without filling one.
        BufferedQFile file("/dev/full");
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A write that fits the buffer reports success before anything has reached the disk.
        // Callers learn of a failure from flush or from a later write.
        QCOMPARE(file.write("abc", 3), qint64(3)); // only buffered
        QVERIFY(!file.flush());
        QVERIFY(file.flush()); // the failed bytes were dropped
        const QByteArray block(1048576, 'a');
        // A full block goes to the device at once, so here the write itself returns the error.
        QCOMPARE(file.write(block), qint64(-1));
    }
};

QTEST_GUILESS_MAIN(TestZoneGaiaTiles)
#include "test_zone_gaiatiles.moc"
