// Stars found and pointed at as a user meets them: the whole program started as main() starts it
// on a fresh home with the prepared catalogues, at Paris (zone Europe/Paris) on 2026-01-15 at
// 22:00 UTC, the clock standing, the machine's own zone New York, its calculation tick and its
// frames running.
// - A star typed into the find box (key F, real keys) and its result line clicked: the box closes
//   and the view turns to the star, which the next frame draws at the centre of the view (its
//   place from the bright-star catalogue, a list of its own, within two pixels of the centre).
// - A double click on a star where the sky shows it, or a press held still on it, opens the
//   object menu titled with its name beside the pointer (20 pixels to its right). A short single
//   click runs no object command: the press held still and the double click are the two ways to
//   the menu.
// - A double click on an object of each family the first start draws (a star, a planet, an OpenNGC
//   object, a constellation's label point), where the sky draws it at the centre of the view,
//   opens the menu titled with that object's name: the pick's rows reach every family.
// Any QML warning fails the test.
#include "E2EHome.h"
#include "NightSkyFigures.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/ConstellationNameTables.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>

using namespace programtest;

namespace
{

// The brightest value (grey level) of the frame within radius pixels of the point.
int brightestAround(const QImage &frame, const QPoint &at, int radius)
{
    int best = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (frame.rect().contains(at + QPoint(dx, dy)))
                best = std::max(best, qGray(frame.pixel(at + QPoint(dx, dy))));
    return best;
}

// What the object menu showed: its title and where it stood on the screen.
struct ShownMenu {
    QString title;
    QPoint topLeft;
};

} // namespace

class StarPickingTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("star-picking-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }
    bool menuSeen = false; // the object menu of the last gesture has shown

    // The view point where the sky draws the bright-star catalogue's star of that HR number (the
    // catalogue the find box does not lock on, so that a wrong list shows); false when it is not in
    // the view.
    bool starPoint(int hr, QPointF &at)
    {
        const DefEtoile *star = nightsky::StarByHr(*view, hr);
        if (!star)
            return false;
        float window[2] = {0, 0};
        QVector3D point;
        if (!view->ObjectToWindow(true, true, false, window, &point, star->ra, star->dec, 0, 0))
            return false;
        at = QPointF(window[0], window[1]);
        return view->rect().contains(at.toPoint());
    }

    // Runs the gesture and returns the object menu it opened (closed at once with Escape); an
    // empty title and a null place when no menu came within ten seconds.
    ShownMenu menuOf(const std::function<void()> &gesture)
    {
        ShownMenu shown;
        menuSeen = false;
        QTimer watcher;
        watcher.setInterval(10);
        connect(&watcher, &QTimer::timeout, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            watcher.stop();
            menuSeen = true;
            shown.topLeft = menu->geometry().topLeft();
            shown.title = menu->actions().isEmpty() ? QString() : menu->actions().first()->text();
            // The sky with the menu where it stands, for a look.
            QImage sky = program.grabSky();
            QPainter painter(&sky);
            painter.drawPixmap(shown.topLeft - view->mapToGlobal(QPoint(0, 0)), menu->grab());
            painter.end();
            sky.save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/star-picking-menu-%1.png")
                         .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        watcher.start();
        gesture();
        (void)QTest::qWaitFor([&] { return menuSeen; }, 10000);
        watcher.stop();
        (void)QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000);
        return shown;
    }

    // The view point where the sky draws a place: a J2000 sky direction, or a horizontal place (rad).
    QPointF skyPoint(double ra, double dec)
    {
        float window[2] = {0, 0};
        view->ObjectToWindow(true, true, false, window, nullptr, ra, dec, 0, 0);
        return QPointF(window[0], window[1]);
    }
    QPointF horizontalPoint(double azimuth, double altitude)
    {
        float window[2] = {0, 0};
        view->ObjectToWindow(false, true, false, window, nullptr, 0, 0, azimuth, altitude);
        return QPointF(window[0], window[1]);
    }

  private slots:
    void initTestCase()
    {
        // The machine's own zone is not the observer's.
        qputenv("TZ", "America/New_York");
        tzset();
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(program.writeSettings("[3D Settings]\n"
                                      "Multisampling=0\n"
                                      "[Animation Settings]\n"
                                      "Real time=false\n"
                                      "Methode=0\n"
                                      "[Divers]\n"
                                      "Show presentation box=false\n"
                                      "[Observation Settings]\n"
                                      "Latitude=48.8566\nLongitude=2.3522\n"
                                      "Country=France\nTimezone=Europe/Paris\n"
                                      "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        startCollectingQmlWarnings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QCOMPARE(view->FuseauHoraire, 1.0);
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // A star found by its name or number: the view turns to it and draws it at its centre.
    void foundStarInView_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("hr");
        QTest::newRow("Sirius, south-east and low") << "Sirius"
                                                    << "Star: Sirius" << 2491;
        QTest::newRow("Capella, near the zenith") << "capella"
                                                  << "Star: Capella" << 1708;
        QTest::newRow("Betelgeuse by its HD number") << "HD 39801"
                                                     << "Star: hd 39801" << 2061;
    }
    void foundStarInView()
    {
        QFETCH(QString, typed);
        QFETCH(QString, line);
        QFETCH(int, hr);
        // Looking north, where none of the three stars stands.
        view->ViewNorth();
        QVERIFY(program.framesPass(3));
        QPointF before;
        QVERIFY(!starPoint(hr, before) ||
                std::hypot(before.x() - view->width() / 2.0, before.y() - view->height() / 2.0) > 100.0);

        pickFromFindBox(*view, typed, line);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == TYPE_STAR && !view->lockedCenterOnce, 10000);
        QVERIFY(view->locked.index >= 0 && std::size_t(view->locked.index) < view->GaiaStarsLevel1.size());
        QCOMPARE(view->GaiaStarsLevel1[std::size_t(view->locked.index)].hr, hr);
        QVERIFY(program.framesPass(3));
        QPointF at;
        QVERIFY2(starPoint(hr, at), qPrintable(QStringLiteral("%1, %2").arg(at.x()).arg(at.y())));
        const QPointF centre(view->width() / 2.0, view->height() / 2.0);
        QVERIFY2(std::hypot(at.x() - centre.x(), at.y() - centre.y()) <= 2.0,
                 qPrintable(QStringLiteral("star drawn at %1, %2; centre %3, %4")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(centre.x())
                                .arg(centre.y())));
        const QImage frame = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(brightestAround(frame, centre.toPoint(), 2) > 150,
                 qPrintable(QString::number(brightestAround(frame, centre.toPoint(), 2))));
        program.grabOverSky(QStringLiteral("found-") + QString::number(hr));
    }

    // A double click and a press held still on a star open its menu beside the pointer.
    void menuBesideThePointer_data()
    {
        QTest::addColumn<bool>("longPress");
        // Where the view is turned (the view's own azimuth, degrees): Sirius to one side of the centre.
        QTest::addColumn<double>("azimuth");
        QTest::newRow("double click") << false << 195.0;
        QTest::newRow("press held still") << true << 189.0;
    }
    void menuBesideThePointer()
    {
        QFETCH(bool, longPress);
        QFETCH(double, azimuth);
        // Sirius away from the centre of the view.
        view->LookTowards(azimuth * M_PI / 180.0, 22.0 * M_PI / 180.0);
        QVERIFY(program.framesPass(5));
        QPointF place;
        QVERIFY2(starPoint(2491, place), qPrintable(QStringLiteral("%1, %2").arg(place.x()).arg(place.y())));
        const QPoint at = place.toPoint();
        QVERIFY2(view->rect().adjusted(100, 100, -100, -100).contains(at),
                 qPrintable(QStringLiteral("%1, %2").arg(at.x()).arg(at.y())));
        QVERIFY2(std::hypot(at.x() - view->width() / 2.0, at.y() - view->height() / 2.0) > 100.0,
                 qPrintable(QStringLiteral("%1, %2").arg(at.x()).arg(at.y())));
        const QImage frame = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(brightestAround(frame, at, 1) > 150,
                 qPrintable(QString::number(brightestAround(frame, at, 1))));

        const ShownMenu menu = menuOf([&] {
            if (longPress) {
                QTest::mousePress(view, Qt::LeftButton, {}, at);
                // The tick opens the menu once the press has stayed still for 750 ms.
                (void)QTest::qWaitFor([&] { return menuSeen; }, 5000);
                QTest::mouseRelease(view, Qt::LeftButton, {}, at);
            } else {
                QTest::mouseDClick(view, Qt::LeftButton, {}, at);
            }
        });
        QCOMPARE(menu.title, QStringLiteral("Sirius"));
        const QPoint pointer = view->mapToGlobal(at);
        QVERIFY2((menu.topLeft - (pointer + QPoint(20, 0))).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("menu at %1, %2; pointer at %3, %4")
                                .arg(menu.topLeft.x())
                                .arg(menu.topLeft.y())
                                .arg(pointer.x())
                                .arg(pointer.y())));
    }

    // One object of each family the sky draws at the first start, turned to the centre of the view and
    // double clicked where it is drawn: the menu is titled with its name.
    void eachFamilyPickedWhereDrawn_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("title");
        QTest::newRow("star: Sirius") << "star"
                                      << "Sirius";
        QTest::newRow("planet: Jupiter") << "planet"
                                         << "Jupiter";
        QTest::newRow("OpenNGC object: M42") << "nebula"
                                             << "Great Orion Nebula";
        QTest::newRow("constellation: Orion") << "constellation"
                                              << "Hunter";
    }
    void eachFamilyPickedWhereDrawn()
    {
        QFETCH(QString, family);
        QFETCH(QString, title);
        // Where the object stands (horizontal place, rad) and where the sky draws it once the view looks
        // at it.
        double azimuth = 0.0, altitude = 0.0;
        std::function<QPointF()> drawnAt;
        if (family == "star") {
            const DefEtoile *sirius = nightsky::StarByHr(*view, 2491);
            QVERIFY(sirius);
            view->LookTowards(195.0 * M_PI / 180.0, 22.0 * M_PI / 180.0);
            QVERIFY(program.framesPass(3));
            drawnAt = [this, sirius] { return skyPoint(sirius->ra, sirius->dec); };
        } else if (family == "planet") {
            const DefPlanete &jupiter = view->Planete[BodyJupiter];
            azimuth = jupiter.Azimut;
            altitude = jupiter.Hauteur;
            drawnAt = [this, &jupiter] { return horizontalPoint(jupiter.Azimut, jupiter.Hauteur); };
        } else if (family == "nebula") {
            const auto m42 =
                std::find_if(view->OpenNGCObjects.begin(), view->OpenNGCObjects.end(),
                             [](const DefNebula &n) { return n.name == QLatin1String("NGC 1976"); });
            QVERIFY(m42 != view->OpenNGCObjects.end());
            const DefNebula &nebula = *m42;
            drawnAt = [this, &nebula] { return skyPoint(nebula.ra, nebula.dec); };
        } else {
            const DefConstellation &orion = ConstellationNames[59];
            azimuth = orion.Azimut;
            altitude = orion.Hauteur;
            drawnAt = [this, &orion] { return horizontalPoint(orion.Azimut, orion.Hauteur); };
        }
        if (family != "star") {
            if (family == "nebula") {
                // Turned towards the drawn place first, then centred on it.
                view->LookTowards(185.0 * M_PI / 180.0, 30.0 * M_PI / 180.0);
                QVERIFY(program.framesPass(3));
            } else {
                QVERIFY2(altitude > 0.2, qPrintable(QString::number(altitude)));
                view->LookTowards(azimuth, altitude);
                QVERIFY(program.framesPass(3));
            }
        }
        const QPoint at = drawnAt().toPoint();
        QVERIFY2(view->rect().adjusted(100, 100, -100, -100).contains(at),
                 qPrintable(QStringLiteral("%1, %2").arg(at.x()).arg(at.y())));
        const ShownMenu menu = menuOf([&] { QTest::mouseDClick(view, Qt::LeftButton, {}, at); });
        QCOMPARE(menu.title, title);
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    StarPickingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_star_picking.moc"
