// The atmosphere shell drawn for real: a ring of light around the limb of a
// body on its day side, nothing on its night side or away from the limb, and
// the GL state the shell promises to leave.
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include <QtTest>

using namespace testsupport;

class AtmosphereShellDrawTest : public QObject
{
    Q_OBJECT
  private slots:
    void ringAroundTheDaySideLimb()
    {
        RenderFixture fixture;
        if (!fixture.make(256, 256))
            QSKIP("no OpenGL 4.1 core context on this display");
        fixture.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 1.2f);
        fixture.clear();
        EngineUnderTest &engine = *fixture.engine;
        auto *f = fixture.target.context.functions();
        engine.BindBasicProgram();
        f->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

        // A large body (radius 0.45, one scene unit ahead, about 95 pixels on the screen) with Titan's
        // thick shell, so that the shell, a few hundredths of the radius, covers whole pixels; the Sun
        // towards scene +x.
        const float radius = 0.45f;
        const QVector3D position(0, 0, 1);
        const QVector3D centre = position / radius;
        const float centreArray[3] = {centre.x(), centre.y(), centre.z()};
        const float semiAxes[3] = {1, 1, 1};
        const float sun[3] = {1, 0, 0};
        const float size = float(2.0 * std::asin(radius / position.length()) * 57.29578 * 5.0);
        QMatrix4x4 shellMatrix;
        shellMatrix.scale(radius);
        engine.DrawAtmosphereShell(engine.ComposeFrameState(), ScaleColorBytes(255, 122, 158, 218, 0.5f),
                                   0x37375032u, true, centreArray, QQuaternion(), semiAxes, sun, 0.03f,
                                   radius, size, shellMatrix);
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        QVERIFY(!f->glIsEnabled(GL_BLEND));
        const QImage image = fixture.image();
        image.save(QDir::temp().filePath("orvalon3-atmosphere-shell.png"));

        // Limb points of the unit globe seen from the camera: radius sqrt(1 - 1/D^2) at 1/D towards it.
        const float D = centre.length();
        const float r = std::sqrt(1.0f - 1.0f / (D * D));
        auto limbPixel = [&](float sign) {
            return fixture.project(position + radius * QVector3D(sign * r * 1.015f, 0, -1.0f / D));
        };
        QVERIFY2(brightestAround(image, limbPixel(1.0f), 1) > 60, "day-side limb is dark");
        QVERIFY2(brightestAround(image, limbPixel(-1.0f), 2) < 8, "night-side limb is lit");
        QVERIFY(brightestAround(image, fixture.project(position), 3) < 8);
        QVERIFY(brightestAround(image, QPointF(5, 5), 3) == 0);
        // The lit pixels have the Earth's bluish limb colour.
        const QPointF day = limbPixel(1.0f);
        const QRgb c = image.pixel(int(day.x()), int(day.y()));
        QVERIFY2(qBlue(c) > qRed(c), "the shell is not bluish");
    }

    // Without thickness nothing is drawn and the blend state is left as it was.
    void noThicknessNoShell()
    {
        RenderFixture fixture;
        if (!fixture.make(64, 64))
            QSKIP("no OpenGL 4.1 core context on this display");
        fixture.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.8f);
        fixture.clear();
        EngineUnderTest &engine = *fixture.engine;
        engine.BindBasicProgram();
        auto *f = fixture.target.context.functions();
        f->glEnable(GL_BLEND);
        const float centre[3] = {0, 0, 10}, axes[3] = {1, 1, 1}, sun[3] = {1, 0, 0};
        engine.DrawAtmosphereShell(engine.ComposeFrameState(), 0xFFFFFFFFu, 0xFFFFFFFFu, true, centre,
                                   QQuaternion(), axes, sun, 0.0f, 0.1f, 50.0f, QMatrix4x4());
        QVERIFY(f->glIsEnabled(GL_BLEND));
        QCOMPARE(litPixels(fixture.image(), 0), 0);
    }
};

QTEST_MAIN(AtmosphereShellDrawTest)
#include "gltest_atmosphere_shell.moc"
