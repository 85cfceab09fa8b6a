// Heading pages of the events list and of the rises-and-sets table, filled
// from the templates the data directory is given (tools/page-templates).
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "info/EventsPages.h"
#include "info/PageTemplate.h"

#include "TestSupport.h"

#include <QDir>
#include <QtTest>

namespace
{

// Placeholder words of the templates, which noMarkerLeft looks for in both finished pages. A
// template word that is not listed here would go through that test unnoticed.
const char *const kMarkers[] = {"TEXTE",   "LAT_GEO_DEGRES", "LONG_GEO_DEGRES",
                                "NORDSUD", "ESTOUEST",       "WARNING_MESSAGE",
                                "JOUR",    "MOIS",           "ANNEE"};

// Reads a template from the source tree: the macro and the folder are string literals joined at
// compile time. initTestCase rejects an empty result, so a wrong path stops the run there.
QByteArray shippedTemplate(const char *name)
{
    return testsupport::readFile(QStringLiteral(ORVALON3_SOURCE_DIR "/tools/page-templates/") +
                                 QLatin1String(name));
}

} // namespace

// The builders find their templates through sky.RepertoireDonnees, here a temporary folder with
// html/en and html/ru. Language 1 reads the first and 5 the second, while 2 has no folder.
class TestEventsPages : public QObject
{
    Q_OBJECT
    QTemporaryDir data;
    CalculsAstronomiques sky;

  private slots:
    void initTestCase()
    {
        QVERIFY(data.isValid());
        sky.RepertoireDonnees = data.path();
        for (const char *name : {"ephemerides.html", "rises.html"}) {
            const QByteArray page = shippedTemplate(name);
            QVERIFY2(!page.isEmpty(), name);
            QVERIFY(testsupport::writeFile(data.path() + "/html/en/" + name, page));
        }
        // A Russian folder whose pages say which folder they came from.
        QVERIFY(testsupport::writeFile(data.path() + "/html/ru/ephemerides.html", "ru TEXTE"));
        QVERIFY(testsupport::writeFile(data.path() + "/html/ru/rises.html", "ru JOUR"));
    }

    // QtTest runs this before each test, which undoes the zero place that observerPlace leaves in
    // the shared sky.
    void init()
    {
        // Cape Town: latitude -33.9, longitude 18.4 east (negative: west positive in memory).
        sky.LatitudeObservateur = -33.9 * units::DegreesToRadians;
        sky.LongitudeObservateur = -18.4 * units::DegreesToRadians;
    }

    void noMarkerLeft()
    {
        // The inserted lines hold no marker word, so a marker found below can only come from the
        // template.
        const QString events = events::BuildEventsPage(sky, 1, false, QStringLiteral("<b>lines</b>"));
        const QString rises =
            events::BuildRisesSetsPage(sky, 1, false, QStringLiteral("<i>rows</i>"), 8, 4, 2024);
        QVERIFY(!events.isEmpty());
        QVERIFY(!rises.isEmpty());
        for (const char *marker : kMarkers) {
            QVERIFY2(!events.contains(QLatin1String(marker)), marker);
            QVERIFY2(!rises.contains(QLatin1String(marker)), marker);
        }
        QVERIFY(events.contains(QLatin1String("<b>lines</b>")));
        QVERIFY(rises.contains(QLatin1String("<i>rows</i>")));
        QVERIFY(rises.contains(QLatin1String("8 april 2024")));
    }

    void observerPlace()
    {
        const QString page = events::BuildEventsPage(sky, 1, false, QString());
        QVERIFY(page.contains(QLatin1String("South")));
        QVERIFY(page.contains(QLatin1String("East")));
        // The expected text comes from the same formatter, so the check doesn't fix the angle's
        // notation. It is given the positive value in degrees, while sky holds signed radians.
        QVERIFY(page.contains(infopages::EscapeText(sky.FormaterAngle(33.9, false, false))));
        QVERIFY(page.contains(infopages::EscapeText(sky.FormaterAngle(18.4, false, false))));
        // The side is told by the word alone; a minus sign beside "South" or "East" would state it
        // twice.
        QVERIFY(!page.contains(QLatin1String("-33")));
        QVERIFY(!page.contains(QLatin1String("-18")));
        // On the equator and the prime meridian: North and East.
        sky.LatitudeObservateur = 0.0;
        // Zero is the edge of both choices: latitude turns to South only below zero, while
        // longitude is East at zero as well as below it.
        sky.LongitudeObservateur = 0.0;
        const QString zero = events::BuildEventsPage(sky, 1, false, QString());
        QVERIFY(zero.contains(QLatin1String("North")));
        QVERIFY(zero.contains(QLatin1String("East")));
    }

    void timeNotice_data()
    {
        QTest::addColumn<bool>("universalTime");
        QTest::addColumn<QString>("notice");
        QTest::newRow("universal time") << true << "This box displays events in universal time UT!";
        QTest::newRow("local time") << false << "This box displays events in local time!";
    }

    void timeNotice()
    {
        QFETCH(bool, universalTime);
        QFETCH(QString, notice);
        QVERIFY(events::BuildEventsPage(sky, 1, universalTime, QString()).contains(notice));
        QVERIFY(events::BuildRisesSetsPage(sky, 1, universalTime, QString(), 1, 1, 2024).contains(notice));
    }

    void monthOutsideTheYear()
    {
        // These are the nearest values outside 1 to 12. The month's marker then stays in the page,
        // while the day and the year are still filled in.
        for (const double month : {0.0, 13.0}) {
            const QString page = events::BuildRisesSetsPage(sky, 1, false, QString(), 8, month, 2024);
            QVERIFY(page.contains(QLatin1String("8 MOIS 2024")));
        }
    }

    void insertedTextIsNotFilled()
    {
        // Marker words inside the inserted lines stay as they are.
        const QString text = QStringLiteral("JOUR MOIS ANNEE NORDSUD WARNING_MESSAGE");
        // If the lines went in before the other markers were filled, "JOUR MOIS ANNEE" would come
        // out as "8 april 2024".
        QVERIFY(events::BuildRisesSetsPage(sky, 1, false, text, 8, 4, 2024).contains(text));
        QVERIFY(events::BuildEventsPage(sky, 1, false, text).contains(text));
    }

    void russianTemplates()
    {
        QCOMPARE(events::BuildEventsPage(sky, 5, false, QStringLiteral("x")), QStringLiteral("ru x"));
        // The stub page holds only the day's marker, so month 12 and year 2024 leave no trace.
        QCOMPARE(events::BuildRisesSetsPage(sky, 5, false, QString(), 31, 12, 2024), QStringLiteral("ru 31"));
    }

    void missingTemplate()
    {
        // No French folder: an empty page.
        QVERIFY(events::BuildEventsPage(sky, 2, false, QStringLiteral("x")).isEmpty());
        // The English templates exist, yet they don't stand in for the absent ones.
        QVERIFY(events::BuildRisesSetsPage(sky, 2, false, QStringLiteral("x"), 1, 1, 2024).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEventsPages)
#include "test_events_pages.moc"
