// Angular separation of two bodies as seen from the Earth, on a real view
// (temporary home, no display), against published values: the great
// conjunction of Jupiter and Saturn and two greatest elongations; indices
// outside the body table raise the standard out-of-range error.
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/SessionTracking.h"
#include "astro/TYPE.h"
#include "view/Orvalon3View.h"

#include <QMatrix4x4>
#include <QtTest>

#include <stdexcept>

namespace
{

int noBox(int, const QString &, const QString &)
{
    return 0;
}

} // namespace

class AngularSeparationTest : public QObject
{
    Q_OBJECT
    testsupport::TemporaryHome home;
    QOrvalon3View *view = nullptr;

    // Positions of every body for the given UT instant.
    void computeAt(int year, int month, int day, int hour, int minute)
    {
        QOrvalon3View &v = *view;
        v.FuseauHoraire = 0.0;
        v.Annee = year;
        v.Mois = month;
        v.Jour = day;
        v.Heure = hour;
        v.Minute = minute;
        v.Seconde = 0;
        v.CalculsAstronomiques::CalculPositions(true, 0, -1, TYPE_BODY, false, QMatrix4x4(), 1);
    }

  private slots:
    void initTestCase()
    {
        viewhome::answerQuestionsQuietly(noBox);
        view = new QOrvalon3View(QString(), QString());
        view->CloseSplash();
    }
    void cleanupTestCase()
    {
        delete view;
        MarkCleanExit();
        viewhome::restoreQuestions();
    }

    // Published separations (geocentric, degrees):
    // - Jupiter and Saturn at their closest on 2020 December 21, near 18:20 UT: 6.1 arcminutes
    //   (0.102 degrees; the 2020 great conjunction as announced by NASA and Sky & Telescope);
    // - Venus at its greatest eastern elongation, 2020 March 24, 22:00 UT: 46.1 degrees from the Sun;
    // - Mercury at its greatest eastern elongation, 2020 February 10, 14:00 UT: 18.2 degrees
    //   (both from F. Espenak's tables of elongations of Mercury and Venus, astropixels.com).
    // The tolerances are the rounding of the published figures.
    void publishedSeparations_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QDateTime>("utc");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("Jupiter-Saturn great conjunction")
            << 5 << 6 << QDateTime(QDate(2020, 12, 21), QTime(18, 20), Qt::UTC) << 6.1 / 60.0 << 0.1 / 60.0;
        QTest::newRow("Saturn-Jupiter, the same angle")
            << 6 << 5 << QDateTime(QDate(2020, 12, 21), QTime(18, 20), Qt::UTC) << 6.1 / 60.0 << 0.1 / 60.0;
        QTest::newRow("Venus greatest elongation")
            << 0 << 2 << QDateTime(QDate(2020, 3, 24), QTime(22, 0), Qt::UTC) << 46.1 << 0.06;
        QTest::newRow("Mercury greatest elongation")
            << 1 << 0 << QDateTime(QDate(2020, 2, 10), QTime(14, 0), Qt::UTC) << 18.2 << 0.06;
    }
    void publishedSeparations()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QDateTime, utc);
        QFETCH(double, degrees);
        QFETCH(double, tolerance);
        computeAt(utc.date().year(), utc.date().month(), utc.date().day(), utc.time().hour(),
                  utc.time().minute());
        QCOMPARE_NEAR(view->AngularSeparation(a, b) * 180.0 / M_PI, degrees, tolerance);
    }

    // A body is at no distance from itself; the slots 0 to 40 are accepted, 41 and negative
    // indices raise std::out_of_range.
    void indexRange()
    {
        computeAt(2020, 12, 21, 18, 20);
        QCOMPARE(view->AngularSeparation(5, 5), 0.0);
        QVERIFY(view->AngularSeparation(40, 0) >= 0.0);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, view->AngularSeparation(41, 5));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, view->AngularSeparation(5, 41));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, view->AngularSeparation(-1, 5));
    }
};

QTEST_MAIN(AngularSeparationTest)
#include "test_angular_separation.moc"
