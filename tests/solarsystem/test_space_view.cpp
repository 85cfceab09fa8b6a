// The space view's body decisions without OpenGL: which pass, need flag,
// holder, colour and eclipse receiver each body index gets, the body
// brightness, the draw-in-3D decision per kind, the Moon's eclipse tint, the
// nearby star's sprite and colour, Saturn's ring grey and the Earth's
// sphere-or-tiles switch.
#include "TestSupport.h"

#include "ephemeris/BodyIndex.h"
#include "solarsystem/BodyNeedFlags.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/SpaceViewBodies.h"
#include "solarsystem/SunTextures.h"

#include <QtTest>

#include <cmath>

// Feeds fixed inputs to the space view's free decision functions and compares the returned values,
// so a wrong table entry or threshold shows up as one named row. Most tests come as a pair: the
// slot ending in _data declares typed columns and fills rows, then Qt Test runs the slot of the
// same name once per row, which fetches the values by column name. The functions get their inputs
// as arguments, so rows share no state and may be reordered. The metatype declaration lets the
// pass enum travel through such a column.
Q_DECLARE_METATYPE(SpaceBodyPass)

namespace
{
using R = CelestialBodyRegistry;
using P = SpaceBodyPass;
} // namespace

class SpaceViewTest : public QObject
{
    Q_OBJECT
  private slots:
    // A -1 stands for "none" in the flag, holder and receiver columns. Rows pin the numbers one by
    // one because index, need flag and receiver are separate numberings that cannot be computed
    // from each other.
    void bodyTable_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<SpaceBodyPass>("pass");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("holder");
        QTest::addColumn<float>("colour");
        QTest::addColumn<int>("receiver");
        // The values must be streamed in the order and with the exact types of the columns above.
        // The int parameters also convert the registry's holder constants, so the rows can name
        // them without a cast.
        auto row = [](const char *name, int n, P pass, int flag, int holder, float colour, int receiver) {
            QTest::newRow(name) << n << pass << flag << holder << colour << receiver;
        };
        row("Sun", BodySun, P::Sun, 0, R::SunPosition, 1.0f, -1);
        row("Mercury", BodyMercury, P::BumpMapping, 1, R::MercuryPosition, 1.0f, 1);
        row("Venus 0.6 b, no receiver", BodyVenus, P::SimpleSphere, 2, R::VenusPosition, 0.6f, -1);
        row("Earth 0.8 b", BodyEarth, P::Earth, 3, R::EarthPosition, 0.8f, 3);
        row("Mars 0.8 b", BodyMars, P::Mars, 4, R::MarsPosition, 0.8f, 4);
        row("Jupiter", BodyJupiter, P::SimpleSphere, 5, R::JupiterPosition, 1.0f, 5);
        row("Saturn", BodySaturn, P::Saturn, 6, R::SaturnPosition, 1.0f, 6);
        row("Uranus", BodyUranus, P::SimpleSphere, 7, R::UranusPosition, 1.0f, -1);
        row("Neptune", BodyNeptune, P::SimpleSphere, 8, R::NeptunePosition, 1.0f, -1);
        row("Pluto", BodyPluto, P::BumpMapping, 9, R::PlutoPosition, 1.0f, 9);
        row("Moon 1.2 b", BodyMoon, P::Moon, 10, R::MoonPosition, 1.2f, 10);
        // Up to the Moon a receiver number, where there is one, equals the need flag; from here on
        // they part. Io has flag 13 but receiver 11, and Iapetus flag 27 but receiver 25, with 24
        // left out after Rhea's 23.
        row("Io flag 13", BodyIo, P::BumpMapping, 13, R::IoPosition, 1.0f, 11);
        row("Europa flag 14", BodyEuropa, P::SimpleSphere, 14, R::EuropaPosition, 1.0f, 12);
        row("Ganymede flag 15", BodyGanymede, P::SimpleSphere, 15, R::GanymedePosition, 1.0f, 13);
        row("Callisto flag 16", BodyCallisto, P::BumpMapping, 16, R::CallistoPosition, 1.0f, 14);
        row("Galileo", BodyGalileo, P::Nothing, -1, -1, 1.0f, -1);
        row("Phobos", BodyPhobos, P::Nothing, -1, -1, 1.0f, -1);
        row("Deimos", BodyDeimos, P::Nothing, -1, -1, 1.0f, -1);
        row("Mimas flag 19", BodyMimas, P::SimpleSphere, 19, R::MimasPosition, 1.0f, 18);
        row("Titan flag 23", BodyTitan, P::SimpleSphere, 23, R::TitanPosition, 1.0f, 19);
        row("Enceladus flag 24", BodyEnceladus, P::SimpleSphere, 24, R::EnceladusPosition, 1.0f, 20);
        row("Tethys flag 31", BodyTethys, P::SimpleSphere, 31, R::TethysPosition, 1.0f, 21);
        row("Dione flag 26", BodyDione, P::SimpleSphere, 26, R::DionePosition, 1.0f, 22);
        row("Rhea flag 30", BodyRhea, P::SimpleSphere, 30, R::RheaPosition, 1.0f, 23);
        row("Iapetus flag 27", BodyIapetus, P::SimpleSphere, 27, R::IapetusPosition, 1.0f, 25);
        row("Miranda flag 28", BodyMiranda, P::SimpleSphere, 28, R::MirandaPosition, 1.0f, -1);
        row("Ariel flag 25", BodyAriel, P::SimpleSphere, 25, R::ArielPosition, 1.0f, -1);
        row("Umbriel flag 34", BodyUmbriel, P::SimpleSphere, 34, R::UmbrielPosition, 1.0f, -1);
        row("Titania flag 32", BodyTitania, P::SimpleSphere, 32, R::TitaniaPosition, 1.0f, -1);
        row("Oberon flag 29", BodyOberon, P::SimpleSphere, 29, R::OberonPosition, 1.0f, -1);
        row("Triton flag 33", BodyTriton, P::SimpleSphere, 33, R::TritonPosition, 1.0f, -1);
        // These moons share Mimas's flag and holder but not its receiver: they get -1 where Mimas
        // has 18. The rows bypass the lambda, so the holder needs its own cast to match the int
        // column, and the index in the name keeps the rows distinguishable.
        for (int n : {BodyHyperion, BodyPhoebe, BodyProteus, BodyNereid, BodyCharon, BodyCalypso, BodyHelene,
                      BodyTelesto})
            QTest::newRow(qPrintable(QStringLiteral("small moon %1 wears Mimas").arg(n)))
                << n << P::SimpleSphere << 19 << int(R::MimasPosition) << 1.0f << -1;
        // The star borrows the Sun's holder under its own flag 39, so one holder is reached with
        // two flags, 0 and 39.
        row("nearby star", BodyChosenStar, P::NearbyStar, 39, R::SunPosition, 1.0f, -1);
        row("slot 40", BodyNotComputed, P::Nothing, -1, -1, 1.0f, -1);
        // An index past the last slot must give the same empty row as slot 40, with colour factor
        // 1.
        row("outside the table", 41, P::Nothing, -1, -1, 1.0f, -1);
    }
    void bodyTable()
    {
        QFETCH(int, n);
        QFETCH(SpaceBodyPass, pass);
        QFETCH(int, flag);
        QFETCH(int, holder);
        QFETCH(float, colour);
        QFETCH(int, receiver);
        const SpaceBodyRow row = SpaceViewBodyRow(n);
        QCOMPARE(int(row.pass), int(pass));
        QCOMPARE(row.needFlag, flag);
        QCOMPARE(row.holder, holder);
        QCOMPARE(row.colourFactor, colour);
        QCOMPARE(row.receiver, receiver);
        // The registry governs the holder with the same flag.
        if (holder >= 0 && holder != R::SunPosition)
            QCOMPARE(R::NeedFlagOf(holder), flag);
    }

    // Expected values follow min(0.9, skyBlue / 255 + (distance in AU)^-0.4), with the distance
    // passed in million km. At 30 AU and blue 20 that is 0.078 + 0.257 = 0.335; at 1 AU the sum
    // 1.078 is cut to 0.9.
    void brightness_data()
    {
        QTest::addColumn<int>("skyBlue");
        QTest::addColumn<double>("distance");
        QTest::addColumn<float>("expected");
        QTest::newRow("1 AU, darkest sky: capped") << 20 << 149.5978707 << 0.9f;
        QTest::newRow("30 AU, darkest sky")
            << 20 << 30.0 * 149.5978707 << float(20.0 / 255.0 + std::pow(30.0, -0.4));
        QTest::newRow("30 AU, blue sky: capped") << 255 << 30.0 * 149.5978707 << 0.9f;
        // Distance zero would make the negative power infinite, yet the result must still be the
        // finite cap.
        QTest::newRow("the Sun") << 20 << 0.0 << 0.9f;
    }
    void brightness()
    {
        QFETCH(int, skyBlue);
        QFETCH(double, distance);
        QFETCH(float, expected);
        QCOMPARE_NEAR(SpaceViewBodyBrightness(skyBlue, distance), expected, 1e-5);
    }

    // Distances are in million km, so 0.0009 is 900 km. The limits are exclusive: 30.0 for bodies
    // and objects and 1.0 for asteroids already fail.
    void drawIn3D_data()
    {
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("distance");
        QTest::addColumn<float>("size");
        QTest::addColumn<bool>("sunFlag");
        QTest::addColumn<bool>("starFlag");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Sun far, flag set") << TYPE_BODY << 0 << 5000.0 << 0.01f << true << false << true;
        QTest::newRow("Sun far, no flag") << TYPE_BODY << 0 << 5000.0 << 0.01f << false << false << false;
        // The flag lifts the distance limit but not the size test: 0.0005 is too small even at 20.
        QTest::newRow("Sun near, tiny") << TYPE_BODY << 0 << 20.0 << 0.0005f << true << false << false;
        QTest::newRow("Earth near") << TYPE_BODY << 3 << 0.05 << 0.2f << false << false << true;
        QTest::newRow("Earth at 30") << TYPE_BODY << 3 << 30.0 << 0.2f << false << false << false;
        QTest::newRow("shaped moon near") << TYPE_SHAPED_MOON << 16 << 0.05 << 0.2f << false << false << true;
        QTest::newRow("star far, flag 39") << TYPE_BODY << 39 << 1e9 << 0.01f << false << true << true;
        // The star must not be let through by the Sun's flag, which is set here while its own is
        // not.
        QTest::newRow("star far, flag 0 only") << TYPE_BODY << 39 << 1e9 << 0.01f << true << false << false;
        QTest::newRow("object, size not tested")
            << TYPE_ADDITIONAL_OBJECT << 0 << 29.0 << 0.0f << false << false << true;
        QTest::newRow("object too far")
            << TYPE_ADDITIONAL_OBJECT << 0 << 30.0 << 1.0f << false << false << false;
        // Size is made to contradict distance in the two satellite rows: large but too far is
        // refused, zero but near is accepted.
        QTest::newRow("satellite 2000 km")
            << TYPE_ARTIFICIAL_SATELLITE << 0 << 0.002 << 1.0f << false << false << false;
        QTest::newRow("satellite 900 km")
            << TYPE_ARTIFICIAL_SATELLITE << 0 << 0.0009 << 0.0f << false << false << true;
        QTest::newRow("asteroid near") << TYPE_ASTEROID << 0 << 0.5 << 0.002f << false << false << true;
        QTest::newRow("asteroid at 1") << TYPE_ASTEROID << 0 << 1.0 << 0.002f << false << false << false;
        QTest::newRow("comet tiny") << TYPE_COMET << 0 << 0.5 << 0.0009f << false << false << false;
        // Every other input favours drawing, so the refusal can come from the kind alone.
        QTest::newRow("galaxy never") << TYPE_COSMIC_FLOW_GALAXY << 0 << 0.0 << 1.0f << true << true << false;
    }
    void drawIn3D()
    {
        QFETCH(TYPE, kind);
        QFETCH(int, index);
        QFETCH(double, distance);
        QFETCH(float, size);
        QFETCH(bool, sunFlag);
        QFETCH(bool, starFlag);
        QFETCH(bool, expected);
        QCOMPARE(SpaceViewDrawsIn3D(kind, index, distance, size, sunFlag, starFlag), expected);
    }

    // The Moon reddens towards the anti-solar point: 0.4 at opposition, nothing from 2 degrees.
    void moonTint()
    {
        // With the Sun at the origin and the Earth on +y, the anti-solar point seen from the Earth
        // also lies along +y.
        const QVector3D earth(0, 149.6f, 0);
        const float d = 0.3844f;
        const QVector4D opposition = MoonEclipseTint(earth, earth + QVector3D(0, d, 0));
        QCOMPARE_NEAR(opposition.y(), 0.4, 1e-5);
        QCOMPARE_NEAR(opposition.z(), 0.4, 1e-5);
        QCOMPARE(opposition.x(), 0.0f);
        QCOMPARE(opposition.w(), 0.0f);
        const float a1 = qDegreesToRadians(1.0f);
        // The tint falls linearly with the angle: 0.4 * (1 - 1/2) = 0.2 at one degree.
        const QVector4D one = MoonEclipseTint(earth, earth + d * QVector3D(std::sin(a1), std::cos(a1), 0));
        QCOMPARE_NEAR(one.y(), 0.2, 1e-3);
        // Floats near 150 are spaced about 1.5e-5 apart, which at 0.3844 from the Earth shifts the
        // angle by up to some 0.002 degree. Using 2.01 instead of 2 keeps that rounding from
        // leaving a small tint, since the comparison is with exact zeros.
        const float a2 = qDegreesToRadians(2.01f);
        QCOMPARE(MoonEclipseTint(earth, earth + d * QVector3D(std::sin(a2), std::cos(a2), 0)), QVector4D());
        QCOMPARE(MoonEclipseTint(earth, earth + QVector3D(d, 0, 0)), QVector4D());
    }

    // Upper and lower case letters are mixed on purpose, as both must be recognised. Colour
    // components may exceed 1, up to 12 for O, so they must not be clamped.
    void nearbyStar_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<int>("sprite");
        QTest::addColumn<QVector4D>("colour");
        QTest::newRow("O") << 'O' << int(SunTextures::OStar) << QVector4D(0, 1.8f, 12, 1);
        QTest::newRow("b") << 'b' << int(SunTextures::BStar) << QVector4D(0.3f, 1.5f, 9, 1);
        QTest::newRow("A uses the F sprite") << 'A' << int(SunTextures::FStar) << QVector4D(0.9f, 1.2f, 6, 1);
        QTest::newRow("f") << 'f' << int(SunTextures::FStar) << QVector4D(1.2f, 0.9f, 3, 1);
        QTest::newRow("g") << 'g' << int(SunTextures::GStar) << QVector4D(1.5f, 1.5f, 1.5f, 1);
        QTest::newRow("K") << 'K' << int(SunTextures::KStar) << QVector4D(1.8f, 1.2f, 0.9f, 1);
        QTest::newRow("m") << 'm' << int(SunTextures::MStar) << QVector4D(1.8f, 0.9f, 0.45f, 1);
        // An unknown letter falls back to the G sprite but not to the G colour: it gets 2.7 in
        // place of 1.5.
        QTest::newRow("Q") << 'Q' << int(SunTextures::GStar) << QVector4D(2.7f, 2.7f, 2.7f, 1);
    }
    void nearbyStar()
    {
        QFETCH(char, letter);
        QFETCH(int, sprite);
        QFETCH(QVector4D, colour);
        QCOMPARE(NearbyStarSprite(letter), sprite);
        const QVector4D got = NearbyStarColour(letter);
        for (int i = 0; i < 4; ++i)
            QCOMPARE_NEAR(got[i], colour[i], 1e-5);
    }

    // Seen from the sunlit side the rings are 0.3 (capped), from the other 0.1, edge-on to the
    // Sun-Saturn line in between; the face turned away from the Sun is 0.1 from wherever it is seen.
    void ringGrey_data()
    {
        // The vector runs from the camera to Saturn, so (0, 1, 0) puts the camera on the sunward
        // side.
        QTest::addColumn<QVector3D>("fromCamera");
        QTest::addColumn<double>("grey");
        // Saturn 1430 million km along y, its ring plane tilted by 27 degrees towards the Sun.
        QTest::newRow("between Sun and Saturn") << QVector3D(0, 1, 0) << 0.3;
        QTest::newRow("sunward, aside") << QVector3D(1, 1, 0) << 0.3;
        // On the lit side the grey is min(0.3, (1 + c) / 6 + 0.1), where c is the cosine between
        // this vector and the Sun-Saturn line. Here c is 0, giving 0.267. The camera lies exactly
        // in the ring plane, which must count as lit.
        QTest::newRow("square to the Sun line") << QVector3D(1, 0, 0) << 1.0 / 6.0 + 0.1;
        QTest::newRow("beyond Saturn") << QVector3D(0, -1, 0) << 0.1;
        // The cosine of 0.71 alone would give the capped 0.3, but the camera is on the other side
        // of the ring plane from the Sun, and that decides.
        QTest::newRow("sunward, under the plane") << QVector3D(0, 1, 1) << 0.1;
        // The camera is behind Saturn yet on the Sun's side of the plane: c = -1 / sqrt(10) =
        // -0.316 gives 0.214.
        QTest::newRow("beyond Saturn, over the plane")
            << QVector3D(0, -1, -3) << (1.0 - 1.0 / std::sqrt(10.0)) / 6.0 + 0.1;
    }
    void ringGrey()
    {
        QFETCH(QVector3D, fromCamera);
        QFETCH(double, grey);
        // Saturn's vector is 1430 long and the camera vectors 1 to 3.2, so the result must depend
        // on directions, not lengths.
        const QVector3D saturn(0, 1430, 0);
        const QVector3D normal(0, -std::sin(27.0f * float(M_PI) / 180.0f),
                               std::cos(27.0f * float(M_PI) / 180.0f));
        QCOMPARE_NEAR(SaturnRingGrey(fromCamera, saturn, normal), grey, 1e-6);
    }

    // A setting of "1" or "0" wins over the second argument; in the last two checks that argument
    // decides, and true turns the sphere off.
    void earthSwitch()
    {
        QVERIFY(EarthSpherePath("1", true));
        QVERIFY(EarthSpherePath("1", false));
        QVERIFY(!EarthSpherePath("0", false));
        QVERIFY(!EarthSpherePath("0", true));
        QVERIFY(EarthSpherePath("", false));
        QVERIFY(!EarthSpherePath("", true));
    }

    // The eight bodies with an atmosphere shell, none for the others.
    void shellBodies()
    {
        SpaceShellParameters p;
        // The bound is inclusive, so the index BodyCount itself is also asked for and must report
        // no shell.
        for (int n = 0; n <= BodyCount; ++n) {
            const bool has = n == BodyVenus || n == BodyEarth || n == BodyMars || n == BodyJupiter ||
                             n == BodySaturn || n == BodyUranus || n == BodyNeptune || n == BodyTitan;
            QCOMPARE(SpaceShellParametersOf(n, p), has);
        }
        // The parameters are fetched again because the loop has reused the same struct for bodies
        // after the Earth.
        QVERIFY(SpaceShellParametersOf(BodyEarth, p));
        QCOMPARE(p.radiusFactor, 1.007f);
        QCOMPARE(p.thickness, 0.01f);
    }
};

// This macro starts a GUI application object where the Qt modules in use call for one, but the
// tests create no OpenGL context. The moc include has to follow the class, since Q_OBJECT is used
// in a source file.
QTEST_MAIN(SpaceViewTest)
#include "test_space_view.moc"
