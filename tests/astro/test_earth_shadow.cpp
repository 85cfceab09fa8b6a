// The Earth's shadow at the Moon against the circumstances of six lunar eclipses, through the
// program's own places of the Sun and the Moon (the planets step of the planetarium).
//
// Reference: tools/reference/lunar_eclipse_references.py, an independent computation with Debian's
// python3-ephem 4.1.4 (apparent geocentric places of the Sun and the Moon, the shadow by Danjon's
// rule as in NASA's eclipse canons of Espenak and Meeus). Where NASA's published circumstances are
// known to us they agree with it: 2025 March 14, greatest at 06:58:43 UT, umbral magnitude 1.178,
// totality from 06:26 to 07:31; 2022 November 8, greatest at 10:59:11 UT, umbral magnitude 1.359;
// 2028 December 31, greatest at 16:52 UT, umbral magnitude 1.246.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "astro/EarthShadow.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QTimeZone>
#include <QtTest>

#include <cmath>
#include <memory>

namespace
{

// Julian days UT of the contacts; 0 where the eclipse has none.
struct Contacts {
    double p1, u1, u2, u3, u4, p4;
};

} // namespace

Q_DECLARE_METATYPE(Contacts)

class TestEarthShadow : public QObject
{
    Q_OBJECT

    std::unique_ptr<CalculsAstronomiques> c;

    // The program's shadow at a Julian day UT.
    earthshadow::EarthShadow shadowAt(double jd)
    {
        const QDateTime t = QDateTime::fromMSecsSinceEpoch(
            qint64(std::llround((jd - units::UnixEpochJulianDay) * 86400000.0)), QTimeZone::utc());
        c->Annee = t.date().year();
        c->Mois = t.date().month();
        c->Jour = t.date().day();
        c->Heure = t.time().hour();
        c->Minute = t.time().minute();
        c->Seconde = t.time().second() + t.time().msec() / 1000.0;
        c->CalculTemps();
        c->CalculPlanetesEtSatellites(true, -1, TYPE_BODY, true, QMatrix4x4(), 1);
        return c->MoonInEarthShadow();
    }

    // The instant near jd (within 20 minutes) where the distance of the Moon from the shadow's axis
    // crosses the edge that edge() gives (radians), by bisection; 0 when it does not cross there.
    template <class Edge> double crossingNear(double jd, Edge edge)
    {
        double a = jd - 20.0 / 1440.0, b = jd + 20.0 / 1440.0;
        auto f = [&](double t) {
            const earthshadow::EarthShadow s = shadowAt(t);
            return s.distance - edge(s);
        };
        double fa = f(a);
        if ((fa > 0.0) == (f(b) > 0.0))
            return 0.0;
        for (int k = 0; k < 30; ++k) {
            const double m = 0.5 * (a + b);
            const double fm = f(m);
            if ((fm > 0.0) == (fa > 0.0)) {
                a = m;
                fa = fm;
            } else {
                b = m;
            }
        }
        return 0.5 * (a + b);
    }

  private slots:
    void init()
    {
        c = std::make_unique<CalculsAstronomiques>();
        c->InitialiserElementsOrbitaux();
        c->FuseauHoraire = 0.0;
        c->LatitudeObservateur = 35.68 * units::DegreesToRadians;
        c->LongitudeObservateur = -139.77 * units::DegreesToRadians;
    }

    // Greatest eclipse (least distance from the axis), its umbral and penumbral magnitudes, and the
    // six contacts: penumbra (P1, P4), umbra (U1, U4), totality (U2, U3).
    void circumstances_data()
    {
        QTest::addColumn<double>("greatest"); // Julian day UT
        QTest::addColumn<double>("umbral");
        QTest::addColumn<double>("penumbral");
        QTest::addColumn<Contacts>("contacts");
        QTest::newRow("total 2028-12-31")
            << 2462137.202769 << 1.2465 << 2.2748 << Contacts{2462137.085975, 2462137.130281, 2462137.178003,
                                                              2462137.227562, 2462137.275295, 2462137.319500};
        QTest::newRow("total 2025-03-14")
            << 2460748.790779 << 1.1786 << 2.2601 << Contacts{2460748.664879, 2460748.714990, 2460748.768050,
                                                              2460748.813491, 2460748.866544, 2460748.916718};
        QTest::newRow("total 2022-11-08")
            << 2459891.957766 << 1.3591 << 2.4150 << Contacts{2459891.834921, 2459891.881419, 2459891.928243,
                                                              2459891.987267, 2459892.034081, 2459892.080682};
        QTest::newRow("partial 2026-08-28")
            << 2461280.675574 << 0.9301 << 1.9650
            << Contacts{2461280.558264, 2461280.606811, 0.0, 0.0, 2461280.744390, 2461280.792842};
        QTest::newRow("partial 2023-10-28")
            << 2460246.343116 << 0.1218 << 1.1182
            << Contacts{2460246.251233, 2460246.316223, 0.0, 0.0, 2460246.369888, 2460246.434964};
        QTest::newRow("penumbral 2024-03-25") << 2460394.800556 << -0.1327 << 0.9558
                                              << Contacts{2460394.703645, 0.0, 0.0, 0.0, 0.0, 2460394.897482};
    }
    void circumstances()
    {
        QFETCH(double, greatest);
        QFETCH(double, umbral);
        QFETCH(double, penumbral);
        QFETCH(Contacts, contacts);

        const earthshadow::EarthShadow atGreatest = shadowAt(greatest);
        QCOMPARE_NEAR(atGreatest.UmbralMagnitude(), umbral, 0.005);
        QCOMPARE_NEAR(atGreatest.PenumbralMagnitude(), penumbral, 0.005);
        // The least distance: a minute either side is farther.
        QVERIFY(shadowAt(greatest - 1.0 / 1440.0).distance > atGreatest.distance);
        QVERIFY(shadowAt(greatest + 1.0 / 1440.0).distance > atGreatest.distance);

        const auto outerPenumbra = [](const earthshadow::EarthShadow &s) {
            return s.penumbraRadius + s.moonRadius;
        };
        const auto outerUmbra = [](const earthshadow::EarthShadow &s) {
            return s.umbraRadius + s.moonRadius;
        };
        const auto innerUmbra = [](const earthshadow::EarthShadow &s) {
            return s.umbraRadius - s.moonRadius;
        };
        const struct {
            const char *name;
            double reference;
            double shown;
        } rows[] = {
            {"P1", contacts.p1, crossingNear(contacts.p1 > 0.0 ? contacts.p1 : greatest, outerPenumbra)},
            {"U1", contacts.u1, contacts.u1 > 0.0 ? crossingNear(contacts.u1, outerUmbra) : 0.0},
            {"U2", contacts.u2, contacts.u2 > 0.0 ? crossingNear(contacts.u2, innerUmbra) : 0.0},
            {"U3", contacts.u3, contacts.u3 > 0.0 ? crossingNear(contacts.u3, innerUmbra) : 0.0},
            {"U4", contacts.u4, contacts.u4 > 0.0 ? crossingNear(contacts.u4, outerUmbra) : 0.0},
            {"P4", contacts.p4, crossingNear(contacts.p4, outerPenumbra)},
        };
        for (const auto &row : rows) {
            if (row.reference <= 0.0)
                continue;
            QVERIFY2(row.shown > 0.0, row.name);
            const double minutes = (row.shown - row.reference) * 1440.0;
            QVERIFY2(std::fabs(minutes) < 1.0,
                     qPrintable(QStringLiteral("%1 %2 min from the reference").arg(row.name).arg(minutes)));
        }
        // Totality is total: the whole Moon in the umbra between U2 and U3, and not before U2.
        if (contacts.u2 > 0.0) {
            QVERIFY(shadowAt(0.5 * (contacts.u2 + contacts.u3)).UmbralMagnitude() >= 1.0);
            QVERIFY(shadowAt(contacts.u2 - 3.0 / 1440.0).UmbralMagnitude() < 1.0);
        }
    }

    // The light the Moon's disc keeps at the greatest eclipse, through the program's places. In the
    // penumbra it is sunlight alone: the reference script's mean share of the Sun over the disc
    // (a 400 x 400 grid of points, the Sun's and the Earth's discs seen from each) gives the
    // magnitudes it takes off. In the umbra only the light bent by the atmosphere is left: a total
    // eclipse takes some 10 magnitudes off, deep copper (red above green above blue).
    void discLight_data()
    {
        QTest::addColumn<double>("greatest");
        QTest::addColumn<double>("magnitudes"); // taken off the Moon's light
        QTest::addColumn<double>("tolerance");
        QTest::newRow("penumbral 2024-03-25") << 2460394.800556 << 0.505 << 0.01;
        QTest::newRow("partial 2023-10-28, umbral magnitude 0.12") << 2460246.343116 << 0.963 << 0.01;
        QTest::newRow("partial 2026-08-28, umbral magnitude 0.93") << 2461280.675574 << 8.0 << 1.0;
        QTest::newRow("total 2028-12-31") << 2462137.202769 << 10.0 << 1.0;
        QTest::newRow("total 2022-11-08, near the axis") << 2459891.957766 << 10.0 << 1.0;
        QTest::newRow("no eclipse a day later") << 2459892.957766 << 0.0 << 1e-9;
    }
    void discLight()
    {
        QFETCH(double, greatest);
        QFETCH(double, magnitudes);
        QFETCH(double, tolerance);
        const earthshadow::EarthShadow s = shadowAt(greatest);
        QCOMPARE_NEAR(-2.5 * std::log10(earthshadow::MoonDiscLight(s)), magnitudes, tolerance);
        if (s.UmbralMagnitude() >= 1.0) {
            const earthshadow::ShadowLight centre = earthshadow::LightInShadow(s, s.distance);
            QVERIFY(centre.red > 2.0 * centre.green && centre.green > 2.0 * centre.blue);
        }
    }

    // Across the penumbra the share of the Sun falls steadily from 1 at its edge to 0 at the umbra's.
    void sunlitShareAcrossThePenumbra()
    {
        const earthshadow::EarthShadow s = shadowAt(2460748.790779);
        QCOMPARE(earthshadow::SunlitShare(s, s.penumbraRadius + 1e-7), 1.0);
        QCOMPARE(earthshadow::SunlitShare(s, s.umbraRadius - 1e-7), 0.0);
        double previous = 0.0;
        for (int k = 0; k <= 20; ++k) {
            const double x = s.umbraRadius + (s.penumbraRadius - s.umbraRadius) * k / 20.0;
            const double share = earthshadow::SunlitShare(s, x);
            QVERIFY(share >= previous);
            previous = share;
        }
    }
};

QTEST_GUILESS_MAIN(TestEarthShadow)
#include "test_earth_shadow.moc"
