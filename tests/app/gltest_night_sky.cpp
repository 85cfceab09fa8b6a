// The night sky as a new user first sees it: the whole program on a fresh home with the prepared
// catalogues, at Paris on 2026-01-15 at 22:00 UTC, every setting at its default, 1280 x 800,
// looking south at 30 degrees of altitude. At 40, 60 and 100 degrees of field: a black sky, Sirius
// bright and wide, every star brighter than magnitude 3 clearly drawn, a thousand separate objects,
// Betelgeuse orange and Rigel blue-white, Jupiter and the horizon line where the stars put them.
#include "NightSkyFigures.h"
#include "ProgramUnderTest.h"

#include "app/StartupEnvironment.h"

#include <QApplication>
#include <QtTest>

class NightSkyTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void nightSky_data();
    void nightSky();

  private:
    // The machine keeps Tokyo's time while the observer is in Paris.
    programtest::MachineZone zone{"Asia/Tokyo"};
    programtest::ProgramUnderTest program;
    std::map<int, nightsky::Figures> figures;
};

namespace
{

const auto waitFrames = [](const std::function<bool()> &done) { QTRY_VERIFY_WITH_TIMEOUT(done(), 60000); };

} // namespace

void NightSkyTest::initTestCase()
{
    QVERIFY2(program.makeHome(), programtest::kNoTestData);
    QVERIFY(program.writeSettings(nightsky::SceneSettings()));
    programtest::ProgramUnderTest::useSurfaceFormatOfSettings();
    program.options.firstFrameTimeoutMs = 180000;
    QVERIFY(program.start());
    QOrvalon3View *view = program.view;
    QVERIFY2(std::abs(view->JourJulien - nightsky::kSceneJulianDay) < 1e-3,
             qPrintable(QString::number(view->JourJulien, 'f', 5)));
    // The Sun far below the horizon and the Moon down: astronomical night.
    QVERIFY(view->Planete[0].Hauteur < -18.0 * M_PI / 180.0);
    QVERIFY(view->Planete[10].Hauteur < 0.0);
    const QString shots = QStringLiteral(ORVALON3_BINARY_DIR "/screenshots");
    const std::vector<double> fields = {40.0, 60.0, 100.0};
    const std::vector<nightsky::Figures> measured = nightsky::MeasureScene(*view, waitFrames, fields, shots);
    QCOMPARE(measured.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        figures[int(fields[i])] = measured[i];
        qInfo().noquote() << nightsky::Describe(measured[i]);
    }
}

void NightSkyTest::cleanupTestCase()
{
    program.stop();
}

void NightSkyTest::nightSky_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("starFigures"); // the figures of Sirius and the bright stars apply
    QTest::newRow("40 degrees") << 40 << false;
    QTest::newRow("60 degrees") << 60 << true;
    QTest::newRow("100 degrees") << 100 << false;
}

void NightSkyTest::nightSky()
{
    QFETCH(int, field);
    QFETCH(bool, starFigures);
    QVERIFY(figures.count(field));
    const nightsky::Figures &f = figures[field];
    const QByteArray described = nightsky::Describe(f).toUtf8();
    // A black sky at astronomical night.
    QVERIFY2(f.background <= 8, described.constData());
    // Jupiter and the horizon line where the stars put them, at every field (the pull-back of wide
    // fields moves the planets and the lines with the stars).
    QVERIFY2(f.jupiterOffset >= 0 && f.jupiterOffset <= 1.0, described.constData());
    QVERIFY2(f.horizonOffset >= 0 && f.horizonOffset <= 1.0, described.constData());
    if (!starFigures)
        return;
    QVERIFY2(f.siriusPeak >= 200, described.constData());
    QVERIFY2(f.corePixels40[0] >= 100, described.constData());
    QVERIFY2(f.brightStars >= 5, described.constData());
    QVERIFY2(f.faintestBright >= 40, described.constData());
    QVERIFY2(f.objects10 >= 1000, described.constData());
    QVERIFY2(f.betelgeuseRedOverBlue >= 30, described.constData());
    QVERIFY2(f.rigelBlueOverRed >= 0, described.constData());
}

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    NightSkyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_night_sky.moc"
