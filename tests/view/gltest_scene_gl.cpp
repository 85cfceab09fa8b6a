// The view shown on a real display: its first resize loads the scene once and
// builds the standard meshes with their sizes, the tile loader's answers
// reach the tile pyramid across the worker thread, the context guard reports
// as it should, and closing the view stops the worker thread.
#include "SceneFixture.h"
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/SessionTracking.h"
#include "engine3d/DebugSwitches.h"
#include "engine3d/MeshGeometry.h"
#include "sky/SkySurveyTiles.h"
#include "solarsystem/ChargementTextureWorker.h"
#include "solarsystem/ThrTileLoader.h"
#include "solarsystem/TileKey.h"
#include "solarsystem/TilePyramid.h"
#include "view/Orvalon3View.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLDebugMessage>
#include <QOpenGLVertexArrayObject>
#include <QPointer>
#include <QThread>
#include <QtTest>

namespace
{

// Installed for the whole run by initTestCase, before any test opens a view, and taken out by
// cleanupTestCase. It shows nothing and answers 0 at once, so no question can hold up a test.
int boxQuiet(int, const QString &, const QString &)
{
    return 0;
}

// Empty lines are dropped, so the newline at the end of the file adds no entry and an empty file
// gives an empty list. Callers compare whole lines with the entries.
QStringList fileLines(const QString &path)
{
    return QString::fromUtf8(testsupport::readFile(path)).split('\n', Qt::SkipEmptyParts);
}

// Size in bytes of a buffer (bound while it is measured); -1 when it was never created.
int bufferSize(QOpenGLBuffer *buffer)
{
    // The null test comes first because a mesh not made yet has null pointers. The -1 can match no
    // expected size, so such a mesh fails its check instead of crashing it.
    if (!buffer || !buffer->isCreated())
        return -1;
    // The size is asked of the bound buffer, so the context that owns it must be current; the
    // tests call makeCurrent() beforehand.
    buffer->bind();
    const int size = buffer->size();
    buffer->release();
    return size;
}

// Compares byte sizes only: two meshes with equal vertex and index counts but another radius or
// colour both pass. Where the contents matter, readBack and bytesOf are compared. Indexes are
// counted as 16-bit values.
template <class Vertex> bool meshMatches(MeshHandles &mesh, const MeshArrays<Vertex> &expected)
{
    return bufferSize(mesh.vertexBuffer) == int(expected.vertices.size() * sizeof(Vertex)) &&
           bufferSize(mesh.indexBuffer) == int(expected.indices.size() * sizeof(quint16));
}

template <class Vertex> QByteArray bytesOf(const std::vector<Vertex> &vertices)
{
    // This constructor copies the bytes, which the callers need: they pass the vertices of a
    // temporary that is gone at the end of the statement.
    return QByteArray(reinterpret_cast<const char *>(vertices.data()),
                      qsizetype(vertices.size() * sizeof(Vertex)));
}

// Needs a created buffer and a current context, since unlike bufferSize it tests neither. A failed
// read gives an empty array, which cannot equal the bytes of a mesh that has vertices.
QByteArray readBack(QOpenGLBuffer *buffer)
{
    buffer->bind();
    QByteArray bytes(buffer->size(), Qt::Uninitialized);
    const bool ok = buffer->read(0, bytes.data(), int(bytes.size()));
    buffer->release();
    return ok ? bytes : QByteArray();
}

} // namespace

// Tests that open a view share one pattern: the temporary home is made first, the view lives in an
// inner block, and what must hold after closing is checked behind that block. The home outlives
// the view, so the log can still be read from it.
class SceneGLTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { viewhome::answerQuestionsQuietly(boxQuiet); }
    void cleanupTestCase() { viewhome::restoreQuestions(); }

    void firstResizeBuildsTheScene()
    {
        testsupport::TemporaryHome home;
        const QString data = home.dataDirectory();
        // The catalogues must be in place before the view exists, because its start loads the
        // scene from the home directory.
        writeCatalogues(data);
        // Anything but exactly "1" leaves the band meshes of levels 1 and 2 upright.
        qputenv("OVDBG_THR_INVERT", "on");
        // A QPointer turns null when its object is deleted, so these two can be tested after the
        // view is gone. The plain thread pointer cannot tell, and is tested only while the view
        // lives.
        QPointer<QObject> loader, worker;
        QThread *thread = nullptr;
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            view.QWidget::resize(200, 160);
            view.show();
            // The waiting macro keeps the event loop running, which lets the show and resize
            // events and the start they cause take place. A plain check here would come too early.
            QTRY_VERIFY_WITH_TIMEOUT(view.sceneStarted, 30000);
            QTRY_VERIFY_WITH_TIMEOUT(view.lodSphereMeshes[0].vertexBuffer &&
                                         view.lodSphereMeshes[0].vertexBuffer->isCreated(),
                                     10000);
            QVERIFY(view.firstResizeDone);
            QCOMPARE(view.LargeurVue, view.width() * 1); // device pixel ratio 1 under Xvfb
            QCOMPARE_NEAR(view.aspectRatio, float(view.LargeurVue) / float(view.HauteurVue), 1e-6);

            view.makeCurrent();
            // Read from the same switches as the program's settings instead of being written as
            // numbers, so the expected bands follow the values in force.
            const float r = DbgThrRayon();
            const int overlap = DbgThrDepasse();
            // Five levels of detail, from the finest at index 0 (64 and 128) to the coarsest at
            // index 4 (5 and 10).
            QVERIFY(meshMatches(view.lodSphereMeshes[0], SphereSimpleArrays(-1.0f, 64, 128)));
            QVERIFY(meshMatches(view.lodSphereMeshes[1], SphereSimpleArrays(-1.0f, 30, 60)));
            QVERIFY(meshMatches(view.lodSphereMeshes[2], SphereSimpleArrays(-1.0f, 20, 40)));
            QVERIFY(meshMatches(view.lodSphereMeshes[3], SphereSimpleArrays(-1.0f, 10, 20)));
            QVERIFY(meshMatches(view.lodSphereMeshes[4], SphereSimpleArrays(-1.0f, 5, 10)));
            QVERIFY(meshMatches(view.hemisphereMesh, HemisphereArrays(-1.0f, 10, 20)));
            QVERIFY(meshMatches(view.hemisphereMeshLow, HemisphereArrays(-1.0f, 5, 10)));
            QVERIFY(meshMatches(view.tubeMesh2, TubeArrays(-0.3f, 0.3f, 30, 0xFFFFFFFFu, 0xFFFFFFFFu, true)));
            QVERIFY(
                meshMatches(view.tubeMesh1, TubeArrays(-0.3f, 0.6f, 10, 0xFFFFFFFFu, 0xFFFFFFFFu, false)));
            QVERIFY(meshMatches(view.haloMesh, HaloArrays(10, 0xFFFFFFFFu, 0xFFFFFFFFu)));
            QVERIFY(meshMatches(view.landscapeMesh, LandscapeArrays(20, 40)));
            QVERIFY(meshMatches(view.landscapeMesh2, LandscapeArrays(20, 40)));
            QVERIFY(meshMatches(view.ringsMesh, RingsArrays(0.548f, 140)));
            // The band meshes of the surface tiles (8 + 16 + 32 + 64) are not made for a sky that needs no
            // tile, ticks after the start; a level is made, whole, once the tile upkeep needs one of its
            // tiles.
            const quint64 later = view.images + 12;
            // Twelve more images give the ticks time to make band meshes unasked; the null check
            // at the head of each level below would then fail.
            QTRY_VERIFY_WITH_TIMEOUT(view.images >= later, 20000);
            // The wait above ran the event loop, which may have left another context current or
            // none, so it is made current again before buffers are made and measured.
            view.makeCurrent();
            TilePyramid &pyramid = *view.tilePyramid;
            for (unsigned level = 1; level <= 4; ++level) {
                int count = 0;
                MeshHandles *bands = view.BandMeshes(level, &count);
                // The bands double with each level: 8 << 0 = 8 for level 1, 8 << 1 = 16, 8 << 2 =
                // 32 and 8 << 3 = 64 for level 4.
                QCOMPARE(count, 8 << (level - 1));
                QVERIFY(!bands[0].vertexBuffer);
                // Levels count from 1 but the pyramid's array from 0, so level 3 is levels[2]. One
                // needed tile is marked, and the loop below expects every band of the level.
                pyramid.levels[level - 1].needed[0] = 1;
                view.MakeNeededBandMeshes();
                for (int row = 0; row < count; ++row)
                    QVERIFY(bufferSize(bands[row].indexBuffer) > 0);
                // Making one level must leave the next untouched. Level 4 is the last one, hence
                // the guard. The count may be overwritten here because the row loop is done with
                // it.
                if (level < 4)
                    QVERIFY(!view.BandMeshes(level + 1, &count)[0].vertexBuffer);
            }
            // Levels 1 and 2 upright ("on" is not "1"), levels 3 and 4 inverted.
            QCOMPARE(readBack(view.bandMeshes1[3].vertexBuffer),
                     bytesOf(SpherePortionArrays(3, 1, 0, r, overlap).vertices));
            // Shows that the two orientations really give different bytes; if they were equal, the
            // comparisons around this line could not tell an upright band from an inverted one.
            QVERIFY(bytesOf(SpherePortionArrays(3, 1, 0, r, overlap).vertices) !=
                    bytesOf(SpherePortionArrays(3, 1, 1, r, overlap).vertices));
            QCOMPARE(readBack(view.bandMeshes2[5].vertexBuffer),
                     bytesOf(SpherePortionArrays(5, 2, 0, r, overlap).vertices));
            QCOMPARE(readBack(view.bandMeshes3[7].vertexBuffer),
                     bytesOf(SpherePortionArrays(7, 3, 1, r, overlap).vertices));
            QCOMPARE(readBack(view.bandMeshes4[40].vertexBuffer),
                     bytesOf(SpherePortionArrays(40, 4, 1, r, overlap).vertices));
            QVERIFY(view.sharedBatchMesh.vertexArray && view.sharedBatchMesh.vertexArray->isCreated());
            QVERIFY(view.sharedBatchMesh.vertexBuffer->isCreated() &&
                    view.sharedBatchMesh.indexBuffer->isCreated());

            // Start-up objects of the GL start.
            QVERIFY(view.bodyRegistry);
            QVERIFY(view.workerThread && view.workerThread->isRunning());
            QVERIFY(view.tileLoader && view.tileLoader->thread() == view.workerThread);
            QVERIFY(view.textureWorker && view.textureWorker->thread() == view.workerThread);
            QVERIFY(view.tilePyramid && view.tilePyramid->tileLoader == view.tileLoader);
            QVERIFY(view.skySurveyLoader && view.skySurveyLoader == view.skySurveySource);
            QVERIFY(view.skySurveyLoader->IsReady());
            for (const SkySurveySlot &slot : view.skySurvey.tileSlots)
                QVERIFY(slot.name.isEmpty() && slot.pixelSize == 0);
            // The debug logger exists exactly when the context offers debug output.
            QCOMPARE(view.debugLogger != nullptr,
                     QOpenGLContext::currentContext()->hasExtension(QByteArrayLiteral("GL_KHR_debug")));

            // A resize later only stores the size: nothing loads twice.
            view.QWidget::resize(240, 120);
            // The resize event may arrive later, so the width is waited for; 240 / 120 then gives
            // the ratio 2.0. That nothing was loaded again shows in the log counts after closing.
            QTRY_COMPARE(view.LargeurVue, 240);
            QCOMPARE_NEAR(view.aspectRatio, 2.0f, 1e-6);

            loader = view.tileLoader;
            worker = view.textureWorker;
            thread = view.workerThread;
            QVERIFY(thread);
        }
        // The variable belongs to the whole process and would otherwise reach the views of the
        // following tests.
        qunsetenv("OVDBG_THR_INVERT");
        // Closing stopped the thread and deleted the objects that lived on it.
        QVERIFY(loader.isNull());
        QVERIFY(worker.isNull());
        MarkCleanExit();

        const QStringList log = fileLines(data + "/orvalon3.log");
        // Counts entries equal to the whole line, so a second load by the later resize would give
        // 2.
        QCOMPARE(log.count("QOrvalon3View::PreCreateWindow() completed"), 1);
        QCOMPARE(log.count("Creation of 3D objects"), 1);
        // An absent line would have index -1 and could pass as the earlier one; the two counts
        // above rule that out.
        QVERIFY(log.indexOf("QOrvalon3View::PreCreateWindow() completed") <
                log.indexOf("Creation of 3D objects"));
        QVERIFY(!log.join('\n').contains("ERROR: The system experienced a problem during the creation"));
    }

    // Answers emitted on the worker thread arrive (queued) in the tile pyramid: a current result is
    // appended, a stale one dropped, a drop notice erases the pending entry of its own ticket only.
    void tileAnswersReachThePyramid()
    {
        testsupport::TemporaryHome home;
        writeCatalogues(home.dataDirectory());
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            view.QWidget::resize(64, 64);
            view.show();
            QTRY_VERIFY_WITH_TIMEOUT(view.sceneStarted, 30000);
            TilePyramid &pyramid = *view.tilePyramid;
            const quint64 generation = quint64(pyramid.tileGeneration);
            // A ticket holds the generation in its upper 32 bits and a number in the lower 32.
            // With generation 3, current is 3 x 4294967296 + 7 = 12884901895 and stale is 2 x
            // 4294967296 + 8 = 8589934600: stale by its generation, although its number is higher.
            // At generation 0 the unsigned subtraction wraps and still gives another generation.
            const quint64 current = (generation << 32) | 7;
            const quint64 stale = ((generation - 1) << 32) | 8;
            // The entries are put in by hand, as if both tiles had been requested; the second
            // carries the number 8 of the current generation.
            pyramid.pendingTiles.insert(MakeTileKey(2, 3, 4, 0), current);
            pyramid.pendingTiles.insert(MakeTileKey(2, 3, 5, 1), current + 1);
            ThrTileLoader *loader = view.tileLoader;
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            // The loader lives on the worker thread, so the lambda is queued and runs there. It
            // captures by value because this function goes on without waiting for it.
            QMetaObject::invokeMethod(loader, [=] {
                emit loader->tileReady(stale, image, 2, 3, 4, 0);
                emit loader->tileReady(current, image, 2, 3, 4, 0);
                emit loader->tileDropped(current, 2, 3, 5, 1); // another ticket: the entry stays
                emit loader->tileDropped(current + 1, 2, 3, 5, 1);
            });
            QTRY_COMPARE(pyramid.readyTiles.size(), 1);
            // The last signal emitted erases this entry, so its absence shows that the answers
            // before it were handled too, and the one ready tile can be checked for its ticket.
            QTRY_VERIFY(!pyramid.pendingTiles.contains(MakeTileKey(2, 3, 5, 1)));
            QCOMPARE(pyramid.readyTiles[0].ticket, current);
            QCOMPARE(pyramid.readyTiles[0].image.pixelColor(0, 0), QColor(Qt::red));
            // Appending a result does not erase its pending entry; only the drop notice removed
            // one here.
            QVERIFY(pyramid.pendingTiles.contains(MakeTileKey(2, 3, 4, 0)));
        }
        MarkCleanExit();
    }

    // The guard: null context or surface, a context already current, a context made current.
    void contextGuard()
    {
        // The three messages are expected, and QtTest fails the test if one of them is not
        // printed.
        QTest::ignoreMessage(QtDebugMsg, "****************************");
        QTest::ignoreMessage(QtDebugMsg, "* OpenGLcontext no exist ! *");
        QTest::ignoreMessage(QtDebugMsg, "****************************");
        QVERIFY(!QOrvalon3View::VerifyGraphicsContext(nullptr, nullptr));

        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext context;
        QVERIFY(context.create());
        QVERIFY(context.makeCurrent(&surface));
        QVERIFY(QOrvalon3View::VerifyGraphicsContext(&context, &surface));
        context.doneCurrent();
        // Nothing is current at this point, so the guard has to make the context current itself,
        // which the next line confirms.
        QVERIFY(QOrvalon3View::VerifyGraphicsContext(&context, &surface));
        QCOMPARE(QOpenGLContext::currentContext(), &context);
        context.doneCurrent();
    }

    // The enum values travel as int and are cast back in debugMessages. The expected lines are
    // compared whole, so their spacing counts, such as "Source :" in the first row. An empty line
    // stands for a message that must not be logged.
    void debugMessages_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("severity");
        QTest::addColumn<QString>("line");
        QTest::newRow("application error")
            << int(QOpenGLDebugMessage::ApplicationSource) << int(QOpenGLDebugMessage::ErrorType)
            << int(QOpenGLDebugMessage::HighSeverity)
            << "OpenGL debug: m. Source : Application. Type: Error. Severity: High.";
        QTest::newRow("third party marker")
            << int(QOpenGLDebugMessage::ThirdPartySource) << int(QOpenGLDebugMessage::MarkerType)
            << int(QOpenGLDebugMessage::LowSeverity)
            << "OpenGL debug: m. Source: Third Party. Type: Marker. Severity: Low.";
        QTest::newRow("notification")
            << int(QOpenGLDebugMessage::ApplicationSource) << int(QOpenGLDebugMessage::OtherType)
            << int(QOpenGLDebugMessage::NotificationSeverity) << QString();
    }
    void debugMessages()
    {
        QFETCH(int, source);
        QFETCH(int, type);
        QFETCH(int, severity);
        QFETCH(QString, line);
        testsupport::TemporaryHome home;
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            // Qt lets a program create messages of these two sources only, each through its own
            // function, so the source column picks the function.
            QOpenGLDebugMessage message =
                source == QOpenGLDebugMessage::ApplicationSource
                    ? QOpenGLDebugMessage::createApplicationMessage(
                          "m", 1, QOpenGLDebugMessage::Severity(severity), QOpenGLDebugMessage::Type(type))
                    : QOpenGLDebugMessage::createThirdPartyMessage(
                          "m", 1, QOpenGLDebugMessage::Severity(severity), QOpenGLDebugMessage::Type(type));
            // The handler is called directly, so the view needs neither to be shown nor to have a
            // context with debug output.
            view.OnOpenGLDebugMessage(message);
        }
        MarkCleanExit();
        const QStringList log = fileLines(home.dataDirectory() + "/orvalon3.log");
        bool any = false;
        for (const QString &l : log)
            any = any || l.startsWith("OpenGL debug: m.");
        // For the notification row no line with the prefix may appear in any form; the other rows
        // need their exact line, and a failure prints the whole log.
        if (line.isEmpty())
            QVERIFY(!any);
        else
            QVERIFY2(log.contains(line), qPrintable(log.join('\n')));
    }
};

QTEST_MAIN(SceneGLTest)
#include "gltest_scene_gl.moc"
