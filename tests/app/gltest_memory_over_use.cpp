// The program's memory over a long use does not grow with what the user repeats: the whole program
// started from a first start's settings (its multisampled frame included), at the window size a user
// gets. The configuration hub is opened with its key and closed with Escape again and again, and the
// mode icon takes the view into 3D and back a few times (the loading window shown at each switch); after a
// warm-up, the resident memory of the process (VmRSS of /proc/self/status) stays within a bound. On Mesa's
// software renderer each box window drawn with multisampling kept about 14 MiB for good once closed.
// The first trips into 3D are watched from the first on: the pages their loads freed were kept by the
// allocator and the level stepped up trip after trip.
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>

using namespace programtest;

namespace
{

// The resident memory of this process, MiB; -1 when it cannot be read.
int residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toInt() / 1024;
    return -1;
}

// The median of the five levels from the given one.
int medianOfFive(const QList<int> &levels, qsizetype first)
{
    QList<int> five = levels.mid(first, 5);
    std::sort(five.begin(), five.end());
    return five.at(2);
}

QString joined(const QList<int> &levels)
{
    QStringList figures;
    for (int level : levels)
        figures << QString::number(level);
    return figures.join(QLatin1String(", "));
}

} // namespace

class MemoryOverUseTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("memory-over-use-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

    // The hub opened with its key on the sky, then closed with Escape in it once it has slid in; waits
    // until its window is gone (its render thread with it).
    void openAndCloseHub()
    {
        QTest::keyClick(view, Qt::Key_C);
        QQuickWindow *hub = shownWindow(menus().configurationHub, 20000);
        QVERIFY(hub);
        QPointer<QQuickWindow> guarded(hub);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().configurationHub.window || menus().slideVelocity == 0, 20000);
        QVERIFY(guarded);
        QTest::keyClick(hub, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!guarded, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().boxShown, 20000);
    }

    // A round trip into the 3D view and back, each view left only once every map and picture it asked
    // for is in, so that every trip makes the same loads: the 3D view's maps are read on workers and sent
    // a slice a tick, and a trip that left before they had all arrived would leave some of them to a
    // later one.
    void tripInto3DWithItsMaps()
    {
        switchDisplayMode(*view);
        QVERIFY(!view->Planetarium);
        QTRY_VERIFY_WITH_TIMEOUT(view->journeyPending == -1 && view->PicturesPending() == 0, 60000);
        switchDisplayMode(*view);
        QVERIFY(view->Planetarium);
        QTRY_VERIFY_WITH_TIMEOUT(view->PicturesPending() == 0, 60000);
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The home box is not shown at start (its check box unticked).
        QVERIFY(program.writeSettings("[Divers]\nShow presentation box=false\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().boxShown, 20000);
    }
    void cleanupTestCase() { program.stop(); }

    // Twenty openings of the hub after five of warm-up, the level read after each: the median of the
    // last five is compared with the median of the first five, fifteen openings apart. With multisampled
    // box windows the program grew by about 9 MiB an opening (some 135 MiB over fifteen); on a loaded
    // machine a single reading swings by tens of MiB as the allocator takes and gives back arenas for
    // the boxes' render threads, which the medians of both ends leave out.
    void boxesOpenedAgain()
    {
        for (int i = 0; i < 5; ++i)
            openAndCloseHub();
        QList<int> levels;
        for (int i = 0; i < 20; ++i) {
            openAndCloseHub();
            levels << residentMiB();
            QVERIFY(levels.last() > 0);
        }
        const int grown = medianOfFive(levels, 15) - medianOfFive(levels, 0);
        const QString reading = QStringLiteral("MiB after each opening: %1; grown over fifteen openings: %2")
                                    .arg(joined(levels))
                                    .arg(grown);
        qInfo().noquote() << reading;
        QVERIFY2(grown < 40, qPrintable(reading));
    }

    // The first round trips into the 3D view and back: once the first have loaded what the 3D view uses,
    // the next four leave the program within 30 MiB of the level after them (the pages freed by the
    // pictures a switch replaces are given back when its loading window goes; kept in the allocator's
    // free lists, they raised the level by 60 to 100 MiB over the next trips).
    void firstTripsInto3D()
    {
        QVERIFY(view->Planetarium);
        // Three trips first: even with every map in at the end of each trip the level most often steps
        // up once at the second (once the first trip's large blocks have been freed the allocator serves
        // the next ones from its heap).
        for (int i = 0; i < 3; ++i)
            tripInto3DWithItsMaps();
        QVERIFY(view->Planetarium);
        const int first = residentMiB();
        QVERIFY(first > 0);
        QStringList figures{QString::number(first)};
        int highest = first;
        for (int i = 0; i < 4; ++i) {
            tripInto3DWithItsMaps();
            QVERIFY(view->Planetarium);
            const int now = residentMiB();
            figures << QString::number(now);
            highest = std::max(highest, now);
        }
        qInfo().noquote() << QStringLiteral("resident after each of the first trips, MiB: %1")
                                 .arg(figures.join(QLatin1String(", ")));
        QVERIFY2(highest - first < 30, qPrintable(figures.join(QLatin1String(", "))));
    }

    // Round trips into the 3D view and back (each switch shows the loading window) after two of warm-up:
    // a trip keeps about 20 MiB with multisampled box windows. The level is read after each of twelve
    // trips, and the median of the last three is compared with the median of the first three, nine trips
    // apart: on a loaded machine single readings swing by tens of MiB either way (the allocator takes and
    // gives back whole arenas), which the medians of the two ends leave out. Six trips apart, the fault
    // gave 124 MiB and the mended program 28.
    void roundTripsInto3D()
    {
        for (int i = 0; i < 4; ++i)
            switchDisplayMode(*view);
        QList<int> levels;
        for (int i = 0; i < 12; ++i) {
            switchDisplayMode(*view);
            QVERIFY(!view->Planetarium);
            switchDisplayMode(*view);
            QVERIFY(view->Planetarium);
            levels << residentMiB();
            QVERIFY(levels.last() > 0);
        }
        const auto medianOfThree = [&levels](qsizetype first) {
            QList<int> three = levels.mid(first, 3);
            std::sort(three.begin(), three.end());
            return three.at(1);
        };
        const int grown = medianOfThree(9) - medianOfThree(0);
        const QString reading = QStringLiteral("MiB after each trip: %1; grown over nine trips: %2")
                                    .arg(joined(levels))
                                    .arg(grown);
        qInfo().noquote() << reading;
        QVERIFY2(grown < 90, qPrintable(reading));
    }
};

int main(int argc, char **argv)
{
    // The machine's zone is not the observer's.
    qputenv("TZ", "America/New_York");
    SetStartupEnvironment();
    QApplication application(argc, argv);
    MemoryOverUseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_memory_over_use.moc"
