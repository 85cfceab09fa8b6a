// Listed artificial satellites on the real tick: thousands of resonant deep-space
// element sets (the 12 h and 24 h orbits of the verification set of Vallado et
// al., twenty years after their epochs) listed in the settings file and loaded
// from the data directory at start. Their integrations from the epochs run on
// workers: the real tick runs every 20 ms meanwhile with no gap of half a
// second, and each satellite gets its place at a tick once its integration is
// done, the place the one-call propagation gives.
#include "TestSupport.h"
#include "TickRecorder.h"
#include "ViewHomeSupport.h"

#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/SessionTracking.h"
#include "astro/ListedSatelliteModel.h"
#include "astro/NoradSatellite.h"
#include "astro/TwoLineElements.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace viewhome;

namespace
{

const char *const ValladoSets = "/usr/lib/python3/dist-packages/sgp4/SGP4-VER.TLE";

struct ElementLines {
    QByteArray line1, line2;
};

// The resonant deep-space sets of the verification file (the ones whose first propagation integrates
// the resonance from the epoch), at most 69 columns each.
QList<ElementLines> resonantSets()
{
    QList<ElementLines> sets;
    QFile file(QString::fromLatin1(ValladoSets));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sets;
    QByteArray previous;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed().left(69);
        if (line.startsWith("2 ") && previous.startsWith("1 ")) {
            NoradSatellite satellite;
            if (NoradSatelliteInit(satellite, previous.constData(), line.constData()) == 0) {
                const auto *sdp4 = std::get_if<NoradModelParamsSDP4>(&satellite.params);
                if (sdp4 && sdp4->deep.iresfl)
                    sets.append({previous, line});
            }
        }
        previous = line;
    }
    return sets;
}

} // namespace

class TickSatellitesTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        answerQuestionsQuietly();
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
    }
    void cleanupTestCase()
    {
        restoreQuestions();
        onlineparams::SetWebServers(QString(), QString());
    }

    void resonantSetsListedAtStartNeverHoldTheTick()
    {
        const QList<ElementLines> sets = resonantSets();
        if (sets.isEmpty())
            QSKIP("SGP4-VER.TLE of python3-sgp4 not installed (apt-get install python3-sgp4)");
        ViewHome home;
        // A first start writes the settings file; the user's list of satellites is then stored in it.
        {
            QOrvalon3View first{QString(), QString()};
            first.CloseSplash();
            MarkCleanExit();
        }
        const int count = 8000;
        QByteArray file;
        {
            QSettings settings(home.data() + "/orvalon3.ini", QSettings::IniFormat);
            QVERIFY(settings.contains("Satellites/Number of objects"));
            settings.beginGroup("Satellites");
            settings.setValue("Number of objects", count);
            for (int i = 0; i < count; ++i) {
                const ElementLines &set = sets[i % sets.size()];
                const QByteArray name = "DEEP-" + QByteArray::number(i);
                file += name + '\n' + set.line1 + '\n' + set.line2 + '\n';
                settings.setValue(QStringLiteral("Object nb %1").arg(i), QString::fromLatin1(name));
            }
            settings.endGroup();
        }
        QVERIFY(testsupport::writeFile(home.data() + "/data/visual.txt", file));

        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QCOMPARE(view.ListeSatellites.size(), std::size_t(count));
        QCOMPARE(view.Satellites.size(), std::size_t(count));
        const auto allComputed = [&view] {
            for (std::size_t i = 0; i < view.ListeSatellites.size(); ++i) {
                const std::int64_t n = view.IndexListeSatellites[i];
                if (n < 0 || view.Satellites[std::size_t(n)].noradResult == SatelliteIntegrationPending)
                    return false;
            }
            return !view.ModelesSatellitesListes.empty() && view.PendingSatelliteIntegrations() == 0;
        };
        TickRecorder ticks(view);
        // The first tick hands the integrations to the workers: none of the satellites has a place yet.
        QTRY_VERIFY_WITH_TIMEOUT(ticks.ticks() >= 1, 30000);
        const int pendingAfterFirstTick = int(view.PendingSatelliteIntegrations());
        QTRY_VERIFY_WITH_TIMEOUT(allComputed(), 180000);
        // A few ticks more with every satellite computed at each.
        const int ticksWhenComputed = ticks.ticks();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.ticks() >= ticksWhenComputed + 5, 30000);
        ticks.stop();
        QVERIFY2(ticks.longestGap() < 500, qPrintable(QString("longest gap %1 ms").arg(ticks.longestGap())));
        QVERIFY2(pendingAfterFirstTick > count / 2, qPrintable(QString::number(pendingAfterFirstTick)));

        // Every satellite has the place of the one-call propagation at the tick's date (a fresh model
        // integrated from its epoch), within the integrator's path (the kept model went on from the
        // workers' date by ticks): the range within a kilometre, the direction within 0.0001 rad.
        int computed = 0;
        for (std::size_t i = 0; i < view.ListeSatellites.size(); i += 97) {
            const DefSatellites &satellite = view.Satellites[std::size_t(view.IndexListeSatellites[i])];
            if (satellite.noradResult != NoradSuccess)
                continue;
            char lines[2][TleLineBufferSize] = {};
            CopyTleLine(lines[0], satellite.line1);
            CopyTleLine(lines[1], satellite.line2);
            double x = 0, y = 0, z = 0, ra = 0, dec = 0, altitude = 0, azimuth = 0, range = 0;
            QVERIFY(view.PropagerTLE(lines, x, y, z, ra, dec, altitude, azimuth, range));
            QVERIFY2(
                std::fabs(satellite.range - range) < 1.0,
                qPrintable(
                    QString("%1: %2 km, fresh %3 km").arg(satellite.name).arg(satellite.range).arg(range)));
            QVERIFY2(std::fabs(satellite.altitude - altitude) < 1e-4 &&
                         std::fabs(satellite.azimuth - azimuth) < 1e-4,
                     qPrintable(QString("%1: altitude %2 (%3), azimuth %4 (%5)")
                                    .arg(satellite.name)
                                    .arg(satellite.altitude)
                                    .arg(altitude)
                                    .arg(satellite.azimuth)
                                    .arg(azimuth)));
            ++computed;
        }
        QVERIFY2(computed > 40, qPrintable(QString::number(computed)));
        MarkCleanExit();
    }
};

QTEST_MAIN(TickSatellitesTest)
#include "test_tick_satellites.moc"
