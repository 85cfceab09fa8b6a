// Creation of the main window from the start-up settings, and the glyph
// self-test of the text renderer.
#include "app/program/StartupWindow.h"

#include "app/StartupSettings.h"
#include "view/Orvalon3View.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QScreen>
#include <QSurfaceFormat>
#include <QWindow>

QOrvalon3View *StartupSettings::CreateMainWindow(const QString &text1, const QString &text2) const
{
    auto *view = new QOrvalon3View(text1, text2);
    view->setAttribute(Qt::WA_AcceptTouchEvents);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->grabGesture(Qt::PinchGesture);

    QPointer<QOrvalon3View> weakView(view);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [weakView] {
        if (weakView)
            weakView->deleteLater();
    });

    // The window only shows the picture the view drew into its own framebuffer (multisampled, with
    // depth and stencil): it is created asking for colour alone. With the default format's samples,
    // depth and stencil the software renderer kept a multisampled colour and depth buffer of the
    // window's size (32 MiB at 1280 x 800) that nothing drew into, and resolved it at every frame.
    {
        const QSurfaceFormat drawing = QSurfaceFormat::defaultFormat();
        view->setFormat(drawing);
        QSurfaceFormat composition = drawing;
        composition.setSamples(0);
        composition.setDepthBufferSize(0);
        composition.setStencilBufferSize(0);
        QSurfaceFormat::setDefaultFormat(composition);
        view->winId();
        QSurfaceFormat::setDefaultFormat(drawing);
    }

    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return view;

    const Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    if (fullScreen) {
        view->showFullScreen();
    } else if (mainIsMaximized) {
        view->setWindowFlags(flags);
        view->setScreen(screen);
        view->showMaximized();
    } else {
        view->setWindowFlags(flags);
        view->setGeometry(ClampMainWindowGeometry(*this, screen->availableGeometry()));
        view->show();
    }
    return view;
}

void RunGlyphSelfTest(QPointer<QOrvalon3View> view)
{
    if (!view)
        return;

    QOffscreenSurface surface;
    surface.setFormat(QSurfaceFormat::defaultFormat());
    surface.create();
    QOpenGLContext context;
    context.setFormat(QSurfaceFormat::defaultFormat());
    const bool current = context.create() && context.makeCurrent(&surface);
    if (!current)
        qDebug() << "[glyph-test] no GL context, metrics-only check";

    static const char32_t codePoints[] = {0x4E2D, 0x65E5, 0x6708, 0x0639, 0x0627};
    for (const char32_t codePoint : codePoints) {
        const GlyphCacheEntry glyph = view->LoadGlyph(codePoint, 24);
        qDebug() << "[glyph-test] U+" << QString::number(quint32(codePoint), 16) << "texture"
                 << (glyph.texture != nullptr ? "true" : "false") << "size" << glyph.width << "x" << glyph.rows
                 << "bearing" << glyph.left << glyph.top << "adv" << (glyph.advance >> 6);
    }

    if (current)
        context.doneCurrent();
    qDebug() << "[glyph-test] done";
    QCoreApplication::quit();
}
