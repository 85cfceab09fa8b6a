// The position page's country and time-zone lists.
#include "screens/GeoPositionLists.h"

#include <QTest>
#include <QTimeZone>

class TestGeoPositionLists : public QObject
{
    Q_OBJECT
  private slots:
    void everyTerritoryButWorld()
    {
        const GeoPositionLists lists = BuildGeoPositionLists(QString(), QString());
        // Every code from 0 to the last one, the "World" region left out.
        QCOMPARE(lists.countries.size(), int(QLocale::LastTerritory) + 1 - 1);
        QCOMPARE(lists.codes.size(), lists.countries.size());
        QVERIFY(!lists.codes.contains(QLocale::World));
        // The last territories of the enumeration are countries a user must be able to choose.
        for (QLocale::Territory t : {QLocale::Yemen, QLocale::Zambia, QLocale::Zimbabwe})
            QVERIFY2(lists.countries.contains(QLocale::territoryToString(t)),
                     qPrintable(QLocale::territoryToString(t)));
    }

    void indexesAndZones_data()
    {
        QTest::addColumn<QLocale::Territory>("territory");
        QTest::addColumn<QString>("zone");
        QTest::newRow("France") << QLocale::France << "Europe/Paris";
        QTest::newRow("Zimbabwe") << QLocale::Zimbabwe << "Africa/Harare";
        QTest::newRow("United States") << QLocale::UnitedStates << "America/Denver";
    }
    void indexesAndZones()
    {
        QFETCH(QLocale::Territory, territory);
        QFETCH(QString, zone);
        const QString name = QLocale::territoryToString(territory);
        const GeoPositionLists lists = BuildGeoPositionLists(name, zone);
        QVERIFY(lists.countryIndex > 0);
        QCOMPARE(lists.countries.at(lists.countryIndex), name);
        QCOMPARE(lists.codes.at(lists.countryIndex), territory);
        // Only the zones of that country, the stored one selected.
        QCOMPARE(lists.zones.size(), QTimeZone::availableTimeZoneIds(territory).size());
        QCOMPARE(lists.zones.at(lists.zoneIndex), zone);
    }

    void unknownCountryListsEveryZone()
    {
        const GeoPositionLists lists =
            BuildGeoPositionLists(QStringLiteral("Atlantis"), QStringLiteral("Asia/Tokyo"));
        QCOMPARE(lists.countryIndex, 0);
        QCOMPARE(lists.zones.size(), QTimeZone::availableTimeZoneIds().size());
        QCOMPARE(lists.zones.at(lists.zoneIndex), QStringLiteral("Asia/Tokyo"));
        // An unknown zone selects the first entry.
        QCOMPARE(BuildGeoPositionLists(QStringLiteral("Atlantis"), QStringLiteral("Mars/Olympus")).zoneIndex,
                 0);
    }

    // The system's own zone, which no country lists, stays the chosen one.
    void zoneOfNoCountryStaysChosen()
    {
        const GeoPositionLists lists =
            BuildGeoPositionLists(QStringLiteral("Default"), QStringLiteral("Etc/UTC"));
        QCOMPARE(lists.zones.at(lists.zoneIndex), QStringLiteral("Etc/UTC"));
        QCOMPARE(lists.zones.count(QStringLiteral("Etc/UTC")), 1);
    }
};

QTEST_GUILESS_MAIN(TestGeoPositionLists)
#include "test_geo_position_lists.moc"
