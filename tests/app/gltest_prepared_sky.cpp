// The sky a user gets from the prepared data directory, through the whole program started as
// main() starts it: a first start finds every picture it loads (no "impossible to load" line in its
// log), the Milky Way the preparation installs shows and hides from the "Show Milky Way" box of its
// page (its panorama made once it is drawn, not at the start), no label of the sky is written
// under the icon bars or the strip, and the constellation pictures leave the graphics context when
// the window closes.
#include "NightSkyFigures.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "screens/ClassMenusQML.h"
#include "sky/ConstellationFigures.h"
#include "view/MenuLabels.h"
#include "view/Orvalon3View.h"

#include <QFile>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace programtest;

namespace
{

// Pixels of two pictures of one size that differ by more than the threshold in any channel.
int differingPixels(const QImage &a, const QImage &b, int threshold)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > threshold || std::abs(qGreen(p) - qGreen(q)) > threshold ||
                std::abs(qBlue(p) - qBlue(q)) > threshold)
                ++count;
        }
    return count;
}

// Pixels whose brightest channel is more than the threshold brighter in the second picture than in
// the first (pictures of one size).
int brighterPixels(const QImage &before, const QImage &after, int threshold)
{
    if (before.size() != after.size())
        return -1;
    const auto level = [](QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}); };
    int count = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (level(after.pixel(x, y)) - level(before.pixel(x, y)) > threshold)
                ++count;
    return count;
}

} // namespace

class PreparedSkyTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("prepared-sky-")};
    QPointer<QOrvalon3View> &view = program.view;

    // The sky as the view draws it after some more frames.
    QImage skyAfterFrames(int frames = 8)
    {
        const quint64 until = view->images + quint64(frames);
        (void)QTest::qWaitFor([&] { return view && view->images >= until; }, 2000);
        return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    // The sky once it has stopped changing: two drawn skies a few frames apart differ in less than
    // 0.5 % of the pixels (the sky's colour and the pictures loaded after a change settle first).
    QImage settledSky()
    {
        QImage before = skyAfterFrames();
        for (int attempt = 0; attempt < 40; ++attempt) {
            QImage after = skyAfterFrames();
            if (differingPixels(before, after, 2) < after.width() * after.height() / 200)
                return after;
            before = after;
        }
        return before;
    }

    // Opens the Milky Way page as the menu bar's "Milky way" entry does and waits until it has faded in.
    QQuickWindow *openMilkyWayPage()
    {
        view->RunMenuAction(ScreenMenuAction(ScreenRowOf(ConfigurationPage::MilkyWay)));
        QQuickWindow *page = shownWindow(MenusQML->milkyWayPage, 15000);
        if (!page || !QTest::qWaitFor(
                         [&] {
                             return page->opacity() >=
                                    MenusQML->anchorConfiguration->property("Trans").toDouble();
                         },
                         10000))
            return nullptr;
        return page;
    }

    static void click(QQuickWindow *page, QQuickItem *item)
    {
        QTest::mouseClick(page, Qt::LeftButton, {},
                          item->mapToScene(QPointF(20, item->height() / 2)).toPoint());
    }

  private slots:
    void cleanup() { program.stop(); }

    // The program's first start on the prepared data directory, without a network: every picture it
    // loads is there and dss.ini is read. The log's ERROR lines are printed for the reader.
    void firstStartLoadsEveryPicture()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(program.writeSettings(nightsky::SceneSettings()));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        program.options.running = [](const QOrvalon3View &v) { return v.images > 60; };
        QVERIFY(program.start());
        program.grabOverSky(QStringLiteral("first-start"));
        program.stop();
        QFile log(program.data + QStringLiteral("/orvalon3.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
        QStringList missing;
        for (const QString &line : lines) {
            if (line.contains(QLatin1String("ERROR")))
                qInfo("%s", qPrintable(line));
            if (line.contains(QLatin1String("impossible to load"), Qt::CaseInsensitive))
                missing << line;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
        QVERIFY2(lines.filter(QLatin1String("File dss.ini is loaded successfully")).size() == 1,
                 "dss.ini not read");
    }

    // At night, looking near the zenith: the page's "Milky Way only" with "Show Milky Way" unchecked
    // draws no Milky Way; checking the box brightens at least a fifth of the view (the band crosses it)
    // beyond what brightens between two skies without it, and the textured celestial vault (the Milky Way
    // module the preparation installs, the picture at its own brightness) brightens a twentieth of it.
    void milkyWayFromItsPage()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(program.writeSettings(nightsky::SceneSettings()));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        // The start draws the vault (its picture sent a slice at each tick): the panorama's texture is not
        // made before the panorama is drawn.
        QVERIFY(view->textured);
        QTRY_VERIFY_WITH_TIMEOUT(view->moduleSphereTexture, 30000);
        QVERIFY(!view->milkyWayTexture);
        view->LookTowards(units::Pi, 1.45);
        QQuickWindow *page = openMilkyWayPage();
        QVERIFY(page);
        QQuickItem *only = itemById(page, "radioButtonOnly");
        QQuickItem *vault = itemById(page, "radioButtonMilky");
        QQuickItem *show = itemById(page, "checkBox_affichervl");
        QVERIFY(only && vault && show);
        const QImage vaultSky = settledSky();
        program.grabOverSky(QStringLiteral("milky-way-vault"));

        click(page, only);
        QTRY_VERIFY_WITH_TIMEOUT(!view->textured, 5000);
        QVERIFY(show->isEnabled());
        if (show->property("checked").toBool()) {
            click(page, show);
            QTRY_VERIFY_WITH_TIMEOUT(!view->affichervl, 5000);
        }
        const QImage without = settledSky();
        program.grabOverSky(QStringLiteral("milky-way-hidden"));
        click(page, show);
        QTRY_VERIFY_WITH_TIMEOUT(view->affichervl, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(view->milkyWayTexture, 10000);
        const QImage with = settledSky();
        program.grabOverSky(QStringLiteral("milky-way-shown"));
        click(page, show);
        QTRY_VERIFY_WITH_TIMEOUT(!view->affichervl, 5000);
        const QImage withoutAgain = settledSky();

        const int area = without.width() * without.height();
        // The Milky Way adds light: pixels brighter with it than without.
        const int noise = brighterPixels(without, withoutAgain, 2);
        const int changed = brighterPixels(withoutAgain, with, 2);
        const int vaultChanged = brighterPixels(withoutAgain, vaultSky, 2);
        qInfo("of %d pixels brighter: Milky Way shown %d, textured vault %d, noise %d", area, changed,
              vaultChanged, noise);
        QVERIFY2(changed - noise >= area / 5,
                 qPrintable(
                     QStringLiteral("%1 of %2 pixels changed, noise %3").arg(changed).arg(area).arg(noise)));
        QVERIFY2(vaultChanged - noise >= area / 20,
                 qPrintable(QStringLiteral("the vault changed %1 of %2 pixels, noise %3")
                                .arg(vaultChanged)
                                .arg(area)
                                .arg(noise)));
        closePage(MenusQML->milkyWayPage);
    }

    // The cardinal points over the icon bars and the strip of a start: looking north down to the
    // horizon at the top bar (its "N" falls on the bar's N icon) and south with the horizon at the
    // strip; and the "N" with its foot just below the top bar, its upper part under the bar. No glyph
    // is queued inside an icon slot the view draws or inside the strip; with the horizon 80 pixels
    // into the clear, the letter is drawn.
    void labelsClearOfTheBars_data()
    {
        QTest::addColumn<double>("azimuth");    // rad, from the north through the east
        QTest::addColumn<bool>("topBar");       // the horizon at the top bar, else at the strip
        QTest::addColumn<bool>("footBelowBar"); // the letter's foot 4 pixels below the bar, else in it
        QTest::newRow("N at the top bar") << 0.0 << true << false;
        QTest::newRow("S at the strip") << units::Pi << false << false;
        QTest::newRow("N reaching into the top bar") << 0.0 << true << true;
    }
    void labelsClearOfTheBars()
    {
        QFETCH(double, azimuth);
        QFETCH(bool, topBar);
        QFETCH(bool, footBelowBar);
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(program.writeSettings(nightsky::SceneSettings()));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(view->ShowCardinalPoints);
        QTRY_VERIFY_WITH_TIMEOUT(MenusQML->strip.window && MenusQML->strip.window->isVisible(), 15000);
        QWindow *strip = MenusQML->strip.window;
        const QRectF stripRect(QRect(view->mapFromGlobal(strip->position()), strip->size()));
        // What covers the sky: the slots the view lays out and the strip's window.
        QList<QRectF> bars{stripRect};
        for (const auto &item : view->LayOutIconBars()) {
            const DefIcon &icon = *item.icon;
            bars << QRectF(icon.x - icon.size / 2.0, icon.y - icon.size / 2.0, icon.size, icon.size);
        }
        const int x = view->width() / 2;
        const double barY = topBar ? 20.0 : stripRect.center().y();
        // Window row of the cardinal point straight ahead (0.01 rad above the horizon, the foot of its
        // letter), by the view's own window-to-sky mapping.
        const auto letterRow = [&] {
            double previous = 0.0;
            for (int y = 0; y < view->height(); ++y) {
                double az = 0.0, alt = 0.0;
                view->EcranVersCielDouble(az, alt, true, nullptr, false, x, y);
                if (y > 0 && (alt <= 0.01) != (previous <= 0.01))
                    return double(y);
                previous = alt;
            }
            return -1.0;
        };
        // Turns the view up or down until the cardinal point lies on the row.
        const auto letterAt = [&](double row) {
            double altitude = 0.0;
            for (int step = 0; step < 8; ++step) {
                view->LookTowards(azimuth, altitude);
                (void)skyAfterFrames(2);
                const double now = letterRow();
                if (now < 0.0)
                    return false;
                if (std::abs(now - row) < 1.5)
                    return true;
                // About FieldOfView radians over the view's height; looking up lowers the horizon.
                altitude -= (now - row) * double(view->FieldOfView) / view->height();
            }
            return false;
        };
        // Glyphs whose inside (3 pixels right of their left edge, 3 or 10 pixels above their foot) lies in
        // the area.
        const auto glyphsIn = [&](const QRectF &area) {
            int n = 0;
            for (const LabelHitEntry &hit : view->labelHits)
                if (area.contains(QPointF(hit.x + 3.0, view->height() - hit.y - 3.0)) ||
                    area.contains(QPointF(hit.x + 3.0, view->height() - hit.y - 10.0)))
                    ++n;
            return n;
        };

        // The letter's foot a little below the middle of the bar (the letter in the bar's middle), or
        // 4 pixels below the lower edge of the bar over the letter (its upper part under the bar).
        double foot = barY + 6.0;
        if (footBelowBar) {
            for (const QRectF &bar : bars)
                if (bar.contains(QPointF(x, barY)))
                    foot = bar.bottom() + 4.0;
            QVERIFY2(foot > barY + 6.0, "no icon over the letter");
        }
        QVERIFY(letterAt(foot));
        (void)skyAfterFrames(4);
        program.grabOverSky(QStringLiteral("labels-%1").arg(QTest::currentDataTag()));
        QStringList under;
        for (const QRectF &bar : bars)
            if (const int n = glyphsIn(bar.adjusted(1, 1, -1, -1)))
                under << QStringLiteral("%1 glyphs in (%2, %3, %4 x %5)")
                             .arg(n)
                             .arg(bar.x())
                             .arg(bar.y())
                             .arg(bar.width())
                             .arg(bar.height());
        QVERIFY2(under.isEmpty(), qPrintable(under.join(QLatin1String("; "))));

        const double clear = barY + (topBar ? 80.0 : -80.0);
        QVERIFY(letterAt(clear));
        (void)skyAfterFrames(4);
        QVERIFY2(glyphsIn(QRectF(x - 5, clear - 30, 40, 40)) > 0, "the letter is not drawn in the clear");
    }

    // The constellation artwork the preparation draws lies along the constellation figures: looking
    // at Orion high in the south, the pixels the artwork lights (a start with "Constellations
    // Figures") lie mostly within 8 pixels of the pixels the figure lines light (a start with
    // "Constellations Drawings"), each against a start with neither.
    void artworkAlongTheFigures()
    {
        const auto skyWith = [&](const QString &name, const QByteArray &switches) {
            QImage sky;
            if (!program.makeHome() || !program.writeSettings(nightsky::SceneSettings(switches)))
                return sky;
            ProgramUnderTest::useSurfaceFormatOfSettings();
            if (!program.start())
                return sky;
            view->LookTowards(units::Pi, 0.7);
            sky = settledSky();
            program.grabOverSky(QStringLiteral("artwork-") + name);
            program.stop();
            return sky;
        };
        const QImage none =
            skyWith(QStringLiteral("none"), "Constellations Figures=false\nConstellations Drawings=false\n");
        const QImage artwork = skyWith(QStringLiteral("pictures"),
                                       "Constellations Figures=true\nConstellations Drawings=false\n");
        const QImage lines =
            skyWith(QStringLiteral("lines"), "Constellations Figures=false\nConstellations Drawings=true\n");
        QVERIFY(!none.isNull() && !artwork.isNull() && !lines.isNull());
        const int w = none.width(), h = none.height();
        const auto level = [](QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}); };
        // The line pixels, widened by 8 pixels each way.
        constexpr int reach = 8;
        std::vector<char> near(size_t(w) * size_t(h), 0), rows(size_t(w) * size_t(h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (level(lines.pixel(x, y)) - level(none.pixel(x, y)) > 10)
                    for (int i = std::max(0, x - reach); i <= std::min(w - 1, x + reach); ++i)
                        rows[size_t(y) * size_t(w) + size_t(i)] = 1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (rows[size_t(y) * size_t(w) + size_t(x)])
                    for (int j = std::max(0, y - reach); j <= std::min(h - 1, y + reach); ++j)
                        near[size_t(j) * size_t(w) + size_t(x)] = 1;
        int lit = 0, along = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (level(artwork.pixel(x, y)) - level(none.pixel(x, y)) > 10) {
                    ++lit;
                    along += near[size_t(y) * size_t(w) + size_t(x)];
                }
        qInfo("artwork: %d pixels lit, %d of them along the figure lines", lit, along);
        QVERIFY2(lit > 2000, qPrintable(QStringLiteral("%1 pixels lit by the artwork").arg(lit)));
        QVERIFY2(along >= lit * 3 / 4,
                 qPrintable(QStringLiteral("%1 of %2 along the lines").arg(along).arg(lit)));
    }

    // The constellation pictures of a start with "Constellations Figures" are released when the window
    // closes, with their context: none of their textures is left in it.
    void artworkReleasedAtClose()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(program.writeSettings(nightsky::SceneSettings("Constellations Figures=true\n")));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        // The pictures are read on the picture workers and sent at the following ticks.
        QTRY_VERIFY_WITH_TIMEOUT(view->constellationFigures && view->constellationFigures->Pending() == 0,
                                 60000);
        std::vector<GLuint> textures;
        for (const QOpenGLTexture *figure : view->constellationFigures->figures)
            if (figure && figure->textureId() != 0)
                textures.push_back(figure->textureId());
        QVERIFY(!textures.empty());
        view->close();
        QVERIFY(view && !view->constellationFigures);
        view->makeCurrent();
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        int left = 0;
        for (GLuint texture : textures)
            left += gl->glIsTexture(texture) ? 1 : 0;
        view->doneCurrent();
        QCOMPARE(left, 0);
    }
};

QTEST_MAIN(PreparedSkyTest)
#include "gltest_prepared_sky.moc"
