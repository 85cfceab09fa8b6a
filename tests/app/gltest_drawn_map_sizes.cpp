// The pictures the planetarium holds at the size it draws them, as a user meets them: the whole program
// started from a first start's settings, the full Moon high over Tokyo at night. At the usual field the
// Moon's and the Sun's maps are a few hundred texels wide (their discs some tens of pixels); found with
// the find box and zoomed onto with the wheel, the Moon gets its whole map once it has arrived, the
// smaller one drawn until then (never the plain grey map). On a first start's night sky the sky sphere's
// picture is read once, with the mipmap levels its view needs.
#include "E2EHome.h"
#include "NightSkyFigures.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QOpenGLTexture>
#include <QtTest>

#include <algorithm>

using namespace programtest;

class DrawnMapSizesTest : public QObject
{
    Q_OBJECT
    ProgramUnderTest program{QStringLiteral("drawn-map-sizes-")};
    QPointer<QOrvalon3View> &view = program.view;

    // The width of the Moon's colour map (0 while the Moon has none, 1 for the plain map).
    int moonMapWidth() const
    {
        const Moon3D *moon = view && view->bodyRegistry ? view->bodyRegistry->moon : nullptr;
        const QOpenGLTexture *map = moon ? moon->textures[Moon3D::ColourMap] : nullptr;
        return map ? map->width() : 0;
    }
    int sunMapWidth() const
    {
        const SunTextures *sun = view && view->bodyRegistry ? view->bodyRegistry->sun : nullptr;
        const QOpenGLTexture *map = sun ? sun->textures[SunTextures::SunMap] : nullptr;
        return map ? map->width() : 0;
    }

    // Turns the wheel over the view until the field is at most bound (rad).
    void narrowTo(float bound)
    {
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (view->FieldOfView > bound)
                    TurnWheel(*view, 1);
                return view->FieldOfView <= bound;
            }(),
            60000);
    }

  private slots:
    void cleanup() { program.stop(); }

    void mapsFollowTheirDrawnSize()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // The pages the find box opens.
        const QString html = e2e::TestDataDirectory() + QStringLiteral("/html/en");
        QVERIFY(QDir().mkpath(program.data + QStringLiteral("/html/en")));
        for (const QString &name : QDir(html).entryList(QDir::Files))
            QVERIFY(QFile::copy(html + QLatin1Char('/') + name,
                                program.data + QStringLiteral("/html/en/") + name));
        QVERIFY(program.writeSettings(
            QByteArrayLiteral("[Animation Settings]\nReal time=false\n"
                              "[Divers]\nShow presentation box=false\nUniversalTime=true\n"
                              "[Observation Settings]\n"
                              "Year=2029\nMonth=1\nDay=1\nHour=16\nMinute=52\nSecond=0\n"
                              "Latitude=35.6762\nLongitude=139.6503\nElevation=0\n"
                              "GPS=false\nCountry=Japan\nTimezone=UTC\nUse weather server=false\n")));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        const int moonFile = QImageReader(program.data + QStringLiteral("/textures/moon.jpg")).size().width();
        const int sunFile = QImageReader(program.data + QStringLiteral("/textures/sun.jpg")).size().width();
        QVERIFY2(moonFile > 1024 && sunFile > 1024, "the prepared maps are not those of a user's home");

        // The usual field: the maps at the size of their discs, once they have arrived.
        QCOMPARE(view->FieldOfView, FrameState::DefaultFieldOfView);
        QTRY_VERIFY_WITH_TIMEOUT(moonMapWidth() > 1 && sunMapWidth() > 1, 30000);
        QVERIFY2(moonMapWidth() >= 64 && moonMapWidth() <= 512, qPrintable(QString::number(moonMapWidth())));
        QVERIFY2(sunMapWidth() >= 64 && sunMapWidth() <= 256, qPrintable(QString::number(sunMapWidth())));

        // Onto the Moon: its whole map arrives, and until then the smaller one is drawn.
        pickFromFindBox(*view, QStringLiteral("Moon"), QStringLiteral("Solar system: Moon"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(view->locked.kind == TYPE_BODY && view->locked.index == BodyMoon, 20000);
        QVERIFY(shownWindow(MenusQML->informationBox, 30000));
        closePage(MenusQML->informationBox);
        if (QTest::currentTestFailed())
            return;
        int narrowest = moonMapWidth();
        narrowTo(float(2.5 * units::DegreesToRadians));
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                narrowest = std::min(narrowest, moonMapWidth());
                return moonMapWidth() == moonFile;
            }(),
            30000);
        QVERIFY2(narrowest >= 64, qPrintable(QString::number(narrowest)));
    }

    // A first start's night sky: the sky sphere's picture is read once, with the mipmap levels the view
    // it is drawn in needs (its first load decided from the view, not after a first draw without them).
    void skySphereReadOnceWithTheLevelsItsViewNeeds()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(program.writeSettings(nightsky::SceneSettings()));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QTRY_VERIFY_WITH_TIMEOUT(view->moduleSphereTexture, 30000);
        const quint64 frames = view->images_depuis_debut;
        QTRY_VERIFY_WITH_TIMEOUT(view->images_depuis_debut > frames + 60, 60000);
        QCOMPARE(view->moduleSphereTexture->mipLevels() > 1, view->moduleSphereMinified);
        program.stop();
        QFile log(program.data + QStringLiteral("/orvalon3.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QCOMPARE(text.count(QStringLiteral("MilkyWay.jpg file...")), 1);
    }
};

QTEST_MAIN(DrawnMapSizesTest)
#include "gltest_drawn_map_sizes.moc"
