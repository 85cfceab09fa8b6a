// The whole program on a fresh home with the prepared base data directory, as
// main() starts it: the start-up log milestones in order, the first frame, the
// brightest stars of the view and the Moon and planets above the horizon drawn
// at the window pixels the view's own projection gives for their catalogue and
// computed places, and a clean exit that saves the settings and the eyepieces,
// says "bye-bye !" and leaves no crash flag.
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/CrashCapture.h"
#include "app/SessionTracking.h"
#include "app/StartupEnvironment.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

#include <cmath>

namespace
{

// Brightest value of the three channels in a square of half-width r around (x, y).
int PeakAround(const QImage &image, int x, int y, int r)
{
    int peak = 0;
    for (int j = y - r; j <= y + r; ++j)
        for (int i = x - r; i <= x + r; ++i)
            if (image.rect().contains(i, j)) {
                const QRgb p = image.pixel(i, j);
                peak = std::max({peak, qRed(p), qGreen(p), qBlue(p)});
            }
    return peak;
}

// Median of the brightest channel over the whole image: the sky background.
int BackgroundLevel(const QImage &image)
{
    std::vector<int> values;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) {
            const QRgb p = image.pixel(x, y);
            values.push_back(std::max({qRed(p), qGreen(p), qBlue(p)}));
        }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

} // namespace

class ProgramEndToEndTest : public QObject
{
    Q_OBJECT
  private slots:
    void startDrawQuit();

  private:
    // The machine keeps Tokyo's time while the observer is in Madrid's zone.
    programtest::MachineZone zone{"Asia/Tokyo"};
    programtest::ProgramUnderTest program;
};

void ProgramEndToEndTest::startDrawQuit()
{
    QVERIFY2(program.makeHome(), programtest::kNoTestData);
    // A winter night at the default observing place, in its own zone whatever the machine's, the clock
    // standing: Sirius culminates in the south, Jupiter stands high, the Sun is far below.
    QVERIFY(program.writeSettings("[Application Settings]\n"
                                  "[Animation Settings]\n"
                                  "Real time=false\n"
                                  "Methode=0\n"
                                  "[Observation Settings]\n"
                                  "Timezone=Europe/Madrid\n"
                                  "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n"));
    const QString &data = program.data;
    programtest::ProgramUnderTest::useSurfaceFormatOfSettings();
    QVERIFY(program.start());
    QOrvalon3View *view = program.view;

    // Start-up milestones, in order (the heartbeat comes once a second).
    QTRY_VERIFY_WITH_TIMEOUT(testsupport::readFile(data + "/orvalon3.log").contains("HEARTBEAT paints="),
                             10000);
    const QString log = QString::fromUtf8(testsupport::readFile(data + "/orvalon3.log"));
    qsizetype at = 0;
    for (const char *milestone :
         {"Main class constructor", "Loading BSC5", "PreCreateWindow", "HEARTBEAT paints="}) {
        const qsizetype next = log.indexOf(QLatin1String(milestone), at);
        QVERIFY2(next >= 0,
                 qPrintable(QStringLiteral("missing or out of order: %1\n%2").arg(milestone, log)));
        at = next;
    }
    QVERIFY2(!log.contains("ERROR: Can't load the"), qPrintable(log));

    // The default view: the brightest stars it shows are drawn where the view's
    // projection puts their catalogue places.
    QImage frame = view->grabFramebuffer();
    frame.save(QStringLiteral(ORVALON3_BINARY_DIR "/tests/app/e2e_default_view.png"));
    const int background = BackgroundLevel(frame);
    QVERIFY2(background < 60, qPrintable(QString::number(background)));
    int starsSeen = 0;
    for (const DefEtoile &star : view->BSC5Stars) {
        if (star.magnitude > 2.6f)
            continue;
        const QPoint drawn = programtest::catalogueWindowPoint(*view, star.ra, star.dec);
        const int x = drawn.x(), y = drawn.y();
        if (x < 8 || y < 8 || x > frame.width() - 8 || y > frame.height() - 8)
            continue;
        double azimuth = 0, altitude = 0;
        view->EcranVersCielDouble(azimuth, altitude, true, nullptr, false, x, y);
        if (altitude < 0.1)
            continue; // behind the landscape
        ++starsSeen;
        const int peak = PeakAround(frame, x, y, 3);
        qInfo() << "star" << star.hr << "magnitude" << star.magnitude << "at" << x << y << "peak" << peak;
        // Every star to magnitude 2.6 stands out of the sky at its place; the first-magnitude ones clearly.
        QVERIFY2(peak > background + (star.magnitude < 1.6f ? 60 : 10),
                 qPrintable(QStringLiteral("star of magnitude %1 at (%2, %3) not drawn")
                                .arg(star.magnitude)
                                .arg(x)
                                .arg(y)));
        // Just beside it (10 pixels away, clear of the sprite) the sky is dark again.
        QVERIFY(PeakAround(frame, x + 10, y + 10, 1) < peak);
    }
    QVERIFY2(starsSeen >= 2, qPrintable(QString::number(starsSeen)));

    // The Moon and the planets above the horizon: turned towards each, it is
    // drawn at the pixel of its computed horizontal place.
    int bodiesSeen = 0;
    for (int body : {1, 2, 4, 5, 6, 10}) {
        const DefPlanete &planet = view->Planete[body];
        if (planet.Hauteur < 0.15 || planet.Magnitude > 2.0f)
            continue;
        view->LookTowards(planet.Azimut, planet.Hauteur);
        view->update();
        const quint64 imagesBefore = view->images;
        QTRY_VERIFY_WITH_TIMEOUT(view->images > imagesBefore + 3, 30000);
        frame = view->grabFramebuffer();
        const QPoint drawn = programtest::horizontalWindowPoint(*view, planet.Azimut, planet.Hauteur);
        const int x = drawn.x(), y = drawn.y();
        frame.save(QStringLiteral(ORVALON3_BINARY_DIR "/tests/app/e2e_body_%1.png").arg(body));
        QVERIFY2(PeakAround(frame, x, y, 4) > BackgroundLevel(frame) + 80,
                 qPrintable(QStringLiteral("body %1 at (%2, %3) not drawn").arg(body).arg(x).arg(y)));
        ++bodiesSeen;
    }
    QVERIFY2(bodiesSeen >= 1, "no bright body above the horizon on the test night");

    // Clean exit.
    program.stop();
    const QString finalLog = QString::fromUtf8(testsupport::readFile(data + "/orvalon3.log"));
    QVERIFY2(finalLog.contains("QOrvalon3View Class destruction"), qPrintable(finalLog));
    QVERIFY2(finalLog.trimmed().endsWith("bye-bye !"), qPrintable(finalLog.right(400)));
    QVERIFY(QFile::exists(data + "/orvalon3.ini"));
    QVERIFY(QFile::exists(data + "/eyefields.ini"));
    MarkCleanExit();
    QVERIFY(!QFile::exists(data + "/crash/session.flag"));
    // The settings saved at exit keep the test night.
    QSettings saved(data + "/orvalon3.ini", QSettings::IniFormat);
    QCOMPARE(saved.value("Observation Settings/Year").toInt(), 2026);
    QCOMPARE(saved.value("Application Settings/starts").toInt(), 2);
}

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    ProgramEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_program_e2e.moc"
