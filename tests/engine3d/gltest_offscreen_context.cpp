// The test display gives a real OpenGL context: a core 3.3 context on the
// software renderer draws into a framebuffer object and reads pixels back.
#include "engine3d/OffscreenTarget.h"

#include <QGuiApplication>
#include <QOpenGLFunctions>
#include <QtTest>

// Clears an offscreen framebuffer through a real OpenGL context and checks the pixels read back,
// once for each requested version. The GL calls follow Create directly, so Create has to leave the
// context current; doneCurrent releases it at the end.
class OffscreenContextTest : public QObject
{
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
        OffscreenTarget target;
        QVERIFY(target.Create(major, minor, 64, 32));
        QOpenGLContext &ctx = target.context;
        QVERIFY(ctx.format().version() >= qMakePair(major, minor));
        QCOMPARE(ctx.format().stencilBufferSize(), 8);

        auto *f = ctx.functions();
        f->glViewport(0, 0, 64, 32);
        f->glClearColor(1.f, 0.f, 0.f, 1.f);
        f->glClear(GL_COLOR_BUFFER_BIT);
        f->glEnable(GL_SCISSOR_TEST);
        // The scissor box limits the second clear to columns 0 to 31, so x = 10 turns blue and x =
        // 50 stays red. It spans the full height, so the row order of the image cannot change the
        // result.
        f->glScissor(0, 0, 32, 32);
        f->glClearColor(0.f, 0.f, 1.f, 1.f);
        f->glClear(GL_COLOR_BUFFER_BIT);
        f->glDisable(GL_SCISSOR_TEST);
        const QImage img = target.Image();
        QCOMPARE(img.pixelColor(10, 10), QColor(0, 0, 255));
        QCOMPARE(img.pixelColor(50, 10), QColor(255, 0, 0));
        ctx.doneCurrent();
    }
};

QTEST_MAIN(OffscreenContextTest)
#include "gltest_offscreen_context.moc"
