// The night sky of the real program, as a new user first sees it: the program started as main()
// starts it on a fresh home whose data directory links the prepared catalogues, at Paris on
// 2026-01-15 at 22:00 UTC, every setting at its default, in a 1280 x 800 window. Prints the figures
// of the sky looking south at 30 degrees of altitude with fields of 40, 60 and 100 degrees (the
// background, the stars that stand out, Sirius, Betelgeuse and Rigel, the cores of the brightest stars
// (Sirius, Rigel, Betelgeuse and Procyon), Jupiter and the horizon line
// against the star projection) and saves the screenshots.
//
// night_sky [--data DIR] [--shots FOLDER]
//   --data   prepared data directory (default $ORVALON3_TEST_DATA, else $HOME/Orvalon3)
//   --shots  folder of the screenshots (default: none saved)
#include "NightSkyFigures.h"
#include "ProgramUnderTest.h"

#include "app/StartupEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

#include <cstdio>

namespace
{

// Starts the program from the settings on file as main() does (the test support's start), at
// 1280 x 800, and waits until it has drawn a few frames; false (the window gone) when it did not.
bool startProgram(programtest::ProgramUnderTest &program)
{
    programtest::ProgramUnderTest::useSurfaceFormatOfSettings();
    if (program.start())
        return true;
    std::fprintf(stderr, "ERROR: the program drew no frame\n");
    program.stop();
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QString data = qEnvironmentVariable("ORVALON3_TEST_DATA");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/Orvalon3");
    QString shots;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (option == QLatin1String("--data"))
            data = QString::fromLocal8Bit(argv[i + 1]);
        else if (option == QLatin1String("--shots"))
            shots = QString::fromLocal8Bit(argv[i + 1]);
    }
    qputenv("ORVALON3_TEST_DATA", data.toLocal8Bit());
    // A new user's start: no refresh counts as done, a few frames drawn are enough.
    programtest::ProgramUnderTest program;
    program.options.firstFrameTimeoutMs = 180000;
    program.options.orbitalRefreshDone = false;
    program.options.newsRefreshDone = false;
    program.options.running = [](const QOrvalon3View &view) { return view.images > 5; };
    if (!program.makeHome()) {
        std::fprintf(stderr, "ERROR: no prepared data directory at %s\n", qPrintable(data));
        return 2;
    }
    if (!shots.isEmpty())
        QDir().mkpath(shots);

    SetStartupEnvironment();
    QApplication application(argc, argv);
    // A first start on the fresh home writes the settings a new user gets when its window goes; the
    // scene's keys then go over them, and the program starts again as the user's second start does.
    if (!startProgram(program))
        return 2;
    program.stop();
    if (!nightsky::ApplySceneKeys(program.ini, nightsky::SceneAt(2026, 1, 15, 22))) {
        std::fprintf(stderr, "ERROR: the first start wrote no settings file at %s\n",
                     qPrintable(program.ini));
        return 2;
    }
    if (!startProgram(program))
        return 2;
    QOrvalon3View &view = *program.view;
    std::printf("Julian day of the scene: %.5f (UT)\n", view.JourJulien);
    const auto wait = [](const std::function<bool()> &done) { (void)QTest::qWaitFor(done, 60000); };
    const std::vector<nightsky::Figures> figures =
        nightsky::MeasureScene(view, wait, {40.0, 60.0, 100.0}, shots);
    for (const nightsky::Figures &f : figures)
        std::printf("\n%s\n", qPrintable(nightsky::Describe(f)));
    const nightsky::StarFigures stars = nightsky::MeasureStars(view, wait, shots);
    std::printf("\n%s\n", qPrintable(nightsky::Describe(stars)));
    program.stop();

    // Local noon at midsummer, the same settings otherwise.
    if (!nightsky::ApplySceneKeys(program.ini, nightsky::SceneAt(2026, 6, 21, 12)) || !startProgram(program))
        return 2;
    const nightsky::DayFigures day = nightsky::MeasureDay(*program.view, wait, shots);
    std::printf("\nSun altitude %.1f degrees\n%s\n", program.view->Planete[0].Hauteur * 180.0 / M_PI,
                qPrintable(nightsky::Describe(day)));
    program.stop();
    return 0;
}
