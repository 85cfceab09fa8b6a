// The whole program on a fresh home with the prepared base data directory and
// the settings of a user after the first start (multisampled view), as main()
// starts it, left alone once the start-up is over: the log tells the sample
// count of the framebuffer the view draws into; with the clock standing no
// frame is drawn over many graphics ticks until a real pointer move over the
// view draws one; with the clock running in real time (and the artificial
// satellites a first start lists computed) the picture is found still, and a
// frame is drawn each time the sky has turned by a pixel where a turn
// moves a point the most, and never before, unless a satellite in view
// moved. With the clock running at its own rate or sped up with the P key,
// the places of the Sun, the planets and the Moon are computed again only when
// the time moved enough to matter: at every drawn frame the Moon stands within a pixel of its place
// computed afresh for the frame's date, and a sped-up clock moves it across the sky as computed.
// While the picture stands still the graphics timer rests (the calculation tick runs the graphics
// tick, which still draws the frames the turning sky and the pointer ask for), and the information
// strip of a first start is drawn once for each change of its texts, which the clock's seconds
// change once a second, the sidereal time with them, with no tick of its own running.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/CrashCapture.h"
#include "app/OpenGLProbe.h"
#include "app/SessionTracking.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "app/Units.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/TimeScales.h"
#include "screens/ClassMenusQML.h"
#include "view/FrameRules.h"
#include "view/Orvalon3View.h"
#include "view/ViewGLWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <vector>

using namespace programtest;

namespace
{

// What the view had drawn from when a frame reached the screen.
using SwappedFrame = frame::StillPictureGate::Inputs;

// The program of a case: the view closed and deleted however the case ends, the session left cleanly.
struct StillSkyProgram : ProgramUnderTest {
    ~StillSkyProgram()
    {
        stop();
        MarkCleanExit();
    }
};

// A first start's settings with the plain night sky (no gradient, so no twinkle), no home box, no status
// line (whose clock changes the picture every second) and the clock standing.
const QByteArray kStandingPlainSky("[Application Settings]\nGradient sky=false\nStatus line=false\n"
                                   "[Divers]\nShow presentation box=false\n"
                                   "[Animation Settings]\nReal time=false\nMethode=0\n");

// Starts the program on the settings on file as main() does: no refresh counts as done; the first frame
// is enough.
bool StartAsMainDoes(ProgramUnderTest &program)
{
    ProgramUnderTest::useSurfaceFormatOfSettings();
    program.options.orbitalRefreshDone = false;
    program.options.newsRefreshDone = false;
    program.options.running = nullptr;
    return program.start();
}

// The frames of a view as they reach the screen. A paint the window system asks of the GL window (part
// of it shown again after a window over it went) shows the last picture again and is not a frame the
// view chose: the first such paint after a frame draws that picture again, the next ones copy it back.
// Swaps that follow no paint of the view, or answer an exposure, are not recorded as frames.
struct FrameRecorder : QObject {
    std::vector<SwappedFrame> frames;
    int exposures = 0; // exposures and paints the window system asked of the GL window

    explicit FrameRecorder(QOrvalon3View *view) : paintsSeen(view->paintCount)
    {
        view->glWindow->installEventFilter(this);
        QObject::connect(view, &QOrvalon3View::frameSwapped, this, [this, view] {
            const bool answered = std::exchange(exposedSinceSwap, false);
            if (view->paintCount == paintsSeen)
                return;
            paintsSeen = view->paintCount;
            if (!answered)
                frames.push_back(view->FrameStillInputs());
        });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose || event->type() == QEvent::Paint) {
            ++exposures;
            exposedSinceSwap = true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    quint64 paintsSeen;
    bool exposedSinceSwap = false;
};

// Each frame after the first was drawn once the sky had turned by a pixel since the frame before, or
// once a chosen artificial satellite in view had moved by a pixel, come into view or left it; with
// skyOnTime, the sky had not turned by two pixels yet. The inputs are read when the
// swap is told, which a loaded machine can put a tick or two after the paint: a tick turns the sky by
// less than 0.01 pixel, so 0.03 pixel is allowed below the pixel (a frame a tick would turn by 0.01);
// a satellite in a low orbit crosses up to half a pixel a tick, so half a pixel is allowed below it.
void VerifyEachFrameMoved(const std::vector<SwappedFrame> &frames, bool skyOnTime)
{
    for (size_t i = 1; i < frames.size(); ++i) {
        frame::StillPictureGate before;
        before.Drawn(frames[i - 1]);
        const double turned = before.TurnedPixels(frames[i]), moved = before.MovedPixels(frames[i]);
        QVERIFY2((turned >= frame::StillPictureGate::TurnPixels - 0.03 ||
                  moved >= frame::StillPictureGate::TurnPixels - 0.5) &&
                     (!skyOnTime || turned < 2.0 * frame::StillPictureGate::TurnPixels),
                 qPrintable(QStringLiteral("frame %1 drawn after a turn of %2 pixels, satellites in view "
                                           "moved by %3 pixels")
                                .arg(i)
                                .arg(turned)
                                .arg(moved)));
    }
}

// Each frame after the first was drawn once the sky had turned by a pixel since the frame before (0.03
// pixel allowed below it, as in VerifyEachFrameMoved): none for a satellite's moves.
void VerifyEachFrameTurned(const std::vector<SwappedFrame> &frames)
{
    for (size_t i = 1; i < frames.size(); ++i) {
        frame::StillPictureGate before;
        before.Drawn(frames[i - 1]);
        QVERIFY2(before.TurnedPixels(frames[i]) >= frame::StillPictureGate::TurnPixels - 0.03,
                 qPrintable(QStringLiteral("frame %1 of %2 drawn after a turn of %3 pixels")
                                .arg(i)
                                .arg(frames.size())
                                .arg(before.TurnedPixels(frames[i]))));
    }
}

// The Moon as the view held it when a frame reached the screen, with what its place is computed from.
struct MoonAtFrame {
    double julianDay = 0;   // UT
    double ra = 0, dec = 0; // topocentric, before refraction, rad
    double pixelsPerRadian = 0;
    double longitude = 0, latitude = 0, altitude = 0, temperature = 0, pressure = 0; // rad, rad, m, C, hPa
    int ephemerisFlag = 0;
    QByteArray directory;
    std::int32_t timeMode = 0;
    double deltaTOverride = 0;
};

// The Moon's topocentric place (RA, Dec, rad) computed afresh for the frame's date and observer, on a
// thread of its own (the ephemeris engine keeps its state per thread).
units::SkyPoint MoonComputedAfresh(const MoonAtFrame &f)
{
    return std::async(std::launch::async,
                      [f] {
                          TimeScales.mode = f.timeMode;
                          TimeScales.deltaTOverride = f.deltaTOverride;
                          OrbitElements request;
                          request.semiMajorAxis = 0.0; // the planetarium's request
                          const ApparentPlaceBlock block = ComputeApparentPlaces(
                              0, f.ephemerisFlag, f.directory.constData(), f.julianDay,
                              f.longitude * units::RadiansToDegrees, f.latitude * units::RadiansToDegrees,
                              f.altitude, f.temperature, f.pressure, request);
                          const double *T = block.slot[BodyMoon].column;
                          return units::SkyPoint{T[TopocentricRA], T[TopocentricDec]};
                      })
        .get();
}

// The frames of a screen window against the changes of its texts: each frame should show a change
// made since the frame before, and each batch of changes (those made before one frame) a frame. What a
// frame shows is what the window's scene took when it was synchronised, which the window's render
// thread does while the main thread waits: a frame is judged by the batch its synchronisation took,
// not by the order in which its swap is told to the main thread (on a loaded machine the next change
// can come before the swap's news).
class TextFrameRecorder : public QObject
{
    Q_OBJECT
  public:
    int batches = 0;                        // batches of text changes
    std::atomic<int> drawn = 0;             // frames that showed a batch
    std::atomic<int> unexplained = 0;       // frames with no text change since the frame before
    std::atomic<int> exposures = 0;         // frames the window system asked for
    std::atomic<bool> pending = false;      // a batch waits for its frame
    std::atomic<bool> frameShows = false;   // the frame being drawn took a batch
    std::atomic<int> asked = 0;             // repaints the window system asked for, not yet answered
    std::atomic<bool> synchronized = false; // the frame being drawn was synchronized while watched
    std::atomic<bool> armed = false;        // a text change was seen since the watch began
    std::atomic<bool> frameArmed = false;   // the frame being drawn was synchronized after it

    void watch(QQuickWindow *window)
    {
        // The tests beside this one share the X display: one of their windows closed over the strip
        // makes the window system ask the strip for its pixels again, which the program does not choose.
        window->installEventFilter(this);
        QObject::connect(
            window, &QQuickWindow::afterSynchronizing, this,
            [this] {
                frameArmed = armed.load();
                frameShows = pending.exchange(false);
                synchronized = true;
            },
            Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] {
                // A frame taken from the scene before the watch began is swapped on the render
                // thread after it: it tells nothing of the texts watched.
                if (!synchronized.exchange(false))
                    return;
                // The frames count from the first text change on: a change made just before the watch
                // began (the date line changes every second) is drawn by a frame that shows no change
                // the recorder saw.
                if (!frameArmed)
                    return;
                // A repaint the window system asked for may be answered by a frame that also shows a
                // batch, and be followed by one of its own: it explains one frame without a batch.
                const auto answerAsked = [this] {
                    int open = asked.load();
                    while (open > 0 && !asked.compare_exchange_weak(open, open - 1)) {
                    }
                    return open > 0;
                };
                if (frameShows.exchange(false))
                    ++drawn;
                else if (answerAsked())
                    ++exposures;
                else
                    ++unexplained;
            },
            Qt::DirectConnection);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose || event->type() == QEvent::Paint)
            ++asked;
        return QObject::eventFilter(watched, event);
    }

  public slots:
    void textChanged()
    {
        armed = true;
        if (!pending.exchange(true))
            ++batches;
    }
};

} // namespace

class StillSkyTest : public QObject
{
    Q_OBJECT
  private slots:
    void stillSky_data();
    void stillSky();
    void exposedSkyShowsTheLastFrame();
    void multisampledFrameReachesTheWindow();
    void stripDrawnAtItsChanges();
    void twinklingSkyAtTheFrameCost();
    void dragDrawnAtItsMoves();
    void satellitesInViewDrawn();
    void satellitesUnderTheGroundNotDrawn();
    void satelliteBehindTheLandscapeNotDrawn();
    void placesStandWithThePicture();
    void bodiesFollowTheClock_data();
    void bodiesFollowTheClock();
};

void StillSkyTest::stillSky_data()
{
    QTest::addColumn<bool>("realTime");
    QTest::newRow("clock standing") << false;
    QTest::newRow("clock running in real time") << true;
}

void StillSkyTest::stillSky()
{
    QFETCH(bool, realTime);
    StillSkyProgram program;
    if (!program.makeHome())
        QFAIL(kNoTestData);
    // A first start's settings with the plain night sky (no gradient, so no twinkle), no home box and no
    // status line (whose clock changes the picture every second); the clock of the row (standing: real
    // time off and no animation method).
    QVERIFY(program.writeSettings(QByteArray("[Application Settings]\nGradient sky=false\nStatus line=false\n"
                                             "[Divers]\nShow presentation box=false\n"
                                             "[Animation Settings]\nReal time=") +
                                  (realTime ? "true\n" : "false\nMethode=0\n")));
    const QString &data = program.data;
    QVERIFY(StartAsMainDoes(program));
    QPointer<QOrvalon3View> &view = program.view;

    // The log tells the samples of the framebuffer the frames are drawn into. The first start asks for
    // 2; the software renderer of the test display offers 4 alone, which the frame declines: it is
    // drawn straight into the GL window, which has none. On a hardware renderer the view's
    // multisampled framebuffer takes what the driver gives.
    QTRY_VERIFY_WITH_TIMEOUT(testsupport::readFile(data + "/orvalon3.log").contains("Framebuffer par defaut"),
                             10000);
    view->makeCurrent();
    GLint samples = -1, shown = 0;
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    const bool software =
        MultisampledFrame::SoftwareRenderer(reinterpret_cast<const char *>(gl->glGetString(GL_RENDERER)));
    gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &shown);
    if (view->multisampledFrame.Framebuffer() != 0)
        gl->glBindFramebuffer(GL_FRAMEBUFFER, view->multisampledFrame.Framebuffer());
    gl->glGetIntegerv(GL_SAMPLES, &samples);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(shown));
    view->doneCurrent();
    const QString log = QString::fromUtf8(testsupport::readFile(data + "/orvalon3.log"));
    if (software) {
        QCOMPARE(view->multisampledFrame.Framebuffer(), GLuint(0));
        QCOMPARE(samples, 0);
        QVERIFY2(
            log.contains(QStringLiteral("Multisampling: the software renderer gives 4 samples where 2 were "
                                        "asked: frames drawn without multisampling")),
            qPrintable(log));
    } else {
        QVERIFY2(samples > 0, "the multisampling setting gives no multisampled framebuffer");
    }
    // The picture reaches the screen through the view's GL window, which the window system shows as
    // it is: the top-level window around it is a raster one, with no GL of its own to compose the
    // picture into. The frames are drawn straight into the GL window: it has the depth and stencil
    // the passes use, and no multisampled colour beside the view's own multisampled framebuffer.
    QVERIFY(view->window()->windowHandle());
    QCOMPARE(view->window()->windowHandle()->surfaceType(), QSurface::RasterSurface);
    QVERIFY(view->glWindow && view->glWindow->isExposed());
    QCOMPARE(view->glWindow->surfaceType(), QSurface::OpenGLSurface);
    const QSurfaceFormat window = view->glWindow->format();
    QCOMPARE(std::max(window.samples(), 0), 0);
    QCOMPARE(window.depthBufferSize(), 24);
    QCOMPARE(window.stencilBufferSize(), 8);
    const QRegularExpressionMatch logged =
        QRegularExpression(QStringLiteral("Framebuffer par defaut: samples=(\\d+)")).match(log);
    QVERIFY(logged.hasMatch());
    QCOMPARE(logged.captured(1).toInt(), samples);

    FrameRecorder recorder(view.data());
    std::vector<SwappedFrame> &frames = recorder.frames;

    // Left alone, the picture is found still once the start-up frames are over, and the graphics timer
    // rests: the calculation tick runs the graphics tick.
    QTRY_VERIFY_WITH_TIMEOUT(view->stillPicture.Still(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(view->graphicsResting, 60000);
    QVERIFY(!view->graphicsTimer->isActive() && view->calculationTimer->isActive());
    if (!realTime) {
        // Nothing moves: 150 graphics ticks draw nothing. Exposures of the window in the meantime (a
        // box of the start closing over it) have the still picture drawn once at most.
        const quint64 paints = view->paintCount, ticks = view->images;
        const int exposures = recorder.exposures;
        QTRY_VERIFY_WITH_TIMEOUT(view->images >= ticks + 150, 60000);
        const quint64 allowed = recorder.exposures > exposures ? 1 : 0;
        QVERIFY2(view->paintCount - paints <= allowed,
                 qPrintable(QStringLiteral("%1 frames drawn at rest, %2 exposures")
                                .arg(view->paintCount - paints)
                                .arg(recorder.exposures - exposures)));
        QVERIFY(view->graphicsResting);
        // A real pointer move over the view starts the graphics timer and draws again.
        // The move is delivered to the widget itself: tests that run beside this one on the same X
        // display may have left the shared pointer where a warped pointer would not move at all.
        const QPoint at(300, 200);
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view.data(), &move);
        QVERIFY(!view->graphicsResting && view->graphicsTimer->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(view->paintCount > paints, 30000);
        // The window moved on the screen, without a resize and with the sky still: the frame hands
        // the view's new corner to the screen manager, where the boxes open.
        QTRY_VERIFY_WITH_TIMEOUT(view->stillPicture.Still(), 60000);
        QWindow *window = view->window()->windowHandle();
        QVERIFY(window);
        const QPoint corner = view->mapToGlobal(QPoint(0, 0));
        window->setPosition(window->position() + QPoint(37, 23));
        QTRY_VERIFY_WITH_TIMEOUT(view->mapToGlobal(QPoint(0, 0)) != corner, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QPoint(MenusQML->viewX, MenusQML->viewY) == view->mapToGlobal(QPoint(0, 0)),
                                 10000);
    } else {
        // The sky turns by 15 arcseconds a second: a pixel in the corners of the default field takes
        // about nine seconds. Three frames of the still sky, each drawn once the sky had turned by a
        // pixel since the frame before, and soon after; or once a chosen artificial satellite in view
        // (the first start lists some, with their element sets installed) had moved by a pixel, come
        // into view or left it.
        frames.clear();
        QTRY_VERIFY_WITH_TIMEOUT(frames.size() >= 4, 60000);
        VerifyEachFrameMoved(frames, true);
    }
}

// Largest difference of a channel between two pictures of one size, levels (256 when the sizes differ).
int LargestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// A still sky, the clock standing, as the window system shows it: a window of another program laid
// over the sky and closed again exposes the part it covered, which shows the last frame again (the
// first exposure after a frame draws it once more, the next ones copy it back); after the sky was
// zoomed by the wheel, an exposure shows the zoomed picture, not the one kept before.
void StillSkyTest::exposedSkyShowsTheLastFrame()
{
    StillSkyProgram program;
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QVERIFY(program.writeSettings(kStandingPlainSky));
    QVERIFY(StartAsMainDoes(program));
    QPointer<QOrvalon3View> &view = program.view;
    ViewGLWindow *sky = view->glWindow;
    QVERIFY(sky && sky->isExposed());
    FrameRecorder recorder(view.data());
    // What the display shows of the sky's window.
    const auto shown = [sky] {
        return sky->screen()->grabWindow(sky->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto still = [&] { return view->stillPicture.Still() && view->graphicsResting; };
    // A window laid over the middle of the sky, then closed: false when the display sent no exposure.
    const auto coverAndUncover = [&] {
        QWidget cover;
        cover.setWindowFlag(Qt::FramelessWindowHint);
        QPalette magenta;
        magenta.setColor(QPalette::Window, QColor(255, 0, 255));
        cover.setPalette(magenta);
        cover.setAutoFillBackground(true);
        cover.setGeometry(
            QRect(sky->mapToGlobal(QPoint(sky->width() / 4, sky->height() / 4)), sky->size() / 2));
        cover.show();
        if (!QTest::qWaitForWindowExposed(&cover) ||
            !QTest::qWaitFor(
                [&] { return shown().pixel(sky->width() / 2, sky->height() / 2) == qRgb(255, 0, 255); },
                10000))
            return false;
        const int exposures = recorder.exposures;
        QSignalSpy swapped(sky, &QOpenGLWindow::frameSwapped);
        cover.hide();
        return QTest::qWaitFor([&] { return recorder.exposures > exposures && swapped.count() > 0; }, 10000);
    };
    QTRY_VERIFY_WITH_TIMEOUT(still(), 60000);
    const QImage first = shown();
    const quint64 paints = view->paintCount;
    for (int k = 0; k < 2; ++k) {
        if (!coverAndUncover())
            QSKIP("the display restored the covered part of the sky itself: no exposure");
        QVERIFY2(LargestDifference(shown(), first) <= 2,
                 qPrintable(QStringLiteral("exposure %1 shows a picture %2 levels off the last frame")
                                .arg(k + 1)
                                .arg(LargestDifference(shown(), first))));
    }
    QVERIFY2(view->paintCount - paints <= 1,
             qPrintable(QStringLiteral("%1 frames drawn for two exposures").arg(view->paintCount - paints)));

    TurnWheel(*view, 3);
    QTRY_VERIFY_WITH_TIMEOUT(still(), 60000);
    const QImage zoomed = shown();
    QVERIFY(LargestDifference(zoomed, first) > 16);
    QVERIFY(coverAndUncover());
    QVERIFY2(LargestDifference(shown(), zoomed) <= 2,
             qPrintable(QStringLiteral("the exposure shows a picture %1 levels off the zoomed frame")
                            .arg(LargestDifference(shown(), zoomed))));
}

// Pixels with a channel above 64 levels (stars, planets, labels) in a part of a picture.
int BrightPixels(const QImage &image, const QRect &part)
{
    int bright = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            bright += std::max({qRed(p), qGreen(p), qBlue(p)}) > 64 ? 1 : 0;
        }
    return bright;
}

// Four samples asked, which the software renderer of the test display gives: the frame is drawn into
// the view's multisampled framebuffer and resolved into the GL window, whose picture on the display
// holds the stars as a picture read back does.
void StillSkyTest::multisampledFrameReachesTheWindow()
{
    StillSkyProgram program;
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QVERIFY(program.writeSettings(kStandingPlainSky + "[3D Settings]\nMultisampling=4\n"));
    QVERIFY(StartAsMainDoes(program));
    QPointer<QOrvalon3View> &view = program.view;
    ViewGLWindow *sky = view->glWindow;
    QVERIFY(sky && sky->isExposed());
    QTRY_VERIFY_WITH_TIMEOUT(view->stillPicture.Still() && view->graphicsResting, 60000);
    if (view->multisampledFrame.Samples() < 4)
        QSKIP("the renderer gave no framebuffer of four samples");
    const QImage shown =
        sky->screen()->grabWindow(sky->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage read = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    // The sky above the landscape, between the icon bars (which fade at rest) and clear of the windows
    // of the program over the sky's bottom edge.
    const QRect part(read.width() / 10, read.height() / 20, read.width() * 3 / 4, read.height() / 2);
    const int lit = BrightPixels(read, part);
    QVERIFY2(lit > 100, qPrintable(QString::number(lit)));
    QVERIFY2(
        std::abs(BrightPixels(shown, part) - lit) < lit / 10,
        qPrintable(
            QStringLiteral("%1 bright pixels shown, %2 read back").arg(BrightPixels(shown, part)).arg(lit)));
}

// The information strip of a first start over a still sky, the clock running in real time: the strip
// is drawn once for each change of its texts and never without one; the date line changes with the
// clock's shown second alone (the sidereal time shown is that of the same second, so that the two do
// not change the line at two moments of each second); and the strip's own tick does not run.
void StillSkyTest::stripDrawnAtItsChanges()
{
    StillSkyProgram program;
    if (!program.makeHome())
        QFAIL(kNoTestData);
    // No chosen artificial satellite computed: one standing in the window moves across the sky faster
    // than it turns, so that the sky would be still or not by the hour of the run.
    QVERIFY(program.writeSettings("[Divers]\nShow presentation box=false\n"
                                  "[Application Settings]\nCompute satellites positions=false\n"));
    // The fortnightly refreshes count as done: their downloads window would close the strip meanwhile.
    ProgramUnderTest::useSurfaceFormatOfSettings();
    QVERIFY(program.start());
    QPointer<QOrvalon3View> &view = program.view;
    QVERIFY(!view->calculer_sondes);
    QObject *bridge = MenusQML->anchorInformationsSups;
    // The strip up, faded in and at its place, over a still sky.
    QTRY_VERIFY_WITH_TIMEOUT(MenusQML->strip.window && MenusQML->strip.window->isVisible(), 60000);
    const QPointer<QQuickWindow> strip = qobject_cast<QQuickWindow *>(MenusQML->strip.window);
    QVERIFY(strip);
    QTRY_VERIFY_WITH_TIMEOUT(MenusQML->stripUp && MenusQML->stripVelocity == 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(strip->opacity() - bridge->property("Trans").toDouble()) < 1e-6, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(view->graphicsResting, 60000);
    QObject *tick = qmlContext(strip)->objectForName(QStringLiteral("tick"));
    QVERIFY(tick);
    // The strip's tick comes to rest: it may still be taking the fade's last step (the window's opacity
    // already within a millionth of its end) or the time line's first "update" command of the program.
    QTRY_VERIFY2_WITH_TIMEOUT(
        !tick->property("running").toBool(),
        qPrintable(QStringLiteral("the strip's tick runs: fade %1 of %2, command \"%3\"")
                       .arg(strip->property("trans").toDouble(), 0, 'g', 17)
                       .arg(bridge->property("Trans").toDouble(), 0, 'g', 17)
                       .arg(bridge->property("Commande").toString())),
        10000);

    const QPointer<QQuickItem> dateText =
        qobject_cast<QQuickItem *>(qmlContext(strip)->objectForName(QStringLiteral("date_text")));
    QVERIFY(dateText);
    QTRY_VERIFY_WITH_TIMEOUT(dateText->property("text").toString().contains(QStringLiteral("LST: ")), 10000);
    // Every text element of the strip.
    QList<QQuickItem *> texts;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (child->metaObject()->indexOfProperty("text") >= 0 &&
                child->metaObject()->indexOfSignal("textChanged(QString)") >= 0)
                texts << child;
            walk(child);
        }
    };
    walk(strip->contentItem());
    QVERIFY(texts.size() >= 4);
    TextFrameRecorder recorder;
    for (QQuickItem *text : std::as_const(texts))
        QVERIFY(QObject::connect(text, SIGNAL(textChanged(QString)), &recorder, SLOT(textChanged())));
    recorder.watch(strip.data());
    // The clock's part of the date line: what comes before " (local time)".
    const auto clockOf = [](const QString &line) {
        return line.section(QStringLiteral(" (local time)"), 0, 0);
    };
    QStringList lines{dateText->property("text").toString()};
    // Six changes of the date line, read as they come.
    const auto sixChanges = [&] {
        if (!dateText)
            return true;
        const QString line = dateText->property("text").toString();
        if (line != lines.last())
            lines << line;
        return lines.size() >= 7;
    };
    QTRY_VERIFY_WITH_TIMEOUT(sixChanges(), 20000);
    QVERIFY2(strip && dateText, "the strip was closed");
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.pending && !recorder.frameShows, 10000);
    // The sidereal time shown goes on with the clock's second, whose sidereal second is a little shorter:
    // it changes with every change of the clock, also while the places of the still sky stand.
    const auto siderealOf = [](const QString &line) {
        return line.section(QStringLiteral("LST: "), 1).section(QLatin1Char(' '), 0, 2);
    };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QVERIFY2(clockOf(lines[i]) != clockOf(lines[i - 1]),
                 qPrintable(QStringLiteral("the date line changed without its clock: \"%1\" after \"%2\"")
                                .arg(lines[i], lines[i - 1])));
        QVERIFY2(siderealOf(lines[i]) != siderealOf(lines[i - 1]),
                 qPrintable(QStringLiteral("the clock changed without the sidereal time: \"%1\" after \"%2\"")
                                .arg(lines[i], lines[i - 1])));
    }
    QVERIFY2(recorder.unexplained == 0 && recorder.drawn == recorder.batches && recorder.batches >= 6,
             qPrintable(QStringLiteral("%1 frames without a change of the texts, %2 frames for %3 changes, "
                                       "%4 frames asked for by the window system")
                            .arg(recorder.unexplained.load())
                            .arg(recorder.drawn.load())
                            .arg(recorder.batches)
                            .arg(recorder.exposures.load())));
    QVERIFY(!tick->property("running").toBool());
}

// The sky of a first start twinkles (gradient sky, landscape, field under 1 rad). With the clock
// standing it is drawn again for its twinkle alone, but on this software renderer, where a frame costs
// tens of milliseconds of processor, only every several seconds: the frames drawn for the twinkle take
// at most a two-hundredth of a core, not ten full frames a second.
void StillSkyTest::twinklingSkyAtTheFrameCost()
{
    StillSkyProgram program;
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QVERIFY(program.writeSettings("[Divers]\nShow presentation box=false\n"
                                  "[Application Settings]\nStatus line=false\n"
                                  "[Animation Settings]\nReal time=false\nMethode=0\n"));
    QVERIFY(StartAsMainDoes(program));
    QPointer<QOrvalon3View> &view = program.view;
    QVERIFY2(view->StarsTwinkle(), "the first start's sky does not twinkle");
    QTRY_VERIFY_WITH_TIMEOUT(view->stillPicture.Still(), 60000);

    // Two frames drawn for the twinkle: the stars still twinkle in a still sky.
    const qint64 step = view->stillPicture.StillTwinkleStepMs();
    QVERIFY2(step >= 1000, qPrintable(QStringLiteral("a frame here costs %1 ms of processor or less")
                                          .arg(double(step) * frame::StillPictureGate::TwinkleShare)));
    const quint64 paints = view->paintCount;
    QElapsedTimer span;
    span.start();
    const quint64 seed = view->twinkleSeed;
    QTRY_VERIFY_WITH_TIMEOUT(view->paintCount >= paints + 2, 60000);
    QVERIFY(view->twinkleSeed != seed);
    // No more frames than the interval of the frames' measured cost allows (it is measured again at
    // every frame, so the longest gap between two of them can be shorter than the first step).
    const qint64 shortest = frame::StillPictureGate::TwinkleStepMs;
    QVERIFY2(
        span.elapsed() >= std::min(step, qint64(2000)) - shortest,
        qPrintable(
            QStringLiteral("two twinkle frames in %1 ms, the step is %2 ms").arg(span.elapsed()).arg(step)));
}

// A left drag over the sky turns it at each move of the pointer and draws it then, once: a mouse
// reports a move about every 40 ms, where the frame limit of a first start (100 a second) would allow
// four frames, and between two moves the picture stands. Each frame of the drag shows a turn.
void StillSkyTest::dragDrawnAtItsMoves()
{
    StillSkyProgram program;
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QVERIFY(program.writeSettings(kStandingPlainSky));
    QVERIFY(StartAsMainDoes(program));
    QPointer<QOrvalon3View> &view = program.view;
    QTRY_VERIFY_WITH_TIMEOUT(view->stillPicture.Still(), 60000);
    QWindow *window = view->glWindow;
    QVERIFY(window && window->isExposed());
    frame::StillPictureGate start;
    start.Drawn(view->FrameStillInputs());

    QPoint at(window->width() / 2, window->height() / 3);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTRY_VERIFY_WITH_TIMEOUT(view->stillPicture.Still(), 10000);
    FrameRecorder recorder(view.data());
    const quint64 paints = view->paintCount;
    const int moves = 25;
    for (int k = 0; k < moves; ++k) {
        at += QPoint(4, 0);
        QTest::mouseMove(window, at);
        QTest::qWait(40);
    }
    QTRY_VERIFY_WITH_TIMEOUT(view->stillPicture.Still(), 10000);
    const quint64 drawn = view->paintCount - paints;
    const std::vector<SwappedFrame> frames = recorder.frames;
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);

    QVERIFY2(drawn >= 1 && drawn <= quint64(moves),
             qPrintable(QStringLiteral("%1 frames for %2 moves").arg(drawn).arg(moves)));
    VerifyEachFrameMoved(frames, false);
    QVERIFY2(
        start.TurnedPixels(view->FrameStillInputs()) > 50.0,
        qPrintable(
            QStringLiteral("the sky turned by %1 pixels").arg(start.TurnedPixels(view->FrameStillInputs()))));
}

// Settings that choose every artificial satellite of the installed element sets (the names as the file
// gives them) and set the clock going from a night an hour after the sets' epoch (the wall clock would
// put them months past it, where low orbits have decayed, and which of them stand in the window would
// change with the hour of the run); count: how many were chosen.
static QByteArray EverySatelliteChosen(const QString &data, int &count)
{
    const QList<QByteArray> lines = testsupport::readFile(data + "/data/visual.txt").split('\n');
    QByteArray chosen;
    QSet<QByteArray> names; // several rocket bodies share a name: the list keeps a name once
    count = 0;
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3) {
        const QByteArray name = lines[i].trimmed();
        if (!name.isEmpty() && lines[i + 1].startsWith("1 ") && lines[i + 2].startsWith("2 ") &&
            !names.contains(name)) {
            names.insert(name);
            chosen += "Object nb " + QByteArray::number(count++) + "=" + name + "\n";
        }
    }
    return "[Application Settings]\nGradient sky=false\nStatus line=false\n"
           "[Divers]\nShow presentation box=false\n"
           "[Animation Settings]\nReal time=false\nMethode=1\nAnimation X=1\n"
           "[Observation Settings]\nYear=2026\nMonth=2\nDay=22\nHour=3\nMinute=46\n"
           "Second=0\n"
           "[Satellites]\nNumber of objects=" +
           QByteArray::number(count) + "\n" + chosen;
}

void StillSkyTest::satellitesInViewDrawn()
{
    StillSkyProgram program;
    if (!program.makeHome())
        QFAIL(kNoTestData);
    // Every artificial satellite chosen, the clock going from a set night: some of them stand in the
    // window and move across it faster than the sky turns.
    int count = 0;
    QVERIFY(program.writeSettings(EverySatelliteChosen(program.data, count)));
    QVERIFY(count > 50);
    QVERIFY(StartAsMainDoes(program));
    QPointer<QOrvalon3View> &view = program.view;
    QCOMPARE(int(view->ListeSatellites.size()), count);
    // The clock set going from the keyboard, as a user does: twice the real rate.
    QTest::keyClick(view.data(), Qt::Key_P);
    QCOMPARE(view->timeRate, 2.0);

    FrameRecorder recorder(view.data());
    std::vector<SwappedFrame> &frames = recorder.frames;
    // Past the start-up frames, 250 graphics ticks (5 s, when the machine keeps up).
    QTRY_VERIFY_WITH_TIMEOUT(view->images_depuis_debut > 100, 60000);
    frames.clear();
    const quint64 ticks = view->images;
    QTRY_VERIFY_WITH_TIMEOUT(view->images >= ticks + 250, 60000);
    // The sky alone would have been drawn once over those ticks, if at all; the satellites in view
    // are drawn as they move, ten times as often at least, each frame once one of them moved by a
    // pixel or one came into view or left it.
    QVERIFY2(frames.size() >= 10, qPrintable(QString::number(frames.size())));
    VerifyEachFrameMoved(frames, false);
    QVERIFY(
        std::any_of(frames.begin(), frames.end(), [](const SwappedFrame &f) { return !f.moving.empty(); }));
}

// Every artificial satellite chosen, the clock going from a set night at twice the real rate, and the
// view turned by a real drag to look into the ground of the first start's opaque landscape: the
// satellites in the window stand under the ground and their moves show nothing. The picture is drawn
// as the sky turns, not as they move.
void StillSkyTest::satellitesUnderTheGroundNotDrawn()
{
    StillSkyProgram program;
    if (!program.makeHome())
        QFAIL(kNoTestData);
    int count = 0;
    QVERIFY(program.writeSettings(EverySatelliteChosen(program.data, count)));
    QVERIFY(StartAsMainDoes(program));
    QPointer<QOrvalon3View> &view = program.view;
    QCOMPARE(int(view->ListeSatellites.size()), count);
    QTRY_VERIFY_WITH_TIMEOUT(view->images_depuis_debut > 100 && view->stillPicture.Still(), 60000);
    QVERIFY(view->Landscape);
    QTest::keyClick(view.data(), Qt::Key_P);
    QCOMPARE(view->timeRate, 2.0);

    // The sky dragged upwards until the window's top edge stands under the ground's edge.
    QWindow *window = view->glWindow;
    QVERIFY(window && window->isExposed());
    const auto altitudeAt = [&](double x, double y) {
        double azimuth = 0.0, altitude = 0.0;
        view->EcranVersCielDouble(azimuth, altitude, true, nullptr, false, x, y);
        return altitude;
    };
    const double groundEdge = QOrvalon3View::GroundEdgeAltitude(view->LandscapeElevation);
    const double width = view->LargeurVue;
    for (int drag = 0; drag < 6 && altitudeAt(width / 2.0, 0.0) >= groundEdge; ++drag) {
        QPoint at(window->width() / 2, window->height() * 3 / 4);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        for (int k = 0; k < 20; ++k) {
            at -= QPoint(0, window->height() / 40);
            QTest::mouseMove(window, at);
            QTest::qWait(20);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QTRY_VERIFY_WITH_TIMEOUT(view->stillPicture.Still(), 20000);
    }
    const double top = std::max(altitudeAt(0.0, 0.0), altitudeAt(width / 2.0, 0.0));
    QVERIFY2(top < groundEdge,
             qPrintable(QStringLiteral("the window's top edge stands at %1 rad, the ground's "
                                       "edge at %2 rad")
                            .arg(top)
                            .arg(groundEdge)));

    // Past the pointer's rest, 250 graphics ticks (5 s, when the machine keeps up): the satellites under
    // the ground in the window move on, and every frame drawn shows a turn of the sky.
    QTRY_VERIFY_WITH_TIMEOUT(!view->CountingFrameRule() && view->stillPicture.Still(), 30000);
    FrameRecorder recorder(view.data());
    const quint64 ticks = view->images;
    int inWindow = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (std::size_t slot = 0; slot < view->IndexListeSatellites.size(); ++slot) {
                QVector3D direction;
                float at[2];
                const std::int64_t n = view->PlacedChosenSatellite(slot, direction);
                if (n >= 0 && view->ProjectToWindow(at, direction))
                    ++inWindow;
            }
            return view->images >= ticks + 250;
        }(),
        60000);
    QVERIFY2(inWindow > 0, "no chosen satellite stood in the window");
    VerifyEachFrameTurned(recorder.frames);
}

// The first start's satellites and view (south, the default field) on the morning of 2026-12-28 in
// the first start's place, the clock going from 10:38:50 UT at twice the real rate: HUBBLE crosses the
// window low in the south, above the panorama's horizon line but behind its hill and its distant
// ground, which the picture draws opaque over its label. Its moves show nothing: the picture is drawn
// as the sky turns, not as it moves.
void StillSkyTest::satelliteBehindTheLandscapeNotDrawn()
{
    StillSkyProgram program;
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QVERIFY(program.writeSettings("[Application Settings]\nGradient sky=false\nStatus line=false\n"
                                  "[Divers]\nShow presentation box=false\n"
                                  "[Animation Settings]\nReal time=false\nMethode=1\nAnimation X=1\n"
                                  "[Observation Settings]\nTimezone=Etc/UTC\nYear=2026\nMonth=12\nDay=28\n"
                                  "Hour=10\nMinute=38\nSecond=50\n"));
    QVERIFY(StartAsMainDoes(program));
    QPointer<QOrvalon3View> &view = program.view;
    QVERIFY(view->Landscape && view->calculer_sondes);
    QTRY_VERIFY_WITH_TIMEOUT(view->images_depuis_debut > 100 && view->stillPicture.Still(), 60000);
    QTest::keyClick(view.data(), Qt::Key_P);
    QCOMPARE(view->timeRate, 2.0);
    QTRY_VERIFY_WITH_TIMEOUT(!view->CountingFrameRule() && view->stillPicture.Still(), 30000);

    // Over 250 graphics ticks (5 s, when the machine keeps up) HUBBLE stands in the window above the
    // horizon line's altitude, the rule that would hide it under a flat ground.
    const double groundEdge = QOrvalon3View::GroundEdgeAltitude(view->LandscapeElevation);
    FrameRecorder recorder(view.data());
    const quint64 ticks = view->images;
    int aboveTheLine = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (std::size_t slot = 0; slot < view->IndexListeSatellites.size(); ++slot) {
                QVector3D direction;
                float at[2];
                const std::int64_t n = view->PlacedChosenSatellite(slot, direction);
                if (n >= 0 && view->Satellites[std::size_t(n)].name == QLatin1String("HUBBLE") &&
                    view->ProjectToWindow(at, direction) &&
                    view->Satellites[std::size_t(n)].altitude > groundEdge)
                    ++aboveTheLine;
            }
            return view->images >= ticks + 250;
        }(),
        60000);
    QVERIFY2(aboveTheLine > 0, "HUBBLE did not stand in the window above the horizon line");
    VerifyEachFrameTurned(recorder.frames);
}

// A still sky on a clock running in real time, nothing selected: the places of the bodies are computed
// again only for the frames the turning sky asks for, not at every tick, and each frame shows them
// computed for its instant (bodiesFollowTheClock); the clock's times go on at every tick.
void StillSkyTest::placesStandWithThePicture()
{
    StillSkyProgram program;
    if (!program.makeHome())
        QFAIL(kNoTestData);
    QVERIFY(program.writeSettings("[Application Settings]\nGradient sky=false\n"
                                  "Compute satellites positions=false\n"
                                  "[Divers]\nShow presentation box=false\n"));
    QVERIFY(StartAsMainDoes(program));
    QPointer<QOrvalon3View> &view = program.view;
    QVERIFY(view->RealTime);
    QTRY_VERIFY_WITH_TIMEOUT(MenusQML->strip.window && MenusQML->stripUp && MenusQML->stripVelocity == 0,
                             60000);
    QTRY_VERIFY_WITH_TIMEOUT(view->images_depuis_debut > 100 && view->stillPicture.Still(), 60000);

    // Over 250 graphics ticks, the Moon's place and the sidereal time as the calculation ticks leave
    // them, read once after each of some calculation ticks that reached their end (their time step ran).
    // The clock's times move at the calculation tick, not at the graphics tick: around a drawn frame the
    // graphics timer runs on its own, and on a loaded machine two readings a graphics tick apart can
    // fall between the same two calculation ticks and see the same times.
    const quint64 ticks = view->images, paints = view->paintCount;
    QSet<double> moonPlaces, siderealTimes;
    int readings = 0;
    qint64 seen = view->tickRules.completedTicks;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            if (view->tickRules.completedTicks != seen) {
                seen = view->tickRules.completedTicks;
                ++readings;
                moonPlaces.insert(view->Planete[BodyMoon].Hauteur);
                siderealTimes.insert(view->TempsSideralLocal);
            }
            return view->images >= ticks + 250;
        }(),
        60000);
    const quint64 frames = view->paintCount - paints;
    QVERIFY(readings >= 20);
    // Each frame takes the places computed at its tick and at the tick after it.
    QVERIFY2(qsizetype(moonPlaces.size()) <= qsizetype(2 * frames + 2),
             qPrintable(QStringLiteral("%1 places of the Moon in %2 readings over %3 ticks, %4 frames")
                            .arg(moonPlaces.size())
                            .arg(readings)
                            .arg(view->images - ticks)
                            .arg(frames)));
    QVERIFY2(siderealTimes.size() == readings,
             qPrintable(QStringLiteral("%1 sidereal times in %2 readings at as many calculation ticks")
                            .arg(siderealTimes.size())
                            .arg(readings)));
}

void StillSkyTest::bodiesFollowTheClock_data()
{
    QTest::addColumn<double>("savedRate");   // the user's time rate in the settings
    QTest::addColumn<bool>("speedUp");       // the P key pressed once: the clock leaves real time at twice it
    QTest::addColumn<int>("frames");         // frames checked
    QTest::addColumn<double>("leastMotion"); // pixels the Moon moves at least over those frames
    QTest::newRow("real time") << 4096.0 << false << 4 << 0.0;
    QTest::newRow("16 times faster") << 8.0 << true << 12 << 0.0;
    QTest::newRow("16384 times faster") << 8192.0 << true << 12 << 5.0;
}

void StillSkyTest::bodiesFollowTheClock()
{
    QFETCH(double, savedRate);
    QFETCH(bool, speedUp);
    QFETCH(int, frames);
    QFETCH(double, leastMotion);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    if (!e2e::MakeDataDirectory(home.path()))
        QFAIL("the prepared test data directory is missing (ORVALON3_TEST_DATA)");
    QVERIFY(e2e::WriteSettings(home.path(), QByteArray("[Application Settings]\nGradient sky=false\n"
                                                       "[Divers]\nShow presentation box=false\n"
                                                       "[Animation Settings]\nAnimation X=") +
                                                QByteArray::number(savedRate) + "\n"));
    StartupSettings settings;
    settings.Read();
    QSurfaceFormat format = DefaultSurfaceFormat(settings);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
    QPointer<QOrvalon3View> view = settings.CreateMainWindow(QString(), QString());
    QVERIFY(view);
    const auto closeView = qScopeGuard([&] {
        if (view) {
            view->close();
            delete view.data();
        }
        MarkCleanExit();
    });
    view->CloseSplash();
    view->showNormal();
    view->QWidget::resize(1280, 800);
    QTRY_VERIFY_WITH_TIMEOUT(view->firstFrameDrawn, 120000);
    QVERIFY(view->Planetarium);
    QTRY_VERIFY_WITH_TIMEOUT(view->stillPicture.Still(), 60000);

    // The clock sped up from the keyboard, as a user does.
    QCOMPARE(view->timeRate, savedRate);
    if (speedUp) {
        QTest::keyClick(view.data(), Qt::Key_P);
        QVERIFY(!view->RealTime);
        QCOMPARE(view->timeRate, 2.0 * savedRate);
    }

    std::vector<MoonAtFrame> seen;
    quint64 paintsSeen = view->paintCount;
    connect(view.data(), &QOrvalon3View::frameSwapped, this, [&] {
        if (view->paintCount == paintsSeen || int(seen.size()) >= frames)
            return;
        paintsSeen = view->paintCount;
        const DefPlanete &moon = view->Planete[BodyMoon];
        MoonAtFrame f;
        f.julianDay = view->JourJulien;
        f.ra = moon.AscensionDroiteTopoBrute;
        f.dec = moon.DeclinaisonTopoBrute;
        f.pixelsPerRadian =
            frame::PixelsPerRadian(view->sceneCamera.fov, view->HauteurVue, view->aspectRatio);
        f.longitude = view->LongitudeObservateur;
        f.latitude = view->LatitudeObservateur;
        f.altitude = view->AltitudeObservateur;
        f.temperature = view->Temperature;
        f.pressure = view->Pression;
        f.ephemerisFlag = view->UtiliserFichiersEphemerides;
        f.directory = view->RepertoireDonnees.toUtf8();
        f.timeMode = TimeScales.mode;
        f.deltaTOverride = TimeScales.deltaTOverride;
        seen.push_back(f);
    });
    QTRY_VERIFY_WITH_TIMEOUT(int(seen.size()) >= frames, 120000);

    // Every frame shows the Moon within a pixel of where it stands at the frame's date.
    for (size_t i = 0; i < seen.size(); ++i) {
        const units::SkyPoint afresh = MoonComputedAfresh(seen[i]);
        const double lag =
            units::AngularSeparation({seen[i].ra, seen[i].dec}, afresh) * seen[i].pixelsPerRadian;
        QVERIFY2(
            lag < frame::StillPictureGate::TurnPixels,
            qPrintable(QStringLiteral("frame %1: the Moon drawn %2 pixels from its place").arg(i).arg(lag)));
    }
    // Over the frames the Moon moved across the sky as its places computed afresh did.
    const MoonAtFrame &first = seen.front(), &last = seen.back();
    const double moved =
        units::AngularSeparation({first.ra, first.dec}, {last.ra, last.dec}) * last.pixelsPerRadian;
    const double computed =
        units::AngularSeparation(MoonComputedAfresh(first), MoonComputedAfresh(last)) * last.pixelsPerRadian;
    QVERIFY2(std::abs(moved - computed) < 2.0 * frame::StillPictureGate::TurnPixels,
             qPrintable(QStringLiteral("moved %1 pixels, computed %2").arg(moved).arg(computed)));
    QVERIFY2(moved >= leastMotion, qPrintable(QStringLiteral("moved %1 pixels").arg(moved)));
}

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    StillSkyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_still_sky.moc"
