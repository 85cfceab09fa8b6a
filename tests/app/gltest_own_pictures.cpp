// The program's own pictures as a new user meets them: the whole program
// started as main() starts it on a fresh home whose data directory comes from
// the README's data preparation, in Paris on a June noon (a bright blue sky).
// For each landscape form (the default sphere panorama, the same scene on
// cube faces, the flat fallback) chosen in the settings file: the landscape's
// pictures are loaded, and looking south, pixels below the horizon are the
// landscape's sand while pixels above it are the sky's blue. Then the icon
// bar: its icons are drawn as pictures (bright pixels at each icon's place),
// a screenshot of the bar is saved, and a real click on the settings icon
// opens the configuration hub. The deep-sky stand-ins are tied to their
// objects, a stand-in's picture is made once the view draws it, and the bar's
// cloud icon lays the cloud dome over the sky.
#include "E2EHome.h"
#include "NightSkyFigures.h"
#include "ProgramUnderTest.h"

#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "engine3d/Utils3D.h"
#include "screens/ClassMenusQML.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace programtest;

namespace
{

const auto waitFrames = [](const std::function<bool()> &done) { QTRY_VERIFY_WITH_TIMEOUT(done(), 60000); };

QByteArray noonSettings(const QByteArray &landscape)
{
    return "[Application Settings]\n"
           "Landscape=true\n"
           "Landscape path=" +
           landscape +
           "\n"
           "[Animation Settings]\n"
           "Real time=false\n"
           "Methode=0\n"
           "[Divers]\n"
           "Show presentation box=false\n"
           "[Observation Settings]\n"
           "Latitude=48.8566\nLongitude=2.3522\nTimezone=UTC\n"
           "Year=2026\nMonth=6\nDay=21\nHour=12\nMinute=0\nSecond=0\n";
}

// Mean colour of a 7 x 7 patch.
QColor patch(const QImage &image, int x, int y)
{
    int r = 0, g = 0, b = 0, n = 0;
    for (int j = y - 3; j <= y + 3; ++j)
        for (int i = x - 3; i <= x + 3; ++i) {
            if (!image.rect().contains(i, j))
                continue;
            const QRgb p = image.pixel(i, j);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    return n ? QColor(r / n, g / n, b / n) : QColor();
}

QString describe(const QColor &c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

class OwnPicturesTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program;
    QPointer<QOrvalon3View> &view = program.view;
    QString shots = QStringLiteral(ORVALON3_BINARY_DIR "/screenshots");

    // The program on a fresh home of its own, at noon with the landscape.
    bool start(const QByteArray &landscape)
    {
        stop();
        if (!program.makeHome() || !program.writeSettings(noonSettings(landscape)))
            return false;
        ProgramUnderTest::useSurfaceFormatOfSettings();
        program.options.size = QSize(1024, 700);
        program.options.firstFrameTimeoutMs = 180000;
        program.options.running = [](const QOrvalon3View &shown) { return shown.images > 10; };
        return program.start();
    }
    void stop() { program.stop(); }

    // Window point of a horizontal direction (radians), or false when it is outside the frame.
    bool windowPoint(double azimuth, double altitude, QPoint &at)
    {
        float xy[2] = {0, 0};
        if (!nightsky::StarPathWindow(*view, azimuth, altitude, xy))
            return false;
        at = QPoint(int(std::lround(xy[0])), int(std::lround(xy[1])));
        return QRect(0, 0, view->QWidget::width(), view->QWidget::height()).contains(at);
    }

  private slots:
    void initTestCase()
    {
        QDir().mkpath(shots);
        if (e2e::TestDataDirectory().isEmpty())
            QFAIL("the prepared test data directory is missing (ORVALON3_TEST_DATA)");
    }
    void cleanupTestCase() { stop(); }

    void landscapeBelowSkyAbove_data()
    {
        QTest::addColumn<QByteArray>("landscape");
        QTest::addColumn<QString>("form");
        QTest::newRow("sphere panorama") << QByteArray("landscape-sand-rock-desert") << "sphere";
        QTest::newRow("cube faces") << QByteArray("landscape-sand-rock-desert-cube") << "cube";
        QTest::newRow("flat fallback") << QByteArray("landscape") << "sphere";
    }
    void landscapeBelowSkyAbove()
    {
        QFETCH(QByteArray, landscape);
        QFETCH(QString, form);
        QVERIFY(start(landscape));
        // The chosen landscape is kept and its pictures are on the GPU.
        QTRY_COMPARE_WITH_TIMEOUT(view->LandscapePath, QString::fromLatin1(landscape), 30000);
        if (form == QLatin1String("cube")) {
            QTRY_VERIFY_WITH_TIMEOUT(view->landscapeCubeRight && view->landscapeCubeFront &&
                                         view->landscapeCubeLeft && view->landscapeCubeBack &&
                                         view->landscapeCubeDown,
                                     30000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(view->landscapeSphereTexture, 30000);
        }
        // The Sun stands high: a day sky.
        QVERIFY(view->Planete[0].Hauteur > 50.0 * M_PI / 180.0);
        for (double azimuth : {M_PI, M_PI / 2.0}) {
            view->FieldOfView = float(60.0 * M_PI / 180.0);
            view->LookTowards(azimuth, 10.0 * M_PI / 180.0);
            nightsky::DrawFrames(*view, waitFrames);
            const QImage frame = view->grabFramebuffer();
            const QString name = QStringLiteral("%1/landscape_%2_az%3.png")
                                     .arg(shots, QString::fromLatin1(landscape))
                                     .arg(int(std::lround(azimuth * 180.0 / M_PI)));
            frame.save(name);
            QPoint ground, sky;
            QVERIFY(windowPoint(azimuth, -12.0 * M_PI / 180.0, ground));
            QVERIFY(windowPoint(azimuth, 28.0 * M_PI / 180.0, sky));
            const QColor g = patch(frame, ground.x(), ground.y());
            const QColor s = patch(frame, sky.x(), sky.y());
            const QByteArray seen = QStringLiteral("ground %1 at (%2, %3), sky %4 at (%5, %6), %7")
                                        .arg(describe(g))
                                        .arg(ground.x())
                                        .arg(ground.y())
                                        .arg(describe(s))
                                        .arg(sky.x())
                                        .arg(sky.y())
                                        .arg(name)
                                        .toUtf8();
            // Sand: red over green over blue, and not dark; the day sky: blue over red.
            QVERIFY2(g.red() > g.blue() + 20 && g.green() > g.blue() && g.red() > 50, seen.constData());
            QVERIFY2(s.blue() > s.red() + 20, seen.constData());
        }
    }

    // Every deep-sky stand-in of CP.ini is tied to its catalogue object and its picture reads as the
    // view's loader reads it; the twelfth, laid on every globular cluster, is one.
    void deepSkyStandInsOnTheirObjects()
    {
        QVERIFY(start("landscape-sand-rock-desert"));
        QVERIFY(view->NebulasParameters.size() >= 12);
        QTRY_COMPARE_WITH_TIMEOUT(view->nebulaPictureTextures.size(), view->NebulasParameters.size(), 30000);
        QStringList wrong;
        for (size_t i = 0; i < view->NebulasParameters.size(); ++i) {
            const DefNebulasParameters &picture = view->NebulasParameters[i];
            QImage image;
            if (picture.catalogueIndex < 0 || size_t(picture.catalogueIndex) >= view->OpenNGCObjects.size())
                wrong << picture.Name + QStringLiteral(": no catalogue object");
            else if (!Utils3D::ReadImage(view->RepertoireDonnees + QStringLiteral("/textures/CP/") +
                                             picture.File,
                                         0, 0, 0, 0, image))
                wrong << picture.Name + QStringLiteral(": picture not read (") + picture.File +
                             QLatin1Char(')');
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        const DefNebulasParameters &globular = view->NebulasParameters[11];
        QCOMPARE(view->OpenNGCObjects[size_t(globular.catalogueIndex)].typeCode, QStringLiteral("GCl"));
    }

    // A stand-in's picture is made when the view first draws it: M 81's, in the north while the view
    // looks south, has no texture at the start, and has one once the view is turned to the galaxy and
    // zoomed in until its picture is drawn.
    void deepSkyPictureMadeWhenDrawn()
    {
        QVERIFY(start("landscape-sand-rock-desert"));
        QTRY_COMPARE_WITH_TIMEOUT(view->nebulaPictureTextures.size(), view->NebulasParameters.size(), 30000);
        QVERIFY(program.framesPass(5));
        size_t m81 = view->nebulaPictureTextures.size();
        for (size_t i = 0; i < view->nebulaPictureTextures.size(); ++i)
            if (view->nebulaPictureTextures[i].second == QStringLiteral("M 81"))
                m81 = i;
        QVERIFY(m81 < view->nebulaPictureTextures.size());
        QVERIFY(!view->nebulaPictureTextures[m81].first);
        pickFromFindBox(*view, QStringLiteral("M 81"), QStringLiteral("Deep sky: M 81"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.index >= 0 && !view->lockedCenterOnce, 10000);
        QTRY_VERIFY_WITH_TIMEOUT((TurnWheel(*view, 1), view->nebulaPictureTextures[m81].first), 60000);
    }

    // A real click on the bar's cloud icon lays the cloud dome over the day sky: grey-white patches
    // among the blue, where there were none before.
    void cloudIconBringsTheCloudDome()
    {
        QVERIFY(start("landscape-sand-rock-desert"));
        QVERIFY(!view->cielnuageux);
        DefIcon *cloud = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QOrvalon3View::IconDrawItem &item : view->LayOutIconBars())
                    if (item.icon->texture == QLatin1String("cloud.tga") && item.icon->glTexture)
                        cloud = item.icon;
                return cloud != nullptr;
            }(),
            30000);
        view->FieldOfView = float(90.0 * M_PI / 180.0);
        view->LookTowards(M_PI, 40.0 * M_PI / 180.0);
        // Share of the sky directions in the frame (altitude 15 to 85 degrees, every azimuth) whose
        // colour is pale (a lit cloud) rather than the day sky's blue.
        const auto cloudShare = [&](const QString &shot) {
            nightsky::DrawFrames(*view, waitFrames);
            const QImage frame = view->grabFramebuffer();
            frame.save(shots + QLatin1Char('/') + shot);
            int cloudy = 0, all = 0;
            for (int alt = 15; alt <= 85; alt += 2)
                for (int az = 0; az < 360; az += 2) {
                    QPoint at;
                    if (!windowPoint(az * M_PI / 180.0, alt * M_PI / 180.0, at))
                        continue;
                    const QRgb p = frame.pixel(at);
                    ++all;
                    // The day sky's red stays near 50; the clouds, lit, are pale.
                    cloudy += qRed(p) > 120 && qGreen(p) > 130 ? 1 : 0;
                }
            return all > 100 ? double(cloudy) / all : -1.0;
        };
        const double before = cloudShare(QStringLiteral("clouds_off.png"));
        QVERIFY2(before >= 0.0 && before < 0.02, qPrintable(QString::number(before)));
        const QPoint at(int(std::lround(cloud->x)), int(std::lround(cloud->y)));
        QTest::mousePress(view.data(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view.data(), Qt::LeftButton, {}, at, 30);
        QTRY_VERIFY_WITH_TIMEOUT(view->cielnuageux && view->cloudTexture, 30000);
        const double after = cloudShare(QStringLiteral("clouds_on.png"));
        QVERIFY2(after > 0.05, qPrintable(QString::number(after)));
    }

    void iconBarOpensTheHub()
    {
        QVERIFY(start("landscape-sand-rock-desert"));
        // The settings icon among the icons the bars lay out (where they are drawn and pressed), its
        // picture loaded.
        DefIcon *settings = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QOrvalon3View::IconDrawItem &item : view->LayOutIconBars())
                    if (item.icon->texture == QLatin1String("settings.tga") && item.icon->glTexture)
                        settings = item.icon;
                return settings != nullptr;
            }(),
            30000);
        nightsky::DrawFrames(*view, waitFrames);
        const QImage frame = view->grabFramebuffer();
        frame.save(shots + QStringLiteral("/icon_bar_window.png"));
        // Every shown icon with a picture is drawn: bright pixels of the pictogram at its place.
        QRect bar;
        QStringList dark;
        int drawn = 0;
        for (const QOrvalon3View::IconDrawItem &item : view->LayOutIconBars()) {
            const DefIcon *icon = item.icon;
            if (!icon->glTexture || icon->size <= 0)
                continue;
            const QRect box(int(icon->x - icon->size / 2.0), int(icon->y - icon->size / 2.0), icon->size,
                            icon->size);
            bar = bar.united(box);
            int bright = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (frame.rect().contains(x, y) && nightsky::Level(frame.pixel(x, y)) > 150)
                        ++bright;
            if (bright < icon->size * icon->size / 40)
                dark << QStringLiteral("%1 at (%2, %3): %4 bright pixels")
                            .arg(icon->texture)
                            .arg(icon->x)
                            .arg(icon->y)
                            .arg(bright);
            else
                ++drawn;
        }
        QVERIFY2(dark.isEmpty(), qPrintable(dark.join(QLatin1Char('\n'))));
        QVERIFY(drawn >= 10);
        frame.copy(bar.adjusted(-8, -8, 8, 8)).save(shots + QStringLiteral("/icon_bar.png"));

        // A real click on the settings icon opens the configuration hub.
        QVERIFY(!(MenusQML->configurationHub.window && MenusQML->configurationHub.window->isVisible()));
        const QPoint at(int(std::lround(settings->x)), int(std::lround(settings->y)));
        QTest::mousePress(view.data(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view.data(), Qt::LeftButton, {}, at, 30);
        QTRY_VERIFY_WITH_TIMEOUT(
            MenusQML->configurationHub.window && MenusQML->configurationHub.window->isVisible(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(MenusQML->hubShown, 20000);
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    OwnPicturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_own_pictures.moc"
