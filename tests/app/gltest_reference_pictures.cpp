// The pictures the program draws, compared with reference pictures of the same scenes: the night sky,
// the noon sky and the navigation 3D view. The whole program on a fresh home with the prepared
// catalogues and the settings a first start writes, only the place (Paris), the standing clock and
// the home box changed, at 1280 x 800, on a machine whose clock keeps another zone:
// - the night sky at 2026-01-15 22:00 UTC (the Sun far down, the Moon down) and the noon sky at
//   2026-06-21 12:00 UTC, both looking south where the program starts looking, the field widened past
//   a radian with four turns of the wheel (in a narrower field the bright stars of the gradient sky
//   twinkle, at random at each step by design, and no two pictures would be alike);
// - the navigation 3D view that the mode icon opens on the night's date;
// - a configuration page as the program draws it over the night sky: the coordinates page that a click on
//   the configuration hub's "Coordinates" row opens (the box's own picture, not the sky). The home box is
//   not among them: its "today" side shows the date of the day the test runs.
// Every pixel of the view as drawn (the boxes aside) lies within two levels of the reference in each
// channel, and no pixel beyond is allowed: Mesa's software renderer drew the same picture from the same
// scene at every run, whatever the load (four runs at loads of 26 to 33 on eight cores, whose pictures
// were identical to the references).
//
// The references (tests/golden/reference_*.png) are pictures of this test drawn by the program: after a
// change that is meant to change what the view shows, run the test once with
// ORVALON3_WRITE_REFERENCE_PICTURES=1 in its environment; it writes the pictures it draws over the
// references (each case then skips) and they are committed with the change. On a mismatch the drawn
// picture and a map of the differing pixels are saved under <build>/screenshots.
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace programtest;

namespace
{

// Largest difference allowed between a drawn channel and the reference's, levels: the view's pictures
// come out alike to the level; a box's texts come out a few levels apart from one run to the next (3 seen
// at most on the coordinates page), while a changed text or check mark is off by far more.
constexpr int kSkyLevels = 2;
constexpr int kBoxLevels = 16;

// How a drawn picture stands against its reference.
struct PictureDifference {
    bool sameSize = false;
    qint64 pixelsBeyond = 0; // pixels with a channel more than the levels allowed off
    int largest = 0;         // largest channel difference, levels
    QPoint firstBeyond{-1, -1};
    QImage map; // white where a pixel lies beyond the levels allowed, grey where it differs within them
};

PictureDifference Compare(const QImage &drawn, const QImage &reference, int levels)
{
    PictureDifference d;
    d.sameSize = drawn.size() == reference.size();
    if (!d.sameSize)
        return d;
    d.map = QImage(drawn.size(), QImage::Format_RGB32);
    d.map.fill(Qt::black);
    for (int y = 0; y < drawn.height(); ++y) {
        const QRgb *a = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        const QRgb *b = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            const int off =
                std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                          std::abs(qBlue(a[x]) - qBlue(b[x]))});
            d.largest = std::max(d.largest, off);
            if (off > levels) {
                if (d.pixelsBeyond++ == 0)
                    d.firstBeyond = QPoint(x, y);
                d.map.setPixel(x, y, qRgb(255, 255, 255));
            } else if (off > 0) {
                d.map.setPixel(x, y, qRgb(96, 96, 96));
            }
        }
    }
    return d;
}

} // namespace

class ReferencePicturesTest : public QObject
{
    Q_OBJECT
    // The machine keeps Tokyo's time while the observer is in Paris.
    MachineZone zone{"Asia/Tokyo"};
    ProgramUnderTest program{QStringLiteral("reference_")};
    QPointer<QOrvalon3View> &view = program.view;

  private slots:
    // A case that failed half-way leaves no program running into the next one.
    void cleanup() { program.stop(); }
    void pictureAsReference_data();
    void pictureAsReference();
};

void ReferencePicturesTest::pictureAsReference_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("date"); // the observation date's keys
    QTest::addColumn<bool>("navigation3D");
    QTest::addColumn<QString>("box"); // the box whose picture is compared; empty: the sky
    const QByteArray night("Year=2026\nMonth=1\nDay=15\nHour=22\n");
    QTest::newRow("night sky") << QStringLiteral("night_sky") << night << false << QString();
    QTest::newRow("noon sky") << QStringLiteral("noon_sky")
                              << QByteArray("Year=2026\nMonth=6\nDay=21\nHour=12\n") << false << QString();
    QTest::newRow("navigation 3D") << QStringLiteral("navigation_3d") << night << true << QString();
    QTest::newRow("coordinates page")
        << QStringLiteral("coordinates_page") << night << false << QStringLiteral("Coordinates");
}

void ReferencePicturesTest::pictureAsReference()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, date);
    QFETCH(bool, navigation3D);
    QFETCH(QString, box);
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QVERIFY(
        program.writeSettings("[Animation Settings]\nReal time=false\n"
                              "[Divers]\nShow presentation box=false\n"
                              "[Observation Settings]\nLatitude=48.8566\nLongitude=2.3522\nTimezone=UTC\n" +
                              date + "Minute=0\nSecond=0\n"));
    ProgramUnderTest::useSurfaceFormatOfSettings();
    QVERIFY(program.start());
    QVERIFY(MenusQML);

    QImage drawnBox;
    if (navigation3D) {
        // The mode icon, as a user switches.
        QVERIFY(clickIcon(*view, QStringLiteral("planetarium.tga")));
        QTRY_VERIFY_WITH_TIMEOUT(!view->Planetarium && !view->modeSwitchInProgress, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!MenusQML->loadingBox.window && view->journeyPending == -1, 60000);
        // The pointer is taken off the icon to a blank place below the Earth: left on it, the icon is
        // drawn lit as the pointer's, or not, as the pointer's move reached the view before or after the
        // loading window went (the view takes no move while it stands).
        QTest::mouseMove(view, QPoint(view->width() / 2, view->height() * 7 / 8));
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QOrvalon3View::IconDrawItem &item : view->LayOutIconBars())
                    if (item.icon->pressed)
                        return false;
                return true;
            }(),
            20000);
    } else if (!box.isEmpty()) {
        // The hub the configuration icon opens, and a click on its row.
        view->OpenConfigurationMenu();
        QQuickWindow *hub = shownWindow(MenusQML->configurationHub, 20000);
        QVERIFY(hub);
        const QList<QQuickItem *> rows = hubRows(hub, box);
        QVERIFY2(!rows.isEmpty(), qPrintable(box));
        QVERIFY(scrollIntoView(hub, rows.first()));
        QVERIFY(clickItem(hub, rows.first()));
        QQuickWindow *window = shownWindow(MenusQML->gridsPage, 20000);
        QVERIFY(window);
        QVERIFY(program.framesPass(40));
        drawnBox = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    } else {
        TurnWheel(*view, -4);
        QVERIFY2(view->FieldOfView > 1.0f && !view->StarsTwinkle(),
                 qPrintable(QStringLiteral("field %1 rad").arg(double(view->FieldOfView))));
    }
    // Every texture and tile the scene asks for has come: the frames drawn after it are all alike.
    QVERIFY(program.framesPass(40));
    const QImage drawn = box.isEmpty() ? program.grabSky() : drawnBox;

    const QString reference = testsupport::golden(QStringLiteral("reference_%1.png").arg(name));
    if (qEnvironmentVariableIntValue("ORVALON3_WRITE_REFERENCE_PICTURES") == 1) {
        QVERIFY(drawn.save(reference, "PNG", 0)); // the smallest file
        QSKIP(qPrintable(QStringLiteral("reference written: %1").arg(reference)));
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(), qPrintable(QStringLiteral("no reference picture %1").arg(reference)));
    const int levels = box.isEmpty() ? kSkyLevels : kBoxLevels;
    const PictureDifference d = Compare(drawn, expected, levels);
    const QString shots = QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/");
    QVERIFY2(d.sameSize, qPrintable(QStringLiteral("drawn %1 x %2, reference %3 x %4")
                                        .arg(drawn.width())
                                        .arg(drawn.height())
                                        .arg(expected.width())
                                        .arg(expected.height())));
    qInfo("%s: the largest difference from the reference %d levels", qPrintable(name), d.largest);
    if (d.pixelsBeyond > 0) {
        QDir().mkpath(shots);
        drawn.save(shots + QStringLiteral("reference_%1_drawn.png").arg(name));
        d.map.save(shots + QStringLiteral("reference_%1_differences.png").arg(name));
    }
    QVERIFY2(
        d.pixelsBeyond == 0,
        qPrintable(QStringLiteral("%1 pixels more than %2 levels off the reference (the first at %3, %4), "
                                  "the largest difference %5 levels; the drawn picture and the map of "
                                  "differences are in %6")
                       .arg(d.pixelsBeyond)
                       .arg(levels)
                       .arg(d.firstBeyond.x())
                       .arg(d.firstBeyond.y())
                       .arg(d.largest)
                       .arg(shots)));
}

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    ReferencePicturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_reference_pictures.moc"
