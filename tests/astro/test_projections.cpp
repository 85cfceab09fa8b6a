// Construction state, position-to-sky projection, the sky matrix at the epoch,
// point mapping and the nearest star zone, each checked on cases worked by hand.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace
{

// Stand-in for the view's camera: only the eye and the look-at centre are read.
struct FakeCamera {
    QVector3D eye;
    QVector3D centre;
};
} // namespace

class TestProjections : public QObject
{
    Q_OBJECT
  private slots:
    void init() { c = std::make_unique<CalculsAstronomiques>(); }

    void constructionState()
    {
        QCOMPARE(c->Planete.size(), std::size_t(41));
        for (const DefPlanete &p : c->Planete) {
            QVERIFY(p.Orbite.empty());
            QCOMPARE(p.IndexOrientation, 0 - 1);
            QCOMPARE(p.Diametre, 0.0);
            QCOMPARE(p.X, 0.0);
        }
        QCOMPARE(c->Pression, 1013.0);
        QCOMPARE(c->Temperature, 10.0);
        QVERIFY(c->MatriceCiel.isIdentity() && c->MatriceVueProjection.isIdentity());
        QCOMPARE(c->PolesPlanetes.size(), std::size_t(42));
        QCOMPARE(c->PolesPlanetes[41], QVector3D(0, 0, 0));
        QCOMPARE(c->SeparationSoleilLune, 1.0);
        QVERIFY(c->SeparationSoleilLuneCalculee);
        QCOMPARE(c->UtiliserFichiersEphemerides, 1);
        QCOMPARE(c->IndexExoplaneteVerrouillee, std::int64_t(-1));
        QCOMPARE(c->GaiaZonesLevel2[3161].endIndex, std::int64_t(0));
        QVERIFY(c->RepertoireDonnees.isEmpty());
    }

    // With an identity projection, a position straight ahead (+z) maps to the
    // screen centre, which unprojects to the zero vector; a position behind a
    // camera looking along +z gets its first angle turned by pi.
    void positionBehindCameraTurnsByPi()
    {
        c->LargeurVue = 200;
        c->HauteurVue = 200;
        QMatrix4x4 projection; // identity: scene x, y -> ndc x, y
        // Scene vector (-(x), y, z) of a heliocentric position: x = -0.5 puts
        // it at ndc x = 0.5, i.e. direction (0.5, 0, 0) -> (1, 0, 0): west.
        const double ahead[3] = {-0.5, 0.0, 0.2};
        double a1 = 0, a2 = 0;
        c->PositionVersCiel(ahead, a1, a2, true, nullptr, projection);
        QCOMPARE_NEAR(a1, 1.5 * units::Pi, 1e-5);
        QCOMPARE_NEAR(a2, 0, 1e-5);

        FakeCamera camera{QVector3D(0, 0, 0), QVector3D(0, 0, 1)};
        double b1 = 0, b2 = 0;
        c->PositionVersCiel(ahead, b1, b2, true, &camera, projection);
        QCOMPARE_NEAR(b1, a1, 1e-6);
        const double behind[3] = {-0.5, 0.0, -0.2};
        c->PositionVersCiel(behind, b1, b2, true, &camera, projection);
        QCOMPARE_NEAR(b1, 0.5 * units::Pi, 1e-5); // 3pi/2 + pi reduced into [0, 2pi)
        QCOMPARE_NEAR(b2, a2, 1e-6);

        // The stored pair of a body comes from the same projection.
        c->Planete[BodyMars].X = -0.5;
        c->Planete[BodyMars].Z = 0.2;
        c->PlaceParProjection(4, false, true, projection);
        QCOMPARE_NEAR(c->Planete[4].AscensionDroiteCiel, 1.5 * units::Pi, 1e-5);
        c->PlaceParProjection(41, false, true, projection); // beyond the slots: nothing
    }

    void relativeSphericalVectorSubtractsOrigin()
    {
        c->OrigineScene[0] = 10.0;
        c->OrigineScene[1] = 20.0;
        c->OrigineScene[2] = 30.0;
        c->FacteurOrigine = 0.5f;
        QVector3D v;
        c->SpheriqueVersVecteurF(true, v, 0.0f, 0.0f, 2.0f);
        QVERIFY((v - QVector3D(-5.0f, -10.0f, 2.0f - 15.0f)).length() < 1e-5f);
        c->SpheriqueVersVecteur(true, v, units::HalfPi, 0.0, 2.0f); // a = pi/2 points to -y
        QVERIFY((v - QVector3D(-5.0f, -2.0f - 10.0f, -15.0f)).length() < 1e-5f);
    }

    // At the epoch JD 2451544.5 the precession turn vanishes; with sidereal
    // time 0 and latitude -90 deg the remaining turns vanish too.
    void skyMatrixAtEpoch()
    {
        c->JourJulien = 2451544.5;
        c->LatitudeObservateur = -units::HalfPi;
        c->CalculMatriceCiel(true, units::SkyRadiusF);
        QMatrix4x4 expected;
        expected.scale(units::SkyRadiusF);
        QVERIFY(qFuzzyCompare(c->MatriceCiel + QMatrix4x4(), expected + QMatrix4x4()));
        c->Obliquite = 0.0;
        c->CalculMatriceCiel(false, 1.0f);
        QVERIFY(qFuzzyCompare(c->MatriceCiel + QMatrix4x4(), QMatrix4x4() + QMatrix4x4()));
    }

    void pointMapping()
    {
        QMatrix4x4 affine;
        affine.translate(1, 2, 3);
        affine.scale(2);
        Vector3d out;
        const Vector3d r = TransformerPoint(out, Vector3d(1e6, -2.5, 0.25), affine);
        QCOMPARE(r, Vector3d(2e6 + 1, -3.0, 3.5));
        QCOMPARE(out, r);
        QMatrix4x4 projective(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2); // w = 2
        TransformerPoint(out, Vector3d(4, 6, 8), projective);
        QCOMPARE(out, Vector3d(2, 3, 4));
    }

    void nearestZone()
    {
        c->GaiaZonesLevel1[1].centreRa = 1.0;
        c->GaiaZonesLevel1[1].centreDec = 1.2;
        c->GaiaZonesLevel1[5].centreRa = units::TwoPi - 0.01;
        c->GaiaZonesLevel1[5].centreDec = 0.0;
        c->GaiaZonesLevel1[6].centreRa = 0.03;
        c->GaiaZonesLevel1[6].centreDec = 0.0;
        for (int z = 7; z <= 184; ++z)
            c->GaiaZonesLevel1[z].centreDec = -1.5;
        for (int z = 2; z <= 4; ++z)
            c->GaiaZonesLevel1[z].centreDec = -1.5;
        // The right-ascension difference wraps: from 0.005, zone 5 (at 2 pi - 0.01) is 0.015 away.
        QCOMPARE(c->ZoneLaPlusProche(0.005, 0.0), 5);
        QCOMPARE(c->ZoneLaPlusProche(0.02, 0.0), 6);
        // No centre within 7.5 deg of declination: zone 1.
        QCOMPARE(c->ZoneLaPlusProche(3.0, 0.6), 1);
        c->GaiaZonesLevel2[3160].centreRa = 4.0;
        c->GaiaZonesLevel2[3160].centreDec = 0.5;
        for (int z = 1; z < 3160; ++z)
            c->GaiaZonesLevel2[z].centreDec = -1.5;
        QCOMPARE(c->ZoneLaPlusProcheFine(4.01, 0.52), 3160);
    }

  private:
    std::unique_ptr<CalculsAstronomiques> c;
};

QTEST_GUILESS_MAIN(TestProjections)
#include "test_projections.moc"
