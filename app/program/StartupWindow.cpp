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

QOrvalon3View *StartupSettings::CreateMainWindow(const QString &text1, const QString &text2) const
{
    // The view takes the samples of the application's default format for its own multisampled frame;
    // the GL window it draws into only shows the resolved frame (see QOrvalon3View::CreateGLWindow).
    auto *view = new QOrvalon3View(text1, text2);
    view->setAttribute(Qt::WA_AcceptTouchEvents);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->grabGesture(Qt::PinchGesture);

    QPointer<QOrvalon3View> weakView(view);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [weakView] {
        if (weakView)
            weakView->deleteLater();
    });

    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return view;

    const Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    // The stored place and size are taken against the screens present now (a screen may have gone since
    // they were stored); the window's own values are then the ones it opens with, so that a refused value
    // is not written back at exit. A maximised window is given them too, as the normal geometry it
    // returns to (and keeps where no window manager maximises it).
    const auto placeNormalWindow = [&] {
        view->setWindowFlags(flags);
        QList<QRect> areas{screen->availableGeometry()};
        for (QScreen *other : QGuiApplication::screens())
            if (other != screen)
                areas.append(other->availableGeometry());
        QString problem;
        const QRect geometry = ClampMainWindowGeometry(*this, MainWindowScreenArea(*this, areas), &problem);
        if (!problem.isEmpty())
            view->Trace(problem);
        view->mainBoxPosX = geometry.x();
        view->mainBoxPosY = geometry.y();
        view->mainBoxDimX = geometry.width();
        view->mainBoxDimY = geometry.height();
        view->setGeometry(geometry);
    };
    if (fullScreen) {
        view->showFullScreen();
    } else if (mainIsMaximized) {
        placeNormalWindow();
        view->setScreen(screen);
        view->showMaximized();
    } else {
        placeNormalWindow();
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
                 << (glyph.texture != nullptr ? "true" : "false") << "size" << glyph.width << "x"
                 << glyph.rows << "bearing" << glyph.left << glyph.top << "adv" << (glyph.advance >> 6);
    }

    if (current)
        context.doneCurrent();
    qDebug() << "[glyph-test] done";
    QCoreApplication::quit();
}
