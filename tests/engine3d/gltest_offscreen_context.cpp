// The test display gives a real OpenGL context: a core 3.3 context on the
// software renderer draws into a framebuffer object and reads pixels back.
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <QtTest>

class OffscreenContextTest : public QObject {
    Q_OBJECT
private slots:
    void clearsFramebufferToKnownColour_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::newRow("3.3 core") << 3 << 3;
        QTest::newRow("4.1 core") << 4 << 1;
    }
    void clearsFramebufferToKnownColour()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QSurfaceFormat fmt;
        fmt.setVersion(major, minor);
        fmt.setProfile(QSurfaceFormat::CoreProfile);
        fmt.setDepthBufferSize(24);
        fmt.setStencilBufferSize(8);
        QOffscreenSurface surface;
        surface.setFormat(fmt);
        surface.create();
        QOpenGLContext ctx;
        ctx.setFormat(fmt);
        QVERIFY(ctx.create());
        QVERIFY(ctx.makeCurrent(&surface));
        QVERIFY(ctx.format().version() >= qMakePair(major, minor));

        QOpenGLFramebufferObject fbo(64, 32);
        QVERIFY(fbo.bind());
        auto *f = ctx.functions();
        f->glViewport(0, 0, 64, 32);
        f->glClearColor(1.f, 0.f, 0.f, 1.f);
        f->glClear(GL_COLOR_BUFFER_BIT);
        f->glEnable(GL_SCISSOR_TEST);
        f->glScissor(0, 0, 32, 32);
        f->glClearColor(0.f, 0.f, 1.f, 1.f);
        f->glClear(GL_COLOR_BUFFER_BIT);
        f->glDisable(GL_SCISSOR_TEST);
        const QImage img = fbo.toImage();
        QCOMPARE(img.pixelColor(10, 10), QColor(0, 0, 255));
        QCOMPARE(img.pixelColor(50, 10), QColor(255, 0, 0));
        ctx.doneCurrent();
    }
};

QTEST_MAIN(OffscreenContextTest)
#include "gltest_offscreen_context.moc"
