// OVDBG_THR_ANCIEN (read once per process) sends the surface and relief tile
// downloads to the older tile folder of the server.
#include "CachedFileBytes.h"
#include "LocalFileServer.h"
#include "TestSupport.h"

#include "network/Internet.h"

#include <QTemporaryDir>
#include <QtTest>

// Checks the switch at two levels within one process: first the address rewriting alone, then a
// real download from a loopback server that has the tile only under the older folder.
class TileServerSwitchTest : public QObject
{
    Q_OBJECT
  private slots:
    // Set before any engine exists, because a value read once per process would not be picked up
    // later.
    void initTestCase() { qputenv("OVDBG_THR_ANCIEN", "1"); }
    void cleanupTestCase() { qunsetenv("OVDBG_THR_ANCIEN"); }

    void olderFolder()
    {
        QTemporaryDir dir;
        Internet engine(dir.path());
        QCOMPARE(engine.AdjustTileUrl("https://h/datas/textureshr2/Mars/bump0/tx_1_2.png"),
                 QString("https://h/datas/textureshr/Mars/bump0/tx_1_2.png"));
        QCOMPARE(engine.AdjustTileUrl("https://h/datas/other/x.png"), QString("https://h/datas/other/x.png"));

        LocalFileServer server;
        const QByteArray tile = testsupport::pictureBytes("JPEG");
        server.setFile("/datas/textureshr/Moon/0/tx_3_4.jpg", tile);
        // The target name ends in -tmp, while the finished tile is expected below as tx_3_4.jpg.
        QVERIFY(engine.DownloadFile(server.url("/datas/textureshr2/Moon/0/tx_3_4.jpg"),
                                    dir.filePath("tx_3_4.jpg-tmp"), true));
        // Comparing the whole list also proves that textureshr2 was not tried first.
        QCOMPARE(server.requestedPaths(), QList<QString>({"/datas/textureshr/Moon/0/tx_3_4.jpg"}));
        QCOMPARE(testsupport::readFile(dir.filePath("tx_3_4.jpg")), tile);
    }
};

QTEST_GUILESS_MAIN(TileServerSwitchTest)
#include "test_tile_server_switch.moc"
