// The device position source on a real view (temporary home, no display): the
// start-up makes none, the first calculation tick with the GPS on makes it once,
// a device without one (or the system's own choice here) never holds the tick,
// and the fixes of a real source reach the observing place.
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "view/Orvalon3View.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QtTest>

#include <cmath>

namespace
{

int noBox(int, const QString &, const QString &)
{
    return 0;
}

// Log lines seen while the capture is installed.
QStringList g_lines;
QtMessageHandler g_previous = nullptr;
void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_lines << text;
    if (g_previous)
        g_previous(type, context, text);
}
bool logged(const QString &text)
{
    for (const QString &line : g_lines)
        if (line.contains(text))
            return true;
    return false;
}

// The two example sentences of the NMEA 0183 sentence reference (GGA and RMC of 23 March 1994,
// 12:35:19 UTC): 48 deg 07.038' N, 11 deg 31.000' E, 545.4 m above mean sea level.
const QByteArray kMunichFix = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
                              "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
constexpr double kMunichLatitude = 48.0 + 7.038 / 60.0; // degrees north
constexpr double kMunichLongitude = 11.0 + 31.0 / 60.0; // degrees east
constexpr double kMunichAltitude = 545.4;               // metres

} // namespace

class PositionSourceTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        viewhome::answerQuestionsQuietly(noBox);
        g_previous = qInstallMessageHandler(capture);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previous);
        viewhome::restoreQuestions();
    }
    void init() { g_lines.clear(); }

    // No source on the device: the start-up and the ticks run, the creation is tried once and
    // logged, the observing place stays where the settings put it.
    void noSourceOnTheDevice()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(!view.positionSource);
        QVERIFY(!view.positionSourceTried);
        int asked = 0;
        view.positionSourceFactory = [&asked](QObject *) -> QGeoPositionInfoSource * {
            ++asked;
            return nullptr;
        };
        view.UseGps = true;
        const double latitude = view.LatitudeObservateur;
        for (int k = 0; k < 3; ++k)
            view.processCalculations();
        QCOMPARE(asked, 1);
        QVERIFY(!view.positionSource);
        QVERIFY(logged("GPS sensor not available!"));
        QCOMPARE(view.LatitudeObservateur, latitude);
    }

    // With the GPS off no source is made; switching it on makes one at the next tick.
    void madeWhenTheGpsIsOn()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        int asked = 0;
        view.positionSourceFactory = [&asked](QObject *) -> QGeoPositionInfoSource * {
            ++asked;
            return nullptr;
        };
        view.UseGps = false;
        view.processCalculations();
        QCOMPARE(asked, 0);
        view.UseGps = true;
        view.processCalculations();
        QCOMPARE(asked, 1);
    }

    // Whatever the system offers here (a service that is not running, or none at all), the
    // first tick with the GPS on comes back promptly.
    void systemSourceNeverHoldsTheTick()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        view.UseGps = true;
        QElapsedTimer clock;
        clock.start();
        view.processCalculations();
        QVERIFY(view.positionSourceTried);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(200); // whatever the source reports meanwhile is handled on the event loop
    }

    // Fixes after the first are smoothed 4 : 1; once the GPS is switched on again (the tick marks the
    // next fix as a first one, as the settings reader does at start) the next fix jumps to the place.
    void gpsSwitchedOnAgainJumps()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        view.UseGps = true;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        view.positionUpdated(QGeoPositionInfo(QGeoCoordinate(0.5, 2.0), now));
        view.positionUpdated(QGeoPositionInfo(QGeoCoordinate(10.0, 2.0), now));
        QCOMPARE_NEAR(view.LatitudeObservateur * 180.0 / M_PI, 2.4, 1e-9);
        view.FirstPositionFix = true;
        view.positionUpdated(QGeoPositionInfo(QGeoCoordinate(30.0, 2.0), now));
        QCOMPARE_NEAR(view.LatitudeObservateur * 180.0 / M_PI, 30.0, 1e-9);
        QVERIFY(!view.FirstPositionFix);
        view.positionUpdated(QGeoPositionInfo(QGeoCoordinate(40.0, 2.0), now));
        QCOMPARE_NEAR(view.LatitudeObservateur * 180.0 / M_PI, 32.0, 1e-9);
    }

    // A real NMEA source replaying a recorded fix: the first fix moves the observing place there
    // (longitude west-positive in the computation layer), with the altitude of the 3D fix.
    void fixReachesTheObservingPlace()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QBuffer *log = nullptr;
        view.positionSourceFactory = [&log](QObject *parent) -> QGeoPositionInfoSource * {
            auto *source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent);
            log = new QBuffer(source);
            log->setData(kMunichFix);
            log->open(QIODevice::ReadOnly);
            source->setDevice(log);
            return source;
        };
        view.UseGps = true;
        view.firstFrameDrawn = true;
        view.LatitudeObservateur = 0.1;
        view.LongitudeObservateur = 0.1;
        view.processCalculations();
        QVERIFY(view.positionSource);
        QVERIFY(log);
        const double rad = M_PI / 180.0;
        // The replay may deliver the fix as the source starts, or on the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(view.LatitudeObservateur - kMunichLatitude * rad) < 1e-6, 5000);
        QCOMPARE_NEAR(view.LatitudeObservateur, kMunichLatitude * rad, 1e-9);
        QCOMPARE_NEAR(view.LongitudeObservateur, -kMunichLongitude * rad, 1e-9);
        QCOMPARE_NEAR(view.AltitudeObservateur, kMunichAltitude, 1e-6);
        QCOMPARE_NEAR(view.SinLatitude, std::sin(kMunichLatitude * rad), 1e-12);
        QVERIFY(logged("GPS: Latitude 48.1***, Longitude -11.5***, Altitude 545.4 m"));
    }
};

QTEST_MAIN(PositionSourceTest)
#include "test_position_source.moc"
