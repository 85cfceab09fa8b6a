// The icon quads drawn for real into an offscreen framebuffer: each icon is
// centred on its window position, takes its slot colour (times the white
// picture) with the night filter of "params3", and nothing is drawn elsewhere.
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "view/IconBarDraw.h"
#include "view/IconBarLayout.h"

#include <QtTest>

using namespace testsupport;

namespace
{

constexpr int kSize = 256;

// Centroid and mean colour of the lit pixels (any channel above 8) inside a box around a point.
struct Blob {
    int count = 0;
    double x = 0.0, y = 0.0;
    double red = 0.0, green = 0.0, blue = 0.0; // of the blob's brightest pixel
};
Blob blobAround(const QImage &image, QPointF at, int radius)
{
    Blob b;
    int best = -1;
    for (int y = int(at.y()) - radius; y <= int(at.y()) + radius; ++y)
        for (int x = int(at.x()) - radius; x <= int(at.x()) + radius; ++x) {
            if (!image.rect().contains(x, y))
                continue;
            const QRgb c = image.pixel(x, y);
            const int m = std::max({qRed(c), qGreen(c), qBlue(c)});
            if (m <= 8)
                continue;
            ++b.count;
            b.x += x + 0.5;
            b.y += y + 0.5;
            if (m > best) {
                best = m;
                b.red = qRed(c);
                b.green = qGreen(c);
                b.blue = qBlue(c);
            }
        }
    if (b.count > 0) {
        b.x /= b.count;
        b.y /= b.count;
    }
    return b;
}

} // namespace

class IconBarDrawingTest : public QObject
{
    Q_OBJECT
  private slots:
    void quadsAtTheirPlacesWithTheirColours()
    {
        RenderFixture gl;
        if (!gl.make(kSize, kSize))
            QSKIP("no OpenGL 4.1 core context on this display");
        EngineUnderTest &e = *gl.engine;
        e.Planetarium = true;
        gl.look(QVector3D(0, 0, 1), QVector3D(0, -1, 0), 0.75f);
        e.MatriceVueProjection = e.mvpMatrix;
        e.frameState.luminosity[0] = 0.5f;
        e.frameState.luminosity[1] = 0.25f;
        auto *f = gl.target.context.functions();
        gl.clear();
        f->glDisable(GL_DEPTH_TEST);
        f->glDisable(GL_CULL_FACE);
        f->glEnable(GL_BLEND);

        const float luminosity = 2.1f; // k = 1.7 / 2.1
        const double q = iconbar::DesktopScale(1, kSize, 0.75).q;
        std::vector<IconQuad> quads(3);
        quads[0] = {gl.white.get(), 64.0, 64.0, iconbar::SlotColour(true, 0, true, 1.0f, luminosity), q,
                    false};
        quads[1] = {gl.white.get(), 192.0, 64.0, iconbar::SlotColour(false, 0, true, 1.0f, luminosity), q,
                    false};
        // From here the frame's luminosities: red x 0.5, green and blue x 0.25.
        quads[2] = {
            gl.white.get(), 128.0, 192.0, iconbar::SlotColour(false, 0, true, 1.0f, luminosity), q, true};
        IconQuad noPicture{nullptr, 64.0, 192.0, {1, 1, 1, 1}, q, false};
        quads.push_back(noPicture);
        DrawIconQuads(e, quads, 1.0f);
        const QImage image = gl.image();

        const double k = 1.7 / 2.1 * 255.0;
        const Blob pressed = blobAround(image, QPointF(64, 64), 30);
        QVERIFY(pressed.count > 20);
        QCOMPARE_NEAR(pressed.x, 64.0, 1.0);
        QCOMPARE_NEAR(pressed.y, 64.0, 1.0);
        QCOMPARE_NEAR(pressed.red, 0.8 * k, 3.0);
        QCOMPARE_NEAR(pressed.green, 0.2 * k, 3.0);
        QCOMPARE_NEAR(pressed.blue, 0.2 * k, 3.0);

        const Blob plain = blobAround(image, QPointF(192, 64), 30);
        QCOMPARE_NEAR(plain.x, 192.0, 1.0);
        QCOMPARE_NEAR(plain.y, 64.0, 1.0);
        QCOMPARE_NEAR(plain.green, 0.8 * k, 3.0);
        QCOMPARE(plain.count, pressed.count); // same icon scale, same size

        const Blob dimmed = blobAround(image, QPointF(128, 192), 30);
        QCOMPARE_NEAR(dimmed.x, 128.0, 1.0);
        QCOMPARE_NEAR(dimmed.y, 192.0, 1.0);
        QCOMPARE_NEAR(dimmed.red, 0.8 * k * 0.5, 3.0);
        QCOMPARE_NEAR(dimmed.green, 0.8 * k * 0.25, 3.0);

        // No picture, nothing drawn; the middle of the view stays dark.
        QCOMPARE(blobAround(image, QPointF(64, 192), 30).count, 0);
        QCOMPARE(blobAround(image, QPointF(128, 128), 20).count, 0);
        QCOMPARE(litPixels(image, 8), pressed.count + plain.count + dimmed.count);
    }

    // Night mode: the night factor dims green and blue of the desktop icons; the icon scale q grows
    // the quad with the field of view, so that the icon keeps its size on the screen.
    void nightFilterAndScale()
    {
        RenderFixture gl;
        if (!gl.make(kSize, kSize))
            QSKIP("no OpenGL 4.1 core context on this display");
        EngineUnderTest &e = *gl.engine;
        e.Planetarium = true;
        gl.look(QVector3D(0, 0, 1), QVector3D(0, -1, 0), 0.75f);
        e.MatriceVueProjection = e.mvpMatrix;
        auto *f = gl.target.context.functions();
        gl.clear();
        f->glDisable(GL_DEPTH_TEST);
        f->glDisable(GL_CULL_FACE);
        f->glEnable(GL_BLEND);
        const auto colour = iconbar::SlotColour(false, 1, true, 0.3f, 1.7f); // lit, night: (0.3, 0.1, 0.1)
        std::vector<IconQuad> quads = {{gl.white.get(), 64.0, 128.0, colour, 3.0, false},
                                       {gl.white.get(), 192.0, 128.0, colour, 6.0, false}};
        DrawIconQuads(e, quads, 0.3f);
        const QImage image = gl.image();
        const Blob near = blobAround(image, QPointF(64, 128), 40);
        const Blob far = blobAround(image, QPointF(192, 128), 40);
        QCOMPARE_NEAR(near.red, 0.3 * 255.0, 3.0);
        QCOMPARE_NEAR(near.green, 0.1 * 0.3 * 255.0, 2.0);
        // q doubled: the side doubles, about four times the pixels.
        QVERIFY2(far.count * 10 > 33 * near.count && far.count * 10 < 48 * near.count,
                 qPrintable(QStringLiteral("%1 vs %2").arg(far.count).arg(near.count)));
        QCOMPARE_NEAR(far.x, 192.0, 1.0);
    }
};

QTEST_MAIN(IconBarDrawingTest)
#include "gltest_icon_bar_drawing.moc"
