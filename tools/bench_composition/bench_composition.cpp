// What showing a frame costs, apart from drawing it: the same empty frame (a clear of colour, depth
// and stencil) shown through a top-level QOpenGLWidget, and through a QOpenGLWindow of the same
// size, as the main view's frames are (its GL window, embedded in the view). The widget draws into a
// framebuffer of its own, which the toolkit then composes into the window each frame (the window cleared, the
// framebuffer drawn as a textured quad over the whole window, the widgets' raster picture blended over it);
// the window draws into its own surface. Prints, for each size, the frames shown and the processor time of
// the whole process (all threads: the software renderer shades on threads of its own) per frame. Not a test.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QOpenGLWindow>
#include <QSurfaceFormat>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace
{

// Processor time (ms) the process has used, all its threads together.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void clearFrame(QOpenGLFunctions &gl, int &frames)
{
    gl.glClearColor(0.07f, 0.07f, 0.07f, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ++frames;
}

class WidgetFrame : public QOpenGLWidget, protected QOpenGLFunctions
{
  public:
    int frames = 0;

  protected:
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override { clearFrame(*this, frames); }
};

class WindowFrame : public QOpenGLWindow, protected QOpenGLFunctions
{
  public:
    int frames = 0;

  protected:
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override { clearFrame(*this, frames); }
};

struct Result {
    int frames = 0;
    double cpuMsPerFrame = 0;
    double framesPerSecond = 0;
};

// Shows the surface at the size, asks for a frame every 5 ms, lets one second pass, then measures for
// the given seconds.
template <typename Surface> Result measure(Surface &surface, QSize size, double seconds)
{
    surface.resize(size);
    surface.show();
    QTimer ask;
    QObject::connect(&ask, &QTimer::timeout, [&surface] { surface.update(); });
    ask.start(5);
    const auto wait = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    wait(1000);
    const int frames0 = surface.frames;
    const double cpu0 = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    wait(int(seconds * 1000));
    Result r;
    r.frames = surface.frames - frames0;
    if (r.frames > 0) {
        r.cpuMsPerFrame = (processCpuMs() - cpu0) / r.frames;
        r.framesPerSecond = r.frames * 1000.0 / double(clock.elapsed());
    }
    ask.stop();
    surface.hide();
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication app(argc, argv);

    std::vector<QSize> sizes;
    double seconds = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--size")) {
            const QStringList wh = args[i + 1].split(QLatin1Char('x'));
            if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0)
                sizes.emplace_back(wh[0].toInt(), wh[1].toInt());
        } else if (args[i] == QLatin1String("--seconds") && args[i + 1].toDouble() > 0) {
            seconds = args[i + 1].toDouble();
        }
    }
    if (sizes.empty())
        sizes = {QSize(1280, 800), QSize(1920, 1080)};

    std::printf("| size | shown through | frames/s | processor a frame |\n|---|---|---|---|\n");
    for (const QSize &size : sizes) {
        auto widget = std::make_unique<WidgetFrame>();
        const Result w = measure(*widget, size, seconds);
        widget.reset();
        auto window = std::make_unique<WindowFrame>();
        const Result g = measure(*window, size, seconds);
        window.reset();
        std::printf("| %dx%d | QOpenGLWidget (composed) | %.1f | %.2f ms |\n", size.width(), size.height(),
                    w.framesPerSecond, w.cpuMsPerFrame);
        std::printf("| %dx%d | QOpenGLWindow | %.1f | %.2f ms |\n", size.width(), size.height(),
                    g.framesPerSecond, g.cpuMsPerFrame);
        std::fflush(stdout);
    }
    return 0;
}
