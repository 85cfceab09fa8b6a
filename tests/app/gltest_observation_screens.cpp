// The observation screens as a user meets them, over the drawn sky: the whole
// program started as main() starts it on a fresh home, its calculation tick and
// its frames running, a weather server on the loopback interface. The
// observation hub is opened the way the icon bar opens it; real clicks on its
// rows open the date, position and weather pages. Typed date fields reach the
// sky's clock and the settings file; typed degrees and a drag of the Earth map
// move the observer (checked on the computed altitude of the pole star, which
// stands within a degree of the observer's latitude); the weather server box
// brings the served pressure and temperature into the refraction factor. A
// second start on the same home reads everything back. Any QML warning fails
// the test.
#include "E2EHome.h"
#include "LocalFileServer.h"
#include "TestSupport.h"

#include "app/Endpoints.h"
#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "app/Units.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQmlContext>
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

namespace
{

QStringList g_qmlWarnings;
QSet<QString> g_missingPictures;
QtMessageHandler g_previousHandler = nullptr;

void collectQmlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    const QString file = QString::fromLatin1(context.file ? context.file : "");
    const bool fromQml = category.startsWith("qml") || category.startsWith("js") ||
                         category.startsWith("qt.qml") || category.startsWith("qt.quick") ||
                         file.startsWith("qrc:") || file.startsWith("file:") || message.contains("qrc:/") ||
                         message.contains(".qml");
    // Boxes whose screen document is not written yet report it when the program asks for them.
    static const QRegularExpression missingDocument(
        QStringLiteral("\"(qrc:/qml/[^\"]+\\.qml):-1 No such file"));
    const QRegularExpressionMatch missing = missingDocument.match(message);
    const bool documentNotWritten = missing.hasMatch() && !QFile::exists(missing.captured(1).mid(3));
    // A picture the documents name that the resources do not hold yet is reported, not failed.
    static const QRegularExpression missingPicture(QStringLiteral("Cannot open: qrc(:/res/[^ ]+)$"));
    const QRegularExpressionMatch picture = missingPicture.match(message);
    if (picture.hasMatch() && !QFile::exists(picture.captured(1)))
        g_missingPictures.insert(picture.captured(1));
    else if (message.contains("ReferenceError") || message.contains("TypeError") ||
             message.contains("Unable to assign") || (type >= QtWarningMsg && fromQml && !documentNotWritten))
        g_qmlWarnings << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

QQuickItem *itemById(QWindow *window, const char *id)
{
    QQmlContext *context = qmlContext(window);
    return context ? qobject_cast<QQuickItem *>(context->objectForName(QString::fromLatin1(id))) : nullptr;
}

// The visible text item showing exactly the text.
QQuickItem *textItem(QQuickWindow *window, const QString &text)
{
    QQuickItem *found = nullptr;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (found || !child->isVisible())
                continue;
            if (child->property("text").toString() == text &&
                QString::fromLatin1(child->metaObject()->className()).startsWith("QQuickText"))
                found = child;
            walk(child);
        }
    };
    walk(window->contentItem());
    return found;
}

QPoint sceneCentre(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

QVariant savedValue(const QString &ini, const char *key)
{
    QSettings file(ini, QSettings::IniFormat);
    return file.value(QString::fromLatin1(key));
}

// The served weather: 26.4 C (taken rounded to 26) and 1002.5 hPa.
const QByteArray kWeatherPage = "<div>Current Temperature: 26.4 \xc2\xb0"
                                "C</div>\n<div>Pressure: 1002.5 hPa</div>\n";

} // namespace

class ObservationScreensTest : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    QString data;
    QPointer<QOrvalon3View> view;
    std::unique_ptr<LocalFileServer> weather;

    ClassMenusQML &menus() { return *MenusQML; }
    QObject *bridge() { return MenusQML->anchorObservation; }

    bool startView()
    {
        StartupSettings settings;
        settings.Read();
        view = settings.CreateMainWindow(QString(), QString());
        if (!view)
            return false;
        // The fortnightly refreshes count as just done, so that no module download starts meanwhile.
        const double nowJd = QDateTime::currentMSecsSinceEpoch() / 86400000.0 + 2440587.5;
        view->LastOrbitalParametersDownload = nowJd;
        view->LastNewsDownload = nowJd;
        view->CloseSplash();
        view->showNormal();
        view->QWidget::resize(1280, 800);
        if (!QTest::qWaitFor([&] { return view && view->firstFrameDrawn; }, 120000))
            return false;
        return QTest::qWaitFor([&] { return view && view->images > 20; }, 60000);
    }
    void stopView()
    {
        if (!view)
            return;
        view->close();
        delete view.data();
    }

    // The picture the user sees: the view as drawn with every shown box laid at its place.
    QImage grabOverSky(const QString &name)
    {
        QCoreApplication::processEvents();
        QImage shot = view->QWidget::grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint origin = view->mapToGlobal(QPoint(0, 0));
        QPainter painter(&shot);
        for (const ClassMenusQML::BoxEntry &entry : std::as_const(menus().boxSlots)) {
            auto *box = qobject_cast<QQuickWindow *>(entry.box->window.data());
            if (box && box->isVisible())
                painter.drawImage(box->position() - origin, box->grabWindow());
        }
        painter.end();
        shot.save(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots/over-sky-observation-%1.png").arg(name));
        return shot;
    }

    // Opens the hub as the icon bar does and clicks the row of the label; returns the page's window.
    QQuickWindow *openFromHub(const QString &label, QmlBoxSlot &page)
    {
        view->OpenObservationMenu();
        QmlBoxSlot &hub = menus().observationHub;
        if (!QTest::qWaitFor([&] { return hub.window && hub.window->isVisible() && hub.window->isExposed(); },
                             15000))
            return nullptr;
        auto *window = qobject_cast<QQuickWindow *>(hub.window.data());
        QQuickItem *row = textItem(window, label);
        if (!row)
            return nullptr;
        QTest::mouseClick(window, Qt::LeftButton, {}, row->mapToScene(QPointF(20, 10)).toPoint());
        // The next tick takes the choice and the page replaces the hub.
        if (!QTest::qWaitFor(
                [&] { return page.window && page.window->isVisible() && page.window->isExposed(); }, 15000))
            return nullptr;
        auto *pageWindow = qobject_cast<QQuickWindow *>(page.window.data());
        QTest::qWaitFor([&] { return pageWindow->opacity() >= bridge()->property("Trans").toDouble(); },
                        10000);
        return pageWindow;
    }

    static void typeInto(QQuickWindow *window, QQuickItem *field, const QString &text)
    {
        // Other tests' windows share the X display and can take the activation away between two
        // keys: the field is clicked again and the text typed again until it holds what was typed.
        for (int attempt = 0; attempt < 5; ++attempt) {
            window->requestActivate();
            QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(field));
            if (!QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 10000))
                continue;
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
            for (const QChar c : text)
                QTest::keyClick(window, c.toLatin1());
            if (field->property("text").toString().compare(text, Qt::CaseInsensitive) != 0)
                continue;
            QTest::keyClick(window, Qt::Key_Return);
            return;
        }
        QFAIL(qPrintable(QStringLiteral("could not type \"%1\" into the field").arg(text)));
    }

    // The altitude of the pole star (HR 424) as the view computes it for its observer, degrees.
    double poleStarAltitude()
    {
        for (const DefEtoile &star : view->BSC5Stars)
            if (star.hr == 424) {
                double azimuth = 0, altitude = 0;
                view->EquatorialVersHorizontal(azimuth, altitude, false, view->TempsSideralLocal, star.ra,
                                               star.dec);
                return altitude * units::RadiansToDegrees;
            }
        return -1000.0;
    }

    void closePage(QmlBoxSlot &page)
    {
        auto *window = qobject_cast<QQuickWindow *>(page.window.data());
        QVERIFY(window);
        QQuickItem *arrow = itemById(window, "image_back");
        QVERIFY(arrow);
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneCentre(arrow));
        QTRY_VERIFY_WITH_TIMEOUT(!page.window, 10000);
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        if (!e2e::MakeDataDirectory(home.path()))
            QFAIL("the prepared test data directory is missing (ORVALON3_TEST_DATA)");
        weather = std::make_unique<LocalFileServer>();
        QVERIFY(weather->isListening());
        weather->setFile("/data/2.5/weather", kWeatherPage);
        data = home.path() + "/Orvalon3";
        QVERIFY(testsupport::writeFile(data + "/endpoints.ini",
                                       "[Endpoints]\nweather=" + weather->url("").toUtf8() +
                                           "\n[Keys]\nweather=k\n"));
        // Paris on a winter night, the clock standing, no home box, no weather server yet.
        QVERIFY(e2e::WriteSettings(home.path(), "[Application Settings]\n"
                                                "starts=1\n"
                                                "Windows animation=true\n"
                                                "[Animation Settings]\n"
                                                "Real time=false\n"
                                                "[Divers]\n"
                                                "Show presentation box=false\n"
                                                "[Observation Settings]\n"
                                                "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n"
                                                "Latitude=48.8566\nLongitude=2.3522\nElevation=35\n"
                                                "GPS=false\nCountry=France\nTimezone=Europe/Paris\n"
                                                "Daylight=false\nTemperature=10\nPressure=1013\n"
                                                "Use weather server=false\n"));
        QVERIFY(QDir().mkpath(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots")));
        StartupSettings settings;
        settings.Read();
        QSurfaceFormat format = DefaultSurfaceFormat(settings);
        format.setStencilBufferSize(8);
        QSurfaceFormat::setDefaultFormat(format);
        QVERIFY(startView());
        QVERIFY(MenusQML);
        g_previousHandler = qInstallMessageHandler(collectQmlWarnings);
    }
    void cleanupTestCase()
    {
        for (const QString &picture : std::as_const(g_missingPictures))
            qInfo().noquote() << "picture not in the resources yet:" << picture;
        qInstallMessageHandler(g_previousHandler);
        stopView();
        endpoints::ResetToBuiltIn();
    }
    void init() { g_qmlWarnings.clear(); }
    void cleanup() { QVERIFY2(g_qmlWarnings.isEmpty(), qPrintable(g_qmlWarnings.join('\n'))); }

    // The icon bar's observation entry opens the hub, 300 px wide at the view's left edge.
    void hubOverTheSky()
    {
        view->OpenObservationMenu();
        QmlBoxSlot &hub = menus().observationHub;
        QTRY_VERIFY_WITH_TIMEOUT(hub.window && hub.window->isVisible() && hub.window->isExposed(), 15000);
        QCOMPARE(hub.window->width(), 300);
        QCOMPARE(hub.window->position(), view->mapToGlobal(QPoint(0, 0)));
        QTRY_COMPARE_WITH_TIMEOUT(hub.window->opacity(), bridge()->property("Trans").toDouble(), 10000);
        grabOverSky("hub");
        menus().CloseAll();
        QTRY_VERIFY(!hub.window);
    }

    // Typed date fields set the sky's clock at the next tick and the settings file at the next save.
    void dateAndTime()
    {
        QQuickWindow *page = openFromHub(QStringLiteral("Date and time..."), menus().observationDatePage);
        QVERIFY(page);
        QVERIFY(!menus().observationHub.window); // the page replaced the hub
        QQuickItem *hour = itemById(page, "textInputHeu");
        QVERIFY(hour && hour->isVisible());
        QCOMPARE(hour->property("text").toString(), QStringLiteral("23"));
        QCOMPARE(itemById(page, "textInputMois")->property("text").toString().toLower(),
                 QStringLiteral("january"));

        typeInto(page, hour, "21");
        typeInto(page, itemById(page, "textInputJour"), "20");
        typeInto(page, itemById(page, "textInputMois"), "march");
        typeInto(page, itemById(page, "textInputAnnee"), "2027");
        QTRY_VERIFY_WITH_TIMEOUT(
            view->Annee == 2027.0 && view->Mois == 3.0 && view->Jour == 20.0 && view->Heure == 21.0, 30000);
        // 2027 March 20, 21:00 local time is JD 2461485.375 less the zone's offset (UT).
        QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(view->JourJulien - (2461485.375 - view->FuseauHoraire / 24.0)) < 1e-6, 30000);
        const QString ini = data + "/orvalon3.ini";
        QTRY_VERIFY_WITH_TIMEOUT(savedValue(ini, "Observation Settings/Year").toDouble() == 2027.0 &&
                                     savedValue(ini, "Observation Settings/Month").toDouble() == 3.0 &&
                                     savedValue(ini, "Observation Settings/Day").toDouble() == 20.0 &&
                                     savedValue(ini, "Observation Settings/Hour").toDouble() == 21.0,
                                 15000);
        // An impossible year is refused and the field shows the year in force again.
        typeInto(page, itemById(page, "textInputAnnee"), "99999");
        QTRY_COMPARE_WITH_TIMEOUT(itemById(page, "textInputAnnee")->property("text").toString(),
                                  QStringLiteral("2027"), 30000);
        QCOMPARE(view->Annee, 2027.0);
        // The day's up arrow steps the date at the next tick and the page shows the new day.
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(itemById(page, "imageJourUp")));
        QTRY_COMPARE_WITH_TIMEOUT(view->Jour, 21.0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(itemById(page, "textInputJour")->property("text").toString(),
                                  QStringLiteral("21"), 30000);
        QCOMPARE(view->Mois, 3.0);
        grabOverSky("date");
        // Closing the page opened from the hub does not bring the hub back.
        closePage(menus().observationDatePage);
        QVERIFY(!menus().returnToObservationHub);
    }

    // Degrees typed into the position page move the observer: the pole star stands at the new latitude.
    void placeByTyping()
    {
        QCOMPARE_LT(std::abs(poleStarAltitude() - 48.8566), 1.0);
        QQuickWindow *page = openFromHub(QStringLiteral("Geographical\nposition..."), menus().positionPage);
        QVERIFY(page);
        QVERIFY(menus().returnToObservationHub);
        QCOMPARE(itemById(page, "latitudeDegEdit")->property("text").toString(), QStringLiteral("48"));
        // Opening the page changed no setting of the place.
        QCOMPARE(view->TimeZoneId, QByteArray("Europe/Paris"));
        QCOMPARE(view->Country, QStringLiteral("France"));
        QCOMPARE_LT(std::abs(view->LatitudeObservateur * units::RadiansToDegrees - 48.8566), 1e-9);

        typeInto(page, itemById(page, "latitudeDegEdit"), "30");
        typeInto(page, itemById(page, "latitudeMinEdit"), "0");
        typeInto(page, itemById(page, "latitudeSecEdit"), "0");
        QTRY_COMPARE_WITH_TIMEOUT(view->LatitudeObservateur * units::RadiansToDegrees, 30.0, 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(poleStarAltitude() - 30.0) < 1.0,
                                  qPrintable(QString::number(poleStarAltitude())), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(
            savedValue(data + "/orvalon3.ini", "Observation Settings/Latitude").toDouble(), 30.0, 15000);
        grabOverSky("position");
    }

    // A drag of the Earth map moves the observer: 64 px down at zoom level 2 is 22.5 degrees north.
    void placeByMapDrag()
    {
        QQuickWindow *page = qobject_cast<QQuickWindow *>(menus().positionPage.window.data());
        QVERIFY(page);
        QQuickItem *map = itemById(page, "mapView");
        QVERIFY(map);
        QTRY_COMPARE_WITH_TIMEOUT(map->property("status").toInt(), 1, 10000); // the Earth's picture is up
        // The Down key scrolls the page until the map is in sight.
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() - 60, 30));
        const auto mapBottom = [&] { return map->mapToScene(QPointF(0, map->height())).y(); };
        // One key at a time, each given the time to scroll on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (mapBottom() > page->height() - 5) {
                    page->requestActivate();
                    QTest::keyClick(page, Qt::Key_Down);
                }
                return mapBottom() <= page->height();
            }(),
            30000);
        grabOverSky("position-map");
        const QPoint start = sceneCentre(map);
        QTest::mouseMove(page, start);
        QTest::mousePress(page, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(page, start + QPoint(0, 8 * step));
        QTest::mouseRelease(page, Qt::LeftButton, {}, start + QPoint(0, 64));
        QTRY_VERIFY2_WITH_TIMEOUT(
            std::abs(view->LatitudeObservateur * units::RadiansToDegrees - 52.5) < 1e-4,
            qPrintable(QString::number(view->LatitudeObservateur * units::RadiansToDegrees)), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(poleStarAltitude() - 52.5) < 1.0, 30000);
        // The fields show the picked place.
        QTRY_COMPARE_WITH_TIMEOUT(itemById(page, "latitudeDegEdit")->property("text").toString(),
                                  QStringLiteral("52"), 30000);
        QCOMPARE(itemById(page, "latitudeMinEdit")->property("text").toString(), QStringLiteral("30"));
        QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(savedValue(data + "/orvalon3.ini", "Observation Settings/Latitude").toDouble() - 52.5) <
                1e-4,
            15000);
        grabOverSky("position-after-drag");
        // The page opened from the hub brings the hub back when it has slid out.
        closePage(menus().positionPage);
        QTRY_VERIFY_WITH_TIMEOUT(menus().observationHub.window && menus().observationHub.window->isVisible(),
                                 15000);
        menus().CloseAll();
        QTRY_VERIFY(!menus().observationHub.window);
    }

    // The weather server box: the served values replace the typed ones and the refraction follows.
    void weatherServer()
    {
        QQuickWindow *page =
            openFromHub(QStringLiteral("Pressure,\ntemperature..."), menus().temperaturePage);
        QVERIFY(page);
        QCOMPARE(itemById(page, "textInput_pression")->property("text").toString(), QStringLiteral("1013"));
        QCOMPARE_LT(std::abs(view->FacteurRefraction - 273.15 / 283.15 * 1013.0 / 1013.25), 1e-9);
        QQuickItem *box = itemById(page, "server");
        QTest::mouseClick(page, Qt::LeftButton, {}, sceneCentre(box));
        QTRY_VERIFY_WITH_TIMEOUT(view->UseWeatherServer, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(weather->requestCount() >= 1, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(view->Pression == 1002.5 && view->Temperature == 26.0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(view->FacteurRefraction - 273.15 / 299.15 * 1002.5 / 1013.25) < 1e-9, 30000);
        // The greyed page shows the served values and does not copy its own over them.
        QTRY_COMPARE_WITH_TIMEOUT(itemById(page, "textInput_pression")->property("text").toString(),
                                  QStringLiteral("1002.5"), 30000);
        QCOMPARE(itemById(page, "textInput_temp")->property("text").toString(), QStringLiteral("26"));
        QVERIFY(!itemById(page, "textInput_temp")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(
            savedValue(data + "/orvalon3.ini", "Observation Settings/Use weather server").toBool(), 15000);
        grabOverSky("weather");
        closePage(menus().temperaturePage);
        QCOMPARE(view->Pression, 1002.5);
    }

    // A second start on the same home reads the date, the place and the weather setting back.
    void secondStart()
    {
        qInstallMessageHandler(g_previousHandler);
        stopView();
        QVERIFY(!view);
        QVERIFY(startView());
        g_previousHandler = qInstallMessageHandler(collectQmlWarnings);
        QCOMPARE(view->Annee, 2027.0);
        QCOMPARE(view->Mois, 3.0);
        QCOMPARE(view->Jour, 21.0);
        QCOMPARE(view->Heure, 21.0);
        QCOMPARE_LT(std::abs(view->LatitudeObservateur * units::RadiansToDegrees - 52.5), 1e-4);
        QVERIFY(view->UseWeatherServer);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(poleStarAltitude() - 52.5) < 1.0, 30000);
    }

    // A place whose country is "Default" keeps the system's zone, which no country lists: the
    // position page shows that zone chosen, and opening and closing the page leave it stored.
    void zoneOfNoCountry()
    {
        qInstallMessageHandler(g_previousHandler);
        stopView();
        QVERIFY(!view);
        {
            QSettings file(data + "/orvalon3.ini", QSettings::IniFormat);
            file.setValue("Observation Settings/Country", "Default");
            file.setValue("Observation Settings/Timezone", "Etc/UTC");
        }
        QVERIFY(startView());
        g_previousHandler = qInstallMessageHandler(collectQmlWarnings);
        QCOMPARE(view->TimeZoneId, QByteArray("Etc/UTC"));
        QQuickWindow *page = openFromHub(QStringLiteral("Geographical\nposition..."), menus().positionPage);
        QVERIFY(page);
        QQuickItem *zones = itemById(page, "comboBox_fh");
        QVERIFY(zones);
        QTRY_COMPARE_WITH_TIMEOUT(zones->property("currentText").toString(), QStringLiteral("Etc/UTC"), 10000);
        const auto seen = view->images;
        QVERIFY(QTest::qWaitFor([&] { return view->images >= seen + 10; }, 60000));
        QCOMPARE(view->TimeZoneId, QByteArray("Etc/UTC"));
        grabOverSky("position-default-country");
        closePage(menus().positionPage);
        view->WriteSettingsNow();
        QCOMPARE(savedValue(data + "/orvalon3.ini", "Observation Settings/Timezone").toString(),
                 QStringLiteral("Etc/UTC"));
    }
};

int main(int argc, char **argv)
{
    SetStartupEnvironment();
    QApplication application(argc, argv);
    ObservationScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_observation_screens.moc"
