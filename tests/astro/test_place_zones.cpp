// The zones of a territory and the zone of an observing place, from the system's time-zone
// database (Debian's tzdata: zone.tab gives each zone's principal place).
#include "astro/PlaceZones.h"

#include <QTest>
#include <QTimeZone>

class TestPlaceZones : public QObject
{
    Q_OBJECT
  private slots:
    // No territory of the country list is left without a zone, and every zone given is one the
    // system knows.
    void everyTerritoryHasZones()
    {
        for (int code = 0; code <= int(QLocale::LastTerritory); ++code) {
            const auto territory = QLocale::Territory(code);
            const QList<QByteArray> zones = TerritoryZones(territory);
            QVERIFY2(!zones.isEmpty(), qPrintable(QLocale::territoryToString(territory)));
            for (const QByteArray &zone : zones)
                QVERIFY2(QTimeZone(zone).isValid(), zone.constData());
        }
    }

    // A territory without zones of its own takes those of the territory it is part of; one the zone
    // table leaves out altogether, and the code of no territory, every zone.
    void zonesOfTerritories_data()
    {
        QTest::addColumn<QLocale::Territory>("territory");
        QTest::addColumn<QByteArray>("holds");
        QTest::addColumn<bool>("everyZone");
        QTest::newRow("France, its own") << QLocale::France << QByteArray("Europe/Paris") << false;
        QTest::newRow("Canary Islands, Spain's")
            << QLocale::CanaryIslands << QByteArray("Atlantic/Canary") << false;
        QTest::newRow("Ceuta and Melilla, Spain's")
            << QLocale::CeutaAndMelilla << QByteArray("Africa/Ceuta") << false;
        QTest::newRow("Kosovo, Serbia's") << QLocale::Kosovo << QByteArray("Europe/Belgrade") << false;
        QTest::newRow("Ascension, Saint Helena's")
            << QLocale::AscensionIsland << QByteArray("Atlantic/St_Helena") << false;
        QTest::newRow("Tristan da Cunha, Saint Helena's")
            << QLocale::TristanDaCunha << QByteArray("Atlantic/St_Helena") << false;
        QTest::newRow("Diego Garcia, the Chagos'")
            << QLocale::DiegoGarcia << QByteArray("Indian/Chagos") << false;
        QTest::newRow("Clipperton, every zone")
            << QLocale::ClippertonIsland << QByteArray("Asia/Tokyo") << true;
        QTest::newRow("Europe, every zone") << QLocale::Europe << QByteArray("Europe/Paris") << true;
        QTest::newRow("no territory, every zone")
            << QLocale::AnyTerritory << QByteArray("Pacific/Auckland") << true;
    }
    void zonesOfTerritories()
    {
        QFETCH(QLocale::Territory, territory);
        QFETCH(QByteArray, holds);
        QFETCH(bool, everyZone);
        const QList<QByteArray> zones = TerritoryZones(territory);
        QVERIFY2(zones.contains(holds), zones.join(' ').constData());
        if (everyZone)
            QCOMPARE(zones, QTimeZone::availableTimeZoneIds());
        else
            QVERIFY(zones.size() < 10);
    }

    // The zone of a place: its country's zone nearest the place; every zone when the name is no
    // territory's.
    void zoneOfPlace_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitudeEast");
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Tokyo") << QLocale::territoryToString(QLocale::Japan) << 35.68 << 139.69
                               << QByteArray("Asia/Tokyo");
        QTest::newRow("Tenerife, Spain")
            << QLocale::territoryToString(QLocale::Spain) << 28.29 << -16.63 << QByteArray("Atlantic/Canary");
        QTest::newRow("Tenerife, Canary Islands") << QLocale::territoryToString(QLocale::CanaryIslands)
                                                  << 28.29 << -16.63 << QByteArray("Atlantic/Canary");
        QTest::newRow("Pristina, Kosovo")
            << QLocale::territoryToString(QLocale::Kosovo) << 42.66 << 21.17 << QByteArray("Europe/Belgrade");
        QTest::newRow("Sydney, no such country")
            << QStringLiteral("Atlantis") << -33.87 << 151.21 << QByteArray("Australia/Sydney");
    }
    void zoneOfPlace()
    {
        QFETCH(QString, country);
        QFETCH(double, latitude);
        QFETCH(double, longitudeEast);
        QFETCH(QByteArray, zone);
        QCOMPARE(ZoneOfPlace(country, latitude, longitudeEast), zone);
    }

    // An empty identifier names no zone, though Qt reads it as the system's.
    void namesAndTerritories()
    {
        QVERIFY(NamesTimeZone("Europe/Paris"));
        QVERIFY(!NamesTimeZone(QByteArray()));
        QVERIFY(!NamesTimeZone("Nowhere/Atlantis"));
        QCOMPARE(TerritoryNamed(QLocale::territoryToString(QLocale::CanaryIslands)), QLocale::CanaryIslands);
        QCOMPARE(TerritoryNamed(QStringLiteral("Atlantis")), QLocale::AnyTerritory);
    }
};

QTEST_GUILESS_MAIN(TestPlaceZones)
#include "test_place_zones.moc"
