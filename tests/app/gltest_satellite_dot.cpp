// An artificial satellite as a user meets it in the sky: the whole program started from a first start's
// settings over Paris in a dark sky, the ISS of the program's own element file found with the find box
// (the view turns to it and opens its page). The ISS has no standard magnitude (no qs.mag is published):
// sunlit above the horizon it is drawn as the faintest point the sky draws, where the projection puts
// the place SGP4 gives for its elements, and its page says that its magnitude is unknown; in the
// Earth's shadow nothing is drawn there and its page says it is in the shadow.
// Reference: tools/reference/satellite_dot_reference.py (python3-sgp4 from the same elements, PyEphem's
// Sun, the shadow cylinder of the Earth's radius), at 2026-02-23 04:49:00 UTC (sunlit, altitude 51.7656
// refracted, azimuth 350.4151, the Sun at -19.7) and 2026-02-22 03:58:00 UTC (in the shadow, altitude
// 50.7514, azimuth 252.9150, the Sun at -28.2).
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "app/Units.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace programtest;

namespace
{

// The brightest channel of a pixel.
int level(QRgb p)
{
    return std::max({qRed(p), qGreen(p), qBlue(p)});
}

// The brightest pixel within radius of (x, y), and the median of the ring from 12 to 20 pixels
// around it (the sky behind).
struct Spot {
    int peak = 0;
    int sky = 0;
};
Spot spotAt(const QImage &image, int x, int y, int radius)
{
    Spot spot;
    std::vector<int> ring;
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -20; dx <= 20; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
                continue;
            const int d2 = dx * dx + dy * dy;
            const int l = level(image.pixel(px, py));
            if (d2 <= radius * radius)
                spot.peak = std::max(spot.peak, l);
            else if (d2 >= 144 && d2 <= 400 && !(dx > 0 && dy > 0)) // the label lies below right
                ring.push_back(l);
        }
    if (!ring.empty()) {
        std::nth_element(ring.begin(), ring.begin() + ring.size() / 2, ring.end());
        spot.sky = ring[ring.size() / 2];
    }
    return spot;
}

QString plainText(const QString &html)
{
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<style[^>]*>.*</style>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    text.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    return text.simplified();
}

} // namespace

class SatelliteDotTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("satellite-dot-")};
    QPointer<QOrvalon3View> &view = program.view;

    QString pageText()
    {
        auto *box = qobject_cast<QQuickWindow *>(MenusQML->informationBox.window.data());
        QQuickItem *text = box ? itemById(box, "textEdit2") : nullptr;
        return text ? plainText(text->property("text").toString()) : QString();
    }

  private slots:
    void init() { startCollectingQmlWarnings(); }
    void cleanup()
    {
        program.stop();
        stopCollectingQmlWarnings();
    }

    void dotWhileSunlit_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour"); // local (Paris, UTC+1)
        QTest::addColumn<int>("minute");
        QTest::addColumn<double>("altitude");
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<bool>("sunlit");
        QTest::newRow("sunlit") << 23 << 5 << 49 << 51.7656 << 350.4151 << true;
        QTest::newRow("in the Earth's shadow") << 22 << 4 << 58 << 50.7514 << 252.9150 << false;
    }
    void dotWhileSunlit()
    {
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(double, altitude);
        QFETCH(double, azimuth);
        QFETCH(bool, sunlit);
        MachineZone machine("Asia/Tokyo");
        if (!program.makeHome())
            QFAIL(kNoTestData);
        const QByteArray settings =
            QStringLiteral("[Application Settings]\nWindows animation=false\n"
                           "[Animation Settings]\nReal time=false\n"
                           "[Divers]\nShow presentation box=false\n"
                           "[Observation Settings]\nLatitude=48.8566\nLongitude=2.3522\n"
                           "Elevation=0\nTimezone=Europe/Paris\nYear=2026\nMonth=2\n"
                           "Day=%1\nHour=%2\nMinute=%3\nSecond=0\n")
                .arg(day)
                .arg(hour)
                .arg(minute)
                .toUtf8();
        // The page templates of this source tree, a copy of their own: the pages are written next to them.
        const QString templates = QStringLiteral(ORVALON3_SOURCE_DIR "/tools/page-templates");
        QVERIFY(QDir().mkpath(program.data + "/html/en"));
        for (const QString &name : QDir(templates).entryList({QStringLiteral("*.html")}, QDir::Files))
            QVERIFY(QFile::copy(templates + "/" + name, program.data + "/html/en/" + name));
        QVERIFY(program.writeSettings(settings));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());

        pickFromFindBox(*view, QStringLiteral("ISS"), QStringLiteral("Satellite: ISS"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == TYPE_ARTIFICIAL_SATELLITE && view->locked.index >= 0,
                                 20000);
        // Its page: no magnitude can be given, and it says why.
        const QString said = sunlit ? QStringLiteral("Magnitude unknown (no standard magnitude)")
                                    : QStringLiteral("Magnitude in the Earth's shadow");
        QTRY_VERIFY2_WITH_TIMEOUT(pageText().contains(said), qPrintable(pageText()), 30000);

        // The view turned to it; frames drawn since.
        QTRY_VERIFY_WITH_TIMEOUT(!view->lockedCenterOnce, 20000);
        QVERIFY(program.framesPass(5));
        float window[2];
        QVector3D point;
        QVERIFY(view->ObjectToWindow(false, true, false, window, &point, 0, 0,
                                     azimuth * units::DegreesToRadians, altitude * units::DegreesToRadians));
        const QImage sky = program.grabSky();
        program.grabOverSky(QStringLiteral("%1").arg(sunlit ? "sunlit" : "shadow"));
        const int x = int(std::lround(window[0])), y = int(std::lround(window[1]));
        const Spot spot = spotAt(sky, x, y, 2);
        qInfo() << "SGP4 place at" << window[0] << window[1] << "peak" << spot.peak << "sky" << spot.sky;
        if (sunlit)
            QVERIFY2(spot.peak >= spot.sky + 40,
                     qPrintable(QStringLiteral("no point at %1, %2: peak %3 over a sky of %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(spot.peak)
                                    .arg(spot.sky)));
        else
            QVERIFY2(spot.peak <= spot.sky + 10,
                     qPrintable(QStringLiteral("a point at %1, %2 in the shadow: peak %3 over a sky of %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(spot.peak)
                                    .arg(spot.sky)));
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    SatelliteDotTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_satellite_dot.moc"
