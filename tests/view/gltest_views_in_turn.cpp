// Views made and destroyed one after the other in one process, each in a context of its own, as a
// user who closes the main view and opens it again gets them: every view draws the sky it is given
// in the right places. Each view links its own programs in a new context whose program names
// repeat or shift those of the view before (a program linked first by someone else in the new
// context shifts them), and the 3.3 and 4.1 shader sets place their uniforms differently, so a
// uniform location kept from an earlier view or an earlier context would put the view's matrices
// and colours into the wrong uniforms. A view draws a planetarium frame (a fixture star), a frame
// of the navigation 3D from the Earth and a planetarium frame again (Jupiter, then the star), and
// each planetarium frame lights the pixels the camera gives.
#include "OneStarSky.h"
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Units.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "view/Orvalon3View.h"

#include <QOpenGLShaderProgram>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace onestar;
using namespace testsupport;

namespace
{

constexpr int Size = 256;

// Window pixel of a horizontal place on the sky sphere, through the view's last camera.
QPointF windowPlace(const TestView &v, double azimuth, double altitude)
{
    const QVector3D ndc = v.mvpMatrix.map(horizontalDirection(azimuth, altitude) * units::SkyRadiusF);
    return QPointF((1.0 + ndc.x()) / 2.0 * Size, (1.0 - ndc.y()) / 2.0 * Size);
}

} // namespace

class ViewsInTurnTest : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase() { SetMessageBoxFunction(quietBox); }
    void cleanupTestCase() { SetMessageBoxFunction(nullptr); }

    void eachViewDrawsItsOwnSky()
    {
        struct Round {
            int major, minor;
            bool foreignProgramFirst; // another program linked in the new context before the view's
        };
        const Round rounds[] = {{4, 1, false}, {3, 3, false}, {4, 1, true}, {3, 3, true}, {4, 1, false}};
        int index = 0;
        for (const Round &round : rounds) {
            const QString name = QStringLiteral("view %1 (GL %2.%3%4)")
                                     .arg(++index)
                                     .arg(round.major)
                                     .arg(round.minor)
                                     .arg(round.foreignProgramFirst ? ", a program linked before" : "");
            TemporaryHome home;
            OffscreenTarget target;
            QVERIFY2(target.Create(round.major, round.minor, Size, Size), qPrintable(name));
            std::unique_ptr<QOpenGLShaderProgram> foreign;
            if (round.foreignProgramFirst) {
                foreign = std::make_unique<QOpenGLShaderProgram>();
                QVERIFY(foreign->addShaderFromSourceCode(QOpenGLShader::Vertex,
                                                         "#version 330 core\nuniform vec4 shift;\n"
                                                         "void main() { gl_Position = shift; }\n"));
                QVERIFY(foreign->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                                         "#version 330 core\nout vec4 colour;\n"
                                                         "void main() { colour = vec4(1.0); }\n"));
                QVERIFY(foreign->link());
            }
            auto view = std::make_unique<TestView>();
            view->startGL();
            QVERIFY2(view->glContext == &target.context, qPrintable(name));
            drawAndCheck(*view, target, name);
            if (QTest::currentTestFailed())
                return;
            view->whiteTexture = view->starPictureTexture = nullptr;
            white.reset();
            view.reset();
            foreign.reset();
        }
    }

  private:
    std::unique_ptr<QOpenGLTexture> white;

    void positions(TestView &v, bool planetarium)
    {
        v.Planetarium = planetarium;
        v.placeBodies(planetarium);
    }

    // The default observer (40.42 degrees north) on 2000 January 1 at 0 h, one bright star as the
    // whole Gaia part 1 list, looking south; the star, Jupiter and the 3D frame in turn.
    void drawAndCheck(TestView &v, OffscreenTarget &target, const QString &name)
    {
        v.LargeurVue = v.HauteurVue = Size;
        white = installWhitePictures(v);
        v.elapsedClock.start();
        setJ2000Midnight(v);
        positions(v, true);
        v.FieldOfView = 0.75f;
        v.LookTowards(units::Pi + 0.01, 0.2);
        const double starAzimuth = units::Pi + 0.13, starAltitude = 0.3;
        double ra = 0, dec = 0;
        equatorialOf(starAzimuth, starAltitude, v.LatitudeObservateur, v.TempsSideralLocal, ra, dec);
        installOneGaiaStar(v, ra, dec);
        v.StarsNames = false;
        v.ConstellationsNames = false;
        v.GaiaPartie2 = false;
        v.Landscape = false;
        v.sceneStarted = true;

        const auto checkStar = [&](const char *when) {
            target.Clear();
            v.RenderFrame();
            const QImage image = target.Image();
            const QPointF at = windowPlace(v, starAzimuth, starAltitude);
            const QString where =
                QStringLiteral("%1, %2: star at %3, %4").arg(name, when).arg(at.x()).arg(at.y());
            QVERIFY2(image.rect().contains(at.toPoint()), qPrintable(where));
            QVERIFY2(brightestAround(image, at, 2) > 120, qPrintable(where + QStringLiteral(" not lit")));
            // The horizon line, red, where the camera puts two of its points.
            const QPointF left = windowPlace(v, units::Pi - 0.25, 0.0),
                          right = windowPlace(v, units::Pi + 0.25, 0.0);
            for (const QPointF &p : {left, right})
                QVERIFY2(brightestAround(image, p, 2) > 100,
                         qPrintable(where + QStringLiteral(", no horizon at %1, %2").arg(p.x()).arg(p.y())));
            // Nothing else lit: the star's spot, the horizon and its south mark (just above it).
            const QPointF along = (right - left) / std::hypot(right.x() - left.x(), right.y() - left.y());
            int elsewhere = 0;
            for (int y = 0; y < Size; ++y)
                for (int x = 0; x < Size; ++x) {
                    const QPointF d = QPointF(x, y) - left;
                    const double fromHorizon = std::abs(d.x() * along.y() - d.y() * along.x());
                    if (std::hypot(x - at.x(), y - at.y()) > 8.0 && fromHorizon > 16.0 &&
                        brightestAround(image, QPointF(x, y), 0) > 60)
                        ++elsewhere;
                }
            QVERIFY2(elsewhere == 0,
                     qPrintable(where + QStringLiteral(", %1 pixels lit elsewhere").arg(elsewhere)));
            const QRgb sky = image.pixel(QPoint(int(Size * 0.8), int(Size * 0.85)));
            // The gradient dome's night blue (a black night, lifted a few levels above the clear colour).
            QVERIFY2(std::abs(qBlue(sky) - 4) <= 1,
                     qPrintable(where + QStringLiteral(", sky blue %1").arg(qBlue(sky))));
        };
        checkStar("first frame");
        if (QTest::currentTestFailed())
            return;

        // Jupiter above the horizon of that night, at the window centre when looked at.
        const DefPlanete jupiter = v.Planete[BodyJupiter];
        QVERIFY2(jupiter.Hauteur > 0.1, qPrintable(name));
        v.LookTowards(jupiter.Azimut, jupiter.Hauteur);
        target.Clear();
        v.RenderFrame();
        const QImage image = target.Image();
        const QPointF at = windowPlace(v, jupiter.Azimut, jupiter.Hauteur);
        QVERIFY2(std::abs(at.x() - Size / 2.0) < 1.5 && std::abs(at.y() - Size / 2.0) < 1.5,
                 qPrintable(name));
        QVERIFY2(brightestAround(image, at, 3) > 100,
                 qPrintable(name + QStringLiteral(": Jupiter %1").arg(brightestAround(image, at, 3))));
        QVERIFY2(brightestAround(image, QPointF(20, 20), 2) < 40, qPrintable(name));

        // A frame of the navigation 3D from next to the Earth, then the planetarium again.
        positions(v, false);
        v.PositionObservateur[0] = v.Planete[BodyEarth].X + 0.05;
        v.PositionObservateur[1] = v.Planete[BodyEarth].Y;
        v.PositionObservateur[2] = v.Planete[BodyEarth].Z;
        target.Clear();
        v.RenderFrame();
        QVERIFY2(v.sceneReady, qPrintable(name));
        positions(v, true);
        v.LookTowards(units::Pi + 0.01, 0.2);
        checkStar("after a 3D frame");
        QCOMPARE(target.context.functions()->glGetError(), GLenum(GL_NO_ERROR));
    }
};

QTEST_MAIN(ViewsInTurnTest)
#include "gltest_views_in_turn.moc"
