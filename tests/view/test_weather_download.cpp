// The weather page and the cloud maps fetched from a local HTTPS server
// (certificate of a throwaway authority the test makes Qt trust): the page
// asked for the observer's place and read into pressure and temperature; a
// refused page read as nothing; a cloud refresh whose second map fails keeps
// the previous one.
#include "LocalFileServer.h"
#include "TestSupport.h"
#include "TlsTestAuthority.h"
#include "app/Endpoints.h"
#include "info/PageReaders.h"
#include "network/Internet.h"
#include "view/RefreshRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
// The degree sign is two UTF-8 bytes in hex escapes, and the literal is split before the C because
// a hex escape takes in every hex digit after it, so the letter would become part of the escape.
// The readings 21.6 and 1013.2 are what the tests below expect to get back.
const QByteArray kWeatherPage =
    "<html><body>\n<div class=\"city\">Madrid</div>\n"
    "<div>Current Temperature: 21.6 \xc2\xb0"
    "C</div>\n"
    "<div>Humidity: 35 %</div>\n<div>Pressure: 1013.2 hPa</div>\n</body></html>\n";

// A file that can't be opened reads as the text <missing>, so a comparison fails with a visible
// reason instead of passing for an empty file.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

class WeatherDownloadTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TlsTestAuthority> tls;
    std::unique_ptr<LocalFileServer> server;
    QTemporaryDir dir;

  private slots:
    void initTestCase()
    {
        tls = std::make_unique<TlsTestAuthority>();
        QVERIFY2(tls->isValid(), qPrintable(tls->errorText()));
        const QSslConfiguration config = tls->serverConfiguration();
        server = std::make_unique<LocalFileServer>(&config);
        QVERIFY(server->isListening());
        // Both services point at the local server, so no test reaches the real ones. The key holds
        // a space on purpose: the request must carry it percent-encoded.
        testsupport::writeFile(dir.filePath("endpoints.ini"),
                               "[Endpoints]\nweather=" + server->url("").toUtf8() +
                                   "\nmain=" + server->url("").toUtf8() + "\n[Keys]\nweather=test key\n");
        endpoints::Load(dir.path());
    }
    void cleanupTestCase()
    {
        // The loaded endpoints outlive this object, so they are put back before the server they
        // point at goes away.
        endpoints::ResetToBuiltIn();
        server.reset();
        tls.reset();
    }

    void weatherPageForTheObserver()
    {
        server->setFile("/data/2.5/weather", kWeatherPage);
        Internet engine(dir.path());
        const QString page = dir.filePath("cache/wheather.dat");
        QDir().mkpath(dir.filePath("cache"));
        QVERIFY(engine.DownloadWeatherPage(page, 40.5, -3.75));
        // The transfer runs on the event loop, which this wait keeps turning until channel 5
        // reports its end or 30 seconds pass.
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[5], 30000);
        const QString asked = server->requestedPaths().last();
        QVERIFY2(asked.contains("lat=40.5&lon=-3.75"), qPrintable(asked));
        QVERIFY2(asked.contains("appid=test%20key"), qPrintable(asked));
        double pressure = 0.0, temperature = 0.0;
        QVERIFY(pagereaders::ParseWeatherPage(page, pressure, temperature));
        QCOMPARE(pressure, 1013.2);
        // The page says 21.6, so the reader is expected to round the temperature to whole degrees,
        // while the pressure keeps its decimal.
        QCOMPARE(temperature, 22.0);
    }

    // A refused page leaves no file: the old values stay.
    void refusedWeatherPage()
    {
        // The refusal carries a body that looks like a weather page. If the engine stored it, the
        // reader could find 99 and 1 in it and the checks below would fail.
        LocalFileServer::Route refused;
        refused.status = 401;
        refused.body = "<div>Current Temperature: 99 xC</div>\n<div>Pressure: 1 hPa</div>\n";
        server->setRoute("/data/2.5/weather", refused);
        Internet engine(dir.path());
        const QString page = dir.filePath("cache/wheather.dat");
        testsupport::writeFile(page, kWeatherPage); // an older page
        QVERIFY(engine.DownloadWeatherPage(page, 40.5, -3.75));
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[5], 30000);
        // The value 7.0 appears in neither page, so finding it afterwards proves that the failed
        // read left both outputs alone.
        double pressure = 7.0, temperature = 7.0;
        QVERIFY(!pagereaders::ParseWeatherPage(page, pressure, temperature));
        QCOMPARE(pressure, 7.0);
        QCOMPARE(temperature, 7.0);
        // The server is shared by all the tests, so the good page is put back on the route.
        server->setFile("/data/2.5/weather", kWeatherPage);
    }

    void cloudRefreshKeepsTheMapThatFailed()
    {
        server->setFile("/datas/cloudshi.jpg", "new high clouds");
        LocalFileServer::Route missing;
        missing.status = 404;
        missing.body = "not found";
        server->setRoute("/datas/cloudtop.jpg", missing);
        const QString data = dir.filePath("data");
        QDir().mkpath(data + "/textures");
        testsupport::writeFile(data + "/textures/cloudshi.jpg", "old high clouds");
        testsupport::writeFile(data + "/textures/cloudtop.jpg", "old cloud tops");
        Internet engine(data);
        // This has to come before the downloads, while the old maps are still in place to be kept.
        refresh::KeepPreviousCloudMaps(data);
        engine.DownloadCloudMap(endpoints::Base("main"), data + "/textures/cloudshi.jpg", QString());
        // Both maps travel on channel 5, so the first must end before the second is asked for.
        QTRY_VERIFY(engine.channelDone[5]);
        engine.DownloadCloudMap(endpoints::Base("main"), data + "/textures/cloudtop.jpg", "cloudtop.jpg");
        QTRY_VERIFY(engine.channelDone[5]);
        // Only the map that did not arrive may come back: the new high clouds must survive this
        // call, and the old cloud tops must reappear.
        refresh::RestoreMissingCloudMaps(data);
        QCOMPARE(readAll(data + "/textures/cloudshi.jpg"), QByteArray("new high clouds"));
        QCOMPARE(readAll(data + "/textures/cloudtop.jpg"), QByteArray("old cloud tops"));
        // Polled, not checked once, because the temporary file may go only after some more turns
        // of the event loop.
        QTRY_VERIFY(!QFile::exists(data + "/textures/cloudtop.jpg-tmp"));
    }
};

QTEST_GUILESS_MAIN(WeatherDownloadTest)
#include "test_weather_download.moc"
