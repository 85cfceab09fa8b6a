// The view's own textures (not those of the bodies): white, star picture,
// halos, deep-sky pictures, symbols, lens flares, icons, landscape, clouds,
// Milky Way and the module sky sphere. Called on every graphics tick: a texture
// that exists is never loaded again, one whose setting is off is released, and
// a file that failed is tried again only after a long pause.
#include "view/Orvalon3View.h"

#include "engine3d/DefModelGpu.h"
#include "engine3d/PicturePrefetch.h"
#include "screens/ClassMenusQML.h"
#include "sky/ConstellationFigures.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "view/ResourceFailureMemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QOpenGLTexture>

#include <algorithm>
#include <iterator>

namespace
{

const QString kDefaultLandscape = QStringLiteral("landscape-sand-rock-desert");

// Milliseconds of a graphics tick the view's pictures may take to be sent, a slice of
// PictureBytesPerTick at a time (the first slice is always sent).
constexpr qint64 ViewPictureSendMs = 8;

} // namespace

bool QOrvalon3View::ResourceContextCheck()
{
    return CheckOpenGLContext(glContext, glSurface);
}

qint64 QOrvalon3View::ResourceClockMs()
{
    if (!resourceClock.isValid())
        resourceClock.start();
    return resourceClock.elapsed();
}

void QOrvalon3View::ShowLoadingWindow(bool details)
{
    if (!MenusQML)
        return;
    MenusQML->ShowLoading(details, false);
}

void QOrvalon3View::ReleaseViewTexture(QOpenGLTexture *&texture)
{
    if (!texture)
        return;
    ResourceContextCheck();
    texture->destroy();
    delete texture;
    texture = nullptr;
}

QOpenGLTexture *QOrvalon3View::LoadViewTexture(const QString &name, const QString &extension, quint8 flag,
                                               const QString &successPath, const QString &errorLine,
                                               TransparentEnds *ends, QImage *uploaded)
{
    EnsureResourceFailures();
    const QString key = extension.isEmpty() ? name : name + QLatin1Char('.') + extension;
    const qint64 now = ResourceClockMs();
    if (!resourceFailures->ShouldTry(key, now))
        return nullptr;
    QOpenGLTexture *texture = LoadTexture(glContext, glSurface, 0, flag, RepertoireDonnees, name, extension,
                                          2, 0, 0, 0, maxTextureSize, 0, ends, uploaded);
    if (texture) {
        resourceFailures->Succeeded(key);
        if (!splashShown)
            Trace(QStringLiteral("Load %1 texture : SUCCESS").arg(successPath));
    } else if (resourceFailures->Failed(key, now) && !errorLine.isEmpty()) {
        Trace(errorLine);
    }
    return texture;
}

bool QOrvalon3View::StartViewPicture(ViewPictureLoad &load, const QString &key,
                                     const StreamedPicture &picture, const QString &successPath,
                                     const QString &errorLine)
{
    if (!resourceFailures->ShouldTry(key, ResourceClockMs()))
        return false;
    load = ViewPictureLoad{std::make_unique<StreamedTexture>(picture, this), key, successPath, errorLine, {}};
    return true;
}

StreamedTexture::State QOrvalon3View::ContinueViewPicture(QOpenGLTexture *&slot, ViewPictureLoad &load)
{
    if (!load.stream)
        return StreamedTexture::State::Failed;
    // Another slice follows while the tick's sends, all pictures together, have taken less than
    // ViewPictureSendMs: where a slice takes a millisecond (the software renderer of an idle machine)
    // the first sky's landscape arrives in a tick or two rather than one slice a tick, where it takes
    // tens a tick sends one as before.
    StreamedTexture::State state = StreamedTexture::State::Reading;
    for (;;) {
        state = load.stream->Continue(viewPictureBudget);
        const bool unfinished =
            state == StreamedTexture::State::Reading || state == StreamedTexture::State::Sending;
        if (!unfinished || viewPictureBudget > 0 || viewPictureTick.elapsed() >= ViewPictureSendMs)
            break;
        viewPictureBudget = PictureBytesPerTick;
    }
    if (state == StreamedTexture::State::Done) {
        slot = load.stream->Take();
        load.ends = load.stream->Ends();
        resourceFailures->Succeeded(load.key);
        if (!splashShown)
            Trace(QStringLiteral("Load %1 texture : SUCCESS").arg(load.successPath));
        ForceRedraw();
    } else if (state == StreamedTexture::State::Failed) {
        if (resourceFailures->Failed(load.key, ResourceClockMs()) && !load.errorLine.isEmpty())
            Trace(load.errorLine);
    } else {
        return state;
    }
    load.stream.reset();
    return state;
}

int QOrvalon3View::PicturesPending() const
{
    int pending = (bodyRegistry ? bodyRegistry->MapsPending() : 0) +
                  (constellationFigures ? constellationFigures->Pending() : 0);
    for (const ViewPictureLoad *load : {&milkyWayLoad, &cloudLoad, &moduleSphereLoad, &landscapeSphereLoad})
        pending += load->stream ? 1 : 0;
    for (const ViewPictureLoad &load : landscapeFaceLoads)
        pending += load.stream ? 1 : 0;
    return pending;
}

void QOrvalon3View::LoadTextures()
{
    if (closing || texturesLoading)
        return;
    texturesLoading = true;
    texturesBusy = true;
    ResourceContextCheck();
    EnsureResourceFailures();
    if (splashShown)
        Trace(QStringLiteral("Loading main textures..."));
    const QString textures = RepertoireDonnees + QStringLiteral("/textures/");
    // The large pictures read meanwhile on the picture workers are sent a slice at each tick, more
    // while the tick's sends are short (ContinueViewPicture); the tick's sends are timed from here.
    viewPictureBudget = PictureBytesPerTick;
    viewPictureTick.start();

    if (!Wire) {
        LoadWhiteTexture(textures);
        LoadStarPictureTexture(textures);
        LoadSkyObjectTextures(textures);
        LoadIconTextures(textures);
        if (Planetarium && Landscape && !PaysagesDef.empty()) {
            // A failed 3D landscape returns at once (texturesBusy stays set until the next call).
            if (!LoadLandscapeTextures()) {
                texturesLoading = false;
                return;
            }
        } else {
            ReleaseLandscape();
        }

        LoadSkyBackgroundTextures(textures);
    }
    texturesBusy = false;
    texturesLoading = false;
}

void QOrvalon3View::LoadWhiteTexture(const QString &textures)
{
    // White texture: read directly, with mipmaps.
    if (!whiteTexture) {
        const QString key = QStringLiteral("white.tga");
        if (resourceFailures->ShouldTry(key, ResourceClockMs())) {
            const QImage image(textures + key);
            if (image.isNull()) {
                if (resourceFailures->Failed(key, ResourceClockMs()))
                    Trace(QStringLiteral("ERROR: Impossible to load the white texture"));
            } else {
                // Its mipmap chain is averaged here, as for every other picture: the driver's own
                // generation compiles a drawing program of its own on a software renderer (a tenth
                // of a second before the first frame). The sampling stays that of a texture made from
                // the picture alone: repeated, linear when magnified, nearest level pair when minified.
                whiteTexture = CreateTexture(image.convertToFormat(QImage::Format_ARGB32), 1);
                whiteTexture->setWrapMode(QOpenGLTexture::Repeat);
                whiteTexture->setMinificationFilter(QOpenGLTexture::NearestMipMapLinear);
                resourceFailures->Succeeded(key);
            }
        }
    }
}

void QOrvalon3View::LoadStarPictureTexture(const QString &textures)
{
    // Star picture: the definition named by "3D Settings/Star picture" (the last of that name),
    // else the first; the others lose their loaded mark.
    if (!EtoilesDef.empty()) {
        std::size_t chosen = EtoilesDef.size();
        for (std::size_t k = 0; k < EtoilesDef.size(); ++k) {
            if (EtoilesDef[k].name == StarPicture)
                chosen = k;
            else
                EtoilesDef[k].loaded = false;
        }
        if (chosen == EtoilesDef.size())
            chosen = 0;
        DefEtoilesDef &picture = EtoilesDef[chosen];
        if (!starPictureTexture || !picture.loaded) {
            const QString name = QStringLiteral("Stars/") + picture.file;
            if (resourceFailures->ShouldTry(name, ResourceClockMs())) {
                ReleaseViewTexture(starPictureTexture);
                starPictureTexture = LoadViewTexture(name, QString(), 1, textures + name,
                                                     QStringLiteral("ERROR: Impossible to load Stars / ") +
                                                         picture.file + QStringLiteral(" texture"));
                if (starPictureTexture) {
                    picture.loaded = true;
                    SetStarPicture(picture.name);
                }
            }
        }
    }
}

void QOrvalon3View::PrefetchSkyObjectPictures(const QString &textures)
{
    FixedSkyObjectTextures(textures, true);
}

void QOrvalon3View::FixedSkyObjectTextures(const QString &textures, bool decodeAhead)
{
    // Decoded ahead: the files of the slots still empty, in the forms their textures take (TextureRows
    // without mipmaps, flag 0; with their chains, flag 1).
    QStringList plain, withLevels;
    auto fixed = [&](QOpenGLTexture *&slot, const QString &name, const QString &extension, quint8 flag,
                     QImage *uploaded = nullptr) {
        if (slot)
            return;
        if (decodeAhead) {
            (flag != 0 ? withLevels : plain) << textures + name + QLatin1Char('.') + extension;
            return;
        }
        // A file in its pause after a failure: no path nor error line is built.
        if (!resourceFailures->ShouldTry(name + QLatin1Char('.') + extension, ResourceClockMs()))
            return;
        slot = LoadViewTexture(
            name, extension, flag, textures + name + QLatin1Char('.') + extension,
            QStringLiteral("ERROR: Impossible to load /textures/%1.%2 texture").arg(name, extension), nullptr,
            uploaded);
    };

    fixed(haloTexture, QStringLiteral("halo"), QStringLiteral("tga"), 0);
    fixed(halo2Texture, QStringLiteral("halo2"), QStringLiteral("tga"), 1);
    fixed(nebulaShapeTexture1, QStringLiteral("CP/default1"), QStringLiteral("jpg"), 1);
    fixed(nebulaShapeTexture2, QStringLiteral("CP/default2"), QStringLiteral("jpg"), 1);
    // The horizon glow's tube takes its colours from the star picture when its texture is made.
    QImage glowPicture;
    fixed(starGlowTexture, QStringLiteral("Stars/etoile"), QStringLiteral("tga"), 1, &glowPicture);
    if (!glowPicture.isNull())
        MakeHorizonGlow(glowPicture);
    fixed(nebulaSymbolTexture, QStringLiteral("icons/ne"), QStringLiteral("tga"), 0);
    fixed(galaxySymbolTexture, QStringLiteral("icons/ga"), QStringLiteral("tga"), 0);
    fixed(globularClusterSymbolTexture, QStringLiteral("icons/ag"), QStringLiteral("tga"), 0);
    fixed(openClusterSymbolTexture, QStringLiteral("icons/ao"), QStringLiteral("tga"), 0);

    if (ShowLensFlares) {
        fixed(lensTexture, QStringLiteral("lens"), QStringLiteral("tga"), 0);
        fixed(lens2Texture, QStringLiteral("lens2"), QStringLiteral("tga"), 0);
    } else if (!decodeAhead) {
        ReleaseViewTexture(lensTexture);
        ReleaseViewTexture(lens2Texture);
    }
    if (decodeAhead) {
        PrefetchPictures(plain, PrefetchForm::TextureRows);
        PrefetchPictures(withLevels, PrefetchForm::TextureRowsAndLevels);
    }
}

void QOrvalon3View::LoadSkyObjectTextures(const QString &textures)
{
    FixedSkyObjectTextures(textures, false);
    if (splashShown)
        Trace(QStringLiteral("Loading nebula pictures..."));

    // Deep-sky pictures: one entry per definition, made once. A picture is drawn only when its object
    // is in view and large enough on the screen, so its texture (1.4 MiB for a 512 x 512 picture and its
    // mipmaps) is made when the drawing first asks for it: its file is decoded on a worker thread and
    // the texture made at the first tick after the decoding ended, so that no tick waits on the disk.
    if (nebulaPictureTextures.empty())
        for (const DefNebulasParameters &definition : NebulasParameters)
            nebulaPictureTextures.emplace_back(nullptr, definition.Name);
    SizeNebulaPicturesWanted(nebulaPictureTextures.size());
    for (std::size_t k = 0; k < nebulaPictureTextures.size() && k < NebulasParameters.size(); ++k) {
        QOpenGLTexture *&texture = nebulaPictureTextures[k].first;
        const QString &file = NebulasParameters[k].File;
        if (texture || !nebulaPicturesWanted[k] || file.isEmpty())
            continue;
        const QString name = QStringLiteral("CP/") + file;
        // A file in its pause after a failure is not looked for again.
        if (!resourceFailures->ShouldTry(name, ResourceClockMs()))
            continue;
        const QString path = textures + name;
        PrefetchPictures({path}, PrefetchForm::TextureRowsAndLevels);
        if (PictureStillDecoding(path))
            continue;
        texture = LoadViewTexture(name, QString(), 1, path, QString());
        if (texture)
            ForceRedraw();
    }
}

void QOrvalon3View::LoadIconTextures(const QString &textures)
{
    // A slot whose picture failed waits, untouched, for the pause of the failure memory.
    const std::vector<const DefIcon *> iconSlots = IconSlots();
    iconLoadMemos.resize(iconSlots.size());
    const qint64 now = ResourceClockMs();
    for (std::size_t k = 0; k < iconSlots.size(); ++k) {
        const DefIcon *icon = iconSlots[k];
        if (icon->glTexture || icon->texture.isEmpty())
            continue;
        IconLoadMemo &memo = iconLoadMemos[k];
        if (memo.failedMs >= 0 && memo.clears == resourceFailures->Clears() &&
            SameStringData(memo.texture, icon->texture) &&
            now - memo.failedMs < resourceFailures->retryIntervalMs)
            continue;
        const QString name = QStringLiteral("icons/") + icon->texture;
        QOpenGLTexture *texture = LoadViewTexture(name, QString(), 0, textures + name,
                                                  QStringLiteral("ERROR: Impossible to load icons/") +
                                                      icon->texture + QStringLiteral(" texture"));
        memo.texture = icon->texture;
        memo.failedMs = texture ? -1 : resourceFailures->LastFailureMs(name);
        memo.clears = resourceFailures->Clears();
        IconTextureArrived(k, texture);
    }
    auto icon = [&](QOpenGLTexture *&slot, const QString &file) {
        if (slot)
            return;
        const QString name = QStringLiteral("icons/") + file;
        if (!resourceFailures->ShouldTry(name, ResourceClockMs()))
            return;
        slot = LoadViewTexture(name, QString(), 0, textures + name,
                               QStringLiteral("ERROR: Impossible to load icons/%1 texture").arg(file));
    };
    icon(backIconTexture, QStringLiteral("back.tga"));
    icon(newsIconTexture, QStringLiteral("inf.tga"));
    icon(pointerIconTexture, QStringLiteral("pointeur.tga"));
}

void QOrvalon3View::LoadSkyBackgroundTextures(const QString &textures)
{
    // The large pictures of the sky's background are read on the picture workers and sent a slice at
    // each tick (ContinueViewPicture): the sky is drawn without them until they have arrived. The loading
    // window is shown when one is started after the start-up.
    const auto stream = [&](QOpenGLTexture *&slot, ViewPictureLoad &load, const QString &file, bool mipmaps) {
        const QString path = textures + file;
        StreamedPicture picture;
        picture.paths = {path};
        picture.mipmaps = mipmaps;
        picture.maxSize = maxTextureSize;
        if (!load.stream &&
            StartViewPicture(load, file, picture, path,
                             QStringLiteral("ERROR: Impossible to load %1 texture").arg(file)) &&
            MenusQML && images_depuis_debut > 50)
            ShowLoadingWindow(!LancerLeCours);
        ContinueViewPicture(slot, load);
    };
    if (!cielnuageux) {
        ReleaseViewTexture(cloudTexture);
        cloudLoad = ViewPictureLoad();
    } else if (Planetarium && !cloudTexture) {
        stream(cloudTexture, cloudLoad, QStringLiteral("nuages.tga"), false);
    }

    // The Milky Way panorama is drawn only in the planetarium with the textured vault off and in the
    // space view (far from the Sun, render3D::DrawSkyBackdrops); a user's planetarium draws the vault
    // instead. The panorama (45 MiB of texture with its mipmaps) is therefore made once one of those
    // is reached.
    const bool milkyWayDrawn = MilkyWayPanoramaDrawn();
    if (!affichervl) {
        ReleaseViewTexture(milkyWayTexture);
        milkyWayLoad = ViewPictureLoad();
    } else if (milkyWayDrawn && !milkyWayTexture) {
        stream(milkyWayTexture, milkyWayLoad, QStringLiteral("MilkyWay.jpg"), true);
    }

    // Sky sphere of the first module, while the textured celestial background is on: the start decodes
    // its picture, and averages its mipmap chain, while the catalogues load (PrefetchPictures).
    const QString file = ModuleSpherePicture();
    if (file.isEmpty()) {
        ReleaseViewTexture(moduleSphereTexture);
        moduleSphereLoad = ViewPictureLoad();
    } else if (!moduleSphereTexture ||
               (ModuleSphereLevelsNeeded() && moduleSphereTexture->mipLevels() == 1)) {
        // Made without its mipmap levels while it is drawn magnified everywhere (the planetarium's usual
        // fields), read again with them once a view minifies it; the sphere without them is drawn until
        // then.
        StreamedPicture picture;
        picture.paths = {textures + file};
        picture.rowsTurned = false;
        picture.mipmaps = ModuleSphereLevelsNeeded();
        if (!moduleSphereLoad.stream)
            StartViewPicture(moduleSphereLoad, file, picture, textures + file,
                             QStringLiteral("ERROR: Impossible to load the ") + file +
                                 QStringLiteral(" texture"));
        QOpenGLTexture *made = nullptr;
        if (ContinueViewPicture(made, moduleSphereLoad) == StreamedTexture::State::Done) {
            // Sampled as a texture the driver makes of the picture alone: rows top-down, repeated,
            // linear when magnified; its minification is chosen for each view where it is drawn
            // (render3D::DrawSkyBackdrops).
            made->setWrapMode(QOpenGLTexture::Repeat);
            ReleaseViewTexture(moduleSphereTexture);
            moduleSphereTexture = made;
        }
    }
}

bool QOrvalon3View::ModuleSphereLevelsNeeded()
{
    if (moduleSphereTexture)
        return moduleSphereMinified;
    return moduleSpherePictureSize.isEmpty() ||
           ModuleSphereMinifiedIn(Planetarium, LargeurVue, HauteurVue, moduleSpherePictureSize.width(),
                                  moduleSpherePictureSize.height());
}

void QOrvalon3View::ReleaseLandscape()
{
    landscapeSphereLoad = ViewPictureLoad();
    landscapeFaceLoads = {};
    for (QOpenGLTexture **texture : {&landscapeSphereTexture, &landscapeCubeRight, &landscapeCubeLeft,
                                     &landscapeCubeFront, &landscapeCubeBack, &landscapeCubeDown})
        ReleaseViewTexture(*texture);
    if (m_landscapeModel) {
        if (m_landscapeModel->gpu.m_rootNode_mesh || m_landscapeModel->gpu.m_vertexBuffer_mesh ||
            !m_landscapeModel->gpu.m_materials_mesh.empty()) {
            ResourceContextCheck();
            ReleaseModelGpu(m_landscapeModel->gpu);
        }
        m_landscapeModel->displayed = false;
        m_landscapeModel->modelLoaded = false;
    }
    // Switched on again later, the landscape loads afresh.
    for (std::size_t k = 0; k < PaysagesDef.size(); ++k) {
        SetLandscapeCubeLoaded(k, false);
        SetLandscapeMeshLoaded(k, false);
    }
}

std::size_t QOrvalon3View::ChosenLandscapeDefinition(bool &named) const
{
    const QString &name = LandscapePath.isEmpty() ? kDefaultLandscape : LandscapePath;
    std::size_t chosen = PaysagesDef.size();
    for (std::size_t k = 0; k < PaysagesDef.size(); ++k) {
        if (PaysagesDef[k].name == name)
            chosen = k;
    }
    named = chosen < PaysagesDef.size();
    return named ? chosen : 0;
}

// The 3D landscape model of the definition, loaded (a loading window over the sky after the first
// frames) unless it is loaded or its file failed recently; the model of a definition without one is
// released. False when the model's file could not be loaded: the default landscape is then chosen.
static bool prepareLandscapeModel(QOrvalon3View &view, std::size_t chosen)
{
    const DefPaysagesDef &landscape = view.PaysagesDef[chosen];
    if (!landscape.is3d) {
        if (view.m_landscapeModel &&
            (view.m_landscapeModel->displayed || view.m_landscapeModel->gpu.m_rootNode_mesh)) {
            view.ResourceContextCheck();
            ReleaseModelGpu(view.m_landscapeModel->gpu);
            view.m_landscapeModel->displayed = false;
            view.m_landscapeModel->modelLoaded = false;
        }
        return true;
    }
    const QString modelPath = view.RepertoireDonnees + QStringLiteral("/objects/") + landscape.mesh;
    if (landscape.mesh.isEmpty() || !QFile::exists(modelPath))
        return true;
    if (!view.m_landscapeModel) {
        view.m_landscapeModel = std::make_unique<LandscapeModel>();
        view.m_landscapeModel->walkingStep = 0.001f;
    }
    LandscapeModel &model = *view.m_landscapeModel;
    model.displayed = false;
    model.scale = landscape.scale;
    model.deltaPosZ = landscape.delta_pos_z;
    model.walkingStep = landscape.walking_step;
    if (landscape.meshLoaded) {
        model.displayed = true;
        return true;
    }
    if (!view.resourceFailures->ShouldTry(modelPath, view.ResourceClockMs()))
        return true;
    if (MenusQML && view.images_depuis_debut > 50) {
        view.Trace(QStringLiteral("Loading landscape..."));
        view.ShowLoadingWindow(!view.LancerLeCours);
        QCoreApplication::processEvents();
    }
    view.ResourceContextCheck();
    if (!view.LoadLandscapeModel(modelPath)) {
        // The box is shown at the first failure of that file only.
        if (view.resourceFailures->Failed(modelPath, view.ResourceClockMs()))
            view.Trace(QStringLiteral("ERROR: Load %1 file : FAILED").arg(modelPath), 1);
        model.displayed = false;
        view.SetLandscapeMeshLoaded(chosen, false);
        model.modelLoaded = false;
        view.SetLandscapePath(kDefaultLandscape);
        return false;
    }
    view.resourceFailures->Succeeded(modelPath);
    view.Trace(QStringLiteral("Load %1 file : SUCCESS").arg(modelPath));
    model.displayed = true;
    model.modelLoaded = true;
    view.SetLandscapeMeshLoaded(chosen, true);
    return true;
}

// A face of the landscape cube is being read or sent.
static bool landscapeFacesLoading(const QOrvalon3View &view)
{
    return std::any_of(view.landscapeFaceLoads.begin(), view.landscapeFaceLoads.end(),
                       [](const QOrvalon3View::ViewPictureLoad &load) { return load.stream != nullptr; });
}

// The cube faces of definition chosen: read on the picture workers and sent a slice at each tick; the
// landscape is marked loaded once every one has arrived or failed.
static void loadLandscapeCube(QOrvalon3View &view, std::size_t chosen)
{
    const DefPaysagesDef &landscape = view.PaysagesDef[chosen];
    const QString landscapes = view.RepertoireDonnees + QStringLiteral("/textures/landscapes/");
    const std::pair<QOpenGLTexture **, QString> faces[] = {{&view.landscapeCubeRight, landscape.cubeRight},
                                                           {&view.landscapeCubeLeft, landscape.cubeLeft},
                                                           {&view.landscapeCubeFront, landscape.cubeFront},
                                                           {&view.landscapeCubeBack, landscape.cubeBack},
                                                           {&view.landscapeCubeDown, landscape.cubeDown}};
    if (!landscapeFacesLoading(view)) {
        // Faces of another landscape go first; the sphere is not drawn under a cube.
        view.landscapeFacesDefinition = chosen;
        for (std::size_t k = 0; k < std::size(faces); ++k) {
            view.ReleaseViewTexture(*faces[k].first);
            if (faces[k].second.isEmpty())
                continue;
            StreamedPicture picture;
            picture.paths = {landscapes + faces[k].second};
            picture.mipmaps = false;
            picture.maxSize = view.maxTextureSize;
            view.StartViewPicture(view.landscapeFaceLoads[k], QStringLiteral("landscapes/") + faces[k].second,
                                  picture, landscapes + faces[k].second, QString());
        }
    }
    for (std::size_t k = 0; k < std::size(faces); ++k)
        view.ContinueViewPicture(*faces[k].first, view.landscapeFaceLoads[k]);
    view.SetLandscapeCubeLoaded(chosen, !landscapeFacesLoading(view));
}

// Starts reading the sphere picture of definition k, unless its file failed recently (not tried, nor
// announced, again before its pause ends); the cube faces and the previous sphere are released.
static bool startLandscapeSphere(QOrvalon3View &view, std::size_t k)
{
    const DefPaysagesDef &definition = view.PaysagesDef[k];
    const QString name = QStringLiteral("landscapes/") + definition.file;
    if (!view.resourceFailures->ShouldTry(name, view.ResourceClockMs()))
        return false;
    view.landscapeFaceLoads = {};
    for (QOpenGLTexture **face : {&view.landscapeCubeRight, &view.landscapeCubeLeft, &view.landscapeCubeFront,
                                  &view.landscapeCubeBack, &view.landscapeCubeDown})
        view.ReleaseViewTexture(*face);
    view.ReleaseViewTexture(view.landscapeSphereTexture);
    view.landscapeSphereEnds = TransparentEnds();
    if (MenusQML && view.images_depuis_debut > 50)
        view.ShowLoadingWindow(!view.LancerLeCours);
    TraceDebug(QStringLiteral("LOADTEX paysage begin file=%1").arg(definition.file));
    StreamedPicture picture;
    picture.paths = {view.RepertoireDonnees + QStringLiteral("/textures/") + name};
    picture.mipmaps = false;
    picture.maxSize = view.maxTextureSize;
    picture.transparentEnds = true;
    // Read before the sky's backgrounds asked for after it: the first sky is whole once it has arrived.
    picture.priority = 1;
    view.landscapeSphereDefinition = k;
    return view.StartViewPicture(view.landscapeSphereLoad, name, picture,
                                 view.RepertoireDonnees + QStringLiteral("landscapes") + QLatin1Char('/') +
                                     definition.file,
                                 QStringLiteral("ERROR: Impossible to load landscapes/ ") + definition.file +
                                     QStringLiteral(" texture"));
}

// Fallback on the plain landscape named "landscape"; a definition is marked loaded once its sphere
// has arrived (the plain one also when its file cannot be read: nothing is tried again).
static void fallBackToPlainLandscape(QOrvalon3View &view)
{
    view.SetLandscapePath(QStringLiteral("landscape"));
    std::size_t plain = view.PaysagesDef.size();
    for (std::size_t k = 0; k < view.PaysagesDef.size(); ++k) {
        view.SetLandscapeCubeLoaded(k, false);
        if (view.PaysagesDef[k].name == view.LandscapePath)
            plain = k;
    }
    if (plain < view.PaysagesDef.size() && !startLandscapeSphere(view, plain))
        view.SetLandscapeCubeLoaded(plain, true);
}

// The sphere picture of definition chosen: read on the picture workers and sent a slice at each tick,
// the landscape drawn without it until it has arrived; the sphere's mesh then follows the rows its
// texture holds. A picture that cannot be had falls back on the plain landscape.
static void loadLandscapeSphere(QOrvalon3View &view, std::size_t chosen)
{
    if (!view.landscapeSphereLoad.stream) {
        if (view.PaysagesDef[chosen].cubeLoaded)
            return;
        if (!startLandscapeSphere(view, chosen)) {
            fallBackToPlainLandscape(view);
            return;
        }
    }
    const StreamedTexture::State state =
        view.ContinueViewPicture(view.landscapeSphereTexture, view.landscapeSphereLoad);
    if (state == StreamedTexture::State::Reading || state == StreamedTexture::State::Sending)
        return;
    TraceDebug(QStringLiteral("LOADTEX paysage LoadTexture returned ok=%1")
                   .arg(view.landscapeSphereTexture ? 1 : 0));
    if (view.landscapeSphereTexture) {
        // The sphere's texture coordinates follow the rows its texture holds (made by init() at the start).
        view.landscapeSphereEnds = view.landscapeSphereLoad.ends;
        view.RemakeLandscapeSphere();
        TraceDebug(QStringLiteral("LOADTEX paysage SUCCESS"));
        view.SetLandscapeCubeLoaded(chosen, true);
        view.SetLandscapePath(view.PaysagesDef[chosen].name);
    } else if (view.PaysagesDef[chosen].name == QLatin1String("landscape")) {
        view.SetLandscapeCubeLoaded(chosen, true);
    } else {
        fallBackToPlainLandscape(view);
    }
}

bool QOrvalon3View::LoadLandscapeTextures()
{
    bool named = false;
    const std::size_t chosen = ChosenLandscapeDefinition(named);
    for (std::size_t k = 0; k < PaysagesDef.size(); ++k) {
        if (!named || k != chosen) {
            SetLandscapeCubeLoaded(k, false);
            SetLandscapeMeshLoaded(k, false);
        }
    }
    // Named in the setting, the first definition too when none had its name, so that it stays chosen.
    const DefPaysagesDef &landscape = PaysagesDef[chosen];
    SetLandscapePath(landscape.name);
    if (!prepareLandscapeModel(*this, chosen))
        return false;

    // The loads of another definition's pictures are dropped.
    if (landscapeSphereLoad.stream && landscapeSphereDefinition != chosen)
        landscapeSphereLoad = ViewPictureLoad();
    if (landscapeFacesLoading(*this) && landscapeFacesDefinition != chosen)
        landscapeFaceLoads = {};
    if (landscape.cube) {
        if (!landscape.cubeLoaded)
            loadLandscapeCube(*this, chosen);
        return true;
    }
    loadLandscapeSphere(*this, chosen);
    return true;
}

void QOrvalon3View::EnsureResourceFailures()
{
    if (!resourceFailures)
        resourceFailures = std::make_shared<ResourceFailureMemory>();
}

void QOrvalon3View::ReleaseCloudTexture()
{
    if (cloudTexture)
        ReleaseViewTexture(cloudTexture);
}

void QOrvalon3View::ReleaseViewTextures()
{
    for (QOpenGLTexture **texture : {&starPictureTexture, &starGlowTexture, &whiteTexture, &haloTexture,
                                     &halo2Texture, &nebulaShapeTexture1, &nebulaShapeTexture2, &lensTexture,
                                     &lens2Texture, &milkyWayTexture, &cloudTexture})
        ReleaseViewTexture(*texture);
    milkyWayLoad = ViewPictureLoad();
    cloudLoad = ViewPictureLoad();
    moduleSphereLoad = ViewPictureLoad();
    // The landscape sphere and faces, with the marks of the definitions (a later load starts afresh).
    ReleaseLandscape();
    for (auto &entry : nebulaPictureTextures)
        ReleaseViewTexture(entry.first);
    // Made again when the drawing asks for them.
    ForgetNebulaPicturesWanted();
}
