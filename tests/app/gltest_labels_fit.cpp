// Every label fits its text, in English and in French, as a user meets the screens: the whole program
// started as main() starts it on a fresh home with a first start's settings (the layout with the menu
// bar and the icon bars), its calculation tick and its frames running, once in each language. Each
// screen of the screens table is opened from its menu bar entry with real clicks, and each other box
// the way a user opens it; over the drawn sky, the visible texts of its window are walked: a text
// that is elided, wider than its box, or cut by an item that clips it (a flickable by the extent of
// its content) or by the window fails the row; the menu bar shows every menu's title. Every box of the screen
// manager has a row or a reason why no user opens it here. A lookup of a text under a context that the French
// translation does not hold, while it holds the text under another, fails the French rows' check. Any QML
// warning fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"
#include "TranslationLookups.h"

#include "app/StartupEnvironment.h"
#include "screens/ClassMenusQML.h"
#include "screens/ScreenTable.h"
#include "view/Orvalon3View.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>

using namespace programtest;

namespace
{

// The interface languages of the rows: the settings file's name and the view's value.
struct Language {
    const char *name;
    int value;
};
constexpr Language kLanguages[] = {{"english", 1}, {"french", 2}};

// How a test row opens a box of the screen manager that the screens table has no row for, and the
// slot it fills; a box without an opener is named with the reason no user opens it here.
struct BoxRow {
    const char *name;
    QmlBoxSlot ClassMenusQML::*slot;
    const char *notOpenedBecause = nullptr;
};
const BoxRow kBoxRows[] = {
    {"configuration hub", &ClassMenusQML::configurationHub},
    {"observation hub", &ClassMenusQML::observationHub},
    {"home box", &ClassMenusQML::homeBox},
    {"find box", &ClassMenusQML::searchBox},
    {"information box", &ClassMenusQML::informationBox},
    {"ephemerides box", &ClassMenusQML::ephemeridesBox},
    {"rise and set table", &ClassMenusQML::riseSetBox},
    {"events table", &ClassMenusQML::ephemeridesResults},
    {"help box", &ClassMenusQML::helpBox},
    {"message box", &ClassMenusQML::messageBox},
    {"font sizes page", &ClassMenusQML::fontSizesPage},
    {"loading box", &ClassMenusQML::loadingBox, "it shows while the catalogues load at start"},
    {"downloads box", &ClassMenusQML::downloadsBox, "it shows while modules download from a server"},
    {"telescope controller", &ClassMenusQML::indiController, "it shows once a telescope is connected"},
    {"text box", &ClassMenusQML::textBox, "it shows a lesson's or a tile's own text"},
    {"news box", &ClassMenusQML::news2Box, "it shows an article of the news server"},
    {"touch menu 1", &ClassMenusQML::touchMenu1, "the touch layouts only"},
    {"touch menu 2", &ClassMenusQML::touchMenu2, "the touch layouts only"},
    {"full touch menu", &ClassMenusQML::touchMenuFull, "the touch layouts only"},
};

// The name an item goes by in a failure: its id in its document, else its object name, else its class.
QString itemName(QQuickItem *item)
{
    if (QQmlContext *context = qmlContext(item)) {
        const QString id = context->nameForObject(item);
        if (!id.isEmpty())
            return id;
    }
    if (!item->objectName().isEmpty())
        return item->objectName();
    return QString::fromLatin1(item->metaObject()->className());
}

double effectiveOpacity(QQuickItem *item)
{
    double opacity = 1.0;
    for (QQuickItem *i = item; i; i = i->parentItem())
        opacity *= i->opacity();
    return opacity;
}

// Where a text item paints its text, in its own coordinates: its content's size placed by its padding
// and alignment.
QRectF paintedText(QQuickItem *text)
{
    const double left = text->property("leftPadding").toDouble();
    const double right = text->property("rightPadding").toDouble();
    const double top = text->property("topPadding").toDouble();
    const double bottom = text->property("bottomPadding").toDouble();
    const double width = text->property("contentWidth").toDouble();
    const double height = text->property("contentHeight").toDouble();
    const double roomX = text->width() - left - right, roomY = text->height() - top - bottom;
    const int horizontal = text->property("effectiveHorizontalAlignment").toInt();
    const int vertical = text->property("verticalAlignment").toInt();
    double x = left, y = top;
    if (horizontal & Qt::AlignRight)
        x += roomX - width;
    else if (horizontal & Qt::AlignHCenter)
        x += (roomX - width) / 2.0;
    if (vertical & Qt::AlignBottom)
        y += roomY - height;
    else if (vertical & Qt::AlignVCenter)
        y += (roomY - height) / 2.0;
    return QRectF(x, y, width, height);
}

// A flickable scrolls along an axis when its content is longer than itself there.
bool scrollsAcross(QQuickItem *flickable)
{
    return flickable->property("contentWidth").toDouble() > flickable->width() + 1.0;
}
bool scrollsDown(QQuickItem *flickable)
{
    return flickable->property("contentHeight").toDouble() > flickable->height() + 1.0;
}

// The scene rectangle an item that clips lets its descendants show in: a flickable's whole content
// along an axis it scrolls (it brings any of it into sight), the item's bounds otherwise.
QRectF shownArea(QQuickItem *clip)
{
    QRectF area = clip->mapRectToScene(clip->boundingRect());
    if (!clip->inherits("QQuickFlickable"))
        return area;
    auto *content = clip->property("contentItem").value<QQuickItem *>();
    if (!content)
        return area;
    const QRectF all = content->mapRectToScene(
        QRectF(0, 0, clip->property("contentWidth").toDouble(), clip->property("contentHeight").toDouble()));
    if (scrollsAcross(clip))
        area.setLeft(all.left()), area.setRight(all.right());
    if (scrollsDown(clip))
        area.setTop(all.top()), area.setBottom(all.bottom());
    return area;
}

// How an area cuts a text, each axis apart: "" when it holds it whole, or when the text lies wholly
// outside it along an axis (hidden, not cut); else the side.
QString cutBy(const QRectF &area, const QRectF &text, bool acrossCounts = true, bool downCounts = true)
{
    const bool overlapsAcross = text.right() > area.left() && text.left() < area.right();
    const bool overlapsDown = text.bottom() > area.top() && text.top() < area.bottom();
    if ((acrossCounts && !overlapsAcross) || (downCounts && !overlapsDown))
        return QString();
    if (acrossCounts && (text.left() < area.left() || text.right() > area.right()))
        return text.left() < area.left() ? QStringLiteral("left") : QStringLiteral("right");
    if (downCounts && (text.top() < area.top() || text.bottom() > area.bottom()))
        return text.top() < area.top() ? QStringLiteral("top") : QStringLiteral("bottom");
    return QString();
}

// The visible texts of the window that do not show whole: one line each, naming the item, its text
// and how it is cut.
QStringList clippedTexts(QQuickWindow *window)
{
    QStringList found;
    constexpr double slack = 1.0; // px: rounding of the laid-out text
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
        for (QQuickItem *item : parent->childItems()) {
            if (!item->isVisible() || effectiveOpacity(item) < 0.01)
                continue;
            walk(item);
            if (!item->inherits("QQuickText"))
                continue;
            const QString text = item->property("text").toString();
            if (text.trimmed().isEmpty())
                continue;
            const QString what = QStringLiteral("%1 \"%2\"").arg(itemName(item), text.left(60));
            if (item->property("truncated").toBool()) {
                found << what + QStringLiteral(": elided or truncated");
                continue;
            }
            const QRectF painted = paintedText(item);
            const double room = item->width() - item->property("leftPadding").toDouble() -
                                item->property("rightPadding").toDouble();
            if (painted.width() > room + slack) {
                found << what + QStringLiteral(": %1 px of text in %2 px").arg(painted.width()).arg(room);
                continue;
            }
            // Cut by an item that clips, or by the window along an axis no flickable scrolls.
            const QRectF scene = item->mapRectToScene(painted).adjusted(slack, slack, -slack, -slack);
            bool across = false, down = false;
            QString cut;
            for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
                if (up->inherits("QQuickFlickable")) {
                    across = across || scrollsAcross(up);
                    down = down || scrollsDown(up);
                }
                if (up->clip() && cut.isEmpty()) {
                    const QString side = cutBy(shownArea(up), scene);
                    if (!side.isEmpty())
                        cut = QStringLiteral(": cut at its %1 by %2").arg(side, itemName(up));
                }
            }
            if (cut.isEmpty()) {
                const QString side =
                    cutBy(QRectF(0, 0, window->width(), window->height()), scene, !across, !down);
                if (!side.isEmpty())
                    cut = QStringLiteral(": cut at its %1 by the window's edge").arg(side);
            }
            if (!cut.isEmpty())
                found << what + cut;
        }
    };
    walk(window->contentItem());
    found.removeDuplicates();
    return found;
}

} // namespace

class LabelsFitTest : public QObject
{
    Q_OBJECT

    MachineZone zone{"Asia/Tokyo"};
    ProgramUnderTest program{QStringLiteral("labels-")};
    QPointer<QOrvalon3View> &view = program.view;
    TranslationLookups lookups;

    ClassMenusQML &menus() { return *MenusQML; }

    // The program runs in the language: started again with it in its settings when another one runs.
    bool runIn(const Language &language)
    {
        if (view && view->Language == language.value)
            return true;
        stopCollectingQmlWarnings();
        program.stop();
        if (!program.writeSettings(QByteArray("[Divers]\n"
                                              "Show presentation box=false\n"
                                              "mode menu=6\n"
                                              "language=") +
                                   language.name +
                                   "\n[Animation Settings]\n"
                                   "Real time=false\n"
                                   "[Observation Settings]\n"
                                   "Latitude=48.8566\nLongitude=2.3522\nTimezone=Europe/Paris\n"
                                   "Country=France\n"
                                   "Year=2026\nMonth=1\nDay=15\nHour=22\nMinute=0\nSecond=0\n"))
            return false;
        ProgramUnderTest::useSurfaceFormatOfSettings();
        lookups.setRecording(language.value == kLanguages[1].value);
        const bool started = program.start();
        startCollectingQmlWarnings();
        return started && view->Language == language.value;
    }

    // Opens the menu of the bar titled title and clicks its entry (the texts as the bar shows them).
    bool chooseInMenuBar(const QString &title, const QString &entry)
    {
        QMenuBar *bar = view->widgetMenuBar;
        if (!bar)
            return false;
        QAction *top = nullptr;
        for (QAction *a : bar->actions())
            if (a->text() == title)
                top = a;
        if (!top || !top->menu())
            return false;
        QMenu *menu = top->menu();
        view->activateWindow();
        QTest::mouseMove(bar, bar->actionGeometry(top).center());
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        if (!QTest::qWaitFor([&] { return menu->isVisible(); }, 10000))
            return false;
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == entry)
                chosen = a;
        if (!chosen) {
            menu->close();
            return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        return true;
    }

    static QString menuText(const char *text) { return QCoreApplication::translate("QOrvalon3View", text); }

    // Opens the box of the test row the way a user does; its window once shown and faded in.
    QQuickWindow *openBox(const QString &box)
    {
        if (box == QLatin1String("configuration hub")) {
            view->OpenConfigurationMenu();
            return shownFadedWindow(menus().configurationHub, 20000);
        }
        if (box == QLatin1String("observation hub")) {
            view->OpenObservationMenu();
            return shownFadedWindow(menus().observationHub, 20000);
        }
        if (box == QLatin1String("home box")) {
            if (!clickIcon(*view, QStringLiteral("newspaper.tga")))
                return nullptr;
            QQuickWindow *home = shownFadedWindow(menus().homeBox, 20000);
            // Today's events, the text of its second tab.
            if (!home || !QTest::qWaitFor([&] { return !view->presentationEphemerides.isNull(); }, 120000) ||
                !clickItem(home, itemById(home, "tab2")))
                return nullptr;
            return home;
        }
        if (box == QLatin1String("find box")) {
            view->activateWindow();
            view->setFocus();
            QTest::keyClick(view, Qt::Key_F);
            return shownFadedWindow(menus().searchBox, 20000);
        }
        if (box == QLatin1String("information box")) {
            pickFromFindBox(*view, QStringLiteral("Polaris"), QStringLiteral("Star: Polaris"));
            if (QTest::currentTestFailed() ||
                !QTest::qWaitFor([&] { return view->locked.index >= 0 && !view->lockedCenterOnce; }, 20000))
                return nullptr;
            const quint64 frames = view->images;
            if (!QTest::qWaitFor([&] { return view->images > frames + 5; }, 20000))
                return nullptr;
            const auto &star = view->GaiaStarsLevel1[std::size_t(view->locked.index)];
            const QPoint at = catalogueWindowPoint(*view, star.ra, star.dec);
            pickFromObjectMenu(*view, at, menuText("Information"));
            return QTest::currentTestFailed() ? nullptr : shownFadedWindow(menus().informationBox, 20000);
        }
        if (box == QLatin1String("ephemerides box")) {
            if (!chooseInMenuBar(menuText("Quick actions"), menuText("Ephemeris calculation")))
                return nullptr;
            return shownFadedWindow(menus().ephemeridesBox, 20000);
        }
        if (box == QLatin1String("rise and set table") || box == QLatin1String("events table")) {
            QQuickWindow *ephemerides = openBox(QStringLiteral("ephemerides box"));
            const bool table = box == QLatin1String("rise and set table");
            if (!ephemerides || !clickItem(ephemerides, itemById(ephemerides, table ? "button_leverscouchers"
                                                                                    : "button_ephemerides")))
                return nullptr;
            return shownFadedWindow(table ? menus().riseSetBox : menus().ephemeridesResults, 180000);
        }
        if (box == QLatin1String("help box")) {
            if (!chooseInMenuBar(menuText("About Orvalon 3"), menuText("Help...")))
                return nullptr;
            return shownFadedWindow(menus().helpBox, 20000);
        }
        if (box == QLatin1String("message box")) {
            // The home box's lessons tile without the lessons pack says where to get it.
            QQuickWindow *home = openBox(QStringLiteral("home box"));
            QQuickItem *tiles = home ? itemById(home, "flickable2") : nullptr;
            QQuickItem *lessons = home ? itemById(home, "image7") : nullptr;
            if (!tiles || !lessons)
                return nullptr;
            // The column of tiles turned with the wheel over it, a notch at a time, until the tile shows.
            const auto below = [&] {
                return lessons->mapRectToScene(lessons->boundingRect()).bottom() >
                       tiles->mapRectToScene(tiles->boundingRect()).bottom();
            };
            const QPointF over = tiles->mapToScene(QPointF(tiles->width() / 2, tiles->height() / 2));
            for (int turn = 0; turn < 80 && below(); ++turn) {
                QWheelEvent wheel(over, home->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                // Each notch at its own time: the flickable measures the wheel's speed from them.
                wheel.setTimestamp(ulong(QDateTime::currentMSecsSinceEpoch()) + ulong(turn) * 100);
                QCoreApplication::sendEvent(home, &wheel);
                if (!QTest::qWaitFor([&] { return !tiles->property("moving").toBool(); }, 5000))
                    return nullptr;
            }
            if (below() || !clickItem(home, lessons))
                return nullptr;
            return shownFadedWindow(menus().messageBox, 20000);
        }
        if (box == QLatin1String("font sizes page")) {
            const ScreenRow *fonts = nullptr;
            for (const ScreenRow &row : ScreenRows())
                if (row.document && QByteArray(row.document) == "configuration_fonts")
                    fonts = &row;
            // The first label class's button opens its editor.
            QQuickWindow *page = fonts ? openRow(*fonts) : nullptr;
            QQuickItem *firstClass = nullptr;
            std::function<void(QQuickItem *)> find = [&](QQuickItem *parent) {
                for (QQuickItem *child : parent->childItems()) {
                    if (!firstClass && child->isVisible() && child->inherits("QQuickRoundButton"))
                        firstClass = child;
                    find(child);
                }
            };
            if (page)
                find(page->contentItem());
            if (!firstClass || !clickItem(page, firstClass))
                return nullptr;
            return shownFadedWindow(menus().fontSizesPage, 20000);
        }
        return nullptr;
    }

    // Opens the screen of the table's row from its menu bar entry. The camera page asks first whether
    // the virtual reality mode may be switched on: Yes.
    QQuickWindow *openRow(const ScreenRow &row)
    {
        if (!chooseInMenuBar(menuText(row.menuEntry.menu), menuText(row.menuEntry.label)))
            return nullptr;
        if (row.page == ConfigurationPage::Camera && !view->VirtualRealityPlanetarium) {
            QMessageBox *question = nullptr;
            if (!QTest::qWaitFor(
                    [&] {
                        for (QWidget *top : QApplication::topLevelWidgets())
                            if (top->objectName() == QLatin1String("questionBox") && top->isVisible())
                                question = qobject_cast<QMessageBox *>(top);
                        return question != nullptr;
                    },
                    20000))
                return nullptr;
            QTest::mouseClick(static_cast<QWidget *>(question->button(QMessageBox::Yes)), Qt::LeftButton);
        }
        return shownFadedWindow(menus().ScreenSlot(row), 20000);
    }

    // The window has drawn the number of frames more (asked for); false when it did not within ten s.
    static bool framesDrawn(QQuickWindow *window, int frames)
    {
        auto drawn = std::make_shared<std::atomic<int>>(0);
        const auto counting = QObject::connect(window, &QQuickWindow::frameSwapped, [drawn] { ++*drawn; });
        const bool done = QTest::qWaitFor(
            [&] {
                window->requestUpdate();
                return *drawn >= frames;
            },
            10000);
        QObject::disconnect(counting);
        return done;
    }

    // The texts of the window all show whole; the picture over the sky is kept.
    void expectWholeTexts(QQuickWindow *window, const QString &shot)
    {
        QVERIFY(window);
        QVERIFY(framesDrawn(window, 3));
        program.grabOverSky(shot);
        const QStringList clipped = clippedTexts(window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    }

    void closeEverything()
    {
        if (!MenusQML)
            return;
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const auto &entry : std::as_const(menus().boxSlots))
                    if (entry.box->window && entry.box != &menus().downloadsBox)
                        return false;
                return true;
            }(),
            20000);
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        lookups.install();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
        lookups.remove();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup()
    {
        closeEverything();
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
    }

    // Every box of the screen manager is a screen of the table or a box row of this test.
    void everyBoxHasARow()
    {
        QVERIFY(runIn(kLanguages[0]));
        for (const auto &entry : std::as_const(menus().boxSlots)) {
            bool found = false;
            for (const ScreenRow &row : ScreenRows())
                found = found || (row.document && &menus().ScreenSlot(row) == entry.box);
            for (const BoxRow &row : kBoxRows)
                found = found || &(menus().*row.slot) == entry.box;
            QVERIFY2(found, entry.traceName);
        }
    }

    // Each screen of the table and each box a user opens, in each language.
    void textsShowWhole_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("screenRow"); // a row of the screens table; -1: the box row
        QTest::addColumn<QString>("box");
        for (int l = 0; l < int(std::size(kLanguages)); ++l) {
            const QString language = QString::fromLatin1(kLanguages[l].name);
            for (const ScreenRow &row : ScreenRows())
                if (row.document)
                    QTest::addRow("%s %s", kLanguages[l].name, row.document)
                        << l << int(ScreenRowIndex(row)) << QString();
            for (const BoxRow &row : kBoxRows)
                if (!row.notOpenedBecause)
                    QTest::addRow("%s %s", kLanguages[l].name, row.name)
                        << l << -1 << QString::fromLatin1(row.name);
            QTest::addRow("%s information strip", kLanguages[l].name) << l << -1 << QStringLiteral("strip");
            QTest::addRow("%s menu bar", kLanguages[l].name) << l << -1 << QStringLiteral("menu bar");
        }
    }
    void textsShowWhole()
    {
        QFETCH(int, language);
        QFETCH(int, screenRow);
        QFETCH(QString, box);
        QVERIFY(runIn(kLanguages[language]));
        const QString shot = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        if (screenRow >= 0) {
            const ScreenRow &row = ScreenRows()[std::size_t(screenRow)];
            expectWholeTexts(openRow(row), shot);
        } else if (box == QLatin1String("menu bar")) {
            // Every menu's title shows in the bar, none pushed out of it.
            QMenuBar *bar = view->widgetMenuBar;
            QVERIFY(bar);
            QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() && bar->width() > 0, 20000);
            QStringList hidden;
            for (QAction *title : bar->actions()) {
                const QRect at = bar->actionGeometry(title);
                if (!at.isValid() || !bar->rect().contains(at))
                    hidden << title->text();
            }
            bar->grab().save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/labels-") + shot + ".png");
            QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("out of the %1 px bar: ").arg(bar->width()) +
                                                  hidden.join(" | ")));
        } else if (box == QLatin1String("strip")) {
            QTRY_VERIFY_WITH_TIMEOUT(menus().strip.window && menus().strip.window->isVisible(), 20000);
            expectWholeTexts(qobject_cast<QQuickWindow *>(menus().strip.window.data()), shot);
        } else {
            expectWholeTexts(openBox(box), shot);
        }
    }

    // Every text the French screens looked up has its French entry under the context it was looked up
    // in, when the translation holds it at all.
    void frenchLookupsFindTheirContext()
    {
        const QStringList wrong =
            lookups.underAnotherContext(QStringLiteral(ORVALON3_SOURCE_DIR "/translations/orvalon3_fr.ts"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    LabelsFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_labels_fit.moc"
