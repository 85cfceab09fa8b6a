// The star catalogues, galaxy catalogue, sky-survey, planets and 3D display
// pages as a user meets them, over the drawn sky: the whole program started as
// main() starts it on a fresh home, its calculation tick and its frames
// running. Each page is opened by a real click on its row of the configuration
// hub; real clicks, drags and keys change its controls; one tick later the
// program follows (the stars drawn, the galaxy catalogue loaded, the survey
// settings, the planets' settings, the graphics timer and the draw mode); the
// settings file holds the values and a second start on the same home reads
// them back. The level-2 Gaia catalogue missing from the home, ticking level 2
// offers its download, which comes from a loopback server through the
// program's module installation. Any QML warning fails the test.
#include "E2EHome.h"
#include "LocalFileServer.h"
#include "NightSkyFigures.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"
#include "ZipFixture.h"

#include "app/Basic.h"
#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "screens/ClassMenusQML.h"
#include "solarsystem/CelestialBodies.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <vector>

using namespace programtest;

namespace
{

// The questions the program asked, answered Yes (the catalogue downloads the tests ask for). The
// slow-display offer is answered No, as a user keeping the display would, and is not counted: the
// program asks it once, at a first start, when the sky runs under 15 frames a second with no box
// open, which a loaded machine brings about, and a Yes would change the sky's backdrop and turn the
// constellation figures off for the rest of the run.
QStringList g_questions;
int answerQuestions(int kind, const QString &, const QString &text)
{
    if (kind != 3)
        return QMessageBox::Ok;
    if (text.startsWith(QLatin1String("The display seems slow.")))
        return QMessageBox::No;
    g_questions << text;
    return QMessageBox::Yes;
}

// The settings file's value of a key ("Group/Key"), read from the file's text as it is now (a settings
// reader of this process could answer from the copy it read before).
QVariant fileValue(const QString &ini, const QString &key)
{
    QFile file(ini);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QVariant();
    const QString group = key.section(QLatin1Char('/'), 0, 0), name = key.section(QLatin1Char('/'), 1);
    QString current;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = QUrl::fromPercentEncoding(line.mid(1, line.size() - 2).toUtf8());
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (current == group && equals > 0 &&
            QUrl::fromPercentEncoding(line.left(equals).trimmed().toUtf8()) == name) {
            QString value = line.mid(equals + 1).trimmed();
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return QVariant();
}

// The stars of a rectangle of the drawn sky: the separate objects standing 12 levels or more over the
// area's median, the sky between the stars. The bright stars twinkle from frame to frame, but a star
// does not come and go with its twinkle, so the count holds still while the light does not: with
// one bright star in the area its twinkle alone moved the area's light by a tenth.
int starCount(const QImage &image, const QRect &area)
{
    std::vector<bool> patch(std::size_t(image.width()) * std::size_t(image.height()), false);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            patch[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)] = true;
    return nightsky::CountObjects(image, patch, nightsky::Background(image, patch), 12);
}

// One galaxy record of the galaxy catalogue: 13 fields, the last one ended by the line.
QByteArray galaxyLine(int number, const char *name, double distanceMpc, double longitudeDeg,
                      double latitudeDeg)
{
    return QStringLiteral("%1|%2|%3|0.5|%4|%5|700|G|Sb|30|60|20|0.5\n")
        .arg(number)
        .arg(QString::fromLatin1(name))
        .arg(distanceMpc)
        .arg(longitudeDeg)
        .arg(latitudeDeg)
        .toUtf8();
}

} // namespace

class ConfigCataloguePagesTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("over-sky-")};
    const QString &data = program.data;
    const QString &ini = program.ini;
    QPointer<QOrvalon3View> &view = program.view;
    std::unique_ptr<LocalFileServer> server;
    QString scratchZip;

    ClassMenusQML &menus() { return *MenusQML; }
    QObject *anchor() { return MenusQML->anchorConfiguration; }

    // The home's data directory: the prepared read-only folders linked, the catalogue folder made of
    // links to the prepared catalogues except the Gaia level-2 and level-3 ones (installed by the
    // test's download), a galaxy catalogue of three galaxies and two sky-survey servers that offer
    // the same image types and a third that offers others.
    bool makeDataDirectory()
    {
        const QString source = e2e::TestDataDirectory();
        if (source.isEmpty() || !QDir(source + "/cat/BSC5").exists())
            return false;
        if (!QDir().mkpath(data + "/cat/EDD") || !QDir().mkpath(data + "/crash"))
            return false;
        for (const char *folder : {"data", "textures", "fonts"})
            if (!QFile::link(source + "/" + folder, data + "/" + folder))
                return false;
        for (const QString &entry :
             QDir(source + "/cat").entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.startsWith("Gaia_EDR3_part_2") || entry.startsWith("Gaia_EDR3_part_3") ||
                entry == "EDD")
                continue;
            if (!QFile::link(source + "/cat/" + entry, data + "/cat/" + entry))
                return false;
        }
        QByteArray galaxies = "number|name|distance|error|l|b|v|kind|type|o1|o2|o3|d\n";
        galaxies += galaxyLine(1, "Milky Way", 0.0, 0.0, 0.0);
        galaxies += galaxyLine(2, "NGC 224", 0.78, 121.17, -21.57);
        galaxies += galaxyLine(3, "NGC 598", 0.84, 133.61, -31.33);
        if (!testsupport::writeFile(data + "/cat/EDD/edd.cat", galaxies))
            return false;
        const QByteArray surveys = "[DSS 0]\nserver=First\n"
                                   "name_0=Red\nurl_0=http://127.0.0.1:1/red\ncolor_0=#ff0000\n"
                                   "name_1=Blue\nurl_1=http://127.0.0.1:1/blue\ncolor_1=#0000ff\n"
                                   "name_2=Infrared\nurl_2=http://127.0.0.1:1/ir\ncolor_2=#ffffff\n"
                                   "[DSS 1]\nserver=Second\n"
                                   "name_0=Gamma\nurl_0=http://127.0.0.1:1/g\ncolor_0=#ffffff\n"
                                   "name_1=Xray\nurl_1=http://127.0.0.1:1/x\ncolor_1=#ffffff\n"
                                   "[DSS 2]\nserver=Mirror\n"
                                   "name_0=Red\nurl_0=http://127.0.0.1:2/red\ncolor_0=#ff0000\n"
                                   "name_1=Blue\nurl_1=http://127.0.0.1:2/blue\ncolor_1=#0000ff\n"
                                   "name_2=Infrared\nurl_2=http://127.0.0.1:2/ir\ncolor_2=#ffffff\n";
        if (!testsupport::writeFile(data + "/dss.ini", surveys))
            return false;
        return testsupport::writeFile(data + "/crash/consent.txt", "never");
    }

    // The online parameters and the two Gaia packs on a loopback server: the level-2 pack holds one
    // zone file of the prepared catalogue.
    bool serveModules()
    {
        server = std::make_unique<LocalFileServer>();
        scratchZip = program.homePath() + "/scratch.zip";
        QFile zone(e2e::TestDataDirectory() + "/cat/Gaia_EDR3_part_2/0001.dat");
        if (!zone.open(QIODevice::ReadOnly))
            return false;
        server->setFile(
            "/packs/Gaia_EDR3_part_2.zip",
            zipfixture::bytes(scratchZip, {zipfixture::file("Gaia_EDR3_part_2/0001.dat", zone.readAll())}));
        server->setFile("/packs/Gaia_EDR3_part_3.zip",
                        zipfixture::bytes(scratchZip, {zipfixture::file("Gaia_EDR3_part_3/part3.txt", "3")}));
        const QByteArray versionFile =
            "[General]\nver_lin=3.0.316\n"
            "[server_0]\nname=local\nurl=" +
            server->base().toUtf8() +
            "\n"
            "[file_0]\nname=Gaia_EDR3_part_2.zip\nurl=[server]/packs/Gaia_EDR3_part_2.zip\n"
            "dir=cat\nos=LWM\nversion=1\nsize=1\noptional=true\n"
            "[file_1]\nname=Gaia_EDR3_part_3.zip\nurl=[server]/packs/Gaia_EDR3_part_3.zip\n"
            "dir=cat\nos=LWM\nversion=1\nsize=1\noptional=true\n";
        server->setFile("/version301-qt6.htm", versionFile);
        onlineparams::SetWebServers(server->base(), server->base() + "/second");
        // Every other file the program asks its servers for (pictures it lacks) is asked of the same peer.
        QByteArray endpoints = "[Endpoints]\n";
        for (const char *key : {"main", "second", "crash", "vizier", "information"})
            endpoints += QByteArray(key) + "=" + server->base().toUtf8() + "\n";
        return testsupport::writeFile(data + "/endpoints.ini", endpoints);
    }

    // The sky right of the open boxes, as drawn by the next frames.
    QImage skyAfterFrames()
    {
        const quint64 from = view->images;
        // Graphics ticks, not paints: a still sky draws no new frame, and the last one drawn is then
        // the sky as it stands.
        if (!QTest::qWaitFor([&] { return view->images > from + 3; }, 20000))
            qInfo() << "no graphics tick";
        return view->grabFramebuffer();
    }

    void openHub()
    {
        if (!(menus().configurationHub.window && menus().configurationHub.window->isVisible()))
            view->OpenConfigurationMenu();
        QTRY_VERIFY_WITH_TIMEOUT(
            menus().configurationHub.window && menus().configurationHub.window->isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(menus().configurationHub.window->opacity() > 0.5, 10000);
    }

    // Clicks the n-th hub row of the label (dragged into sight first) and waits for
    // the page of that slot, faded in.
    QQuickWindow *openFromHub(const QString &label, int occurrence, QmlBoxSlot &page)
    {
        openHub();
        auto *hub = qobject_cast<QQuickWindow *>(menus().configurationHub.window.data());
        if (!hub)
            return nullptr;
        // Dragged into sight: the hub's list pulled up by a third of its height at a time.
        QList<QQuickItem *> rows = hubRows(hub, label);
        for (int pull = 0;
             pull < 10 && rows.size() > occurrence && sceneCentre(rows[occurrence]).y() > hub->height() - 40;
             ++pull) {
            const int x = hub->width() / 2, from = hub->height() * 2 / 3, to = hub->height() / 3;
            QTest::mousePress(hub, Qt::LeftButton, {}, QPoint(x, from));
            for (int y = from; y >= to; y -= 20)
                QTest::mouseMove(hub, QPoint(x, y), 5);
            QTest::mouseRelease(hub, Qt::LeftButton, {}, QPoint(x, to), 5);
            // The list comes to rest before the rows are looked for again.
            QQuickItem *flickable = itemById(hub, "flickableMain");
            if (!QTest::qWaitFor([&] { return !flickable || !flickable->property("moving").toBool(); }, 5000))
                qInfo() << "the hub's list still moves";
            rows = hubRows(hub, label);
        }
        if (rows.size() <= occurrence)
            return nullptr;
        QTest::mouseClick(hub, Qt::LeftButton, {}, sceneCentre(rows[occurrence]));
        // The controller takes the code at its next call and the opener replaces the hub by the page.
        if (!QTest::qWaitFor([&] { return page.window && page.window->isVisible(); }, 15000))
            return nullptr;
        auto *window = qobject_cast<QQuickWindow *>(page.window.data());
        const double target = anchor()->property("Trans").toDouble();
        if (!QTest::qWaitFor(
                [&] { return window->isExposed() && std::abs(window->opacity() - target) < 1e-6; }, 10000))
            return nullptr;
        return window;
    }

    // A real click on the page's back arrow; the page slides out and the hub comes back (unless the
    // downloads box, opened meanwhile, has taken the return away).
    void backToHub(QmlBoxSlot &page, bool hubComesBack = true)
    {
        auto *window = qobject_cast<QQuickWindow *>(page.window.data());
        QVERIFY(window);
        QQuickItem *arrow = itemById(window, "image_back");
        QVERIFY(arrow);
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(arrow));
        QTRY_VERIFY_WITH_TIMEOUT(!page.window, 10000);
        if (hubComesBack)
            QTRY_VERIFY_WITH_TIMEOUT(
                menus().configurationHub.window && menus().configurationHub.window->isVisible(), 20000);
    }

    // A real click on a control of a page, at its centre.
    void click(QQuickWindow *page, const char *id)
    {
        QQuickItem *control = itemById(page, id);
        QVERIFY2(control, id);
        QVERIFY2(control->isVisible() && control->isEnabled(), id);
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(control));
    }

    // Drags a slider's handle to the place that stands for value.
    void dragSlider(QQuickWindow *page, QQuickItem *slider, double value)
    {
        auto *handle = slider->property("handle").value<QQuickItem *>();
        QVERIFY(handle);
        const double from = slider->property("from").toDouble(), to = slider->property("to").toDouble();
        const double left = slider->property("leftPadding").toDouble();
        const double available = slider->property("availableWidth").toDouble() - handle->width();
        const QPoint target =
            slider
                ->mapToScene(QPointF(left + handle->width() / 2 + available * (value - from) / (to - from),
                                     slider->height() / 2))
                .toPoint();
        const QPoint start = sceneCentre(handle);
        QTest::mousePress(page, Qt::LeftButton, {}, start);
        QTest::mouseMove(page, (start + target) / 2);
        QTest::mouseMove(page, target);
        QTest::mouseRelease(page, Qt::LeftButton, {}, target);
    }

    // Opens a combo box's list with a click and clicks its entry of that text.
    void choose(QQuickWindow *page, const char *id, const QString &text)
    {
        QQuickItem *combo = itemById(page, id);
        QVERIFY2(combo, id);
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(combo));
        auto *popup = combo->property("popup").value<QObject *>();
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        QQuickItem *entry = nullptr;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
            for (QQuickItem *child : parent->childItems()) {
                if (!entry && child->isVisible() && child->property("text").toString() == text &&
                    child->inherits("QQuickAbstractButton"))
                    entry = child;
                walk(child);
            }
        };
        walk(page->contentItem());
        QVERIFY2(entry, qPrintable(text));
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(entry));
        QTRY_VERIFY(!popup->property("visible").toBool());
    }

    // Counts the writes of one page property, for "changed once" checks: through the bridge's signal
    // when the bridge declares the property, else through the changes the page makes in "pageSettings".
    struct Posts {
        QList<QVariant> values;
        QMetaObject::Connection connection;
        ~Posts() { QObject::disconnect(connection); }
    };
    void follow(Posts &posts, const char *property, const char *signal)
    {
        QObject *bridge = anchor();
        const QByteArray name(property);
        watched = &posts;
        watchedName = name;
        watchedLast = pageValue(property);
        if (bridge->metaObject()->indexOfProperty(property) < 0) {
            QQmlPropertyMap *shown = menus().pageSettings;
            QVERIFY(shown);
            posts.connection =
                QObject::connect(shown, &QQmlPropertyMap::valueChanged, this, [this](const QString &key) {
                    if (key == QLatin1String(watchedName))
                        noteChange();
                });
            return;
        }
        const int index =
            bridge->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal).constData());
        QVERIFY(index >= 0);
        posts.connection = QObject::connect(bridge, bridge->metaObject()->method(index), this,
                                            metaObject()->method(metaObject()->indexOfSlot("noteChange()")));
    }
    // The page's value of the property: the bridge's when it declares it, else the one in "pageSettings".
    QVariant pageValue(const char *property)
    {
        if (anchor()->metaObject()->indexOfProperty(property) >= 0)
            return anchor()->property(property);
        return menus().pageSettings->value(QString::fromLatin1(property));
    }

  public slots:
    void noteChange()
    {
        if (!watched)
            return;
        const QVariant now = pageValue(watchedName.constData());
        if (now != watchedLast)
            watched->values << now;
        watchedLast = now;
    }

  private:
    Posts *watched = nullptr;
    QByteArray watchedName;
    QVariant watchedLast;
    // Bodies (with the Sun's textures) in the registry at the first frame of the sky; -1 before it.
    int bodiesAtFirstFrame = -1;

  private slots:
    void initTestCase()
    {
        if (!program.makeHome(false) || !makeDataDirectory())
            QFAIL(kNoTestData);
        QVERIFY(serveModules());
        // A winter night, the clock standing, the boxes sliding, no home box; the first star level on,
        // the galaxy catalogue off, the surveys off on their first server; the 3D display's stored
        // multisampling is 16, which its list does not offer.
        // The start is a first installation (the packs are offered), which puts the settings, the standing
        // clock among them, back to their first values: the sky is then the sky of now. The observer
        // stands where it is night now, on the equator at the longitude of local midnight (the Sun 66
        // degrees or more below the horizon), whatever the hour of the run.
        const QTime utc = QDateTime::currentDateTimeUtc().time();
        double midnightLongitude = -15.0 * (utc.hour() + utc.minute() / 60.0);
        if (midnightLongitude < -180.0)
            midnightLongitude += 360.0;
        const QByteArray place =
            "Latitude=0\nLongitude=" + QByteArray::number(midnightLongitude, 'f', 3) + "\n";
        QVERIFY(program.writeSettings("[Application Settings]\n"
                                      "Gaia part 1=true\n"
                                      "Gaia part 2=true\n"
                                      "Use galaxies catalogue=false\n"
                                      "Show orbits=false\n"
                                      "Planets Names=1\n"
                                      "[DSS Settings]\n"
                                      "On=false\n"
                                      "Server=First\n"
                                      "Mode=Blue\n"
                                      "Transparence=0.5\n"
                                      "[3D Settings]\n"
                                      "Multisampling=16\n"
                                      "Bump mapping=25\n"
                                      "TexturesHR=false\n"
                                      "[Animation Settings]\n"
                                      "Real time=false\n"
                                      "Methode=0\n"
                                      "FPS limit=60\n"
                                      "[Divers]\n"
                                      "Show presentation box=false\n"
                                      "[Observation Settings]\n"
                                      "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n" +
                                      place));
        SetMessageBoxFunction(answerQuestions);

        ProgramUnderTest::useSurfaceFormatOfSettings();
        // What the body registry holds when the first frame of the sky is shown.
        program.options.beforeShow = [this](QOrvalon3View &shown) {
            connect(&shown, &QOrvalon3View::frameSwapped, this, [this] {
                if (bodiesAtFirstFrame >= 0 || !view || !view->firstFrameDrawn)
                    return;
                const CelestialBodyRegistry *registry = view->bodyRegistry;
                bodiesAtFirstFrame = 0;
                for (int position = 0; registry && position < CelestialBodyRegistry::PositionCount;
                     ++position)
                    bodiesAtFirstFrame += registry->Body(position) ? 1 : 0;
                bodiesAtFirstFrame += registry && registry->sun ? 1 : 0;
            });
        };
        QVERIFY(program.start());
        program.options.beforeShow = nullptr;
        QVERIFY(MenusQML);
        QVERIFY(view->GaiaPartie1);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
        SetMessageBoxFunction(nullptr);
        onlineparams::SetWebServers(QString(), QString());
        QFile::remove(scratchZip);
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // The catalogues' "Stars" row opens the star catalogues page with the level-2 catalogue missing:
    // levels 2 and 3 unticked, level 3 disabled, the note shown. Unticking level 1 posts once and one
    // tick later the sky loses its catalogue stars; ticking it brings them back. Ticking level 2 offers
    // the download: the program asks, installs both packs from the loopback server, reports the
    // catalogue, and the page ticks level 2; the settings file holds the levels at once.
    void starCatalogues()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Stars"), 1, menus().starCataloguePage);
        QVERIFY(page);
        QVERIFY(menus().returnToConfigurationHub);
        QVERIFY(!anchor()->property("gaia_part2").toBool());
        QQuickItem *level1 = itemById(page, "checkBox_sky2000");
        QQuickItem *level2 = itemById(page, "checkBox_tycho2");
        QQuickItem *level3 = itemById(page, "checkBox_ucac4");
        QVERIFY(level1 && level2 && level3);
        QVERIFY(level1->property("checked").toBool());
        QVERIFY(!level2->property("checked").toBool());
        QVERIFY(!level3->property("checked").toBool() && !level3->isEnabled());
        QVERIFY(itemById(page, "text3")->isVisible());
        QVERIFY(!itemById(page, "checkBox_ucac4_cache")->isVisible());
        // The stored level 2 cannot work without its catalogue: the page switched it off.
        QTRY_VERIFY_WITH_TIMEOUT(!view->GaiaPartie2, 5000);
        program.grabOverSky("star-catalogues");

        // The sky right of the page, above the horizon and left of the Sun, where only stars are drawn:
        // below the Moon's and Pluto's labels, which stand higher at this date.
        const QRect sky(page->width() + 220, 160, 360, 220);
        const int withStars = starCount(skyAfterFrames(), sky);

        Posts posts;
        follow(posts, "sky2000", "CheckedChanged()");
        const quint64 paints = view->paintCount;
        click(page, "checkBox_sky2000");
        QCOMPARE(posts.values, QList<QVariant>{false});
        QTRY_VERIFY_WITH_TIMEOUT(!view->GaiaPartie1, 2000);
        // The sky is drawn again because the page changed what it shows.
        QTRY_VERIFY_WITH_TIMEOUT(view->paintCount > paints, 10000);
        const int withoutStars = starCount(skyAfterFrames(), sky);
        QVERIFY2(withoutStars * 10 < withStars,
                 qPrintable(QStringLiteral("%1 / %2").arg(withoutStars).arg(withStars)));
        QVERIFY(!level2->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(fileValue(ini, "Application Settings/Gaia part 1").toBool(), false,
                                  SettingsWriteWaitMs);
        click(page, "checkBox_sky2000");
        QTRY_VERIFY_WITH_TIMEOUT(view->GaiaPartie1, 2000);
        // The stars are back when a frame shows nine tenths of them again.
        int withStarsAgain = 0;
        QTRY_VERIFY2_WITH_TIMEOUT((withStarsAgain = starCount(skyAfterFrames(), sky)) * 10 >= withStars * 9,
                                  qPrintable(QStringLiteral("%1 / %2").arg(withStarsAgain).arg(withStars)),
                                  20000);
        watched = nullptr;

        // Level 2 asked for: the download is offered and runs through the module installation.
        g_questions.clear();
        click(page, "checkBox_tycho2");
        QVERIFY(!level2->property("checked").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!g_questions.isEmpty(), 5000);
        QVERIFY(g_questions.first().startsWith("The Gaia EDR3 catalogue level 2 is not installed"));
        QTRY_VERIFY_WITH_TIMEOUT(anchor()->property("gaia_part2").toBool(), 60000);
        QVERIFY(QFile::exists(data + "/cat/Gaia_EDR3_part_2/0001.dat"));
        QVERIFY(QFile::exists(data + "/cat/Gaia_EDR3_part_3/part3.txt"));
        QVERIFY(server->requestedPaths().contains("/packs/Gaia_EDR3_part_2.zip"));
        QVERIFY(view->GaiaPartie2);
        QCOMPARE(g_questions.size(), 1);
        // The page ticks level 2 once the catalogue is reported; level 3 is offered.
        QTRY_VERIFY(level2->property("checked").toBool());
        QTRY_VERIFY(level3->isEnabled());
        QVERIFY(!itemById(page, "text3")->isVisible());
        QCOMPARE(fileValue(ini, "Application Settings/Gaia part 2").toBool(), true);
        QVERIFY(fileValue(data + "/modules.ini", "file_0/name").toString().startsWith("Gaia_EDR3_part_"));
        // The downloads box has gone: the page is open again over the sky.
        QTRY_VERIFY_WITH_TIMEOUT(
            menus().starCataloguePage.window && menus().starCataloguePage.window->isVisible(), 10000);
        program.grabOverSky("star-catalogues-installed");
        backToHub(menus().starCataloguePage, false);
    }

    // The "Galaxies" row opens the galaxy catalogue page, its box enabled by the catalogue file; ticking
    // the catalogue (once it is off) posts once, shows the two other boxes, and the program loads the
    // three galaxies.
    void galaxyCatalogue()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Galaxies"), 0, menus().galaxyCataloguePage);
        QVERIFY(page);
        QVERIFY(anchor()->property("enabledEDD").toBool());
        // The first installation put the catalogue at its first value, on: a click turns it off first.
        QVERIFY(itemById(page, "checkBox_activateEDD")->property("checked").toBool());
        click(page, "checkBox_activateEDD");
        QTRY_VERIFY_WITH_TIMEOUT(!view->UseGalaxiesCatalogue, 2000);
        QVERIFY(!itemById(page, "checkBox_Automatic")->isVisible());
        Posts posts;
        follow(posts, "activateEDD", "CheckedChanged()");
        click(page, "checkBox_activateEDD");
        QCOMPARE(posts.values, QList<QVariant>{true});
        watched = nullptr;
        QVERIFY(itemById(page, "checkBox_Automatic")->isVisible());
        QVERIFY(itemById(page, "checkBox_falsecolor")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(view->UseGalaxiesCatalogue, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(view->CosmicFlows.size(), std::size_t(3), 20000);
        click(page, "checkBox_falsecolor");
        QTRY_VERIFY_WITH_TIMEOUT(view->GalaxiesFalseColors, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(fileValue(ini, "Application Settings/Use galaxies catalogue").toBool(),
                                  true, SettingsWriteWaitMs);
        program.grabOverSky("galaxy-catalogue");
        backToHub(menus().galaxyCataloguePage);
    }

    // The "DSS" row opens the sky-survey page on its first server, type "Blue". Ticking the surveys posts
    // once; choosing the second server brings its types one tick later and its first type becomes the
    // saved one; a server with the same types as the chosen one keeps the chosen type; the opacity
    // drag reaches the view.
    void skySurvey()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("DSS"), 0, menus().dssPage);
        QVERIFY(page);
        QQuickItem *types = itemById(page, "comboBox_type");
        QVERIFY(types);
        QCOMPARE(types->property("currentText").toString(), QStringLiteral("Blue"));
        QVERIFY(!itemById(page, "comboBox_server")->isEnabled());
        Posts posts;
        follow(posts, "dss", "CheckedChanged()");
        click(page, "checkBox_dss");
        QCOMPARE(posts.values, QList<QVariant>{true});
        watched = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(view->dss, 2000);
        program.grabOverSky("sky-survey");

        choose(page, "comboBox_server", QStringLiteral("Second"));
        QTRY_COMPARE_WITH_TIMEOUT(anchor()->property("dss_types").toStringList(),
                                  (QStringList{"Gamma", "Xray"}), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(view->DssServer, QStringLiteral("Second"), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(view->DssMode, QStringLiteral("Gamma"), 2000);
        QCOMPARE(types->property("currentText").toString(), QStringLiteral("Gamma"));
        choose(page, "comboBox_type", QStringLiteral("Xray"));
        QTRY_COMPARE_WITH_TIMEOUT(view->DssMode, QStringLiteral("Xray"), 2000);

        // Back to the first server, its third type; then its mirror with the same types: the list the
        // program hands over is equal and the type stays.
        choose(page, "comboBox_server", QStringLiteral("First"));
        QTRY_COMPARE_WITH_TIMEOUT(view->DssServer, QStringLiteral("First"), 2000);
        choose(page, "comboBox_type", QStringLiteral("Infrared"));
        QTRY_COMPARE_WITH_TIMEOUT(view->DssMode, QStringLiteral("Infrared"), 2000);
        choose(page, "comboBox_server", QStringLiteral("Mirror"));
        QTRY_COMPARE_WITH_TIMEOUT(view->DssServer, QStringLiteral("Mirror"), 2000);
        const quint64 from = view->images;
        QTRY_VERIFY_WITH_TIMEOUT(view->images > from + 5, 10000);
        QCOMPARE(types->property("currentText").toString(), QStringLiteral("Infrared"));
        QCOMPARE(view->DssMode, QStringLiteral("Infrared"));

        dragSlider(page, itemById(page, "slider_transparence"), 0.8);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(view->TransparenceDSS - 0.8) < 0.02, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(fileValue(ini, "DSS Settings/Server").toString(), QStringLiteral("Mirror"),
                                  SettingsWriteWaitMs);
        QCOMPARE(fileValue(ini, "DSS Settings/Mode").toString(), QStringLiteral("Infrared"));
        program.grabOverSky("sky-survey-mirror");
        backToHub(menus().dssPage);
    }

    // The "Planets/satellites" row opens the planets page. "Show orbits" posts once and the view draws
    // the orbits from the next tick; unticking the names clears the locations; a drag of the bump
    // mapping slider ticks the high-resolution textures.
    void planets()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Planets/satellites"), 0, menus().planetsDisplayPage);
        QVERIFY(page);
        QVERIFY(!itemById(page, "real_relief")->isVisible() || view->tessellationAvailable);
        Posts posts;
        follow(posts, "orbites", "CheckedChanged()");
        click(page, "checkBox_orbites");
        QCOMPARE(posts.values, QList<QVariant>{true});
        watched = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(view->AfficherOrbites, 2000);
        program.grabOverSky("planets");

        click(page, "checkBox_planetes");
        QTRY_COMPARE_WITH_TIMEOUT(view->PlanetsNames, 0, 2000);
        QVERIFY(!itemById(page, "checkBox_locations")->isEnabled());

        // Without high-resolution textures the geologic map cannot be chosen; the relief brings them back.
        if (itemById(page, "checkBox_textures_haute_resolution")->property("checked").toBool()) {
            click(page, "checkBox_textures_haute_resolution");
            QTRY_VERIFY_WITH_TIMEOUT(!view->TexturesHR, 2000);
        }
        QVERIFY(!itemById(page, "checkBox_geologic_moon")->isEnabled());
        dragSlider(page, itemById(page, "slider_relief"), 100.0);
        QTRY_VERIFY_WITH_TIMEOUT(view->TexturesHR, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(view->BumpMapping - 100.0f) < 2.0f, 2000);
        QVERIFY(itemById(page, "checkBox_geologic_moon")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(fileValue(ini, "3D Settings/TexturesHR").toBool(), true,
                                  SettingsWriteWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(fileValue(ini, "Application Settings/Show orbits").toBool(), true,
                                  SettingsWriteWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(fileValue(ini, "Application Settings/Planets Names").toInt(), 0,
                                  SettingsWriteWaitMs);
        program.grabOverSky("planets-after");
        backToHub(menus().planetsDisplayPage);
    }

    // The first frame of the sky is shown before any body's maps are uploaded; the planetarium then
    // holds the Sun and the Moon with their maps (decoded ahead while the catalogues load) and not
    // Mimas's, which only navigation 3D draws; the switch to navigation 3D makes Mimas with its map,
    // and the switch back keeps the Moon's map and lets Mimas go.
    void bodyMapsThroughTheModes()
    {
        QCOMPARE(bodiesAtFirstFrame, 0);
        menus().CloseAll();
        QVERIFY(view->Planetarium);
        QTRY_VERIFY_WITH_TIMEOUT(view->bodyRegistry && view->bodyRegistry->moon && view->bodyRegistry->sun,
                                 30000);
        QVERIFY(view->bodyRegistry->moon->textures[Moon3D::ColourMap]);
        QVERIFY(view->bodyRegistry->sun->textures[SunTextures::SunMap]);
        QVERIFY(!view->bodyRegistry->mimas);
        view->ModeSwitch(); // as the icon bar's mode button
        QTRY_VERIFY_WITH_TIMEOUT(!view->Planetarium && !view->modeSwitchInProgress, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(view->bodyRegistry->mimas, 30000);
        QVERIFY(view->bodyRegistry->mimas->textures[Mimas3D::ColourMap]);
        view->ModeSwitch();
        QTRY_VERIFY_WITH_TIMEOUT(view->Planetarium && !view->modeSwitchInProgress, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(view->bodyRegistry->moon, 30000);
        QVERIFY(view->bodyRegistry->moon->textures[Moon3D::ColourMap]);
        QTRY_VERIFY_WITH_TIMEOUT(!view->bodyRegistry->mimas, 30000);
    }

    // In navigation 3D, unticking "Reflection" on the planets page makes the Earth again without its
    // reflection map at the next tick; ticking it brings the map back.
    void reflectionInNavigation3D()
    {
        menus().CloseAll();
        view->ModeSwitch(); // as the icon bar's mode button
        QTRY_VERIFY_WITH_TIMEOUT(!view->Planetarium && !view->modeSwitchInProgress, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(view->bodyRegistry && view->bodyRegistry->earth, 30000);
        QVERIFY(view->Reflection);
        QVERIFY(view->bodyRegistry->earth->textures[Earth3D::SpecularMap]);
        QQuickWindow *page = openFromHub(QStringLiteral("Planets/satellites"), 0, menus().planetsDisplayPage);
        QVERIFY(page);
        click(page, "checkBox_reflets");
        QTRY_VERIFY_WITH_TIMEOUT(!view->Reflection, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(
            view->bodyRegistry->earth && !view->bodyRegistry->earth->textures[Earth3D::SpecularMap], 20000);
        program.grabOverSky("planets-navigation");
        click(page, "checkBox_reflets");
        QTRY_VERIFY_WITH_TIMEOUT(view->Reflection, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(
            view->bodyRegistry->earth && view->bodyRegistry->earth->textures[Earth3D::SpecularMap], 20000);
        backToHub(menus().planetsDisplayPage);
        menus().CloseAll();
        view->ModeSwitch();
        QTRY_VERIFY_WITH_TIMEOUT(view->Planetarium && !view->modeSwitchInProgress, 60000);
    }

    // The "3D" row opens the 3D display page: the stored multisampling 16 is shown and kept. A frame-rate
    // limit of 2000 typed with Return becomes 1000 and the graphics timer runs at 1 ms; 120 gives 8 ms;
    // "Wireframe mode" draws the meshes as lines from the next tick.
    void display3D()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("3D"), 0, menus().display3DPage);
        QVERIFY(page);
        QQuickItem *samples = itemById(page, "comboBox_multisampling");
        QVERIFY(samples);
        QCOMPARE(samples->property("displayText").toString(), QStringLiteral("16"));
        QCOMPARE(samples->property("currentIndex").toInt(), -1);
        QVERIFY(!itemById(page, "groupBox2")->isVisible());
        program.grabOverSky("display-3d");

        QQuickItem *field = itemById(page, "fps_limit_edit");
        QVERIFY(field);
        QCOMPARE(field->property("text").toString(), QString::number(view->fps_limit));
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(field));
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(page, Qt::Key_End);
        QTest::keyClick(page, Qt::Key_Backspace);
        QTest::keyClick(page, Qt::Key_Backspace);
        for (const char c : QByteArray("2000"))
            QTest::keyClick(page, c);
        QTest::keyClick(page, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(view->fps_limit, 1000, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), QStringLiteral("1000"), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(view->graphicsTimer->interval(), 1, 2000);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(page, Qt::Key_Backspace);
        for (const char c : QByteArray("120"))
            QTest::keyClick(page, c);
        QTest::keyClick(page, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(view->fps_limit, 120, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(view->graphicsTimer->interval(), 8, 2000);

        click(page, "checkBox_Wireframe");
        QTRY_COMPARE_WITH_TIMEOUT(view->primitiveMode, 3, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(fileValue(ini, "Animation Settings/FPS limit").toInt(), 120,
                                  SettingsWriteWaitMs);
        QCOMPARE(fileValue(ini, "3D Settings/Multisampling").toString(), QStringLiteral("16"));
        QCOMPARE(samples->property("displayText").toString(), QStringLiteral("16"));
        program.grabOverSky("display-3d-after");
        click(page, "checkBox_Wireframe");
        QTRY_COMPARE_WITH_TIMEOUT(view->primitiveMode, 5, 2000);
        backToHub(menus().display3DPage);
    }

    // A second start on the same home reads every value back.
    void secondStart()
    {
        stopCollectingQmlWarnings();
        menus().CloseAll();
        program.stop();
        QVERIFY(!view);
        QVERIFY(program.start());
        startCollectingQmlWarnings();
        QVERIFY(view->GaiaPartie1);
        QVERIFY(view->GaiaPartie2);
        QVERIFY(view->UseGalaxiesCatalogue);
        QVERIFY(view->GalaxiesFalseColors);
        QVERIFY(view->dss);
        QCOMPARE(view->DssServer, QStringLiteral("Mirror"));
        QCOMPARE(view->DssMode, QStringLiteral("Infrared"));
        QVERIFY(std::abs(view->TransparenceDSS - 0.8) < 0.02);
        QVERIFY(view->AfficherOrbites);
        QCOMPARE(view->PlanetsNames, 0);
        QVERIFY(view->TexturesHR);
        QCOMPARE(view->fps_limit, 120);
        QCOMPARE(view->graphicsTimer->interval(), 8);
        QCOMPARE(view->Multisampling, QStringLiteral("16"));
        // The star catalogues page opens with the installed level 2 ticked.
        QQuickWindow *page = openFromHub(QStringLiteral("Stars"), 1, menus().starCataloguePage);
        QVERIFY(page);
        QVERIFY(anchor()->property("gaia_part2").toBool());
        QVERIFY(itemById(page, "checkBox_tycho2")->property("checked").toBool());
        QVERIFY(itemById(page, "checkBox_ucac4")->isEnabled());
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    ConfigCataloguePagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_config_catalogue_pages.moc"
