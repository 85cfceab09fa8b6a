// The sky's settings pages as a user meets them, over the drawn sky: the whole
// program started as main() starts it on a fresh home, its calculation tick and
// its frames running. The configuration hub is opened the way the icon bar
// opens it; real clicks on its rows open the coordinates, Milky Way, landscapes
// and fonts-and-colours pages. Each change made there with the mouse reaches
// its bridge value once; a tick later the program follows (the RA/Dec grid
// appears in the drawn sky, the Milky Way's luminosity is the view's, the drawn
// landscape changes, the label styles take the preset); the settings file holds
// it; a second start on the same home reads everything back. A stored value
// beyond a slider's ends stays as it is when a page opens. Any QML warning
// fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "screens/ClassMenusQML.h"
#include "screens/ScreenTable.h"
#include "view/MenuLabels.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaProperty>
#include <QPainter>
#include <QPointer>
#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace programtest;

namespace
{

// Pixels of two pictures of one size that differ by more than the threshold in any channel,
// counted right of x0.
int differingPixels(const QImage &a, const QImage &b, int x0, int threshold = 24)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = x0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > threshold || std::abs(qGreen(p) - qGreen(q)) > threshold ||
                std::abs(qBlue(p) - qBlue(q)) > threshold)
                ++count;
        }
    return count;
}

// The values one page property takes from the recorder's making on, one entry per change of value
// (its change signal is shared with other properties, which the program rewrites at every tick): the
// bridge's property when the bridge declares it, else the page's value in "pageSettings".
class ValueRecorder : public QObject
{
    Q_OBJECT
  public:
    ValueRecorder(QObject *bridge, const char *property)
        : bridge(bridge), name(property), last(bridge->property(property))
    {
        const QMetaObject *meta = bridge->metaObject();
        const QMetaProperty p = meta->property(meta->indexOfProperty(property));
        connect(bridge, p.notifySignal(), this,
                staticMetaObject.method(staticMetaObject.indexOfSlot("record()")));
    }
    ValueRecorder(QQmlPropertyMap *pageSettings, const char *property)
        : bridge(pageSettings), name(property), last(pageSettings->value(QString::fromLatin1(property)))
    {
        connect(pageSettings, &QQmlPropertyMap::valueChanged, this, [this](const QString &key) {
            if (key == QLatin1String(name))
                record();
        });
    }
    qsizetype size() const { return values.size(); }
    QVariantList values;

  public slots:
    void record()
    {
        auto *map = qobject_cast<QQmlPropertyMap *>(bridge);
        const QVariant now = map ? map->value(QString::fromLatin1(name)) : bridge->property(name.constData());
        if (now != last) {
            last = now;
            values << now;
        }
    }

  private:
    QObject *bridge;
    QByteArray name;
    QVariant last;
};

} // namespace

class ConfigSkyPagesTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("over-sky-config-")};
    const QString &data = program.data;
    const QString &ini = program.ini;
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }
    QObject *anchor() { return MenusQML->anchorConfiguration; }

    // The sky as the view draws it after some more frames.
    QImage skyAfterFrames(int frames = 8)
    {
        // A still sky is drawn again only when something changed: a few frames, or a short while.
        const quint64 until = view->images + quint64(frames);
        (void)QTest::qWaitFor([&] { return view && view->images >= until; }, 1000);
        return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    // Waits (a few drawn skies at most) until the drawn sky right of x0 differs from the picture by
    // more pixels than the extra over the noise; returns the last count.
    int waitForChange(const QImage &before, int x0, int threshold, int noise, int extra)
    {
        int changed = 0;
        for (int attempt = 0; attempt < 20 && changed <= noise + extra; ++attempt)
            changed = differingPixels(before, skyAfterFrames(), x0, threshold);
        return changed;
    }

    // Opens the hub as the icon bar does, brings the row of the label (its n-th occurrence, where two
    // sections list the same label) into sight with the Down key and clicks it; returns the page's window
    // once it has faded in.
    QQuickWindow *openFromHub(const QString &label, QmlBoxSlot &page, int occurrence = 0)
    {
        view->OpenConfigurationMenu();
        QmlBoxSlot &hub = menus().configurationHub;
        QQuickWindow *window =
            shownAtOpacity(hub, MenusQML->anchorConfiguration->property("Trans").toDouble(), 15000);
        if (!window)
            return nullptr;
        const QList<QQuickItem *> labels = textItems(window, label, true);
        if (labels.size() <= occurrence)
            return nullptr;
        QQuickItem *row = labels[occurrence]->parentItem();
        const auto rowBottom = [&] { return row->mapToScene(QPointF(0, row->height())).y(); };
        if (!QTest::qWaitFor(
                [&] {
                    if (rowBottom() > window->height() - 5) {
                        window->requestActivate();
                        QTest::keyClick(window, Qt::Key_Down);
                    }
                    return rowBottom() <= window->height() - 5;
                },
                30000))
            return nullptr;
        QTest::mouseClick(window, Qt::LeftButton, {},
                          row->mapToScene(QPointF(20, row->height() / 2)).toPoint());
        // The next tick takes the choice and the page replaces the hub.
        QQuickWindow *pageWindow = shownWindow(page, 15000);
        if (!pageWindow)
            return nullptr;
        if (!QTest::qWaitFor([&] { return pageWindow->opacity() >= anchor()->property("Trans").toDouble(); },
                             10000))
            return nullptr;
        return pageWindow;
    }

    void clickCheckBox(QQuickWindow *page, QQuickItem *box)
    {
        QTest::mouseClick(page, Qt::LeftButton, {},
                          box->mapToScene(QPointF(20, box->height() / 2)).toPoint());
    }

    // The value the view holds for the page's property.
    QVariant storedValue(const QString &document, const QByteArray &property) const
    {
        for (const FileManager::PageSetting &setting : view->PageSettings(document))
            if (setting.property == property)
                return setting.value;
        return {};
    }
    bool storedFlag(const QString &document, const QByteArray &property) const
    {
        return storedValue(document, property).toBool();
    }

    // Two clicks on a page's check box of a flag, shown as the view holds it: each shows the other
    // value and the view takes it (and the settings file under the key, when one is given).
    void toggleTwice(QQuickWindow *page, QQuickItem *box, const QString &document, const QByteArray &property,
                     const char *key = nullptr)
    {
        const bool before = storedFlag(document, property);
        QCOMPARE(box->property("checked").toBool(), before);
        for (const bool after : {!before, before}) {
            clickCheckBox(page, box);
            QCOMPARE(box->property("checked").toBool(), after);
            QTRY_VERIFY2_WITH_TIMEOUT(storedFlag(document, property) == after, property.constData(), 5000);
            if (key)
                QTRY_VERIFY2_WITH_TIMEOUT(savedValue(ini, key).toBool() == after, key, SettingsWriteWaitMs);
        }
    }

    // Drags the slider's handle with the mouse to where it stands for the value.
    static void dragSlider(QQuickWindow *page, QQuickItem *slider, double value)
    {
        auto *handle = slider->property("handle").value<QQuickItem *>();
        QVERIFY(handle);
        const double from = slider->property("from").toDouble();
        const double to = slider->property("to").toDouble();
        const double left = slider->property("leftPadding").toDouble();
        const double available = slider->property("availableWidth").toDouble() - handle->width();
        const QPoint target =
            slider
                ->mapToScene(QPointF(left + handle->width() / 2 + available * (value - from) / (to - from),
                                     slider->height() / 2))
                .toPoint();
        const QPoint start = sceneCentre(handle);
        QTest::mousePress(page, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(page, start + (target - start) * step / 4);
        QTest::mouseRelease(page, Qt::LeftButton, {}, target);
    }

    // The page's value of the property: the bridge's when it declares it, else the one in "pageSettings".
    QVariant pageValue(const char *property)
    {
        if (anchor()->metaObject()->indexOfProperty(property) >= 0)
            return anchor()->property(property);
        return menus().pageSettings->value(QString::fromLatin1(property));
    }

    std::unique_ptr<ValueRecorder> spyOn(const char *property)
    {
        if (anchor()->metaObject()->indexOfProperty(property) < 0)
            return std::make_unique<ValueRecorder>(menus().pageSettings, property);
        return std::make_unique<ValueRecorder>(anchor(), property);
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // Paris on a winter night, the clock standing, no home box; no grid; the Milky Way alone at a
        // luminosity beyond its slider's end; a landscape turned beyond its slider's end.
        QVERIFY(program.writeSettings("[Application Settings]\n"
                                      "Show AR Grid=false\n"
                                      "Show AZ Grid=false\n"
                                      "Show cardinal points=false\n"
                                      "Equator=false\n"
                                      "Ecliptic=false\n"
                                      "Textured celestial vault=false\n"
                                      "Show Milky Way=true\n"
                                      "Milk way luminosity=7\n"
                                      "Landscape=true\n"
                                      "Landscape path=landscape-sand-rock-desert\n"
                                      "Landscape orientation=400\n"
                                      "[Animation Settings]\n"
                                      "Real time=false\n"
                                      "Methode=0\n"
                                      "[Divers]\n"
                                      "Show presentation box=false\n"
                                      "[Observation Settings]\n"
                                      "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n"
                                      "Latitude=48.8566\nLongitude=2.3522\nElevation=35\n"
                                      "GPS=false\nCountry=France\nTimezone=Europe/Paris\n"
                                      "Daylight=false\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QVERIFY(!view->ShowRaDecGrid);
        QCOMPARE(view->luminositevl, 7.0f);
        QCOMPARE(view->LandscapeOrientation, 400.0f);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // The hub's "Coordinates" row opens the page; a click on "Show RA/Dec grid" posts once, the grid
    // appears in the drawn sky at the next frames and the settings file holds it.
    void coordinates()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Coordinates"), menus().gridsPage);
        QVERIFY(page);
        QVERIFY(!menus().configurationHub.window); // the page replaced the hub
        QVERIFY(menus().returnToConfigurationHub);
        QCOMPARE(page->width(), 400);
        QQuickItem *raDec = itemById(page, "checkBox_grille_asc");
        QQuickItem *azAlt = itemById(page, "checkBox_grille_hau");
        QVERIFY(raDec && azAlt);
        QVERIFY(!raDec->property("checked").toBool());
        QVERIFY(azAlt->isEnabled()); // planetarium mode
        program.grabOverSky("coordinates");

        // The sky without the grid, twice: what differs between two frames when nothing changed.
        const int x0 = page->width() + 20;
        const QImage before = skyAfterFrames();
        const int noise = differingPixels(before, skyAfterFrames(), x0);
        auto posts = spyOn("grille_asc");
        clickCheckBox(page, raDec);
        QVERIFY(raDec->property("checked").toBool());
        QCOMPARE(posts->size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(view->ShowRaDecGrid, 5000);
        QVERIFY(!view->ShowAzAltGrid && !view->Equator && !view->Ecliptic && !view->ShowCardinalPoints);
        // The grid's lines in the drawn sky.
        const int lines = waitForChange(before, x0, 24, noise, 2000);
        QVERIFY2(lines > noise + 2000,
                 qPrintable(QStringLiteral("%1 changed, noise %2").arg(lines).arg(noise)));
        program.grabOverSky("coordinates-grid");
        QTRY_VERIFY_WITH_TIMEOUT(savedValue(ini, "Application Settings/Show AR Grid").toBool(),
                                 SettingsWriteWaitMs);
        QCOMPARE(posts->size(), 1);

        // The ecliptic too, by the same road.
        QQuickItem *ecliptic = itemById(page, "checkBox_ecliptique");
        clickCheckBox(page, ecliptic);
        QTRY_VERIFY_WITH_TIMEOUT(view->Ecliptic, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(savedValue(ini, "Application Settings/Ecliptic").toBool(),
                                 SettingsWriteWaitMs);

        menus().CloseAll();
        QTRY_VERIFY(!menus().gridsPage.window);
    }

    // The coordinates page's check boxes are the settings table's labelled rows of the page, in the
    // table's order, with their texts; a click on each stores its setting in the view and the file,
    // and a second click puts it back.
    void coordinatesRows()
    {
        struct Row {
            const char *text;
            const char *property;
            const char *key;
        };
        const Row rows[] = {
            {"Show RA/Dec grid", "grille_asc", "Application Settings/Show AR Grid"},
            {"Show Az/Alt grid", "grille_hau", "Application Settings/Show AZ Grid"},
            {"Show cardinal points", "cardinal_points", "Application Settings/Show cardinal points"},
            {"Show celestial equator", "equateur", "Application Settings/Equator"},
            {"Show ecliptic", "ecliptique", "Application Settings/Ecliptic"},
        };
        QQuickWindow *page = openFromHub(QStringLiteral("Coordinates"), menus().gridsPage);
        QVERIFY(page);
        const QList<QQuickItem *> boxes = quickitems::checkBoxes(page);
        QStringList shown, expected;
        for (QQuickItem *box : boxes)
            shown << box->property("text").toString();
        for (const Row &row : rows)
            expected << QString::fromLatin1(row.text);
        QCOMPARE(shown, expected);
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            toggleTwice(page, boxes[qsizetype(i)], QStringLiteral("configuration_coordonnees"),
                        rows[i].property, rows[i].key);
            if (QTest::currentTestFailed())
                return;
        }
        menus().CloseAll();
        QTRY_VERIFY(!menus().gridsPage.window);
    }

    // Every settings page of the hub holds the shared settings rows: its labelled flags (as many as
    // the settings table places on it) show as check boxes that store a click in the view, clear of
    // the page's other controls and sections and within its scrolled content; a page without a
    // labelled flag shows none and has that room for the first, so that a new labelled flag needs no
    // edit of the page.
    void pagesHostSettingRows_data()
    {
        QTest::addColumn<int>("index");
        const std::span<const ScreenRow> rows = ScreenRows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ScreenRow &row = rows[i];
            if (!row.document || !QByteArray(row.document).startsWith("configuration_") ||
                row.bridge != ScreenBridge::Configuration || !row.hubEntry.section ||
                row.hubEntry.shown == HubShown::TouchLayouts)
                continue;
            QTest::newRow(row.document) << int(i);
        }
    }
    void pagesHostSettingRows()
    {
        QFETCH(int, index);
        const std::span<const ScreenRow> screens = ScreenRows();
        const ScreenRow &screen = screens[std::size_t(index)];
        const QString document = QString::fromLatin1(screen.document);
        // The hub lists a label twice when two sections have it: the row's place among them.
        int occurrence = 0;
        for (int i = 0; i < index; ++i)
            if (screens[std::size_t(i)].hubEntry.section && screens[std::size_t(i)].hubEntry.label &&
                qstrcmp(screens[std::size_t(i)].hubEntry.label, screen.hubEntry.label) == 0)
                ++occurrence;
        QmlBoxSlot &slot = menus().ScreenSlot(screen);
        QQuickWindow *page = openFromHub(QString::fromUtf8(screen.hubEntry.label), slot, occurrence);
        QVERIFY(page);
        program.grabOverSky(QStringLiteral("rows-") + document);

        std::vector<FileManager::PageSetting> labelled, others;
        for (const FileManager::PageSetting &setting : view->PageSettings(document))
            if (!setting.label.isEmpty())
                (setting.flag ? labelled : others).push_back(setting);
        QQuickItem *rows = itemByName(page, QStringLiteral("settingRows"));
        QVERIFY2(rows, "the page holds no settings rows");
        QList<QQuickItem *> boxes;
        for (QQuickItem *box : quickitems::checkBoxes(page))
            if (rows->isAncestorOf(box))
                boxes << box;
        QCOMPARE(boxes.size(), qsizetype(labelled.size()));
        // A labelled number: its row with a slider, or with a list when it has choices.
        QList<QQuickItem *> otherRows;
        for (const FileManager::PageSetting &setting : others) {
            const QString name = QString::fromLatin1(setting.property);
            QQuickItem *row = itemByName(page, (setting.choices.isEmpty() ? QStringLiteral("numberRow_")
                                                                          : QStringLiteral("choiceRow_")) +
                                                   name);
            QVERIFY2(row && rows->isAncestorOf(row), setting.property.constData());
            otherRows << row;
        }

        // The rows' places, the rows' width each: the shown rows, or where the first row would
        // stand (a check box of the page's style is 48 pixels high).
        QList<QRectF> places;
        for (QQuickItem *box : std::as_const(boxes) + otherRows)
            places << rows->mapRectToScene(QRectF(0, box->y(), rows->width(), box->height()));
        if (places.isEmpty()) {
            QVERIFY(rows->property("rowStep").toDouble() > 0);
            places << rows->mapRectToScene(
                QRectF(0, rows->property("firstY").toDouble(), rows->width(), 48.0));
        }
        QQuickItem *flickable = itemByName(page, QStringLiteral("flickableMain"));
        QVERIFY(flickable);
        auto *content = flickable->property("contentItem").value<QQuickItem *>();
        QVERIFY(content);
        const auto sceneRect = [](QQuickItem *item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        QQuickItem *column = itemByName(page, QStringLiteral("column1"));
        for (const QRectF &place : places) {
            // Within the page's scrolled content, clear of the page's other sections; a shown row within
            // the box that holds the rows (a box grows with its rows).
            QVERIFY(sceneRect(content).contains(place));
            QVERIFY2((boxes.isEmpty() && otherRows.isEmpty()) ||
                         sceneRect(rows->parentItem()).contains(place),
                     qPrintable(rows->parentItem()->objectName()));
            for (QQuickItem *section : column ? column->childItems() : QList<QQuickItem *>())
                QVERIFY2(section->isAncestorOf(rows) || !section->isVisible() ||
                             !sceneRect(section).intersects(place),
                         qPrintable(section->objectName()));
            // No other shown control on that place.
            QStringList overlapping;
            std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
                for (QQuickItem *child : parent->childItems()) {
                    if (!child->isVisible() || child == rows)
                        continue;
                    if (child->inherits("QQuickControl") && !child->isAncestorOf(rows) &&
                        !child->inherits("QQuickScrollBar") && sceneRect(child).intersects(place)) {
                        overlapping << child->objectName() + QLatin1Char(' ') +
                                           child->metaObject()->className();
                        continue;
                    }
                    walk(child);
                }
            };
            walk(page->contentItem());
            QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(", ")));
        }

        // Each labelled flag: its text, the stored value shown, a click stored and undone.
        for (std::size_t i = 0; i < labelled.size(); ++i) {
            QQuickItem *box = boxes[qsizetype(i)];
            QCOMPARE(box->property("text").toString(), labelled[i].label);
            if (!box->isEnabled())
                continue; // enabled by another of the page's choices
            toggleTwice(page, box, document, labelled[i].property);
            if (QTest::currentTestFailed())
                return;
        }
        // Each labelled number: its text, the stored value shown, a change made with the mouse stored.
        for (qsizetype i = 0; i < otherRows.size(); ++i) {
            const FileManager::PageSetting &setting = others[std::size_t(i)];
            QQuickItem *row = otherRows[i];
            const QString name = QString::fromLatin1(setting.property);
            bool labelShown = false;
            for (QQuickItem *child : row->childItems())
                labelShown = labelShown || child->property("text").toString() == setting.label;
            QVERIFY2(labelShown, qPrintable(setting.label));
            const QVariant before = storedValue(document, setting.property);
            if (setting.choices.isEmpty()) {
                QQuickItem *slider = itemByName(page, QStringLiteral("slider_") + name);
                QVERIFY(slider && row->isAncestorOf(slider));
                QCOMPARE(slider->property("from").toDouble(), setting.lowest);
                QCOMPARE(slider->property("to").toDouble(), setting.highest);
                QCOMPARE(slider->property("value").toDouble(), before.toDouble());
                if (!slider->isEnabled())
                    continue;
                const double target = before.toDouble() < (setting.lowest + setting.highest) / 2
                                          ? setting.highest
                                          : setting.lowest;
                dragSlider(page, slider, target);
                QTRY_VERIFY2_WITH_TIMEOUT(storedValue(document, setting.property).toDouble() == target,
                                          setting.property.constData(), 5000);
            } else {
                QQuickItem *combo = itemByName(page, QStringLiteral("comboBox_") + name);
                QVERIFY(combo && row->isAncestorOf(combo));
                QCOMPARE(combo->property("count").toInt(), int(setting.choices.size()));
                QCOMPARE(combo->property("currentIndex").toInt(), before.toInt());
                QCOMPARE(combo->property("displayText").toString(), setting.choices.value(before.toInt()));
                if (!combo->isEnabled())
                    continue;
                // Opened with a click, the list shows the choices; a click on the next one chooses it.
                const int target = (before.toInt() + 1) % int(setting.choices.size());
                QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(combo));
                auto *popup = combo->property("popup").value<QObject *>();
                QVERIFY(popup);
                QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 5000);
                auto *list = popup->property("contentItem").value<QQuickItem *>();
                QVERIFY(list);
                QQuickItem *entry = nullptr;
                QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry),
                                          Q_ARG(int, target));
                QVERIFY(entry);
                QCOMPARE(entry->property("text").toString(), setting.choices.value(target));
                QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(entry));
                QTRY_VERIFY2_WITH_TIMEOUT(storedValue(document, setting.property).toInt() == target,
                                          setting.property.constData(), 5000);
                QCOMPARE(combo->property("displayText").toString(), setting.choices.value(target));
            }
        }
        menus().CloseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!slot.window, 10000);
    }

    // The Milky Way page opens with the stored luminosity beyond its slider's end and leaves it as
    // it is; a drag posts the new luminosity, the view takes it at the next tick and the file keeps it.
    void milkyWay()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Milky Way"), menus().milkyWayPage);
        QVERIFY(page);
        QQuickItem *only = itemById(page, "radioButtonOnly");
        QQuickItem *vault = itemById(page, "radioButtonMilky");
        QQuickItem *slider = itemById(page, "slider_luminositevl");
        QQuickItem *vaultSlider = itemById(page, "slider_luminositevoute");
        QVERIFY(only && vault && slider && vaultSlider);
        QVERIFY(only->property("checked").toBool());
        QVERIFY(slider->isEnabled());
        QVERIFY(!vaultSlider->isEnabled());
        // Shown at the end of the slider, not posted: the bridge and the view keep 7.
        QCOMPARE(slider->property("value").toDouble(), 5.0);
        QTest::qWait(200);
        QCOMPARE(pageValue("luminositevl").toDouble(), 7.0);
        QCOMPARE(view->luminositevl, 7.0f);
        program.grabOverSky("milky-way");

        auto posts = spyOn("luminositevl");
        dragSlider(page, slider, 2.0);
        QVERIFY(posts->size() >= 1);
        const double chosen = pageValue("luminositevl").toDouble();
        QCOMPARE_LT(std::abs(chosen - 2.0), 0.1);
        QCOMPARE(slider->property("value").toDouble(), chosen);
        QTRY_COMPARE_WITH_TIMEOUT(view->luminositevl, float(chosen), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(savedValue(ini, "Application Settings/Milk way luminosity").toFloat(),
                                  float(chosen), SettingsWriteWaitMs);

        // The radio pair: one click on the vault posts true once; the Milky Way's controls grey.
        auto texturedPosts = spyOn("textured");
        QTest::mouseClick(page, Qt::LeftButton, {},
                          vault->mapToScene(QPointF(20, vault->height() / 2)).toPoint());
        QCOMPARE(pageValue("textured").toBool(), true);
        QCOMPARE(texturedPosts->size(), 1);
        QVERIFY(!slider->isEnabled());
        QVERIFY(vaultSlider->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(view->textured, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(savedValue(ini, "Application Settings/Textured celestial vault").toBool(),
                                 SettingsWriteWaitMs);
        program.grabOverSky("milky-way-vault");
        // and back to the Milky Way alone
        QTest::mouseClick(page, Qt::LeftButton, {},
                          only->mapToScene(QPointF(20, only->height() / 2)).toPoint());
        QCOMPARE(texturedPosts->size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!view->textured, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!savedValue(ini, "Application Settings/Textured celestial vault").toBool(),
                                 SettingsWriteWaitMs);
        closePage(menus().milkyWayPage);
        // opened from the hub: the hub comes back
        QTRY_VERIFY_WITH_TIMEOUT(
            menus().configurationHub.window && menus().configurationHub.window->isVisible(), 15000);
        menus().CloseAll();
        QTRY_VERIFY(!menus().configurationHub.window);
    }

    // The landscapes page shows one tile per landscape, the chosen one red; a click on another tile
    // posts its index once, the view draws that landscape a few frames later and the file keeps its
    // name. The orientation stored beyond the slider's end is left as it is.
    void landscapes()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Landscapes"), menus().landscapesPage);
        QVERIFY(page);
        QQuickItem *grid = itemById(page, "gridView_paysages");
        QQuickItem *orientation = itemById(page, "slider_orientation");
        QVERIFY(grid && orientation);
        // The page's own words as English spells them.
        QQuickItem *transparency = itemById(page, "checkBox_transparence_paysages");
        QVERIFY(transparency);
        QCOMPARE(transparency->property("text").toString(),
                 QStringLiteral("Show a transparent landscape\nfor following an object"));
        QCOMPARE(orientation->property("value").toDouble(), 359.0);
        QTest::qWait(200);
        QCOMPARE(pageValue("orientation").toDouble(), 400.0);
        QCOMPARE(view->LandscapeOrientation, 400.0f);

        // The tiles: one per definition, named without "-preview.jpg".
        int flat = -1, chosen = -1;
        for (int i = 0; i < int(view->PaysagesDef.size()); ++i) {
            if (view->PaysagesDef[std::size_t(i)].name == QLatin1String("landscape"))
                flat = i;
            if (view->PaysagesDef[std::size_t(i)].name == QLatin1String("landscape-sand-rock-desert"))
                chosen = i;
        }
        QVERIFY(flat >= 0 && chosen >= 0);
        QCOMPARE(grid->property("count").toInt(), int(view->PaysagesDef.size()));
        QCOMPARE(anchor()->property("liste_index_paysages").toInt(), chosen);
        QCOMPARE(textItems(page, QStringLiteral("landscape-sand-rock-desert"), true).size(), 1);
        program.grabOverSky("landscapes");

        // Brings the flat landscape's tile into sight with the Down key (the keys scroll the tiles).
        const auto tileTop = [&] { return grid->property("contentY").toDouble(); };
        const double wanted = flat * 80.0;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (tileTop() + grid->height() < wanted + 80.0) {
                    page->requestActivate();
                    QTest::keyClick(page, Qt::Key_Down);
                }
                return tileTop() + grid->height() >= wanted + 80.0;
            }(),
            30000);
        QCOMPARE(itemById(page, "flickableMain")->property("contentY").toDouble(), 0.0);
        const QPoint tile = grid->mapToScene(QPointF(5 + 125, wanted - tileTop() + 5 + 35)).toPoint();

        const int x0 = page->width() + 20;
        const QImage before = skyAfterFrames();
        // The landscapes are dark at night: small differences count.
        const int noise = differingPixels(before, skyAfterFrames(), x0, 6);
        auto posts = spyOn("liste_index_paysages");
        QTest::mouseClick(page, Qt::LeftButton, {}, tile);
        QCOMPARE(anchor()->property("liste_index_paysages").toInt(), flat);
        QCOMPARE(posts->size(), 1);
        // A second click on the now chosen tile posts nothing.
        QTest::mouseClick(page, Qt::LeftButton, {}, tile);
        QCOMPARE(posts->size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(view->LandscapePath, QStringLiteral("landscape"), 5000);
        const int flatChange = waitForChange(before, x0, 6, noise, 5000);
        QVERIFY2(flatChange > noise + 5000,
                 qPrintable(QStringLiteral("%1 changed, noise %2").arg(flatChange).arg(noise)));
        program.grabOverSky("landscapes-flat");
        QTRY_COMPARE_WITH_TIMEOUT(savedValue(ini, "Application Settings/Landscape path").toString(),
                                  QStringLiteral("landscape"), SettingsWriteWaitMs);
        // The orientation was not rewritten by the page.
        QCOMPARE(view->LandscapeOrientation, 400.0f);
        QCOMPARE(savedValue(ini, "Application Settings/Landscape orientation").toDouble(), 400.0);

        // Hiding the landscape hides the page's other controls and the drawn landscape.
        QQuickItem *shown = itemById(page, "checkBox_paysage");
        const QImage withLandscape = skyAfterFrames();
        clickCheckBox(page, shown);
        QVERIFY(!grid->isVisible() && !orientation->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!view->Landscape, 5000);
        const int hidden = waitForChange(withLandscape, x0, 6, noise, 5000);
        QVERIFY2(hidden > noise + 5000,
                 qPrintable(QStringLiteral("%1 changed, noise %2").arg(hidden).arg(noise)));
        clickCheckBox(page, shown);
        QTRY_VERIFY_WITH_TIMEOUT(view->Landscape, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(savedValue(ini, "Application Settings/Landscape").toBool(),
                                 SettingsWriteWaitMs);
        menus().CloseAll();
        QTRY_VERIFY(!menus().landscapesPage.window);
    }

    // The fonts and colours page: "Preset 2" restyles every label class at the next tick and the
    // settings file keeps the new styles; a class button opens the font editor of its class.
    void fontsAndColours()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Fonts & colors"), menus().fontsPage);
        QVERIFY(page);
        QVERIFY(menus().fontsPageShown);
        skyAfterFrames();
        program.grabOverSky("fonts");
        QCOMPARE_NE(view->LabelStyles[LABEL_CONSTELLATIONS_NAMES].size, 14);
        QVERIFY(!savedValue(ini, "Fonts/Constellations names size").isValid() ||
                savedValue(ini, "Fonts/Constellations names size").toInt() != 14);

        const QList<QQuickItem *> preset = textItems(page, QStringLiteral("Preset 2"), false);
        QVERIFY(!preset.isEmpty());
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(preset.first()));
        // The tick takes the word, empties it and applies the second preset; the page stays.
        QTRY_COMPARE_WITH_TIMEOUT(view->LabelStyles[LABEL_CONSTELLATIONS_NAMES].size, 14, 5000);
        QCOMPARE(view->LabelStyles[LABEL_COMETS_NAMES].font, 1);
        QCOMPARE(view->LabelStyles[LABEL_SATELLITES_NAMES].size, 11);
        QTRY_COMPARE_WITH_TIMEOUT(anchor()->property("commande").toString(), QString(), 5000);
        QVERIFY(menus().fontsPage.window && menus().fontsPage.window->isVisible());
        // and the settings file keeps it
        QTRY_COMPARE_WITH_TIMEOUT(savedValue(ini, "Fonts/Constellations names size").toInt(), 14,
                                  SettingsWriteWaitMs);
        QCOMPARE(savedValue(ini, "Fonts/Satellites names size").toInt(), 11);
        // Every label class of the file takes its "Preset 2" style, as the page has always given it.
        struct PresetRow {
            const char *name, *font;
            int size;
            const char *colour;
        };
        static constexpr PresetRow kPreset2[] = {
            {"Constellations names", "Segoe UI Light", 14, "#54212C"},
            {"Borders", "", 0, "#191941"},
            {"Figures", "", 0, "#303788"},
            {"Stars names", "Segoe UI Light", 11, "#293D74"},
            {"Planets names", "Segoe UI Light", 12, "#6464FA"},
            {"Deep sky names", "Segoe UI Light", 10, "#76575E"},
            {"Ecliptic", "Segoe UI Light", 10, "#6464C8"},
            {"Equator", "Segoe UI Light", 10, "#00C8C8"},
            {"Comets names", "Segoe UI Light", 10, "#64C8C8"},
            {"Asteroids names", "Segoe UI Light", 10, "#BEBE00"},
            {"Exoplanets names", "Segoe UI Light", 10, "#64BE00"},
            {"RA-Dec grid", "Segoe UI Light", 9, "#464646"},
            {"Az-Alt grid", "Segoe UI Light", 9, "#464646"},
            {"Horizon line", "", 0, "#800000"},
            {"Orbits", "", 0, "#000082"},
            {"Probes names", "Quartz", 11, "#646464"},
            {"Satellites names", "Quartz", 11, "#546464"},
            {"Cardinal points", "Segoe UI Light", 14, "#FF0000"},
            {"Status bar", "", 14, "#999999"},
        };
        for (const PresetRow &row : kPreset2) {
            const QByteArray prefix = QByteArray("Fonts/") + row.name;
            QCOMPARE(savedValue(ini, prefix + " font").toString(), QLatin1String(row.font));
            QCOMPARE(savedValue(ini, prefix + " size").toInt(), row.size);
            QCOMPARE(savedValue(ini, prefix + " color").toString(), QLatin1String(row.colour));
        }

        // "Comets names" opens the editor with the comets' style.
        const QList<QQuickItem *> comets = textItems(page, QStringLiteral("Comets names"), false);
        QVERIFY(!comets.isEmpty());
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(comets.first()));
        QmlBoxSlot &editor = menus().fontSizesPage;
        QTRY_VERIFY_WITH_TIMEOUT(editor.window && editor.window->isVisible(), 15000);
        QVERIFY(!menus().fontsPage.window);
        QCOMPARE(anchor()->property("commande").toString(), QStringLiteral("comets color"));
        QCOMPARE(anchor()->property("currentSizeFont").toInt(), view->LabelStyles[LABEL_COMETS_NAMES].size);
        program.grabOverSky("fonts-editor");

        // The settings icon while the editor is open, then the hub's row again: the fonts page opens
        // and stays, the class word the editor left behind is not taken for a new choice.
        QQuickWindow *again = openFromHub(QStringLiteral("Fonts & colors"), menus().fontsPage);
        QVERIFY(again);
        QVERIFY(!editor.window);
        QCOMPARE(anchor()->property("commande").toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(again->opacity() >= anchor()->property("Trans").toDouble(), 10000);
        QVERIFY(menus().fontsPage.window && menus().fontsPage.window->isVisible());
        QVERIFY(!editor.window);
        menus().CloseAll();
        QTRY_VERIFY(!menus().fontsPage.window);
    }

    // The fonts and colours page opened from the menu bar brings the hub back when it slides out;
    // the coordinates page opened from the menu bar marks no return.
    void fontsPageFromTheMenuReopensTheHub()
    {
        view->RunMenuAction(ScreenMenuAction(*ScreenRowOfHubCode(ScreenHub::Configuration, 42)));
        QmlBoxSlot &page = menus().fontsPage;
        QTRY_VERIFY_WITH_TIMEOUT(page.window && page.window->isVisible() && page.window->isExposed(), 15000);
        QVERIFY(!menus().configurationHub.window);
        closePage(page);
        QTRY_VERIFY_WITH_TIMEOUT(
            menus().configurationHub.window && menus().configurationHub.window->isVisible(), 15000);
        menus().CloseAll();
        QTRY_VERIFY(!menus().configurationHub.window);

        // The coordinates page opened from the menu bar brings nothing back.
        view->RunMenuAction(ScreenMenuAction(ScreenRowOf(ConfigurationPage::Grids)));
        QmlBoxSlot &grids = menus().gridsPage;
        QTRY_VERIFY_WITH_TIMEOUT(grids.window && grids.window->isVisible() && grids.window->isExposed(),
                                 15000);
        QVERIFY(!menus().returnToConfigurationHub);
        closePage(grids);
    }

    // A second start on the same home reads the grid, the Milky Way, the landscape and the styles back.
    void secondStart()
    {
        const float luminosity = view->luminositevl;
        stopCollectingQmlWarnings();
        program.stop();
        QVERIFY(!view);
        QVERIFY(program.start());
        startCollectingQmlWarnings();
        QVERIFY(view->ShowRaDecGrid);
        QVERIFY(view->Ecliptic);
        QVERIFY(!view->ShowAzAltGrid);
        QCOMPARE(view->luminositevl, luminosity);
        QVERIFY(!view->textured);
        QCOMPARE(view->LandscapePath, QStringLiteral("landscape"));
        QVERIFY(view->Landscape);
        QCOMPARE(view->LandscapeOrientation, 400.0f);
        QCOMPARE(view->LabelStyles[LABEL_CONSTELLATIONS_NAMES].size, 14);
        QCOMPARE(view->LabelStyles[LABEL_SATELLITES_NAMES].size, 11);
        program.grabOverSky("second-start");
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    ConfigSkyPagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_config_sky_pages.moc"
