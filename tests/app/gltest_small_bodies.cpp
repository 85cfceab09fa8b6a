// Asteroids and comets of the prepared data directory as a user meets them, with no network: the whole
// program started from a first start's settings at Paris with the clock standing, at an instant of 2026
// and one of 2061. The find box finds (1) Ceres and 1P/Halley by their names; a click on the line opens
// the object's page, whose apparent and J2000 places and distance agree with an independent two-body
// propagation of the same elements (PyEphem's EllipticalBody); the orbit icon draws the object's orbit
// through the points of its orbit the reference gives; a name that matches nothing stops the box's busy
// sign and says so; the asteroid and comet pages of the settings list them. Any QML warning fails.
#include "E2EHome.h"
#include "ProgramUnderTest.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace programtest;

namespace
{

// The two instants (UT, the zone UTC, the clock standing) at Paris (48.8566 N, 2.3522 E, 0 m).
const char *const kInstants[] = {"Year=2026\nMonth=1\nDay=15\nHour=18\nMinute=0\nSecond=0\n",
                                 "Year=2061\nMonth=7\nDay=20\nHour=3\nMinute=0\nSecond=0\n"};

// Reference places from tools/reference/smallbody_references.py (PyEphem 4.1.4, Debian's python3-ephem,
// EllipticalBody with the elements of the MPC lines the set-up copies into the data directory:
// MPCORB's Ceres, epoch 2025 May 5; CometEls' Halley, elements of 2024 Sep 7): the apparent geocentric
// place of date and the astrometric J2000 place (degrees), the geometric distance from the Earth at
// the instant (AU; the script's two-body place and PyEphem's Earth). For the
// orbit lines looked at, three points of the orbit seen from the Earth at the instant (its heliocentric
// places at the instant and a span before and after it, by Kepler's equation in the script), as
// altitude and azimuth at Paris (degrees, refracted at 1013 hPa and 10 C).
struct Reference {
    const char *row;
    int instant;
    const char *typed, *line, *name;
    double julianDay, ra, dec, raJ2000, decJ2000, distance;
    std::vector<std::pair<double, double>> orbit; // (altitude, azimuth)
};
const Reference kReferences[] = {
    {"Ceres 2026",
     0,
     "Ceres",
     "Asteroid: (1) Ceres",
     "(1) Ceres",
     2461056.25000,
     12.85948,
     -3.12641,
     12.52689,
     -3.26776,
     2.96773,
     {{35.3701, 200.0142}, {36.4943, 198.3549}, {37.6117, 196.6258}}},
    {"Halley 2026",
     0,
     "Halley",
     "Comet: 1P/Halley",
     "1P/Halley",
     2461056.25000,
     124.34817,
     2.48576,
     124.00199,
     2.56671,
     34.14738,
     {}},
    {"Ceres 2061",
     1,
     "Ceres",
     "Asteroid: (1) Ceres",
     "(1) Ceres",
     2474025.62500,
     307.97063,
     -29.64654,
     307.02028,
     -29.85449,
     1.94285,
     {}},
    {"Halley 2061",
     1,
     "Halley",
     "Comet: 1P/Halley",
     "1P/Halley",
     2474025.62500,
     74.10316,
     26.86873,
     73.15411,
     26.77071,
     1.74213,
     {{20.1422, 72.7147}, {20.9923, 72.7018}, {21.8827, 72.6069}}},
};

constexpr double kPlaceToleranceArcmin = 1.0;
constexpr double kDistanceToleranceAU = 1e-4;

QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// The value (degrees) of a page line "<label>  12h 34m 56.78s" or "<label>  -12° 34' 56.7''"; NaN when
// the page has no such line.
double pageAngle(const QString &page, const QString &label, bool hours)
{
    const QRegularExpression line(QRegularExpression::escape(label) +
                                  (hours ? QStringLiteral("\\s+(\\d+)h\\s*(\\d+)m\\s*([\\d.]+)s")
                                         : QStringLiteral("\\s+([-+]?\\d+)°\\s*(\\d+)'\\s*([\\d.]+)''")));
    const QRegularExpressionMatch m = line.match(page);
    if (!m.hasMatch())
        return std::nan("");
    const QString whole = m.captured(1);
    const double sign = whole.startsWith('-') ? -1.0 : 1.0;
    const double value =
        std::abs(whole.toDouble()) + m.captured(2).toDouble() / 60.0 + m.captured(3).toDouble() / 3600.0;
    return sign * value * (hours ? 15.0 : 1.0);
}

double pageNumber(const QString &page, const QString &pattern)
{
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(page);
    return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
}

// Separation (arcmin) of two places given in degrees.
double separationArcmin(double ra1, double dec1, double ra2, double dec2)
{
    const double d = units::DegreesToRadians;
    return units::AngularSeparation({ra1 * d, dec1 * d}, {ra2 * d, dec2 * d}) / d * 60.0;
}

// The most the blue of the frame with the orbits rose over the frame without them within a few pixels of
// the point: the orbit line drawn there.
int orbitLight(const QImage &with, const QImage &without, const QPoint &at)
{
    constexpr int reach = 5;
    int most = 0;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (!with.rect().contains(p))
                continue;
            most = std::max(most, qBlue(with.pixel(p)) - qBlue(without.pixel(p)));
        }
    return most;
}

} // namespace

class SmallBodiesTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("small-bodies-")};
    QPointer<QOrvalon3View> &view = program.view;
    int running = -1; // the instant of the program running

    ClassMenusQML &menus() { return *MenusQML; }

    // The program started again at the instant, from a first start's settings over which only the
    // place, the instant and the standing clock are set.
    bool startAt(int instant)
    {
        if (running == instant)
            return true;
        program.stop();
        running = -1;
        if (!program.writeSettings(QByteArray("[Animation Settings]\nReal time=false\n"
                                              "[Application Settings]\nLandscape=false\nShow orbits=false\n"
                                              "[Divers]\nShow presentation box=false\nUniversalTime=true\n"
                                              "[Observation Settings]\n") +
                                   kInstants[instant] +
                                   "Latitude=48.8566\nLongitude=2.3522\nElevation=0\nPressure=1013\n"
                                   "Temperature=10\nGPS=false\nCountry=France\nTimezone=UTC\n"
                                   "Use weather server=false\n"))
            return false;
        ProgramUnderTest::useSurfaceFormatOfSettings();
        if (!program.start() || !MenusQML)
            return false;
        running = instant;
        return true;
    }

    QQuickWindow *informationWindow()
    {
        return qobject_cast<QQuickWindow *>(menus().informationBox.window.data());
    }

    // The visible text items of the page's list, top to bottom, that lie inside it.
    static QStringList rowTexts(QQuickItem *list)
    {
        QStringList out;
        const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                if (!child->isVisible())
                    continue;
                const QString kind = QString::fromLatin1(child->metaObject()->className());
                if (kind.startsWith("QQuickText") && !kind.startsWith("QQuickTextInput") &&
                    shown.contains(child->mapToScene(QPointF(2, child->height() / 2))))
                    out << child->property("text").toString();
                walk(child);
            }
        };
        walk(list);
        return out;
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(e2e::CopyPageTemplates(program.data));
        QVERIFY(startAt(0));
        // The prepared element files are read (on a worker, behind the first sky): no log line says
        // they are missing.
        QTRY_VERIFY_WITH_TIMEOUT(view->Asteroides.size() > 3000 && view->Cometes.size() > 3000, 20000);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // Typed into the find box, the name's line opens the object's page: its places and its distance
    // agree with the reference; with the orbit icon clicked, the orbit is drawn through its points.
    void foundWithPlaceAndOrbit_data()
    {
        QTest::addColumn<int>("reference");
        for (int k = 0; k < int(std::size(kReferences)); ++k)
            QTest::newRow(kReferences[k].row) << k;
    }
    void foundWithPlaceAndOrbit()
    {
        QFETCH(int, reference);
        const Reference &r = kReferences[reference];
        QVERIFY(startAt(r.instant));
        pickFromFindBox(*view, QString::fromLatin1(r.typed), QString::fromLatin1(r.line));
        if (QTest::currentTestFailed())
            return;
        const TYPE kind = QString::fromLatin1(r.line).startsWith("Comet") ? TYPE_COMET : TYPE_ASTEROID;
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == kind && view->locked.index >= 0, 20000);

        // The page the box shows, once it names the object.
        QQuickWindow *box = nullptr;
        QString page;
        QTRY_VERIFY2_WITH_TIMEOUT(
            [&] {
                box = informationWindow();
                QQuickItem *text = box ? itemById(box, "textEdit2") : nullptr;
                page = text ? plainText(text->property("text").toString()) : QString();
                return page.contains(QString::fromLatin1(r.name)) &&
                       page.contains("Apparent right ascension");
            }(),
            qPrintable(page.left(400)), 20000);
        program.grabOverSky(QString::fromLatin1(r.row).replace(' ', '-') + "-page", {box});
        QVERIFY2(std::abs(pageNumber(page, QStringLiteral("Julian day ([\\d.]+)")) - r.julianDay) < 2e-5,
                 qPrintable(page.left(200)));
        const double apparent = separationArcmin(pageAngle(page, "Apparent right ascension", true),
                                                 pageAngle(page, "Apparent declination", false), r.ra, r.dec);
        const double j2000 =
            separationArcmin(pageAngle(page, "Right ascension (J2000)", true),
                             pageAngle(page, "Declination (J2000)", false), r.raJ2000, r.decJ2000);
        const double distance = pageNumber(page, QStringLiteral("Distance from the Earth\\s+([\\d.]+) AU"));
        qInfo("%s: apparent place %.3f', J2000 place %.3f', distance %.6f AU off the reference", r.row,
              apparent, j2000, distance - r.distance);
        QVERIFY2(apparent <= kPlaceToleranceArcmin, qPrintable(QString::number(apparent)));
        QVERIFY2(j2000 <= kPlaceToleranceArcmin, qPrintable(QString::number(j2000)));
        QVERIFY2(std::abs(distance - r.distance) <= kDistanceToleranceAU,
                 qPrintable(QString::number(distance)));
        closePage(menus().informationBox);
        if (r.orbit.empty())
            return;

        // The orbit icon: the sky without orbits, then with them.
        QVERIFY(!view->AfficherOrbites);
        QVERIFY(program.framesPass(3));
        const QImage without = program.grabSky();
        QVERIFY(clickIcon(*view, QStringLiteral("orbit.tga")));
        QTRY_VERIFY_WITH_TIMEOUT(view->AfficherOrbites, 10000);
        QImage with;
        QString lights;
        QTRY_VERIFY2_WITH_TIMEOUT(
            [&] {
                with = program.grabSky();
                lights.clear();
                int lit = 0;
                for (const auto &[altitude, azimuth] : r.orbit) {
                    const QPoint at = horizontalWindowPoint(*view, azimuth * units::DegreesToRadians,
                                                            altitude * units::DegreesToRadians);
                    const int light = orbitLight(with, without, at);
                    lights += QStringLiteral("(%1,%2): %3 ").arg(at.x()).arg(at.y()).arg(light);
                    if (light >= 20)
                        ++lit;
                }
                return lit == int(r.orbit.size());
            }(),
            qPrintable(lights), 20000);
        qInfo("%s: orbit line light at the reference's points %s", r.row, qPrintable(lights));
        program.grabOverSky(QString::fromLatin1(r.row).replace(' ', '-') + "-orbit", QList<QWindow *>{});
        QVERIFY(clickIcon(*view, QStringLiteral("orbit.tga")));
        QTRY_VERIFY_WITH_TIMEOUT(!view->AfficherOrbites, 10000);
    }

    // A name that matches nothing: the box's busy sign stops once the tick has searched it, and the box
    // says that nothing was found and what to try.
    void nothingFoundSaysSo()
    {
        view->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F);
        QQuickWindow *find = shownWindow(menus().searchBox);
        QVERIFY(find);
        typeInto(find, itemById(find, "searchField"), QStringLiteral("Vulcanoid"),
                 {Qt::Key_Delete, Qt::CaseSensitive, false});
        QTRY_COMPARE_WITH_TIMEOUT(view->lastSearch, QStringLiteral("vulcanoid"), 10000);
        QQuickItem *busy = itemById(find, "busy");
        QQuickItem *said = itemById(find, "nothingFound");
        QVERIFY(busy && said);
        QTRY_VERIFY_WITH_TIMEOUT(said->isVisible() && !busy->isVisible(), 10000);
        QCOMPARE(itemById(find, "resultList")->property("count").toInt(), 0);
        QVERIFY2(said->property("text").toString().startsWith("No object of this name was found"),
                 qPrintable(said->property("text").toString()));
        program.grabOverSky(QStringLiteral("nothing-found"), {find});
        // A name found again: the words go.
        typeInto(find, itemById(find, "searchField"), QStringLiteral("Ceres"),
                 {Qt::Key_Delete, Qt::CaseSensitive, false});
        QTRY_VERIFY_WITH_TIMEOUT(!said->isVisible() && !busy->isVisible(), 10000);
        QVERIFY(itemById(find, "resultList")->property("count").toInt() > 0);
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!menus().searchBox.window, 10000);
    }

    // The asteroid and comet pages of the settings list them: the page's search narrows its list to them.
    void listedOnTheirPages_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("asteroids") << "Asteroids"
                                   << "textInput_Asteroides"
                                   << "listeAsteroides"
                                   << "Ceres"
                                   << "(1) Ceres";
        QTest::newRow("comets") << "Comets"
                                << "textInput_Cometes"
                                << "listeCometes"
                                << "Halley"
                                << "1P/Halley";
    }
    void listedOnTheirPages()
    {
        QFETCH(QString, label);
        QFETCH(QString, field);
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QmlBoxSlot &slot = label == "Asteroids" ? menus().asteroidsPage : menus().cometsPage;
        QQuickWindow *page = openFromConfigurationHub(*view, label, slot);
        QVERIFY(page);
        QQuickItem *rows = page->findChild<QQuickItem *>(list);
        QVERIFY(rows);
        QTRY_VERIFY_WITH_TIMEOUT(rowTexts(rows).size() > 3, 10000);
        typeInto(page, page->findChild<QQuickItem *>(field), typed,
                 {Qt::Key_Backspace, Qt::CaseSensitive, false});
        QTRY_VERIFY2_WITH_TIMEOUT(rowTexts(rows).contains(name), qPrintable(rowTexts(rows).join(", ")),
                                  10000);
        program.grabOverSky(label.toLower() + "-page", {page});
        closePage(slot);
    }
};

QTEST_MAIN(SmallBodiesTest)
#include "gltest_small_bodies.moc"
