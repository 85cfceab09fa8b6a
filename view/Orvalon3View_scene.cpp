// Scene start-up of the main view: the first resize loads the catalogues and
// the definition files in their fixed order, fills the start-up sky tables,
// computes the positions, runs one calculation tick and one graphics tick
// directly, and creates the three timers; init() builds the standard meshes.
// Also the context guard and the release of the scene's worker thread.
#include "view/Orvalon3View.h"

#include "app/ProgramVersion.h"
#include "app/Units.h"
#include "astro/TYPE.h"
#include "engine3d/PicturePrefetch.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"
#include "screens/ClassMenusQML.h"
#include "sky/ConstellationFigures.h"
#include "sky/SkySurveyTiles.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/ChargementTextureWorker.h"
#include "solarsystem/ThrTileLoader.h"
#include "solarsystem/TileAnswers.h"
#include "solarsystem/TilePyramid.h"
#include "view/DateStepping.h"
#include "view/SceneStartup.h"
#include "view/SkyTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLVertexArrayObject>
#include <QtNetwork/qtnetworkglobal.h>
#if QT_CONFIG(ssl)
#include <QSslSocket>
#endif
#include <QThread>
#include <QTimeZone>
#include <QTimer>

#include <atomic>

namespace ss = scenestartup;

bool QOrvalon3View::VerifyGraphicsContext(QOpenGLContext *context, QSurface *surface)
{
    return Utils3D::CheckOpenGLContext(context, surface);
}

void QOrvalon3View::resizeGL(int width, int height)
{
    Trace(QStringLiteral("resizeGL"));
    if (window() && window()->isMinimized())
        return;
    SetViewportSize(width, height);
    if (MenusQML) {
        MenusQML->slideVelocity = 0;
        MenusQML->viewWidth = width;
        MenusQML->viewHeight = height;
    }
    if (!firstResizeDone) {
        // Set before the loads: their processEvents may deliver another resize.
        firstResizeDone = true;
        UpdateProjection(aspectRatio, 0.0f, 0.0f);
        // A start-up already ended (a driver without the shaders' version, or the user leaving to
        // update the program) builds no scene: the quit is on its way and the boxes, the network and
        // the star lists are gone.
        if (!closing) {
            PreCreateWindow();
            init();
        }
    }
    if (MenusQML) {
        if (MenusQML->stripShown && MenusQML->strip.window && MenusQML->strip.window->isVisible()) {
            qDebug().noquote() << "Resize informationsSupsQML raise";
            MenusQML->strip.window->raise();
        }
    }
    UpdateProjection(aspectRatio, 0.0f, 0.0f);
}

void QOrvalon3View::PreCreateWindow()
{
    const QString dataDir = RepertoireDonnees;

    // Built-in elements, Gaia zone centres and grid.
    Trace(QStringLiteral("PreCreateWindow()"));
    PrefetchStartPictures(dataDir);
    // The news texts' pictures come from the data directory's news folder.
    if (MenusQML)
        MenusQML->SetNewsImagePath(dataDir + QStringLiteral("/textures/notices/News"));
    InitialiserElementsOrbitaux();
    PlaceGaiaPart1ZoneCentres();
    FillGaiaPart23ZoneGrid(GaiaZonesLevel2);

    if (!LoadStarAndDeepSkyCatalogues(dataDir))
        return;
    LoadDefinitionFiles(dataDir);
    PrepareSkySurveyFolders(dataDir);

    // Constellation label places to radians: the shared table is converted once per process.
    static std::atomic<bool> labelPlacesConverted{false};
    if (!labelPlacesConverted.exchange(true))
        ConvertConstellationLabelPlaces(ConstellationNames);

    // Eyepiece and camera fields, galaxies of navigation 3D.
    LoadEyepieces();
    LoadEDDGalaxies();

    ComputeFirstScene();
    SetFreshNavigation();

    // Version block of the telescope log.
    {
        QFile telescopeLog(dataDir + QStringLiteral("/telescope.log"));
        if (telescopeLog.exists() && telescopeLog.open(QIODevice::Append))
            telescopeLog.write(QStringLiteral("\r\n\r\n---------------\r\nVersion %1\r\n\r\n")
                                   .arg(QLatin1String(kProgramVersion))
                                   .toUtf8());
    }

    // Clock and fonts.
    if (RealTime)
        SetCurrentTime();
    else
        ClockFromDateFields(); // time runs from the saved date when a command starts it
    SetupFonts();

    // The programs linked ahead since the GL start, before the first frame draws with them; one the
    // view cannot do without failed: the quit is on its way.
    FinishShaderSet();
    if (closing)
        return;

    StartSceneTimers();

    // The scene may be drawn from now on.
    Trace(QLatin1String(ss::Completed));
    sceneStarted = true;
}

void QOrvalon3View::PrefetchStartPictures(const QString &dataDir)
{
    // The largest pictures of the start are decoded on worker threads while the catalogues load: the
    // Milky Way of the first frame (only when it is drawn: under the textured vault its 4096 x 2048
    // picture would be decoded for nothing), its rows turned and its mipmap chain averaged on the worker
    // as well. (The Sun's and the Moon's maps follow the sky's background: LoadDefinitionFiles.)
    if (MilkyWayPanoramaDrawn())
        PrefetchPictures({dataDir + QStringLiteral("/textures/MilkyWay.jpg")},
                         PrefetchForm::TextureRowsAndLevels);
    // The icon bars' pictures, which the first graphics tick makes into textures (some ninety: decoded
    // there, they held that tick for tens of milliseconds), in the turned rows their textures take.
    QStringList icons;
    for (const DefIcon *icon : IconSlots())
        if (!icon->texture.isEmpty() && !icon->glTexture)
            icons << dataDir + QStringLiteral("/textures/icons/") + icon->texture;
    for (const char *icon : {"back.tga", "inf.tga", "pointeur.tga"})
        icons << dataDir + QStringLiteral("/textures/icons/") + QLatin1String(icon);
    PrefetchPictures(icons, PrefetchForm::TextureRows);
    // The sky objects' own pictures (halos, deep-sky shapes and symbols, star glow, lens flares), which
    // the first graphics tick decoded on the GUI thread before the first frame.
    PrefetchSkyObjectPictures(dataDir + QStringLiteral("/textures/"));
}

bool QOrvalon3View::LoadStarAndDeepSkyCatalogues(const QString &dataDir)
{
    // Only the first fatal failure is reported: one box and one quit for a damaged installation.
    const auto fatal = [this](const char *line) {
        Trace(QLatin1String(line));
        if (!startupFailureMessage.isEmpty())
            return;
        startupFailureMessage = ss::CorruptedInstallationMessage();
        AbortStartup(startupFailureMessage);
    };

    // Stars: BSC5, Gaia part 1 (HR numbers from BSC5), then the designations from BSC5.
    Trace(QLatin1String(ss::LoadingBSC5));
    QCoreApplication::processEvents();
    if (!LoadBSC5Catalogue(dataDir))
        fatal(ss::FailedBSC5);
    Trace(QLatin1String(ss::LoadingGaia1));
    if (!LoadGaiaPart1Catalogue(dataDir))
        fatal(ss::FailedGaia1);
    DeriveStarDesignations(BSC5Stars, GaiaStarsLevel1, gaiaDesignations, StarProperNames);

    // Deep sky.
    Trace(QLatin1String(ss::LoadingOpenNGC));
    if (!LoadOpenNGCCatalogue(dataDir))
        fatal(ss::FailedOpenNGC);
    // A catalogue the start cannot do without is damaged: the user has been told and the program ends
    // 250 ms from now. The start-up stops here, so that no tick nor frame runs on half-loaded
    // catalogues and the quit is not held back by the rest of the start-up.
    if (!startupFailureMessage.isEmpty())
        return false;
    EmptyEDSCZones();
    if (UseEDSC) {
        QCoreApplication::processEvents();
        if (!LoadNebulaeEDSC_Parallel(dataDir))
            Trace(QLatin1String(ss::FailedEDSC));
    }
    return true;
}

void QOrvalon3View::LoadDefinitionFiles(const QString &dataDir)
{
    const auto logged = [this](bool ok, const char *success, const char *failure) {
        Trace(QLatin1String(ok ? success : failure));
    };

    // Deep-sky pictures: a missing or empty list is no fault, the sky is drawn without pictures. Each is
    // decoded when the drawing first asks for it (LoadSkyObjectTextures), not ahead: decoded here, they
    // held the picture workers before the sky's background for pictures the first sky seldom draws.
    logged(LoadNebulasParameters(), ss::LoadedNebulas, ss::FailedNebulas);

    // Definition files, two-line elements of the additional objects, satellite magnitudes.
    {
        const std::vector<DefVersions> modules = onlineModules;
        logged(LoadObjectDefs(dataDir, modules), ss::LoadedObjects, ss::FailedObjects);
    }
    {
        const std::vector<DefVersions> modules = onlineModules;
        logged(LoadModuleDefs(dataDir, modules), ss::LoadedModules, ss::FailedModules);
    }
    // The sky sphere's picture, which the first frame shows under the textured vault, decoded ahead; its
    // size tells the first load whether the view needs its mipmap chain (ModuleSphereLevelsNeeded), which
    // the load then averages.
    if (const QString sphere = ModuleSpherePicture(); !sphere.isEmpty()) {
        const QString path = dataDir + QStringLiteral("/textures/") + sphere;
        moduleSpherePictureSize = QImageReader(path).size();
        PrefetchPictures({path});
    }
    logged(LoadLandscapeDefs(dataDir), ss::LoadedLandscapes, ss::FailedLandscapes);
    // The chosen landscape's panorama, decoded ahead as well (on a first start too, whose setting names
    // no landscape yet), before the pictures asked for ahead of it that still wait for a worker: the
    // first sky is whole once it has arrived, and it is the longest to decode.
    if (Planetarium && Landscape && !PaysagesDef.empty()) {
        bool named = false;
        const DefPaysagesDef &definition = PaysagesDef[ChosenLandscapeDefinition(named)];
        if (!definition.cube && !definition.is3d && !definition.file.isEmpty())
            PrefetchPictures({dataDir + QStringLiteral("/textures/landscapes/") + definition.file},
                             PrefetchForm::TextureRows, 1);
    }
    logged(LoadStarsTextureDefs(dataDir), ss::LoadedStarImages, ss::FailedStarImages);
    logged(LoadTleOfAdditionalObjects(dataDir), ss::LoadedSatellites, ss::FailedSatellites);
    logged(LoadQsMag(dataDir), ss::LoadedQsMag, ss::FailedQsMag);
}

void QOrvalon3View::PrepareSkySurveyFolders(const QString &dataDir)
{
    // Sky-survey servers: each survey's cache folder made ready, unfinished downloads (".tmp") removed.
    skySurveyServers.clear();
    if (LoadDSSList(dataDir, skySurveyServers)) {
        Trace(QLatin1String(ss::LoadedDSS));
        for (const DefDSS &server : skySurveyServers)
            for (const DefDSSImageType &survey : server.types) {
                if (survey.name.isEmpty())
                    continue;
                // The names come from a file: a folder name that leaves the cache is refused.
                const QString name = server.server + QLatin1Char('-') + survey.name;
                if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
                    name.contains(QLatin1String(".."))) {
                    Trace(QStringLiteral("ERROR: dss.ini: sky-survey folder name refused: %1").arg(name));
                    continue;
                }
                const QString folder = dataDir + QStringLiteral("/cache/DSS/") + name;
                QDir().mkpath(folder);
                DeleteMatchingFiles(folder, QStringLiteral(".tmp"));
            }
    } else {
        Trace(QLatin1String(ss::FailedDSS));
    }
}

void QOrvalon3View::ComputeFirstScene()
{
    // Body positions cleared until the first computation.
    for (std::size_t n = 0; n < Planete.size(); ++n)
        SetPlanetPlace(n, 0.0, 0.0, 0.0);

    // The cloud refresh of a running animation waits unless the run started in real time.
    realTimeAtStart = RealTime;
    // Real time: the observing date is now, in the observer's zone.
    if (RealTime)
        SetDateFieldsToNow();

    // Positions for that moment.
    CalculPositions(Planetarium, images, locked.index, locked.kind, false, mvpMatrix,
                    UtiliserFichiersEphemerides);

    // One calculation tick and one graphics tick, directly (paint still waits for sceneStarted).
    // The bodies' maps decoded ahead are kept for the graphics tick after the first frame is shown
    // (its buffer swap returned), which makes the bodies; what it does not take is dropped then.
    HoldStartPictures();
    // The TLS library versions are logged once the first sky is shown: asking for them loads the TLS
    // library, which the first sky does not wait for.
    connect(this, &QOrvalon3View::frameSwapped, this, [this] {
        if (!firstFrameDrawn || firstFrameShown)
            return;
        firstFrameShown = true;
#if QT_CONFIG(ssl)
        Trace(QSslSocket::sslLibraryBuildVersionString());
        Trace(QSslSocket::sslLibraryVersionString());
#endif
    });
    processCalculations();
    processGraphics();
}

void QOrvalon3View::SetFreshNavigation()
{
    // Navigation state of a fresh start.
    SetLock(locked.kind, -1);
    SetLockedFollow(false);
    SetLockedCenterOnce(false);
    SetJourneyPending(-1);
    savedViewDirection = {0.0, 0.0, 0.0};
    SetFieldOfView(FrameState::DefaultFieldOfView);
    UpdateProjection(aspectRatio, 0.0f, 0.0f);

    // Planetarium: south, 0.2 rad above the horizon. Navigation 3D: locked on the Earth.
    if (Planetarium) {
        LookTowards(units::Pi + 0.01, 0.2);
        const QVector3D direction = (sceneCamera.centre - sceneCamera.eye).normalized();
        savedViewDirection = {double(direction.x()), double(direction.y()), double(direction.z())};
    } else {
        ResetGraphicsTicks();
        LockOnEarth();
        LockOnEarth();
    }

    // Positions again, the obliquity of the date, then the equator, ecliptic and border lines.
    CalculPositions(Planetarium, images, locked.index, locked.kind, false, mvpMatrix,
                    UtiliserFichiersEphemerides);
    CalculObliquite();
    BuildSkyReferenceTables();
}

namespace
{

// Stops, disconnects and deletes a timer of the view; the pointer is cleared.
void dropTimer(QTimer *&timer, QObject *view)
{
    if (!timer)
        return;
    timer->stop();
    QObject::disconnect(timer, nullptr, view, nullptr);
    delete timer;
    timer = nullptr;
}

} // namespace

void QOrvalon3View::StopCalculationTimer()
{
    dropTimer(calculationTimer, this);
}

void QOrvalon3View::StopGraphicsTimer()
{
    dropTimer(graphicsTimer, this);
}

void QOrvalon3View::StartSceneTimers()
{
    // The three timers.
    // A limit of 0 or below is replaced by the rate that stands for it.
    qint32 limit = fps_limit;
    const int graphicsInterval = ss::GraphicsIntervalMs(limit);
    SetFpsLimit(limit);
    calculationTimer = new QTimer(this);
    connect(calculationTimer, &QTimer::timeout, this, &QOrvalon3View::processCalculations);
    calculationTimer->setTimerType(Qt::PreciseTimer);
    calculationTimer->setSingleShot(false);
    calculationTimer->start(ss::CalculationIntervalMs);
    graphicsTimer = new QTimer(this);
    connect(graphicsTimer, &QTimer::timeout, this, &QOrvalon3View::processGraphics);
    graphicsTimer->setTimerType(Qt::PreciseTimer);
    graphicsTimer->setSingleShot(false);
    graphicsTimer->start(graphicsInterval);
    MarkGraphicsAwake();
    if (!heartbeatTimer) {
        heartbeatTimer = new QTimer(this);
        connect(heartbeatTimer, &QTimer::timeout, this, [this] { Heartbeat(); });
        heartbeatTimer->start(ss::HeartbeatIntervalMs);
    }
}

void QOrvalon3View::init()
{
    Trace(QStringLiteral("Creation of 3D objects"));
    EmptySkySurveySlots();
    VerifyGraphicsContext(glContext, glSurface);

    bool ok = MakeFixedMeshes();

    // The band meshes of the surface tiles are made by the tile upkeep, for the levels it first needs.

    // The shared dynamic batch of the sky passes.
    if (sharedBatchMesh.vertexArray) {
        if (sharedBatchMesh.vertexArray->create())
            sharedBatchMesh.vertexArray->bind();
        if (sharedBatchMesh.vertexBuffer)
            sharedBatchMesh.vertexBuffer->create();
        if (sharedBatchMesh.indexBuffer)
            sharedBatchMesh.indexBuffer->create();
        sharedBatchMesh.vertexArray->release();
    }

    if (!ok)
        Trace(
            QStringLiteral("ERROR: The system experienced a problem during the creation of the 3D objects - "
                           "QOrvalon3View::init()"));
}

void QOrvalon3View::StartSceneWorkers()
{
    workerThread = new QThread(this);
    textureWorker = new ChargementTextureWorker;
    textureWorker->moveToThread(workerThread);
    connect(textureWorker, &ChargementTextureWorker::finished, textureWorker, &QObject::deleteLater);
    connect(textureWorker, &QObject::destroyed, workerThread, &QThread::quit);
    connect(workerThread, &QThread::finished, workerThread, &QObject::deleteLater);
    workerThreadGuard = workerThread;
    workerThread->start(QThread::InheritPriority);
    tileLoader = new ThrTileLoader;
    tileLoader->moveToThread(workerThread);
}

void QOrvalon3View::CreateSceneWorkers()
{
    // The solar-system bodies: created empty, filled by SyncBodies with maxTextureSize.
    if (!bodyRegistry)
        bodyRegistry = new CelestialBodyRegistry;
    // The tile loader reads the surface tiles on the worker thread and answers on the GUI thread (queued)
    // into the tile pyramid; the texture worker lives there too. Made here unless the start-up made them.
    if (!workerThread) {
        workerThread = new QThread;
        workerThread->setObjectName(QStringLiteral("Orvalon3 worker"));
        workerThread->start();
    }
    if (!tileLoader) {
        tileLoader = new ThrTileLoader;
        tileLoader->moveToThread(workerThread);
    }
    if (!textureWorker) {
        textureWorker = new ChargementTextureWorker;
        textureWorker->moveToThread(workerThread);
    }
    // The sky pass loads its survey pictures through slot 3 of the texture worker.
    if (!skySurveySource) {
        skySurveySource = new SkySurveyWorkerSource(*textureWorker, false, maxTextureSize);
        skySurveyLoader = skySurveySource;
    }
    if (!tilePyramid) {
        CreateTilePipeline(tileLoader);
        ConnectTileAnswers(tileLoader, this, *tilePyramid);
    }
}

void QOrvalon3View::StopSceneWorkersAtDestruction()
{
    // Deferred deletions on the thread run as it finishes.
    if (!workerThreadGuard)
        workerThread = nullptr; // deleted after it finished (ExitApplication stopped it)
    if (workerThread && workerThread->isRunning()) {
        if (textureWorker) {
            textureWorker->ReleaseTextures();
            QObject::disconnect(textureWorker, nullptr, nullptr, nullptr);
            textureWorker->deleteLater();
            textureWorker = nullptr;
        }
        if (tileLoader) {
            // Deleted on its own thread as the thread finishes.
            QObject::disconnect(tileLoader, nullptr, this, nullptr);
            tileLoader->deleteLater();
            tileLoader = nullptr;
        }
        workerThread->quit();
        workerThread->wait();
    }
    if (textureWorker) {
        // Its thread has already ended: nothing runs it any more.
        textureWorker->ReleaseTextures();
        delete textureWorker;
        textureWorker = nullptr;
    }
    delete tileLoader;
    tileLoader = nullptr;
}

void QOrvalon3View::ReleaseSceneWorkers()
{
    if (skySurveyLoader == skySurveySource)
        skySurveyLoader = nullptr;
    delete skySurveySource;
    skySurveySource = nullptr;
    if (textureWorker) {
        // Its textures belong to the view's context: released here, on the GUI thread.
        textureWorker->ReleaseTextures(glContext, glSurface);
        textureWorker->deleteLater();
        textureWorker = nullptr;
    }
    if (tileLoader) {
        if (tilePyramid)
            tilePyramid->tileLoader = nullptr;
        tileLoader->deleteLater();
        tileLoader = nullptr;
    }
    if (workerThread) {
        // Objects handed to deferred deletion are deleted when the thread finishes.
        workerThread->quit();
        workerThread->wait();
        delete workerThread;
        workerThread = nullptr;
    }
    if (bodyRegistry) {
        VerifyGraphicsContext(glContext, glSurface);
        delete bodyRegistry;
        bodyRegistry = nullptr;
    }
    // A view destroyed without its full close still releases its constellation pictures, with their
    // context current; without a context they went with it, and only the holder is left.
    if (constellationFigures && context() && context()->isValid()) {
        makeCurrent();
        DeleteConstellationFigures();
    }
}

QOrvalon3View::SceneWorkersGuard::~SceneWorkersGuard()
{
    if (view)
        view->ReleaseSceneWorkers();
}
