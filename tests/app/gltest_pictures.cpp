// The pictures a user sees, the whole program started as main() starts it from a first start's settings
// on a machine whose clock runs in another zone, at a user's window size, with the prepared data:
// - a star found with the find box and zoomed in with the wheel to 300 times is a point of light whose
//   size follows its magnitude (it was drawn as a grey disc 60 to 120 pixels wide);
// - Titan, flown to in the 3D view, is drawn as a globe although the prepared data holds no
//   "titan-clouds.jpg" (its label alone was drawn);
// - while the program starts with the constellation figures, zooms on the Sun and flies to Titan, Mars
//   and Jupiter, whose pictures are read then, no graphics tick spends 100 ms or more on pictures (the
//   program's own watch of its picture steps, a debugging trace of the log asked for with OVDBG_DIAG; the
//   raw frame times of the software renderer are written to the test's output beside them).
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "app/Units.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "sky/ConstellationFigures.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace programtest;

namespace
{

// A star's light on the frame around the brightest pixel near the window's middle: that pixel's level,
// and the pixels above the sky by 16 levels that touch it, one to the next (its disc, not the stars beside
// it), within 100 pixels of it: how many, and the farthest of them from it.
struct StarLight {
    int peak = 0;
    int litPixels = 0;
    double litRadius = 0.0;
};

StarLight starLight(const QImage &frame, int sky)
{
    StarLight light;
    const QPoint middle(frame.width() / 2, frame.height() / 2);
    QPoint brightest = middle;
    for (int y = middle.y() - 40; y <= middle.y() + 40; ++y)
        for (int x = middle.x() - 40; x <= middle.x() + 40; ++x)
            if (qGray(frame.pixel(x, y)) > light.peak) {
                light.peak = qGray(frame.pixel(x, y));
                brightest = QPoint(x, y);
            }
    const auto lit = [&](const QPoint &p) {
        return frame.rect().contains(p) &&
               std::hypot(p.x() - brightest.x(), p.y() - brightest.y()) <= 100.0 &&
               qGray(frame.pixel(p)) > sky + 16;
    };
    if (!lit(brightest))
        return light;
    std::vector<QPoint> open{brightest};
    QSet<quint64> seen{(quint64(brightest.x()) << 32) | quint64(brightest.y())};
    while (!open.empty()) {
        const QPoint p = open.back();
        open.pop_back();
        ++light.litPixels;
        light.litRadius = std::max(light.litRadius, std::hypot(p.x() - brightest.x(), p.y() - brightest.y()));
        for (const QPoint &step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = p + step;
            const quint64 key = (quint64(next.x()) << 32) | quint64(next.y());
            if (!seen.contains(key) && lit(next)) {
                seen.insert(key);
                open.push_back(next);
            }
        }
    }
    return light;
}

// The median grey level of the frame.
int medianGrey(const QImage &frame)
{
    std::vector<int> levels;
    for (int y = 0; y < frame.height(); y += 4)
        for (int x = 0; x < frame.width(); x += 4)
            levels.push_back(qGray(frame.pixel(x, y)));
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    return levels[levels.size() / 2];
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

    MachineZone zone{"Asia/Tokyo"};
    ProgramUnderTest program{QStringLiteral("pictures-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

    // A first start's settings with the observer's place and clock (UTC, standing) and the keys of extra,
    // the program started.
    void start(const QByteArray &clock, const QByteArray &extra = QByteArray())
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(program.writeSettings(extra +
                                      "[Animation Settings]\nReal time=false\n"
                                      "[Divers]\nShow presentation box=false\n"
                                      "[Observation Settings]\nLatitude=48.8566\nLongitude=2.3522\n"
                                      "Timezone=UTC\n" +
                                      clock));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        startCollectingQmlWarnings();
    }

    // The information box that the find box opens over the view a few frames after the lock, closed as a
    // user does.
    void closeInformationBox()
    {
        QVERIFY(shownFadedWindow(menus().informationBox, 30000));
        closePage(menus().informationBox);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().boxShown, 20000);
    }

    // The object of the line found with the find box and locked on.
    void find(const QString &typed, const QString &line, TYPE kind)
    {
        pickFromFindBox(*view, typed, line);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == kind, 20000);
        closeInformationBox();
    }

    // The wheel turned over the view until the field is at most the one of a zoom, then frames drawn.
    void zoomTo(double zoom)
    {
        const float field = float(units::FieldOfZoomOne / zoom);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (view->FieldOfView > field)
                    TurnWheel(*view, 1);
                return view->FieldOfView <= field;
            }(),
            120000);
        const qint64 frames = view->images_depuis_debut;
        QTRY_VERIFY_WITH_TIMEOUT(view->images_depuis_debut > frames + 40, 60000);
    }

    // The star at the middle of five frames drawn one after another (a star twinkles under the gradient
    // sky): its brightest showing.
    StarLight brightestOfFrames()
    {
        StarLight brightest;
        for (int k = 0; k < 5; ++k) {
            const qint64 frames = view->images_depuis_debut;
            if (!QTest::qWaitFor([&] { return view->images_depuis_debut > frames + 3; }, 20000))
                break;
            const QImage frame = program.grabSky();
            const StarLight light = starLight(frame, medianGrey(frame));
            if (light.peak > brightest.peak)
                brightest = light;
        }
        return brightest;
    }

    // A body found with the find box in the 3D view, the flight to it waited for and its maps sent.
    void flyTo(const QString &name, int body)
    {
        find(name, QStringLiteral("Solar system: ") + name, TYPE_BODY);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(view->locked.index, body);
        QTRY_VERIFY_WITH_TIMEOUT(view->journeyPending == -1, 120000);
        QTRY_VERIFY_WITH_TIMEOUT(view->PicturesPending() == 0, 60000);
        const quint64 frames = view->images;
        QTRY_VERIFY_WITH_TIMEOUT(view->images > frames + 20, 60000);
    }

  private slots:
    void cleanup()
    {
        stopCollectingQmlWarnings();
        program.stop();
        qunsetenv("OVDBG_DIAG");
    }

    // Sirius (magnitude -1.5) and Mintaka (2.2), each found and zoomed in to 300 times over Paris on a
    // January night: each a small bright core, Sirius's wider than Mintaka's; no wide grey disc.
    void starAt300TimesIsAPoint()
    {
        start("Year=2026\nMonth=1\nDay=15\nHour=22\nMinute=0\nSecond=0\n");
        if (QTest::currentTestFailed())
            return;
        find(QStringLiteral("Sirius"), QStringLiteral("Star: Sirius"), TYPE_STAR);
        if (QTest::currentTestFailed())
            return;
        zoomTo(300.0);
        const StarLight bright = brightestOfFrames();
        program.grabOverSky(QStringLiteral("sirius-300x"), {});
        find(QStringLiteral("Mintaka"), QStringLiteral("Star: Mintaka"), TYPE_STAR);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(view->FieldOfView <= float(units::FieldOfZoomOne / 300.0));
        const qint64 frames = view->images_depuis_debut;
        QTRY_VERIFY_WITH_TIMEOUT(view->images_depuis_debut > frames + 40, 60000);
        const StarLight faint = brightestOfFrames();
        program.grabOverSky(QStringLiteral("mintaka-300x"), {});

        const QString figures =
            QStringLiteral(
                "zoom %1: Sirius peak %2, %3 lit pixels within %4 px; Mintaka peak %5, %6 within %7 px")
                .arg(units::FieldOfZoomOne / double(view->FieldOfView), 0, 'f', 0)
                .arg(bright.peak)
                .arg(bright.litPixels)
                .arg(bright.litRadius, 0, 'f', 1)
                .arg(faint.peak)
                .arg(faint.litPixels)
                .arg(faint.litRadius, 0, 'f', 1);
        qInfo().noquote() << figures;
        QVERIFY2(bright.peak >= 180 && faint.peak >= 60, qPrintable(figures));
        QVERIFY2(bright.litRadius <= 20.0 && faint.litRadius <= 12.0, qPrintable(figures));
        QVERIFY2(bright.litPixels > faint.litPixels && faint.litPixels >= 4, qPrintable(figures));
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
    }

    // At noon over Paris: the Sun found and zoomed in to 100 times, then the 3D view and flights to Titan,
    // Mars and Jupiter, each body drawn once its maps are sent. No picture step of a graphics tick lasts
    // 100 ms; Titan, without its cloud map, is a globe drawn with its surface map.
    void picturesLoadWithoutStoppingTheFrames()
    {
        qputenv("OVDBG_DIAG", "1");
        start("Year=2026\nMonth=6\nDay=21\nHour=12\nMinute=0\nSecond=0\n",
              "[Application Settings]\nConstellations Figures=true\n");
        if (QTest::currentTestFailed())
            return;
        // The 68 constellation figures, read at the start with the rest.
        QTRY_VERIFY_WITH_TIMEOUT(view->constellationFigures && view->constellationFigures->Pending() == 0,
                                 60000);
        QCOMPARE(int(std::count(view->constellationFigures->figures.begin(),
                                view->constellationFigures->figures.end(), nullptr)),
                 0);
        QVERIFY2(!QFile::exists(program.data + QStringLiteral("/textures/titan-clouds.jpg")),
                 "the prepared data holds no cloud map of Titan");
        find(QStringLiteral("Sun"), QStringLiteral("Solar system: Sun"), TYPE_BODY);
        if (QTest::currentTestFailed())
            return;
        zoomTo(100.0);
        program.grabOverSky(QStringLiteral("sun-100x"), {});

        switchDisplayMode(*view);
        QVERIFY(!view->Planetarium);
        flyTo(QStringLiteral("Titan"), BodyTitan);
        if (QTest::currentTestFailed())
            return;
        const QImage titan = program.grabOverSky(QStringLiteral("titan"), {});

        // Titan's disc on the frame, from its place and radius through the view's projection.
        const DefPlanete &body = view->Planete[BodyTitan];
        const QVector3D place(float(body.X), float(body.Y), float(body.Z));
        const QVector3D camera(float(view->PositionObservateur[0]), float(view->PositionObservateur[1]),
                               float(view->PositionObservateur[2]));
        auto project = [&](const QVector3D &p) {
            const QVector3D d = p - camera;
            const QVector4D clip =
                view->mvpMatrix * QVector4D(QVector3D(-d.x(), d.y(), d.z()).normalized(), 1.0f);
            return QPointF((clip.x() / clip.w() + 1.0) / 2.0 * view->width(),
                           (1.0 - clip.y() / clip.w()) / 2.0 * view->height());
        };
        const QVector3D towards = (camera - place).normalized();
        const QVector3D side = QVector3D::crossProduct(towards, QVector3D(0, 0, 1)).normalized();
        const QPointF centre = project(place);
        const double radius =
            std::hypot(project(place + side * float(body.Diametre / 2.0e6)).x() - centre.x(),
                       project(place + side * float(body.Diametre / 2.0e6)).y() - centre.y());
        QVERIFY2(radius > 100.0, qPrintable(QString::number(radius)));
        // Within half its radius, off its label: lit (above the sky) and showing its map's detail (the
        // neighbouring pixels differ, as no plain sphere's do).
        const int sky = medianGrey(titan);
        int lit = 0, samples = 0;
        double detail = 0.0;
        for (int y = int(centre.y() - radius / 2); y < int(centre.y() + radius / 2); ++y)
            for (int x = int(centre.x() - radius / 2); x < int(centre.x() + radius / 2); ++x) {
                if (std::hypot(x - centre.x(), y - centre.y()) > radius / 2 || std::abs(y - centre.y()) < 20)
                    continue;
                ++samples;
                lit += qGray(titan.pixel(x, y)) > sky + 30 ? 1 : 0;
                detail += std::abs(qGray(titan.pixel(x, y)) - qGray(titan.pixel(x + 1, y)));
            }
        QVERIFY(samples > 1000);
        const QString globe = QStringLiteral("Titan: %1 of %2 pixels lit over the sky (%3), detail %4")
                                  .arg(lit)
                                  .arg(samples)
                                  .arg(sky)
                                  .arg(detail / samples, 0, 'f', 2);
        qInfo().noquote() << globe;
        QVERIFY2(lit > samples * 6 / 10, qPrintable(globe));
        QVERIFY2(detail / samples > 1.5, qPrintable(globe));

        flyTo(QStringLiteral("Mars"), BodyMars);
        if (QTest::currentTestFailed())
            return;
        program.grabOverSky(QStringLiteral("mars"), {});
        flyTo(QStringLiteral("Jupiter"), BodyJupiter);
        if (QTest::currentTestFailed())
            return;
        program.grabOverSky(QStringLiteral("jupiter"), {});

        // The program's own watch: the picture steps of the ticks that lasted 20 ms or more, and its
        // slow frames (over 200 ms, the software renderer's fill included).
        const QString log =
            QString::fromUtf8(testsupport::readFile(program.data + QStringLiteral("/orvalon3.log")));
        static const QRegularExpression steps(QStringLiteral(R"(PG picture steps (\d+)ms)"));
        static const QRegularExpression paints(QStringLiteral(R"(paintGL lent (\d+)ms)"));
        QStringList spent, slowFrames;
        int longest = 0;
        for (auto m = steps.globalMatch(log); m.hasNext();) {
            const int ms = m.next().captured(1).toInt();
            spent << QString::number(ms);
            longest = std::max(longest, ms);
        }
        for (auto m = paints.globalMatch(log); m.hasNext();)
            slowFrames << m.next().captured(1);
        const QString watched =
            QStringLiteral("picture steps of 20 ms or more: [%1] ms; frames over 200 ms: [%2] ms")
                .arg(spent.join(QLatin1String(", ")), slowFrames.join(QLatin1String(", ")));
        qInfo().noquote() << watched;
        QVERIFY2(longest < 100, qPrintable(watched));
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    PicturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_pictures.moc"
