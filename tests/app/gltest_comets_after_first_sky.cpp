// The asteroid and comet files are read while the sky is already drawn: the whole program started from
// a first start's settings at Paris on 2061-07-20 at 03:00 UT with the clock standing, the comet list of
// the settings naming 1P/Halley, on a data directory whose comet file is a pipe that the test feeds only
// once the program has drawn its first skies. The sky comes without the small bodies; once the file is
// fed they arrive: Halley's place is computed with the clock still standing (PyEphem's), a double click
// on it in the sky picks it, and the find box finds it by its name.
#include "E2EHome.h"
#include "ProgramUnderTest.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace programtest;

namespace
{

// Halley at the instant from tools/reference/smallbody_references.py (PyEphem 4.1.4, EllipticalBody with
// the CometEls line the set-up copies into data/Soft00Cmt.txt): the apparent geocentric place of date,
// degrees.
constexpr double kHalleyRa = 74.10316;
constexpr double kHalleyDec = 26.86873;
constexpr double kPlaceToleranceArcmin = 1.0;

double separationArcmin(double ra1, double dec1, double ra2, double dec2)
{
    const double c = std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
    return std::acos(std::clamp(c, -1.0, 1.0)) * units::RadiansToDegrees * 60.0;
}

// Writes bytes into the pipe at path once told to (or after a minute, so that a program reading the
// pipe before it draws is let go on), as soon as a reader has it open; gives up when none comes.
class PipeFeeder
{
  public:
    PipeFeeder(const QString &path, QByteArray bytes)
        : m_thread([this, path = path.toLocal8Bit(), bytes = std::move(bytes)] {
              (void)m_go.get_future().wait_for(std::chrono::seconds(60));
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
              int fd = -1;
              // A pipe opened for writing without a reader fails at once (ENXIO): tried until one has it
              // open.
              while ((fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK)) < 0 &&
                     std::chrono::steady_clock::now() < deadline)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (fd < 0)
                  return;
              ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
              for (qsizetype done = 0; done < bytes.size();) {
                  const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
                  if (n <= 0)
                      break;
                  done += n;
              }
              ::close(fd);
              m_fed = true;
          })
    {
    }
    ~PipeFeeder()
    {
        feed();
        m_thread.join();
    }
    void feed()
    {
        if (!m_told.exchange(true))
            m_go.set_value();
    }
    bool fed() const { return m_fed; }

  private:
    std::promise<void> m_go;
    std::atomic<bool> m_told{false};
    std::atomic<bool> m_fed{false};
    std::thread m_thread;
};

} // namespace

class CometsAfterFirstSkyTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // A reader that leaves the pipe early fails a check here, not the test's process.
        ::signal(SIGPIPE, SIG_IGN);
        // The data folder made of links to the prepared files, the comet file a pipe.
        const QString source = e2e::TestDataDirectory() + QStringLiteral("/data");
        const QString data = program.data + QStringLiteral("/data");
        QVERIFY(QFile::remove(data));
        QVERIFY(QDir().mkpath(data));
        for (const QString &name : QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (name != QLatin1String("Soft00Cmt.txt"))
                QVERIFY(QFile::link(source + QLatin1Char('/') + name, data + QLatin1Char('/') + name));
        QFile comets(source + QStringLiteral("/Soft00Cmt.txt"));
        QVERIFY(comets.open(QIODevice::ReadOnly));
        const QString pipe = data + QStringLiteral("/Soft00Cmt.txt");
        QCOMPARE(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
        feeder = std::make_unique<PipeFeeder>(pipe, comets.readAll());

        QVERIFY(program.writeSettings(
            "[Animation Settings]\nReal time=false\n"
            "[Application Settings]\nLandscape=false\nShow orbits=false\n"
            "[Divers]\nShow presentation box=false\nUniversalTime=true\n"
            "[Observation Settings]\nYear=2061\nMonth=7\nDay=20\nHour=3\nMinute=0\nSecond=0\n"
            "Latitude=48.8566\nLongitude=2.3522\nElevation=0\nPressure=1013\n"
            "Temperature=10\nGPS=false\nCountry=France\nTimezone=UTC\nUse weather server=false\n"
            "[Comets]\nNumber of comets=1\nComets nb 0=1P/Halley\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        view = program.view;
    }
    void cleanupTestCase()
    {
        // A read still waiting on the pipe is let go on before the view that waits for it goes.
        if (feeder)
            feeder->feed();
        program.stop();
        feeder.reset();
    }

    // The skies drawn so far came without the comets and the asteroids, read behind them; fed, the
    // comet file brings both lists, the user's comet mapped to its record and placed at the standing
    // clock's instant.
    void arriveAfterTheSky()
    {
        QVERIFY(view->images > 20);
        QVERIFY2(view->Cometes.empty() && view->Asteroides.empty(),
                 qPrintable(QStringLiteral("%1 comets, %2 asteroids before the comet file was fed")
                                .arg(view->Cometes.size())
                                .arg(view->Asteroides.size())));
        // Left alone, the sky comes to rest: its places stand until something they depend on changes.
        QTRY_VERIFY_WITH_TIMEOUT(view->PlacesStandAtRest(view->ClockJulianDay()), 30000);
        feeder->feed();
        QTRY_VERIFY_WITH_TIMEOUT(!view->Cometes.empty(), 30000);
        QVERIFY(feeder->fed());
        QVERIFY(view->Cometes.size() > 3000 && view->Asteroides.size() > 3000);
        QVERIFY(view->IndexListeCometes[0] >= 0);
        const DefComets &halley = view->Cometes[std::size_t(view->IndexListeCometes[0])];
        QCOMPARE(halley.name, QStringLiteral("1P/Halley"));
        QCOMPARE(view->displayedObjectIndex[0], view->IndexListeCometes[0]);
        double off = 0.0;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (off = separationArcmin(halley.raOfDate, halley.decOfDate, kHalleyRa * units::DegreesToRadians,
                                    kHalleyDec * units::DegreesToRadians)) <= kPlaceToleranceArcmin,
            qPrintable(QStringLiteral("%1' off the reference").arg(off)), 10000);
        qInfo("Halley's apparent place %.3f' off the reference", off);
    }

    // A double click on the comet where the sky draws it picks it.
    void pickedInTheSky()
    {
        QVERIFY(view->IndexListeCometes[0] >= 0);
        const std::size_t index = std::size_t(view->IndexListeCometes[0]);
        const DefComets &halley = view->Cometes[index];
        view->LookTowards(halley.azimuth, halley.altitude);
        QVERIFY(program.framesPass(5));
        const QPoint at = catalogueWindowPoint(*view, halley.raJ2000, halley.decJ2000);
        QVERIFY2(view->rect().adjusted(80, 80, -80, -80).contains(at),
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        pickFromObjectMenu(*view, at, QObject::tr("Information"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(view->selected.kind, TYPE_COMET);
        QCOMPARE(view->selected.index, qint64(index));
    }

    // The find box finds it by its name.
    void foundByName()
    {
        pickFromFindBox(*view, QStringLiteral("Halley"), QStringLiteral("Comet: 1P/Halley"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == TYPE_COMET && view->locked.index >= 0, 20000);
        QCOMPARE(view->Cometes[std::size_t(view->locked.index)].name, QStringLiteral("1P/Halley"));
    }

  private:
    ProgramUnderTest program{QStringLiteral("comets_after_first_sky_")};
    QPointer<QOrvalon3View> view;
    std::unique_ptr<PipeFeeder> feeder;
};

QTEST_MAIN(CometsAfterFirstSkyTest)

#include "gltest_comets_after_first_sky.moc"
