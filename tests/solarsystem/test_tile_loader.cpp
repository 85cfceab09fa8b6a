// The tile loader worker: duplicates, failure memory, queue limits and
// priorities, Clear, and real reads on a worker thread.
#include "TileTestSupport.h"
#include "catalogues/CachedDownloads.h"
#include "solarsystem/ThrTileLoader.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace
{

quint64 token(const QList<QVariant> &arguments)
{
    return arguments.at(0).toULongLong();
}

// Requests of one priority with tickets first..first + count - 1 for a path that does not exist.
void fill(ThrTileLoader &loader, quint64 first, int count, uchar priority)
{
    for (int n = 0; n < count; ++n)
        loader.RequestTile(first + quint64(n), QStringLiteral("/nonexistent/tx_0_0.png"), 1, 0, 0, 0,
                           priority, false, 0);
}

} // namespace

class TestTileLoader : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir m_dir;
    QString tileFile(const QString &name, const QImage &image)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        image.save(path);
        return path;
    }

  private slots:
    void duplicateTicketAnsweredOnce()
    {
        ThrTileLoader loader;
        QSignalSpy ready(&loader, &ThrTileLoader::tileReady);
        const QString path = tileFile(QStringLiteral("tx_1_1.png"), LabelledTile(1, 1));
        loader.RequestTile(42, path, 1, 1, 1, 0, 1, false, 0);
        loader.RequestTile(42, path, 1, 1, 1, 0, 1, false, 0);
        QCOMPARE(loader.QueuedCount(), 1);
        QTRY_COMPARE(ready.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(ready.count(), 1);
        QCOMPARE(token(ready.at(0)), quint64(42));
    }

    void failedPathRefusedForFiveSeconds()
    {
        qint64 now = 1000000;
        ThrTileLoader loader;
        loader.SetClock([&now] { return now; });
        QSignalSpy ready(&loader, &ThrTileLoader::tileReady);
        QSignalSpy dropped(&loader, &ThrTileLoader::tileDropped);
        const QString path = m_dir.path() + QStringLiteral("/tx_late_0.png");

        loader.RequestTile(1, path, 1, 0, 0, 0, 1, false, 0);
        QTRY_COMPARE(dropped.count(), 1); // missing file: a failed read at 1 000 000 ms

        LabelledTile(0, 0).save(path); // the file arrives meanwhile
        now += 4999;
        loader.RequestTile(2, path, 1, 0, 0, 0, 1, false, 0);
        QCOMPARE(dropped.count(), 2); // refused at once, nothing queued
        QCOMPARE(token(dropped.at(1)), quint64(2));
        QCOMPARE(loader.QueuedCount(), 0);

        now += 1;
        loader.RequestTile(3, path, 1, 0, 0, 0, 1, false, 0);
        QCOMPARE(loader.QueuedCount(), 1);
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(token(ready.at(0)), quint64(3));
        QCOMPARE(dropped.count(), 2);
    }

    // A tile file that is there and is no picture (an error page kept as the tile): dropped, and the
    // file goes, so that the tile downloads fetch it again once its back-off has passed.
    void undecodableTileFileGoes()
    {
        ThrTileLoader loader;
        QSignalSpy ready(&loader, &ThrTileLoader::tileReady);
        QSignalSpy dropped(&loader, &ThrTileLoader::tileDropped);
        const QString path = m_dir.path() + QStringLiteral("/tx_3_3.png");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("<html>503</html>") > 0);
        }
        QVERIFY(cacheddownloads::MayBeAsked(path));
        loader.RequestTile(7, path, 1, 3, 3, 0, 1, false, 0);
        QTRY_COMPARE(dropped.count(), 1);
        QCOMPARE(ready.count(), 0);
        QVERIFY(!QFile::exists(path));
        QVERIFY(!cacheddownloads::MayBeAsked(path));
    }

    void fullQueuesPushOutLessUrgentRequests()
    {
        ThrTileLoader loader;
        QSignalSpy dropped(&loader, &ThrTileLoader::tileDropped);
        fill(loader, 100, ThrTileLoader::QueueLimit, 2);
        QCOMPARE(loader.QueuedCount(), 96);
        QCOMPARE(dropped.count(), 0);

        fill(loader, 500, 1, 2); // priority 2 into full queues: dropped itself
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(token(dropped.at(0)), quint64(500));

        fill(loader, 600, 1, 5); // priority 5 counts as 2
        QCOMPARE(dropped.count(), 2);
        QCOMPARE(token(dropped.at(1)), quint64(600));

        fill(loader, 700, 1, 1); // priority 1: the oldest priority-2 request makes room
        QCOMPARE(dropped.count(), 3);
        QCOMPARE(token(dropped.at(2)), quint64(100));
        QCOMPARE(loader.QueuedCount(), 96);

        fill(loader, 800, 1, 0); // priority 0: the next oldest priority-2 request goes
        QCOMPARE(dropped.count(), 4);
        QCOMPARE(token(dropped.at(3)), quint64(101));
        QCOMPARE(loader.QueuedCount(), 96);
        loader.Clear();
    }

    void priorityOneDroppedWithoutPriorityTwo()
    {
        ThrTileLoader loader;
        QSignalSpy dropped(&loader, &ThrTileLoader::tileDropped);
        fill(loader, 1, 96, 1);
        fill(loader, 200, 1, 1);
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(token(dropped.at(0)), quint64(200));
        fill(loader, 300, 1, 0); // priority 0 evicts the oldest priority-1 request
        QCOMPARE(dropped.count(), 2);
        QCOMPARE(token(dropped.at(1)), quint64(1));
        loader.Clear();
    }

    void priorityZeroQueuedBeyondTheLimit()
    {
        ThrTileLoader loader;
        QSignalSpy dropped(&loader, &ThrTileLoader::tileDropped);
        fill(loader, 1, 96, 0);
        fill(loader, 200, 1, 0);
        QCOMPARE(loader.QueuedCount(), 97);
        QCOMPARE(dropped.count(), 0);
        loader.Clear();
    }

    // The most urgent queue first, oldest first within a queue; priority 5 waits in queue 2.
    void processingOrder()
    {
        ThrTileLoader loader;
        QSignalSpy ready(&loader, &ThrTileLoader::tileReady);
        const QString path = tileFile(QStringLiteral("tx_2_2.png"), LabelledTile(2, 2));
        loader.RequestTile(1, path, 1, 2, 2, 0, 5, false, 0);
        loader.RequestTile(2, path, 1, 2, 2, 0, 2, false, 0);
        loader.RequestTile(3, path, 1, 2, 2, 0, 1, false, 0);
        loader.RequestTile(4, path, 1, 2, 2, 0, 0, false, 0);
        QTRY_COMPARE(ready.count(), 4);
        QList<quint64> order;
        for (const auto &arguments : ready)
            order << token(arguments);
        QCOMPARE(order, (QList<quint64>{4, 3, 1, 2}));
    }

    void clearAnswersNothingAndForgetsFailures()
    {
        ThrTileLoader loader;
        QSignalSpy ready(&loader, &ThrTileLoader::tileReady);
        QSignalSpy dropped(&loader, &ThrTileLoader::tileDropped);
        const QString missing = m_dir.path() + QStringLiteral("/tx_9_9.png");
        loader.RequestTile(1, missing, 1, 0, 0, 0, 1, false, 0);
        QTRY_COMPARE(dropped.count(), 1);

        fill(loader, 10, 5, 1);
        loader.Clear();
        QCOMPARE(loader.QueuedCount(), 0);
        LabelledTile(9, 9).save(missing);
        loader.RequestTile(2, missing, 1, 0, 0, 0, 1, false, 0); // failure forgotten: queued at once
        QCOMPARE(loader.QueuedCount(), 1);
        QTRY_COMPARE(ready.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(dropped.count(), 1); // the cleared requests got no answer
        QCOMPARE(token(ready.at(0)), quint64(2));
    }

    // A loader on its own thread, reached only through queued functors; answers cross back queued.
    void workerThreadReadsAndFlips()
    {
        const QImage label = LabelledTile(3, 5, 8, 4);
        const QString path = tileFile(QStringLiteral("tx_3_5.png"), label);
        QThread thread;
        auto *loader = new ThrTileLoader;
        loader->moveToThread(&thread);
        thread.start();
        ThrTileLoader relay; // lives on this thread: its signals are re-emitted here
        connect(loader, &ThrTileLoader::tileReady, &relay, &ThrTileLoader::tileReady);
        connect(loader, &ThrTileLoader::tileDropped, &relay, &ThrTileLoader::tileDropped);
        QSignalSpy ready(&relay, &ThrTileLoader::tileReady);
        QSignalSpy dropped(&relay, &ThrTileLoader::tileDropped);

        PostTileRequest(loader, 11, path, 3, 5, 7, 0, 0, false, 0);
        PostTileRequest(loader, 12, path, 3, 5, 7, 0, 0, true, 0);
        PostTileRequest(loader, 13, m_dir.path() + QStringLiteral("/tx_none.png"), 4, 1, 2, 1, 0, true, 0);
        QTRY_COMPARE(ready.count(), 2);
        QTRY_COMPARE(dropped.count(), 1);

        const QImage expected = label.convertToFormat(QImage::Format_ARGB32);
        for (const auto &arguments : ready) {
            const QImage image = arguments.at(1).value<QImage>().convertToFormat(QImage::Format_ARGB32);
            const bool mirror = token(arguments) == 12;
            QCOMPARE(image, expected.mirrored(mirror, true));
            QCOMPARE(arguments.at(2).toInt(), 3);
            QCOMPARE(arguments.at(3).toInt(), 5);
            QCOMPARE(arguments.at(4).toInt(), 7);
        }
        const QList<QVariant> drop = dropped.at(0);
        QCOMPARE(token(drop), quint64(13));
        QCOMPARE(drop.at(1).toInt(), 4);
        QCOMPARE(drop.at(2).toInt(), 1);
        QCOMPARE(drop.at(3).toInt(), 2);
        QCOMPARE(drop.at(4).value<uchar>(), uchar(1));

        thread.quit();
        thread.wait();
        delete loader;
    }

    // A tile whose first and last rows are entirely zero is refused by the reader and dropped.
    void blankTileDropped()
    {
        ThrTileLoader loader;
        QSignalSpy dropped(&loader, &ThrTileLoader::tileDropped);
        QImage blank(8, 4, QImage::Format_ARGB32);
        blank.fill(0);
        loader.RequestTile(5, tileFile(QStringLiteral("tx_0_1.png"), blank), 1, 0, 1, 0, 1, false, 0);
        QTRY_COMPARE(dropped.count(), 1);
    }
};

QTEST_MAIN(TestTileLoader)
#include "test_tile_loader.moc"
