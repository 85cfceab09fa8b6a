// The view's GL resources under a real context: LoadTextures over a tiny data
// folder of generated pictures (members filled, nothing loaded twice, a
// missing file logged once and tried again only after its pause, textures
// released when their setting goes off, the Milky Way panorama made only
// where it is drawn, landscape and star-picture choice),
// and the FreeType glyph tables from a Debian TrueType font.
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/CrashReport.h"
#include "engine3d/OffscreenTarget.h"
#include "view/Orvalon3View.h"
#include "view/ResourceFailureMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLTexture>
#include <QtTest>

#include <cmath>
#include <memory>

namespace
{

QStringList g_lines;

void captureMessages(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_lines << text;
}

int silentBox(int, const QString &, const QString &)
{
    return 0;
}

int countLines(const QString &text)
{
    return int(g_lines.count(text));
}

int countContaining(const QString &part)
{
    int n = 0;
    for (const QString &line : g_lines)
        n += line.contains(part) ? 1 : 0;
    return n;
}

// Uncompressed true-colour TGA of one colour, w x h.
bool writeTga(const QString &path, int w, int h, QRgb colour)
{
    QByteArray tga(18, '\0');
    tga[2] = 2;
    tga[12] = char(w & 0xFF);
    tga[13] = char(w >> 8);
    tga[14] = char(h & 0xFF);
    tga[15] = char(h >> 8);
    tga[16] = 24;
    for (int i = 0; i < w * h; ++i)
        tga.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour)));
    tga.append(QByteArray(8, '\0')).append("TRUEVISION-XFILE.").append('\0');
    return testsupport::writeFile(path, tga);
}

bool writeJpg(const QString &path, QRgb colour)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(colour);
    testsupport::writeFile(path, QByteArray()); // creates the folders
    return picture.save(path, "JPG");
}

// The view with its GL functions resolved in an offscreen context instead of its own window.
class ViewUnderTest : public QOrvalon3View
{
  public:
    ViewUnderTest() : QOrvalon3View(QString(), QString()) {}
    void resolve(QOpenGLContext *context, QSurface *surface)
    {
        initializeOpenGLFunctions();
        glContext = context;
        glSurface = surface;
    }
};

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

} // namespace

class ViewResourcesTest : public QObject
{
    Q_OBJECT
  private:
    std::unique_ptr<testsupport::TemporaryHome> home;
    std::unique_ptr<ViewUnderTest> view;
    OffscreenTarget target;
    QString textures;

  private slots:
    void initTestCase()
    {
        viewhome::answerQuestionsQuietly(silentBox);
        home = std::make_unique<testsupport::TemporaryHome>();
        view = std::make_unique<ViewUnderTest>();
        view->CloseSplash();
        QVERIFY(target.Create(3, 3));
        view->resolve(&target.context, &target.surface);
        textures = view->RepertoireDonnees + "/textures/";

        const QRgb grey = qRgb(128, 128, 128);
        for (const char *name :
             {"white.tga", "halo.tga", "halo2.tga", "Stars/etoile.tga", "Stars/star1.tga", "Stars/star2.tga",
              "icons/ne.tga", "icons/ga.tga", "icons/ag.tga", "icons/ao.tga", "lens.tga", "lens2.tga",
              "icons/back.tga", "icons/inf.tga", "icons/pointeur.tga", "icons/zoom.tga", "nuages.tga",
              "landscapes/cube_r.tga", "landscapes/cube_l.tga"})
            QVERIFY(writeTga(textures + name, 4, 4, grey));
        for (const char *name : {"CP/default1.jpg", "CP/default2.jpg", "CP/m42.jpg", "landscapes/sand.jpg"})
            QVERIFY(writeJpg(textures + name, grey));
        // No MilkyWay.jpg, no icons/missing.tga, no landscapes/lost.jpg.
    }
    void cleanupTestCase()
    {
        if (view) {
            target.context.makeCurrent(&target.surface);
            view->ReleaseGraphics();
        }
        view.reset();
        home.reset();
        viewhome::restoreQuestions();
    }

    void texturesLoadOnceAndLogMissingOnce()
    {
        ViewUnderTest &v = *view;
        v.Wire = false;
        v.Planetarium = true;
        v.Landscape = true;
        v.cielnuageux = true;
        v.affichervl = true;
        v.ShowLensFlares = true;
        v.textured = false;
        v.EtoilesDef = {DefEtoilesDef{"Default", "star1.tga", {}, false},
                        DefEtoilesDef{"Blue", "star2.tga", {}, false}};
        v.StarPicture = "No such picture";
        DefNebulasParameters m42;
        m42.File = "m42.jpg";
        m42.Name = "M 42";
        DefNebulasParameters noPicture;
        noPicture.Name = "NGC 1";
        v.NebulasParameters = {m42, noPicture};
        DefPaysagesDef sphere;
        sphere.name = "landscape-sand-rock-desert";
        sphere.file = "sand.jpg";
        v.PaysagesDef = {sphere};
        v.LandscapePath.clear();
        v.navigationIcons[0].texture = "zoom.tga";
        v.navigationIcons[1].texture = "missing.tga";

        g_lines.clear();
        qInstallMessageHandler(captureMessages);
        v.LoadTextures();
        // The large pictures (the clouds, the landscape's sphere, the Milky Way's missing panorama) are read
        // on the picture workers: the ticks after their reading send them, or tell the missing one.
        QVERIFY(!v.cloudTexture && !v.landscapeSphereTexture);
        QTRY_VERIFY(
            (v.LoadTextures(), v.cloudTexture && v.landscapeSphereTexture &&
                                   countLines("ERROR: Impossible to load MilkyWay.jpg texture") == 1));
        const std::vector<QOpenGLTexture *> first = {v.whiteTexture,
                                                     v.starPictureTexture,
                                                     v.haloTexture,
                                                     v.halo2Texture,
                                                     v.nebulaShapeTexture1,
                                                     v.nebulaShapeTexture2,
                                                     v.starGlowTexture,
                                                     v.nebulaSymbolTexture,
                                                     v.galaxySymbolTexture,
                                                     v.globularClusterSymbolTexture,
                                                     v.openClusterSymbolTexture,
                                                     v.lensTexture,
                                                     v.lens2Texture,
                                                     v.backIconTexture,
                                                     v.newsIconTexture,
                                                     v.pointerIconTexture,
                                                     v.navigationIcons[0].glTexture,
                                                     v.cloudTexture,
                                                     v.landscapeSphereTexture};
        for (std::size_t k = 0; k < first.size(); ++k)
            QVERIFY2(first[k], qPrintable(QString::number(k)));
        QVERIFY(!v.milkyWayTexture);
        QVERIFY(!v.navigationIcons[1].glTexture);
        // One entry per deep-sky picture, its texture made only when the drawing asks for it.
        QCOMPARE(v.nebulaPictureTextures.size(), std::size_t(2));
        QCOMPARE(v.nebulaPictureTextures[0].second, QStringLiteral("M 42"));
        QVERIFY(!v.nebulaPictureTextures[0].first);
        QVERIFY(!v.nebulaPictureTextures[1].first);
        // The star picture named nothing: the first definition, written back.
        QCOMPARE(v.StarPicture, QStringLiteral("Default"));
        QVERIFY(v.EtoilesDef[0].loaded);
        QCOMPARE(v.LandscapePath, QStringLiteral("landscape-sand-rock-desert"));
        QVERIFY(!v.texturesBusy);
        QCOMPARE(countLines("Load " + textures + "halo.tga texture : SUCCESS"), 1);
        // 19 fixed textures and pictures, and one per icon slot the icon bar uses.
        const int loadedFirst = countContaining("texture : SUCCESS");
        QVERIFY2(loadedFirst >= 19, qPrintable(QString::number(loadedFirst)));

        // Further ticks: nothing reloaded, the missing files neither opened nor logged again.
        v.LoadTextures();
        v.LoadTextures();
        const std::vector<QOpenGLTexture *> again = {v.whiteTexture,
                                                     v.starPictureTexture,
                                                     v.haloTexture,
                                                     v.halo2Texture,
                                                     v.nebulaShapeTexture1,
                                                     v.nebulaShapeTexture2,
                                                     v.starGlowTexture,
                                                     v.nebulaSymbolTexture,
                                                     v.galaxySymbolTexture,
                                                     v.globularClusterSymbolTexture,
                                                     v.openClusterSymbolTexture,
                                                     v.lensTexture,
                                                     v.lens2Texture,
                                                     v.backIconTexture,
                                                     v.newsIconTexture,
                                                     v.pointerIconTexture,
                                                     v.navigationIcons[0].glTexture,
                                                     v.cloudTexture,
                                                     v.landscapeSphereTexture};
        QVERIFY(first == again);
        QCOMPARE(countLines("Load " + textures + "halo.tga texture : SUCCESS"), 1);
        QCOMPARE(countContaining("texture : SUCCESS"), loadedFirst);
        QCOMPARE(countLines("ERROR: Impossible to load MilkyWay.jpg texture"), 1);
        QCOMPARE(countLines("ERROR: Impossible to load icons/missing.tga texture"), 1);
        QCOMPARE(countContaining("MilkyWay.jpg file..."), 1); // read once, on the picture workers
        // Each missing file is told once, however many ticks ask for it.
        QStringList missing;
        for (const QString &line : g_lines)
            if (line.contains(QLatin1String("ERROR: impossible to load")))
                missing.append(line);
        QVERIFY(missing.size() >= 2);
        QCOMPARE(QSet<QString>(missing.begin(), missing.end()).size(), missing.size());

        // After its pause a failed file is tried again: one that appeared meanwhile is loaded, without a
        // second error line for the one still missing.
        v.resourceFailures->retryIntervalMs = 0;
        QVERIFY(writeJpg(textures + "MilkyWay.jpg", qRgb(20, 20, 20)));
        // The panorama's picture is decoded on a worker thread: a tick after the decoding makes its texture.
        QTRY_VERIFY((v.LoadTextures(), v.milkyWayTexture));
        QVERIFY(!v.navigationIcons[1].glTexture);
        QCOMPARE(countLines("ERROR: Impossible to load icons/missing.tga texture"), 1);
        v.resourceFailures->retryIntervalMs = 300000;

        // The drawing finds both objects in view without a texture: M 42's picture is decoded on a worker
        // thread and a tick after the decoding makes its texture, once; the entry without a file stays
        // without one, and neither is told as an error.
        QVERIFY(!v.nebulaPictureTextures[0].first);
        v.nebulaPicturesWanted = {true, true};
        QTRY_VERIFY((v.LoadTextures(), v.nebulaPictureTextures[0].first));
        QOpenGLTexture *const m42Texture = v.nebulaPictureTextures[0].first;
        v.LoadTextures();
        QCOMPARE(v.nebulaPictureTextures[0].first, m42Texture);
        QVERIFY(!v.nebulaPictureTextures[1].first);
        QCOMPARE(countLines("Load " + textures + "CP/m42.jpg texture : SUCCESS"), 1);
        for (const QString &line : g_lines)
            QVERIFY2(!line.contains(QLatin1String("ERROR"), Qt::CaseInsensitive) || !line.contains("m42"),
                     qPrintable(line));
        qInstallMessageHandler(nullptr);
    }

    // The default texture of the untextured passes, minified or magnified, samples the picture's own
    // colour: every level of its chain is there and holds that colour, edges repeated as a texture
    // made from the picture alone repeats them.
    void whiteTextureSamplesItsColourAtEveryLevel()
    {
        ViewUnderTest &v = *view;
        QOpenGLTexture *white = v.whiteTexture;
        QVERIFY(white);
        QCOMPARE(white->mipLevels(), white->maximumMipLevels());
        QCOMPARE(white->wrapMode(QOpenGLTexture::DirectionS), QOpenGLTexture::Repeat);
        QCOMPARE(white->wrapMode(QOpenGLTexture::DirectionT), QOpenGLTexture::Repeat);
        QOpenGLFunctions *gl = target.context.functions();
        GLuint framebuffer = 0;
        gl->glGenFramebuffers(1, &framebuffer);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        for (int level = 0; level < white->mipLevels(); ++level) {
            gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                       white->textureId(), level);
            QCOMPARE(gl->glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
            const int side = std::max(1, 4 >> level);
            std::vector<uchar> texels(size_t(4 * side * side), 0);
            gl->glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            for (int i = 0; i < side * side; ++i)
                QVERIFY2(texels[size_t(4 * i)] == 128 && texels[size_t(4 * i + 1)] == 128 &&
                             texels[size_t(4 * i + 2)] == 128 && texels[size_t(4 * i + 3)] == 255,
                         qPrintable(QStringLiteral("level %1 texel %2").arg(level).arg(i)));
        }
        gl->glBindFramebuffer(GL_FRAMEBUFFER, target.context.defaultFramebufferObject());
        gl->glDeleteFramebuffers(1, &framebuffer);
    }

    void settingsOffRelease()
    {
        ViewUnderTest &v = *view;
        QVERIFY(v.lensTexture && v.cloudTexture && v.milkyWayTexture && v.landscapeSphereTexture);
        // Wireframe mode neither loads nor releases.
        v.Wire = true;
        v.ShowLensFlares = false;
        v.LoadTextures();
        QVERIFY(v.lensTexture && v.lens2Texture);
        v.Wire = false;
        v.LoadTextures();
        QVERIFY(!v.lensTexture && !v.lens2Texture);
        v.cielnuageux = false;
        v.affichervl = false;
        v.LoadTextures();
        QVERIFY(!v.cloudTexture && !v.milkyWayTexture);
        QVERIFY(v.haloTexture);
        // Navigation 3D: the landscape goes; the cloud texture is neither loaded nor released there.
        v.cielnuageux = true;
        v.Planetarium = false;
        v.LoadTextures();
        QVERIFY(!v.landscapeSphereTexture);
        QVERIFY(!v.cloudTexture);
        QVERIFY(!v.PaysagesDef[0].cubeLoaded);
        QCOMPARE(v.PicturesPending(), 0);
        // The first module's sky sphere while the textured background is on.
        QVERIFY(writeJpg(textures + "modules/sky.jpg", qRgb(10, 10, 40)));
        DefModulesDef module;
        module.sphere = true;
        module.sphere_texture = "modules/sky.jpg";
        v.ModulesDef = {module};
        v.textured = true;
        QTRY_VERIFY((v.LoadTextures(), v.moduleSphereTexture));
        QCOMPARE(v.moduleSphereTexture->wrapMode(QOpenGLTexture::DirectionS), QOpenGLTexture::Repeat);
        v.textured = false;
        v.LoadTextures();
        QVERIFY(!v.moduleSphereTexture);
        // Back on: everything returns.
        v.Planetarium = true;
        v.ShowLensFlares = true;
        v.affichervl = true;
        v.LoadTextures();
        QVERIFY(v.lensTexture && v.lens2Texture);
        QTRY_VERIFY((v.LoadTextures(), v.landscapeSphereTexture && v.cloudTexture && v.milkyWayTexture));
    }

    // The Milky Way panorama is made only where it is drawn: not in the planetarium while the textured
    // vault (the first module's sphere) is drawn instead, but with the vault off or in the space view.
    void milkyWayMadeWhereDrawn_data()
    {
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<bool>("vault");
        QTest::addColumn<bool>("made");
        QTest::newRow("planetarium, textured vault") << true << true << false;
        QTest::newRow("planetarium, Milky Way only") << true << false << true;
        QTest::newRow("space view, textured vault") << false << true << true;
    }
    void milkyWayMadeWhereDrawn()
    {
        QFETCH(bool, planetarium);
        QFETCH(bool, vault);
        QFETCH(bool, made);
        ViewUnderTest &v = *view;
        target.context.makeCurrent(&target.surface);
        DefModulesDef module;
        module.sphere = true;
        module.sphere_texture = "modules/sky.jpg";
        v.ModulesDef = {module};
        v.affichervl = false;
        v.LoadTextures();
        QVERIFY(!v.milkyWayTexture);

        v.affichervl = true;
        v.Planetarium = planetarium;
        v.textured = vault;
        if (vault)
            QTRY_VERIFY((v.LoadTextures(), v.moduleSphereTexture));
        else
            v.LoadTextures();
        QCOMPARE(v.moduleSphereTexture != nullptr, vault);
        if (made) {
            QTRY_VERIFY((v.LoadTextures(), v.milkyWayTexture));
        } else {
            v.LoadTextures();
            QVERIFY(!v.milkyWayTexture);
        }
        v.Planetarium = true;
        v.textured = false;
    }

    void starPictureAndLandscapeChoice()
    {
        ViewUnderTest &v = *view;
        QOpenGLTexture *before = v.starPictureTexture;
        v.StarPicture = "Blue";
        v.LoadTextures();
        QVERIFY(v.starPictureTexture);
        QVERIFY(v.EtoilesDef[1].loaded);
        QVERIFY(!v.EtoilesDef[0].loaded);
        QCOMPARE(v.StarPicture, QStringLiteral("Blue"));
        Q_UNUSED(before)

        // A cube landscape replaces the sphere's faces; a sphere whose picture is missing falls back
        // on the definition named "landscape".
        DefPaysagesDef cube;
        cube.name = "cube";
        cube.cube = true;
        cube.cubeRight = "cube_r.tga";
        cube.cubeLeft = "cube_l.tga";
        DefPaysagesDef lost;
        lost.name = "lost";
        lost.file = "lost.jpg";
        DefPaysagesDef plain;
        plain.name = "landscape";
        plain.file = "sand.jpg";
        v.PaysagesDef.push_back(cube);
        v.PaysagesDef.push_back(lost);
        v.PaysagesDef.push_back(plain);
        v.LandscapePath = "cube";
        v.LoadTextures();
        // The faces are read on the picture workers: the definition is marked loaded once each has arrived
        // (or failed), at the call that finds them arrived (the first one, when the workers were quick).
        QTRY_VERIFY((v.LoadTextures(), v.PaysagesDef[1].cubeLoaded));
        QVERIFY(v.landscapeCubeRight && v.landscapeCubeLeft);
        QVERIFY(!v.landscapeCubeFront);

        g_lines.clear();
        qInstallMessageHandler(captureMessages);
        v.LandscapePath = "lost";
        v.LoadTextures();
        QVERIFY(!v.landscapeCubeRight && !v.landscapeCubeLeft);
        // The missing sphere is told once its reading has ended, the plain landscape's sphere read then.
        QTRY_VERIFY((v.LoadTextures(), v.landscapeSphereTexture));
        QCOMPARE(v.LandscapePath, QStringLiteral("landscape"));
        QVERIFY(v.PaysagesDef[3].cubeLoaded);
        QVERIFY(!v.PaysagesDef[2].cubeLoaded);
        v.LoadTextures();
        v.LoadTextures();
        qInstallMessageHandler(nullptr);
        QCOMPARE(countLines("ERROR: Impossible to load landscapes/ lost.jpg texture"), 1);
        QCOMPARE(countContaining("LOADTEX paysage begin"), 0); // diagnostic lines go to the log file only
    }

    // A landscape panorama of 16 MiB, read on the picture workers, is sent in slices of
    // PictureBytesPerTick at the graphics ticks: where a slice takes a millisecond more slices follow
    // within the tick, so that the first sky's landscape arrives in a few ticks, not in one tick per
    // slice (eight here). A machine where a slice takes longer than the tick's share is told, not failed.
    void largeLandscapeArrivesInFewTicks()
    {
        ViewUnderTest &v = *view;
        QImage panorama(2048, 2048, QImage::Format_ARGB32);
        panorama.fill(qRgba(90, 70, 40, 255));
        const QString file = textures + "landscapes/wide.png";
        QVERIFY(panorama.save(file, "PNG"));
        QVERIFY(testsupport::writeFile(textures + "landscapes/wide.def", "name=wide\nfile=wide.png\n"));
        v.ReloadLandscapeDefs(v.RepertoireDonnees);
        const QString before = v.LandscapePath;
        v.LandscapePath = "wide";
        v.LoadTextures();
        // The first call that finds the picture read makes the texture's storage and sends a slice.
        QTRY_VERIFY((v.LoadTextures(), v.landscapeSphereTexture || (v.landscapeSphereLoad.stream &&
                                                                    v.landscapeSphereLoad.stream->Now() ==
                                                                        StreamedTexture::State::Sending)));
        int ticks = 0;
        qint64 longest = 0;
        while (!v.landscapeSphereTexture && ticks < 20) {
            QElapsedTimer tick;
            tick.start();
            v.LoadTextures();
            longest = std::max(longest, tick.elapsed());
            ++ticks;
        }
        const bool arrived = v.landscapeSphereTexture != nullptr;
        const QString chosen = v.LandscapePath;
        QFile::remove(file);
        QFile::remove(textures + "landscapes/wide.def");
        v.ReloadLandscapeDefs(v.RepertoireDonnees);
        v.LandscapePath = before;
        QVERIFY(arrived);
        QCOMPARE(chosen, QStringLiteral("wide"));
        const qint64 slices = qint64(panorama.sizeInBytes()) / PictureBytesPerTick;
        if (ticks >= slices - 1 && longest >= 4)
            QSKIP(qPrintable(
                QStringLiteral("slices slow here: %1 ticks, the longest %2 ms").arg(ticks).arg(longest)));
        QVERIFY2(ticks <= 3, qPrintable(QStringLiteral("%1 ticks for %2 slices").arg(ticks).arg(slices)));
    }

    // The scene's flags from the view state; constellation pictures follow their setting; a model or
    // trajectory that cannot be loaded is reported once, not on every graphics tick.
    void meshesAndModels()
    {
        ViewUnderTest &v = *view;
        target.context.makeCurrent(&target.surface);
        v.Planetarium = true;
        v.affichervl = false;
        v.star3dInstalled = false;
        v.FieldOfView = 0.75f;
        v.SelectMeshes();
        BodyNeedFlags expected{};
        for (int f : {0, 10, 11, 12, 19})
            expected[std::size_t(f)] = true;
        QVERIFY(v.bodyNeedFlags == expected);

        v.ConstellationsFigures = true;
        v.CreateMeshes(v.bodyNeedFlags);
        ConstellationFigures *holder = v.constellationFigures;
        QVERIFY(holder);
        v.CreateMeshes(v.bodyNeedFlags);
        QCOMPARE(v.constellationFigures, holder); // made once
        v.Wire = true;
        v.ConstellationsFigures = false;
        v.CreateMeshes(v.bodyNeedFlags);
        QCOMPARE(v.constellationFigures, holder); // wireframe: nothing created or deleted
        v.Wire = false;
        v.CreateMeshes(v.bodyNeedFlags);
        QVERIFY(!v.constellationFigures);
        QVERIFY(!v.meshesBusy);

        const QString data = v.RepertoireDonnees;
        QVERIFY(testsupport::writeFile(data + "/objects/broken.ply", "ply\nformat nonsense\nend_header\n"));
        DefObjetSup probe;
        probe.name = "Probe";
        probe.mesh = "broken.ply";
        probe.xyz_name = "probe.xyz";
        probe.observerDistance = 5.0;
        v.ObjetsSupDef = {probe};
        v.Planetarium = false;
        v.firstFrameDrawn = true;
        v.journeyPending = -1;
        v.locked.kind = TYPE_NONE;
        v.locked.index = -1;
        v.modelLoadArmed = false;
        v.modelLoadDelay = 0; // just selected: no load before the delay passes 4
        g_lines.clear();
        qInstallMessageHandler(captureMessages);
        v.SelectMeshes();
        QVERIFY(v.ObjetsSupDef[0].meshWanted);
        QCOMPARE(countContaining("broken.ply"), 0);
        v.modelLoadDelay = 5;
        for (int tick = 0; tick < 3; ++tick)
            v.SelectMeshes();
        qInstallMessageHandler(nullptr);
        QCOMPARE(countLines("ERROR: Load " + data + "/objects/broken.ply file : FAILED"), 1);
        QCOMPARE(countLines("ERROR: Load " + data + "/data/probe.xyz file : FAILED"), 1);
        QVERIFY(!v.ObjetsSupDef[0].meshReady);
        QVERIFY(v.ObjetsSupDef[0].trajectory.empty());

        // A moon shape model not loaded yet lets the loads go at once (the count since the selection
        // set to 10, above their 4); right after a selection the count runs on from 0.
        DefObjetSup moon;
        moon.name = "PlanetPhobos";
        v.ObjetsSupDef = {moon};
        for (const bool justSelected : {true, false}) {
            v.modelLoadArmed = justSelected;
            v.modelLoadDelay = 0;
            v.SelectMeshes();
            QVERIFY(v.ObjetsSupDef[0].meshWanted);
            QCOMPARE(v.modelLoadDelay, justSelected ? qint64(0) : qint64(10));
        }
        v.ObjetsSupDef.clear();
        v.Planetarium = true;
    }

    void fontGlyphsFromDejaVu()
    {
        ViewUnderTest &v = *view;
        QVERIFY2(QFile::exists(kDejaVu), "fonts-dejavu-core is needed");
        target.context.makeCurrent(&target.surface);
        v.Language = 1;
        std::vector<GlyphCacheEntry> list;
        QVERIFY(v.LoadFontGlyphs(kDejaVu, list, 20));
        QCOMPARE(list.size(), std::size_t(255));
        int textures = 0;
        for (const GlyphCacheEntry &g : list)
            textures += g.texture ? 1 : 0;
        QVERIFY2(textures >= 180, qPrintable(QString::number(textures)));
        const GlyphCacheEntry &a = list['A'];
        QVERIFY(a.texture);
        QVERIFY(a.width >= 10 && a.width <= 16);
        QVERIFY(a.rows >= 13 && a.rows <= 16);     // cap height of a 20-pixel face
        QVERIFY(std::abs(a.top - a.rows) <= 1.0f); // sits on the baseline
        QVERIFY(a.advance >= 12 * 64 && a.advance <= 16 * 64);
        QCOMPARE(a.texture->width(), int(a.width));
        QCOMPARE(a.texture->height(), int(a.rows));
        const GlyphCacheEntry &g = list['g'];
        QVERIFY(g.rows > g.top); // descender below the baseline
        const GlyphCacheEntry &space = list[' '];
        QVERIFY(!space.texture); // empty bitmap: a record without texture
        QVERIFY(space.advance > 0);
        QVERIFY(list['i'].advance < list['W'].advance);

        // Cyrillic interfaces: entry 30 the degree sign, the upper half the ISO 8859-5 letters.
        v.Language = 5;
        std::vector<GlyphCacheEntry> cyrillic;
        QVERIFY(v.LoadFontGlyphs(kDejaVu, cyrillic, 20));
        QCOMPARE(cyrillic.size(), std::size_t(255));
        QVERIFY(cyrillic[30].texture);
        QVERIFY(cyrillic[30].top >= cyrillic[30].rows && cyrillic[30].top > 10); // raised small circle
        QVERIFY(cyrillic[176].texture);                                          // U+0410
        QCOMPARE(cyrillic[176].width, a.width);                                  // drawn like the Latin A
        QVERIFY(cyrillic['A'].texture);
        v.Language = 1;

        // A font that cannot be opened leaves the list as it was.
        std::vector<GlyphCacheEntry> none;
        QVERIFY(!v.LoadFontGlyphs("nothing.ttf", none, 20));
        QVERIFY(none.empty());
        for (std::vector<GlyphCacheEntry> *l : {&list, &cyrillic})
            for (GlyphCacheEntry &e : *l)
                delete e.texture;
    }

    void setupFontsFillsTheTables()
    {
        ViewUnderTest &v = *view;
        const QString fonts = v.RepertoireDonnees + "/fonts/";
        QVERIFY(testsupport::writeFile(fonts + "segoeuil.ttf", testsupport::readFile(kDejaVu)));
        v.LabelStyles[LABEL_PLANETS_NAMES].size = 1;         // the small planet names get pixel size 0
        v.LabelStyles[LABEL_STARS_NAMES].font = FONT_QUARTZ; // quartz.ttf is missing
        v.LabelStyles[LABEL_SATELLITES_NAMES].font = FONT_SEGOE_UI;
        v.LabelStyles[LABEL_ASTEROIDS_NAMES].font = FONT_SOURCE_SERIF_PRO_LIGHT; // type 4: segoeuil.ttf too
        v.LabelStyles[LABEL_COMETS_NAMES].font = FONT_NONE;
        v.SetupFonts();
        QCOMPARE(v.glyphTables[2].size(), std::size_t(255));
        QVERIFY(v.glyphTables[2]['A'].texture);
        QVERIFY(v.glyphTables[4].empty());  // no symbol.ttf
        QVERIFY(v.glyphTables[12].empty()); // quartz for the star names
        for (int kind : {5, 6, 7, 8, 10, 13, 14, 15, 16, 17, 18, 19})
            QCOMPARE(v.glyphTables[std::size_t(kind)].size(), std::size_t(255));
        // Planets names size 1 x scale 2 = 2 pixels; the small list (size - 2) clamps to 0.
        QVERIFY(v.glyphTables[8]['A'].rows <= 3);
        QCOMPARE(v.glyphTables[9].size(), std::size_t(255));
        // A category of 12 points at scale 2 rasterises at 24 pixels.
        QVERIFY(v.glyphTables[16]['A'].rows > v.glyphTables[2]['A'].rows);
    }
};

QTEST_MAIN(ViewResourcesTest)
#include "gltest_view_resources.moc"
