// The night sky of the real program, as a new user first sees it: the program started as main()
// starts it on a fresh home whose data directory links the prepared catalogues, at Paris on
// 2026-01-15 at 22:00 UTC, every setting at its default, in a 1280 x 800 window. Prints the figures
// of the sky looking south at 30 degrees of altitude with fields of 40, 60 and 100 degrees (the
// background, the stars that stand out, Sirius, Betelgeuse and Rigel, Jupiter and the horizon line
// against the star projection) and saves the screenshots.
//
// night_sky [--data DIR] [--shots FOLDER]
//   --data   prepared data directory (default $ORVALON3_TEST_DATA, else $HOME/Orvalon3)
//   --shots  folder of the screenshots (default: none saved)
#include "E2EHome.h"
#include "NightSkyFigures.h"

#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPointer>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace
{

// Runs the event loop until done() or the timeout; false on timeout.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// Creates the main window from the settings on file as main() does, shows it at 1280 x 800 and waits
// until it has drawn a few frames; null when it did not.
QPointer<QOrvalon3View> startProgram()
{
    StartupSettings settings;
    settings.Read();
    QSurfaceFormat format = DefaultSurfaceFormat(settings);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
    QPointer<QOrvalon3View> view = settings.CreateMainWindow(QString(), QString());
    if (!view)
        return view;
    view->CloseSplash();
    view->showNormal();
    view->QWidget::resize(1280, 800);
    if (!waitFor([&] { return view && view->firstFrameDrawn && view->images > 5; }, 180000)) {
        std::fprintf(stderr, "ERROR: the program drew no frame\n");
        delete view.data();
    }
    return view;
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
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    if (!e2e::MakeDataDirectory(home.path())) {
        std::fprintf(stderr, "ERROR: no prepared data directory at %s\n", qPrintable(data));
        return 2;
    }
    if (!shots.isEmpty())
        QDir().mkpath(shots);

    SetStartupEnvironment();
    QApplication application(argc, argv);
    // A first start on the fresh home writes the settings a new user gets when its window goes; the
    // scene's keys then go over them, and the program starts again as the user's second start does.
    QPointer<QOrvalon3View> view = startProgram();
    if (!view)
        return 2;
    view->close();
    delete view.data();
    const QString ini = home.path() + QStringLiteral("/Orvalon3/orvalon3.ini");
    if (!nightsky::ApplySceneKeys(ini, nightsky::SceneAt(2026, 1, 15, 22))) {
        std::fprintf(stderr, "ERROR: the first start wrote no settings file at %s\n", qPrintable(ini));
        return 2;
    }
    view = startProgram();
    if (!view)
        return 2;
    std::printf("Julian day of the scene: %.5f (UT)\n", view->JourJulien);
    const auto wait = [](const std::function<bool()> &done) { waitFor(done, 60000); };
    const std::vector<nightsky::Figures> figures =
        nightsky::MeasureScene(*view, wait, {40.0, 60.0, 100.0}, shots);
    for (const nightsky::Figures &f : figures)
        std::printf("\n%s\n", qPrintable(nightsky::Describe(f)));
    const nightsky::StarFigures stars = nightsky::MeasureStars(*view, wait, shots);
    std::printf("\n%s\n", qPrintable(nightsky::Describe(stars)));
    view->close();
    delete view.data();

    // Local noon at midsummer, the same settings otherwise.
    if (!nightsky::ApplySceneKeys(ini, nightsky::SceneAt(2026, 6, 21, 12)))
        return 2;
    view = startProgram();
    if (!view)
        return 2;
    const nightsky::DayFigures day = nightsky::MeasureDay(*view, wait, shots);
    std::printf("\nSun altitude %.1f degrees\n%s\n", view->Planete[0].Hauteur * 180.0 / M_PI,
                qPrintable(nightsky::Describe(day)));
    view->close();
    delete view.data();
    return 0;
}
