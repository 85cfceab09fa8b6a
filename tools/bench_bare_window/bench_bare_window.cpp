// A bare Qt 6 GL window: a top-level QOpenGLWindow of the size given (1280x800 by default) that
// clears itself to white, shows that one frame and ends. What a start costs before anything of a
// program's own: tools/bench_peer.sh times it from the exec to the first frame its swap-counting
// library sees, beside the planetariums' first skies. Not a test.
#include <QGuiApplication>
#include <QOpenGLFunctions>
#include <QOpenGLWindow>
#include <QTimer>

class BareWindow : public QOpenGLWindow, protected QOpenGLFunctions
{
  protected:
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override
    {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int width = 1280, height = 800;
    const QStringList args = app.arguments();
    if (args.size() > 1) {
        const QStringList wh = args[1].split(QLatin1Char('x'));
        if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0) {
            width = wh[0].toInt();
            height = wh[1].toInt();
        }
    }
    BareWindow window;
    window.resize(width, height);
    // The frame shown, the window ends a moment later (the benchmark reads the swap's time).
    QObject::connect(&window, &QOpenGLWindow::frameSwapped, &app,
                     [] { QTimer::singleShot(200, qApp, &QCoreApplication::quit); });
    window.show();
    return app.exec();
}
