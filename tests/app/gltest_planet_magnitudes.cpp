// The magnitude line of each planet's page as a user reads it: the whole program started from a first
// start's settings on 2027 January 1 at 0h UT, each planet found with the find box and its page read.
//
// References (tools/reference/planet_magnitude_references.py): The Astronomical Almanac's laws of
// Mallama and Hilton (2018) as Debian's python3-skyfield 1.45 implements them, with the geometry of
// Debian's python3-ephem 4.1.4, seen from the Earth's centre. The page shows one decimal. Mars that day
// is 31 degrees from full phase: -0.14 (the almanac's value the issue quotes is -0.12; the common phase
// law gave -0.6).
// Any QML warning fails the test.
#include "E2EHome.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace programtest;

class PlanetMagnitudesTest : public QObject
{
    Q_OBJECT
    ProgramUnderTest program{QStringLiteral("planet-magnitudes-")};
    QPointer<QOrvalon3View> &view = program.view;

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        const QString html = e2e::TestDataDirectory() + "/html/en";
        QVERIFY(QDir().mkpath(program.data + "/html/en"));
        for (const QString &name : QDir(html).entryList(QDir::Files))
            QVERIFY(QFile::copy(html + "/" + name, program.data + "/html/en/" + name));
        QVERIFY(program.writeSettings("[Animation Settings]\nReal time=false\n"
                                      "[Divers]\nShow presentation box=false\nUniversalTime=true\n"
                                      "[Observation Settings]\n"
                                      "Year=2027\nMonth=1\nDay=1\nHour=0\nMinute=0\nSecond=0\n"
                                      "Latitude=-33.8688\nLongitude=151.2093\nElevation=0\n"
                                      "GPS=false\nCountry=Australia\nTimezone=UTC\n"
                                      "Use weather server=false\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join(QLatin1Char('\n'))));
        stopCollectingQmlWarnings();
        program.stop();
    }

    void magnitudeLine_data()
    {
        QTest::addColumn<QString>("planet");
        QTest::addColumn<double>("magnitude");
        QTest::newRow("Mercury, 4 degrees from full") << "Mercury" << -1.2954;
        QTest::newRow("Venus, 91 degrees") << "Venus" << -4.5649;
        QTest::newRow("Mars, 31 degrees") << "Mars" << -0.1359;
        QTest::newRow("Jupiter, 7.6 degrees") << "Jupiter" << -2.4089;
        QTest::newRow("Saturn, rings tilted 6 and 9 degrees to the Earth and the Sun") << "Saturn" << 0.7321;
        QTest::newRow("Uranus") << "Uranus" << 5.6217;
        QTest::newRow("Neptune") << "Neptune" << 7.7627;
    }
    void magnitudeLine()
    {
        QFETCH(QString, planet);
        QFETCH(double, magnitude);
        pickFromFindBox(*view, planet, QStringLiteral("Solar system: ") + planet);
        if (QTest::currentTestFailed())
            return;
        const QString page = program.data + "/html/index.html";
        QString shown;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QString text = QString::fromUtf8(testsupport::readFile(page));
                const QRegularExpressionMatch m =
                    QRegularExpression(QStringLiteral("<td>Magnitude</td><td>([-0-9.]+)</td>")).match(text);
                shown = m.hasMatch() && text.contains(QStringLiteral("<h2>") + planet) ? m.captured(1)
                                                                                       : QString();
                return !shown.isEmpty();
            }(),
            30000);
        QVERIFY2(std::fabs(shown.toDouble() - magnitude) <= 0.051,
                 qPrintable(QStringLiteral("%1 shown, %2 the reference").arg(shown).arg(magnitude)));
        closePage(MenusQML->informationBox);
    }
};

QTEST_MAIN(PlanetMagnitudesTest)
#include "gltest_planet_magnitudes.moc"
