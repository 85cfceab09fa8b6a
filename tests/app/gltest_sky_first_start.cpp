// The sky a new user meets: the whole program on a fresh home with the prepared catalogues, started
// once with no settings file (the first start writes the settings a new user gets), then started again
// with only the place, the date and the view set (Paris, the clock standing, the gradient sky on), at
// 1280 x 800.
// - At night (2026-01-15 22:00 UTC, the Sun far down, the Moon down), with the Milky Way module the
//   set-up installs, looking south at 30 degrees with a 60-degree field: a black sky full of crisp
//   stars, the faint ones small dim points, the bright ones with wide cores, Betelgeuse orange, Rigel
//   blue-white, no green G star; with a 100-degree field: the status line states the field the stars are
//   drawn over, a star keeps its size wherever it stands in the window, the sky as black with the Milky Way
//   across it, and Jupiter is drawn larger than any star. The same with the screen and Milky Way luminosities
//   of the settings table, which a start from a file without those keys gives.
// - At local noon at midsummer (2026-06-21 12:00 UTC): a blue sky and no star drawn.
#include "NightSkyFigures.h"
#include "ProgramUnderTest.h"

#include "app/StartupEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

class SkyFirstStartTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    // A case that failed half-way leaves no program running into the next one.
    void cleanup() { program.stop(); }
    void night_data();
    void night();
    void day();

  private:
    // Starts the program on the settings on file with the scene's keys (and the extra ones) written
    // over them.
    bool startWith(const nightsky::SceneKeys &keys);

    programtest::ProgramUnderTest program{QStringLiteral("sky_first_start_")};
};

namespace
{

const auto waitFrames = [](const std::function<bool()> &done) { QTRY_VERIFY_WITH_TIMEOUT(done(), 60000); };

QString shotsFolder(const QString &name)
{
    const QString folder = QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/sky_first_start_") + name;
    QDir().mkpath(folder);
    return folder;
}

} // namespace

void SkyFirstStartTest::initTestCase()
{
    QVERIFY2(program.makeHome(), programtest::kNoTestData);
    QVERIFY(!QFile::exists(program.ini));
    programtest::ProgramUnderTest::useSurfaceFormatOfSettings();
    // The first frame is enough: twenty frames on a slow display would bring the first start's
    // question whether to draw less, which this start does not answer.
    const auto running = program.options.running;
    program.options.running = {};
    QVERIFY(program.start());
    program.options.running = running;
    program.stop();
    // The first start wrote the settings when its window went.
    QVERIFY(QFile::exists(program.ini));
}

bool SkyFirstStartTest::startWith(const nightsky::SceneKeys &keys)
{
    if (!nightsky::ApplySceneKeys(program.ini, keys))
        return false;
    programtest::ProgramUnderTest::useSurfaceFormatOfSettings();
    return program.start();
}

void SkyFirstStartTest::night_data()
{
    QTest::addColumn<nightsky::SceneKeys>("extraKeys");
    QTest::newRow("first-start values") << nightsky::SceneKeys{};
    QTest::newRow("settings-table values")
        << nightsky::SceneKeys{{QStringLiteral("3D Settings/Screen luminosity"), 2.1},
                               {QStringLiteral("Application Settings/Milk way luminosity"), 2.0}};
}

void SkyFirstStartTest::night()
{
    QFETCH(nightsky::SceneKeys, extraKeys);
    nightsky::SceneKeys keys = nightsky::SceneAt(2026, 1, 15, 22);
    keys.insert(keys.end(), extraKeys.begin(), extraKeys.end());
    QVERIFY(startWith(keys));
    QOrvalon3View &view = *program.view;
    QVERIFY2(std::abs(view.JourJulien - nightsky::kSceneJulianDay) < 1e-3,
             qPrintable(QString::number(view.JourJulien, 'f', 5)));
    // Astronomical night with the Moon down.
    QVERIFY(view.Planete[0].Hauteur < -18.0 * M_PI / 180.0);
    QVERIFY(view.Planete[10].Hauteur < 0.0);
    // The Milky Way's sky sphere, as a user's set-up installs it, is read and drawn (its picture is sent
    // a slice at each tick from the start on).
    QVERIFY(view.modulesLoaded && !view.ModulesDef.empty());
    QVERIFY(view.textured);
    QTRY_VERIFY_WITH_TIMEOUT(view.moduleSphereTexture, 30000);

    const QString shots = shotsFolder(extraKeys.empty() ? QStringLiteral("first") : QStringLiteral("table"));
    const std::vector<nightsky::Figures> sky = nightsky::MeasureScene(view, waitFrames, {60.0, 100.0}, shots);
    QCOMPARE(sky.size(), size_t(2));
    const nightsky::StarFigures stars = nightsky::MeasureStars(view, waitFrames, shots);
    const QByteArray described = (nightsky::Describe(sky[0]) + QLatin1Char('\n') +
                                  nightsky::Describe(sky[1]) + QLatin1Char('\n') + nightsky::Describe(stars))
                                     .toUtf8();
    qInfo().noquote() << described;
    program.stop();

    // A black sky, full of stars that stand out of it.
    QVERIFY2(sky[0].background <= 8, described.constData());
    // Black too with a 100-degree field, where the Milky Way crosses most of the sky.
    QVERIFY2(sky[1].background <= 8, described.constData());
    QVERIFY2(sky[0].objects10 >= 1500, described.constData());
    // The bright stars' cores wide, their light shown in their size: Sirius's at least three times the
    // area the plain size law draws (192 pixels), Rigel's, Betelgeuse's and Procyon's wider than that
    // law's Sirius.
    QVERIFY2(sky[0].corePixels40[0] >= 600, described.constData());
    for (int k = 1; k < nightsky::kBrightStarCount; ++k)
        QVERIFY2(sky[0].corePixels40[k] >= 300, described.constData());
    // The faint stars small dim points: those of magnitude 6 to 6.5 peak 10 to 30 levels above the sky.
    QVERIFY2(stars.faintStars >= 100, described.constData());
    QVERIFY2(stars.faintMedianPeak >= 10 && stars.faintMedianPeak <= 30, described.constData());
    // Betelgeuse orange: red well above blue, green between them.
    QVERIFY2(stars.betelgeuse[0] - stars.betelgeuse[2] >= 30, described.constData());
    QVERIFY2(stars.betelgeuse[1] <= stars.betelgeuse[0] && stars.betelgeuse[1] >= stars.betelgeuse[2],
             described.constData());
    // Rigel blue-white.
    QVERIFY2(stars.rigel[2] - stars.rigel[0] >= 15, described.constData());
    // No G star green.
    QVERIFY2(stars.gStars >= 5, described.constData());
    QCOMPARE(stars.greenGStars, 0);
    // The status line states the field drawn, within 2 %.
    QVERIFY2(stars.fittedStars >= 12, described.constData());
    QVERIFY2(std::abs(stars.statedWidth / stars.fittedWidth - 1.0) <= 0.02, described.constData());
    QVERIFY2(std::abs(stars.statedHeight / stars.fittedHeight - 1.0) <= 0.02, described.constData());
    // Jupiter (magnitude -2.7) drawn larger than any star.
    QVERIFY2(stars.largestStarPixels > 0 && stars.jupiterPixels > stars.largestStarPixels,
             described.constData());
    // A star keeps its size aside in a wide field: Sirius far from the centre within a third of its size
    // at the centre (the quads' size once grew fivefold towards the window's edges).
    QVERIFY2(std::hypot(stars.siriusAside.x() - 640, stars.siriusAside.y() - 400) > 250.0,
             described.constData());
    QVERIFY2(stars.siriusCentrePixels >= 40, described.constData());
    QVERIFY2(std::abs(double(stars.siriusAsidePixels) / stars.siriusCentrePixels - 1.0) <= 1.0 / 3.0,
             described.constData());
}

void SkyFirstStartTest::day()
{
    QVERIFY(startWith(nightsky::SceneAt(2026, 6, 21, 12)));
    QOrvalon3View &view = *program.view;
    // Local noon at midsummer: the Sun about 64 degrees high in the south.
    QVERIFY(view.Planete[0].Hauteur > 60.0 * M_PI / 180.0);
    const nightsky::DayFigures day =
        nightsky::MeasureDay(view, waitFrames, shotsFolder(QStringLiteral("day")));
    const QByteArray described = nightsky::Describe(day).toUtf8();
    qInfo().noquote() << described;
    program.stop();
    QVERIFY2(day.blue >= 120.0, described.constData());
    QVERIFY2(day.blue - day.red >= 30.0, described.constData());
    QVERIFY2(day.starsInFrame >= 1, described.constData());
    QCOMPARE(day.starsShown, 0);
}

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    SkyFirstStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_sky_first_start.moc"
