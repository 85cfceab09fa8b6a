// The find-an-object box as a user meets it on a real view drawn into an
// offscreen framebuffer under the test display: the key F opens the box from
// the resources over the sky, a name typed in its search field is searched by
// the 20 ms calculation tick, a click on a result line or on a picture locks
// the view on the object, which the next tick centres (the object's screen
// place, computed from its horizontal place and the camera, is at the centre of
// the drawn frame, where its light is), and the box closes. The observer is the
// one of the default settings (40.42 degrees north) on 2000 January 1 at 0 h UT,
// when Jupiter and Saturn stand in the south-east, well above the horizon.
#include "OneStarSky.h"
#include "QuickItems.h"
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/SessionTracking.h"
#include "app/Units.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace onestar;
using namespace testsupport;

namespace
{

constexpr int ViewWidth = 800;
constexpr int ViewHeight = 600;

// Messages of the documents: faults (any QML error or warning) and the pictures the
// resources do not hold yet (reported, not failed).
QStringList g_faults;
QStringList g_missingPictures;
QtMessageHandler g_previous = nullptr;
void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    const bool fromQml = category.startsWith("qml") || category.startsWith("js") ||
                         category.startsWith("qt.qml") || category.startsWith("qt.quick") ||
                         text.contains("qrc:/");
    if (text.contains("Cannot open: qrc:/res/")) {
        g_missingPictures << text.mid(text.indexOf("qrc:/res/"));
        return;
    }
    // The calculation tick's trace lines at every tick stay out of the test's log.
    if (type == QtDebugMsg && !fromQml)
        return;
    if (text.contains("ReferenceError") || text.contains("TypeError") || text.contains("Unable to assign") ||
        (type >= QtWarningMsg && fromQml))
        g_faults << text;
    if (g_previous)
        g_previous(type, context, text);
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The visible items of the window whose object name is the given one.
QList<QQuickItem *> named(QQuickWindow *window, const QString &name)
{
    QList<QQuickItem *> found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == name && child->isVisible())
                found << child;
            walk(child);
        }
    };
    walk(window->contentItem());
    return found;
}

QQuickItem *firstNamed(QQuickWindow *window, const QString &name)
{
    const QList<QQuickItem *> found = named(window, name);
    return found.isEmpty() ? nullptr : found.first();
}

// The result row showing exactly this line, or null.
QQuickItem *resultRow(QQuickWindow *window, const QString &line)
{
    QList<QQuickItem *> rows;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName().startsWith("result ") && child->isVisible() &&
                child->property("text").toString() == line)
                rows << child;
            walk(child);
        }
    };
    walk(window->contentItem());
    return rows.isEmpty() ? nullptr : rows.first();
}

} // namespace

class FindBoxTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<TestView> view;
    OffscreenTarget target;
    std::unique_ptr<QOpenGLTexture> white;
    QTimer calculationTick; // the view's 20 ms calculation tick

    QQuickWindow *box() const
    {
        return MenusQML ? qobject_cast<QQuickWindow *>(MenusQML->searchBox.window.data()) : nullptr;
    }

    // The frame the view paints as it stands (the paint also hands the box geometry to the screen
    // manager).
    QImage frame()
    {
        target.context.makeCurrent(&target.surface);
        target.framebuffer->bind();
        target.Clear();
        view->paint();
        return target.Image().convertToFormat(QImage::Format_RGB32);
    }

    // The window point of the drawn frame where a horizontal place is projected.
    QPointF screenPlace(double azimuth, double altitude) const
    {
        const QVector3D ndc = view->mvpMatrix.map(horizontalDirection(azimuth, altitude) * units::SkyRadiusF);
        return QPointF((1.0 + ndc.x()) / 2.0 * ViewWidth, (1.0 - ndc.y()) / 2.0 * ViewHeight);
    }

    // The sky with the open box laid over it where it stands beside the view, for a look.
    void saveScreenshot(const QString &name)
    {
        QImage sky = frame();
        if (QQuickWindow *w = box()) {
            QPainter painter(&sky);
            painter.drawImage(0, 0, w->grabWindow());
        }
        QDir().mkpath(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots"));
        QVERIFY(sky.save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/%1.png").arg(name)));
    }

    // The view as the user left it: looking south 0.2 rad up, nothing locked or selected, no box.
    void resetView()
    {
        TestView &v = *view;
        if (MenusQML)
            MenusQML->CloseAll();
        v.Planetarium = true;
        v.locked.index = -1;
        v.locked.kind = TYPE_NONE;
        v.lockedFollow = v.lockedCenterOnce = false;
        v.selected.index = -1;
        v.selected.kind = TYPE_NONE;
        v.infoBoxRequest = false;
        v.FieldOfView = 0.75f;
        v.LookTowards(units::Pi + 0.01, 0.2);
    }

    // Opens the box with the key F on the view and waits until it is shown, faded in and active.
    QQuickWindow *openWithKey()
    {
        QTest::keyClick(view.get(), Qt::Key_F);
        if (!QTest::qWaitFor([&] { return box() && box()->isVisible(); }, 5000))
            return nullptr;
        QQuickWindow *w = box();
        // Asked again when the activation does not come (the window manager may be slow to give it).
        if (!quickitems::activateUntil(w, [w] { return w->isActive(); }) ||
            !QTest::qWaitFor([&] { return w->property("trans").toDouble() >= 1.0; }, 5000))
            return nullptr;
        return w;
    }

    // Clicks the search field and types the text into it (replacing what it held).
    void type(QQuickWindow *w, const QString &text)
    {
        QQuickItem *field = firstNamed(w, "searchField");
        QVERIFY(field);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, centreOf(field));
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        for (const QChar c : text)
            QTest::keyClick(w, c.toLatin1());
        QCOMPARE(field->property("text").toString(), text);
        // The tick may have searched the first letters already ("nep" lists Neptune too): a line
        // found or clicked before the whole word is searched may belong to the list it replaces.
        if (text.size() >= 2)
            QTRY_COMPARE_WITH_TIMEOUT(view->lastSearch, text.toLower(), 5000);
    }

    // Turns the mouse wheel over the box until the item lies wholly inside the window.
    bool scrollIntoView(QQuickWindow *w, QQuickItem *item)
    {
        for (int step = 0; step < 400; ++step) {
            const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (place.top() >= 0 && place.bottom() <= w->height())
                return true;
            const QPointF at(w->width() / 2.0, w->height() / 2.0);
            QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, place.top() < 0 ? 1200 : -1200),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(w, &wheel);
            QTest::qWait(20);
        }
        return false;
    }

    // After a pick: the tick has locked on the body, selected it and closed the box, and the
    // next tick has turned the camera on it; the drawn frame shows it at its centre.
    void checkCentredOn(int body, const QString &shot)
    {
        TestView &v = *view;
        QTRY_VERIFY_WITH_TIMEOUT(v.locked.index == body && v.locked.kind == TYPE_BODY, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!v.lockedCenterOnce, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!box(), 5000);
        QCOMPARE(v.selected.index, qint64(body));
        QCOMPARE(v.selected.kind, TYPE_BODY);
        const QImage image = frame();
        image.save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/find-box-%1.png").arg(shot));
        const DefPlanete &p = v.Planete[size_t(body)];
        QVERIFY2(p.Hauteur > 0.1, qPrintable(QString::number(p.Hauteur)));
        const QPointF at = screenPlace(p.Azimut, p.Hauteur);
        QVERIFY2(std::hypot(at.x() - ViewWidth / 2.0, at.y() - ViewHeight / 2.0) < 3.0,
                 qPrintable(QStringLiteral("body at %1, %2").arg(at.x()).arg(at.y())));
        QVERIFY2(brightestAround(image, QPointF(ViewWidth / 2.0, ViewHeight / 2.0), 3) > 100,
                 qPrintable(
                     QString::number(brightestAround(image, QPointF(ViewWidth / 2.0, ViewHeight / 2.0), 3))));
    }

  private slots:
    void initTestCase()
    {
        viewhome::answerQuestionsQuietly(quietBox);
        g_previous = qInstallMessageHandler(capture);
        home = std::make_unique<TemporaryHome>();
        view = std::make_unique<TestView>();
        QVERIFY(MenusQML);
        QVERIFY(target.Create(4, 1, ViewWidth, ViewHeight));
        view->startGL();
        TestView &v = *view;
        v.move(0, 0);
        v.QWidget::resize(ViewWidth, ViewHeight);
        v.LargeurVue = ViewWidth;
        v.HauteurVue = ViewHeight;
        white = installWhitePictures(v);
        v.elapsedClock.start();

        // The date and the observer of the default settings; no refraction, so that the places
        // compared are the geometric ones the camera is turned to.
        v.RealTime = false;
        v.timeRate = 0.0;
        // The observer's zone is UTC whatever the machine's (a constructed view takes the machine's).
        v.TimeZoneId = QByteArrayLiteral("UTC");
        setJ2000Midnight(v);
        v.Planetarium = true;
        QMatrix4x4 identity;
        v.CalculPositions(true, 5, -1, TYPE_BODY, false, identity, 1);
        v.positionsReady = true;
        v.sceneLuminosity = v.screen_luminosity;
        v.GaiaStarsLevel1.clear();
        for (auto &zone : v.GaiaZonesLevel1)
            zone.endIndex = 0;
        v.BSC5Stars.clear();
        for (auto &zone : v.BSC5Zones)
            zone.endIndex = 0;
        v.StarsNames = false;
        v.ConstellationsNames = false;
        v.Landscape = false;
        v.sceneStarted = true;
        v.firstFrameDrawn = true;
        v.journeyPending = -1;
        v.animation_fenetres = false; // boxes appear and leave at once

        QVERIFY(!frame().isNull()); // the first frame: the boxes' place and size beside the view
        QCOMPARE(MenusQML->boxHeight, ViewHeight);

        connect(&calculationTick, &QTimer::timeout, view.get(), &QOrvalon3View::processCalculations);
        calculationTick.setTimerType(Qt::PreciseTimer);
        calculationTick.start(20);
    }
    void cleanupTestCase()
    {
        calculationTick.stop();
        qInstallMessageHandler(g_previous);
        if (MenusQML)
            MenusQML->CloseAll();
        target.context.makeCurrent(&target.surface);
        view->whiteTexture = view->starPictureTexture = nullptr;
        white.reset();
        view.reset();
        home.reset();
        MarkCleanExit();
        viewhome::restoreQuestions();
        if (!g_missingPictures.isEmpty()) {
            g_missingPictures.removeDuplicates();
            qInfo().noquote() << "Pictures the resources do not hold yet:\n" + g_missingPictures.join('\n');
        }
    }
    void init()
    {
        g_faults.clear();
        resetView();
    }
    void cleanup() { QVERIFY2(g_faults.isEmpty(), qPrintable(g_faults.join('\n'))); }

    // A name typed in the box and its line clicked: the view centres on the body.
    void typedNameCentresTheView_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("body");
        QTest::newRow("jupiter") << "jupiter"
                                 << "Solar system: Jupiter" << int(BodyJupiter);
        QTest::newRow("Saturn, capital first") << "Saturn"
                                               << "Solar system: Saturn" << int(BodySaturn);
        QTest::newRow("part of a name") << "upit"
                                        << "Solar system: Jupiter" << int(BodyJupiter);
    }
    void typedNameCentresTheView()
    {
        QFETCH(QString, typed);
        QFETCH(QString, line);
        QFETCH(int, body);
        QQuickWindow *w = openWithKey();
        QVERIFY(w);
        QCOMPARE(w->property("document").isValid(), false); // the real document, not a stand-in
        type(w, typed);
        QTRY_VERIFY_WITH_TIMEOUT(resultRow(w, line), 5000);
        QVERIFY(MenusQML->anchorSelection->property("result").toStringList().contains(line));
        // The list fills the box at its place under the search row.
        QQuickItem *list = firstNamed(w, "resultList");
        QVERIFY(list);
        QCOMPARE(list->height(), 200.0);
        if (typed == "jupiter")
            saveScreenshot("find-box-results");
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, centreOf(resultRow(w, line)));
        checkCentredOn(body, typed);
    }

    // One character starts no search: the list keeps the lines of the search before.
    void oneCharacterKeepsTheLines()
    {
        QQuickWindow *w = openWithKey();
        QVERIFY(w);
        type(w, "nept");
        QTRY_VERIFY_WITH_TIMEOUT(resultRow(w, "Solar system: Neptune"), 5000);
        QSignalSpy ticks(&calculationTick, &QTimer::timeout);
        type(w, "s");
        QCOMPARE(MenusQML->anchorSelection->property("search").toString(), QStringLiteral("s"));
        // Several ticks ran over the new text.
        QTRY_VERIFY(ticks.count() >= 3);
        QCOMPARE(view->lastSearch, QStringLiteral("nept"));
        QVERIFY(resultRow(w, "Solar system: Neptune"));
        QTRY_VERIFY(!firstNamed(w, "busy"));
    }

    // A picture of the box clicked: the word reaches the tick, which locks on the body and selects it.
    void pictureCentresTheView_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("body");
        QTest::newRow("Jupiter card") << "Jupiter" << int(BodyJupiter);
        QTest::newRow("Saturn card") << "Saturn" << int(BodySaturn);
        QTest::newRow("Ganymede beside Jupiter") << "Ganymede" << int(BodyGanymede);
    }
    void pictureCentresTheView()
    {
        QFETCH(QString, word);
        QFETCH(int, body);
        QQuickWindow *w = openWithKey();
        QVERIFY(w);
        QQuickItem *picture = firstNamed(w, "pick " + word);
        QVERIFY(picture);
        QVERIFY(scrollIntoView(w, picture));
        if (word == "Jupiter")
            saveScreenshot("find-box-jupiter-card");
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, centreOf(picture));
        checkCentredOn(body, word);
        QCOMPARE(MenusQML->anchorSelection->property("Text").toString(), QString());
    }

    // The rise and set times of the opener are shown on the planet cards; the Earth and the whole
    // solar system have none.
    void riseAndSetTimesOnTheCards()
    {
        QQuickWindow *w = openWithKey();
        QVERIFY(w);
        const QStringList times = MenusQML->anchorSelection->property("liste_ephemerides").toStringList();
        QCOMPARE(times.size(), 20);
        const QStringList words{"Sun",    "Mercury", "Venus",   "Mars", "Jupiter",
                                "Saturn", "Uranus",  "Neptune", "Pluto"};
        for (int k = 0; k < words.size(); ++k) {
            QQuickItem *rise = firstNamed(w, "rise " + words[k]);
            QQuickItem *set = firstNamed(w, "set " + words[k]);
            QVERIFY2(rise && set, qPrintable(words[k]));
            QCOMPARE(rise->property("text").toString(), times[2 * k]);
            QCOMPARE(set->property("text").toString(), times[2 * k + 1]);
        }
        QVERIFY(!firstNamed(w, "rise Earth"));
        QVERIFY(!firstNamed(w, "rise Totality"));
        saveScreenshot("find-box-opened");
    }

    // The simplified form, as the frame drawing opens it in the touch layout: a transparent window
    // with the search row and the list only, scrolling over 500 pixels at most.
    void simplifiedForm()
    {
        // The frame drawing opens it from a tick, once the tick has handed the box width over.
        QSignalSpy ticks(&calculationTick, &QTimer::timeout);
        QTRY_VERIFY(ticks.count() >= 1);
        MenusQML->ShowSearchMenu(QStringList(18, QString()), true);
        QTRY_VERIFY_WITH_TIMEOUT(box() && box()->isVisible(), 5000);
        QQuickWindow *w = box();
        QCOMPARE(w->width(), MenusQML->boxWidth);
        QCOMPARE(w->color().alpha(), 0);
        QVERIFY(firstNamed(w, "searchField"));
        QVERIFY(!firstNamed(w, "back"));
        QVERIFY(!firstNamed(w, "group Solar system:"));
        QVERIFY(!firstNamed(w, "group Stars:"));
        QVERIFY(!firstNamed(w, "pick Jupiter"));
        QCOMPARE(firstNamed(w, "flickableMain")->property("contentHeight").toDouble(), 500.0);
        // The poll keeps the window 100 high while no search has run from the touch menu.
        QTRY_COMPARE(w->height(), 100);
        QVERIFY(!MenusQML->boxShown);
        // The tick serves the simplified form too: a typed name is searched.
        QVERIFY(quickitems::activateUntil(w, [w] { return w->isActive(); }));
        type(w, "mars");
        QTRY_VERIFY_WITH_TIMEOUT(resultRow(w, "Solar system: Mars"), 5000);
        saveScreenshot("find-box-simplified");
        MenusQML->CloseSearchMenu();
        QTRY_VERIFY(!box());
    }

    // The back arrow slides the box out and closes it; nothing is locked. Reopened, the box shows
    // the last text and the last lines.
    void backArrowAndReopening()
    {
        QQuickWindow *w = openWithKey();
        QVERIFY(w);
        type(w, "uran");
        QTRY_VERIFY_WITH_TIMEOUT(resultRow(w, "Solar system: Uranus"), 5000);
        QQuickItem *back = firstNamed(w, "back");
        QVERIFY(back);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, centreOf(back));
        QTRY_VERIFY_WITH_TIMEOUT(!box() || !box()->isVisible(), 5000);
        QCOMPARE(view->locked.index, qint64(-1));
        w = openWithKey();
        QVERIFY(w);
        QCOMPARE(firstNamed(w, "searchField")->property("text").toString(), QStringLiteral("uran"));
        QVERIFY(resultRow(w, "Solar system: Uranus"));
    }
};

QTEST_MAIN(FindBoxTest)
#include "gltest_find_box.moc"
