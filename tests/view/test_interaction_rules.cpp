// Rules of the user interaction that need no widget: the zoom step and its
// bounds, the time-rate rules, the time-zone offset, the display-toggle
// cycles, the GPS fix smoothing, the device attitude, the camera speed and
// orbit rules, version and name comparisons, and the star size table.
#include "engine3d/FrameState.h"
#include "view/InteractionRules.h"

#include "RenderTestFixture.h"
#include "TestSupport.h"

#include <QtTest>

#include <cmath>

using namespace interaction;

// Calls the interaction functions with fixed inputs and compares their results with values worked
// out by hand. Qt Test runs each private slot; where a slot has a partner ending in _data, the
// partner fills a table first and the slot runs once per row, fetching the columns by name. Many
// of the functions change their arguments in place, such as the last zoom, the time rates, the
// grid switches or the observer's place, so within one slot a later check often starts from the
// state an earlier call left. The class has no fields, so nothing passes from one slot to the
// next; the star table slot builds an engine object of its own.
class InteractionRulesTest : public QObject
{
    Q_OBJECT
  private slots:
    // --- Zoom ------------------------------------------------------------------------------------
    void zoomStep_data()
    {
        // Each value streamed into a row must have exactly its column's type, in the order of the
        // columns. Hence the f suffixes below: a plain 0.8 is a double and Qt Test would stop on
        // it in a float column.
        QTest::addColumn<float>("field");
        QTest::addColumn<int>("direction");
        QTest::addColumn<float>("factor");
        QTest::addColumn<bool>("camera");
        QTest::addColumn<float>("expected");
        // 0.8 rad counts as narrow: the step is 1 + 0.09 z.
        QTest::newRow("in from 0.8, factor 1") << 0.8f << 1 << 1.0f << false << 0.8f / 1.09f;
        QTest::newRow("out from 0.8, factor 1") << 0.8f << -1 << 1.0f << false << 0.8f * 1.09f;
        // The direction counts by its sign: 120 gives the same single step as 1 would. Above 0.8
        // rad the factor divides the step, so factor 2 gives 1 + 0.09 / 2 = 1.045 and the field
        // becomes about 0.957.
        QTest::newRow("in above 0.8, factor 2")
            << 1.0f << 120 << 2.0f << false << 1.0f / (1.0f + 0.09f / 2.0f);
        // At 0.8 rad and the same factor 2 the step is multiplied instead: 1 + 0.09 * 2 = 1.18, so
        // the field becomes 0.944. The boundary value itself belongs to the narrow side.
        QTest::newRow("out at 0.8, factor 2") << 0.8f << -1 << 2.0f << false << 0.8f * (1.0f + 0.09f * 2.0f);
        // An ordinary step in would give 1.0 / 1.09, about 0.917, which is still above the
        // camera's limit, so the result is cut to 0.8 even though the user zooms in.
        QTest::newRow("camera mode caps a step in") << 1.0f << 1 << 1.0f << true << 0.8f;
        QTest::newRow("camera mode caps a step out") << 1.0f << -1 << 1.0f << true << 0.8f;
    }
    void zoomStep()
    {
        QFETCH(float, field);
        QFETCH(int, direction);
        QFETCH(float, factor);
        QFETCH(bool, camera);
        QFETCH(float, expected);
        // The last argument of ZoomStep is read and written: the field just reached is stored
        // there for the next call, and the second comparison below checks it.
        float last = FrameState::DefaultFieldOfView;
        QCOMPARE(ZoomStep(field, direction, factor, camera, last), expected);
        QCOMPARE(last, expected);
    }

    // Repeated steps stop exactly at the bounds; the zoom-out never leaves a field of 0, not even
    // from a field put at or above the maximum by other code before any zoom step.
    void zoomBounds()
    {
        float last = 0.0f; // as a view that never zoomed would hold it
        // With the field already at the maximum and nothing usable remembered, a step out falls
        // back to the default field. Returning the remembered 0 would leave a view with no field
        // at all.
        QCOMPARE(ZoomStep(MaxFieldOfView, -1, 1.0f, false, last), FrameState::DefaultFieldOfView);
        QVERIFY(ZoomStep(2.5f, -1, 1.0f, false, last) > 0.0f);
        float f = 0.8f;
        last = FrameState::DefaultFieldOfView;
        for (int k = 0; k < 500; ++k)
            f = ZoomStep(f, 1, 1.0f, false, last);
        // A step divides by at least 1.09 at factor 1, so 500 steps go far past the bound unless
        // the result is clamped; the surplus steps also show that the field stays put once there.
        QCOMPARE(f, MinFieldOfView);
        for (int k = 0; k < 500; ++k)
            f = ZoomStep(f, -1, 1.0f, false, last);
        QCOMPARE(f, MaxFieldOfView);
        for (int k = 0; k < 500; ++k)
            f = ZoomStep(f, -1, 1.0f, true, last);
        // f enters this loop at MaxFieldOfView, left by the loop before, so the limit of the
        // camera mode has to apply to a field that is already too wide, and not merely stop one
        // that grows.
        QCOMPARE(f, CameraModeMaxFieldOfView);
        // A damaged factor of 0 does not divide by zero.
        QVERIFY(std::isfinite(ZoomStep(1.2f, 1, 0.0f, false, last)));
    }

    // --- Time flow -------------------------------------------------------------------------------
    void timeRates_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<double>("rate");
        // The saved rate is what a later increase can return to after the flow was stopped or set
        // to normal. Rate and saved rate are both checked after each command.
        QTest::addColumn<double>("saved");
        QTest::addColumn<double>("newRate");
        QTest::addColumn<double>("newSaved");
        QTest::newRow("increase from 1") << "+" << 1.0 << 0.0 << 2.0 << 2.0;
        QTest::newRow("increase from 2") << "+" << 2.0 << 2.0 << 4.0 << 4.0;
        // From a stopped clock an increase goes straight back to the saved 8 instead of starting
        // again at 1 or 2.
        QTest::newRow("increase resumes 8") << "+" << 0.0 << 8.0 << 8.0 << 8.0;
        // A saved rate of 1 is not worth resuming: the increase goes on to 2, as it does from a
        // running rate of 1.
        QTest::newRow("increase, saved 1") << "+" << 0.0 << 1.0 << 2.0 << 2.0;
        QTest::newRow("decrease from 4") << "-" << 4.0 << 4.0 << 2.0 << 2.0;
        QTest::newRow("decrease from 1 stops") << "-" << 1.0 << 0.0 << 0.0 << 0.0;
        // The decrease is not a plain halving at the bottom: from 1 it stops the flow, and from 0
        // it starts it again at 1.
        QTest::newRow("decrease from stopped") << "-" << 0.0 << 0.0 << 1.0 << 1.0;
        // Going to normal speed keeps the 16 as the saved rate. The next row starts from exactly
        // this result, 1 with 16 saved, and one increase brings back 16 rather than 2.
        QTest::newRow("normal from 16") << "1" << 16.0 << 0.0 << 1.0 << 16.0;
        QTest::newRow("increase after normal resumes") << "+" << 1.0 << 16.0 << 16.0 << 16.0;
    }
    void timeRates()
    {
        QFETCH(QString, command);
        QFETCH(double, rate);
        QFETCH(double, saved);
        TimeRates r{rate, saved};
        if (command == "+")
            IncreaseTimeRate(r);
        else if (command == "-")
            DecreaseTimeRate(r);
        else
            NormalTimeRate(r);
        // QTEST compares with the value of the named column of the current row, so these two
        // columns need no QFETCH.
        QTEST(r.rate, "newRate");
        QTEST(r.saved, "newSaved");
    }

    // Offsets of a zone with daylight saving (Paris: UTC+1, UTC+2 in summer) and of UTC.
    void timeZoneOffset_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("gps");
        QTest::addColumn<bool>("daylight");
        QTest::addColumn<double>("hours");
        QTest::newRow("UTC") << QByteArray("UTC") << 7 << false << true << 0.0;
        QTest::newRow("Paris winter") << QByteArray("Europe/Paris") << 1 << false << true << 1.0;
        QTest::newRow("Paris summer") << QByteArray("Europe/Paris") << 7 << false << true << 2.0;
        QTest::newRow("Paris summer, daylight off")
            << QByteArray("Europe/Paris") << 7 << false << false << 1.0;
        // With the GPS on, the summer hour counts although the daylight switch is off: 2 hours,
        // against 1 in the row before, where both are off.
        QTest::newRow("Paris summer, GPS on") << QByteArray("Europe/Paris") << 7 << true << false << 2.0;
    }
    void timeZoneOffset()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, month);
        QFETCH(bool, gps);
        QFETCH(bool, daylight);
        bool valid = false;
        // The instant is noon on the 15th of the month in 2024, well away from the days on which
        // Paris changes its clocks, so the month alone decides between winter and summer time.
        const double hours = TimeZoneOffsetHours(zone, 2024, month, 15, 12, 0, 0, gps, daylight, &valid);
        if (!valid)
            QSKIP("the time-zone database lacks this zone");
        QTEST(hours, "hours");
    }

    // --- Toggles ---------------------------------------------------------------------------------
    void constellationCycle()
    {
        ConstellationLayers c;
        const ConstellationLayers start = c;
        for (int k = 0; k < 6; ++k) {
            c = NextConstellationLayers(c);
            // The start state must come back at the sixth step and not before. As each state
            // depends on the one before it alone, this also means the six states passed through
            // are all different.
            QCOMPARE(c == start, k == 5);
        }
        // These two states are passed in directly, so what follows them is fixed whether or not
        // the loop above went through them.
        QVERIFY((NextConstellationLayers({false, false, true}) == ConstellationLayers{true, true, true}));
        QVERIFY((NextConstellationLayers({false, true, true}) == ConstellationLayers{false, false, false}));
    }
    // The coordinates icon's steps as (RA/Dec, Az/Alt): the planetarium's cycle, both on giving the
    // Az/Alt grid alone; navigation 3D flips the RA/Dec grid alone and leaves the Az/Alt one.
    void coordinatesIconSteps_data()
    {
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<bool>("raDec");
        QTest::addColumn<bool>("azAlt");
        QTest::addColumn<bool>("nextRaDec");
        QTest::addColumn<bool>("nextAzAlt");
        QTest::newRow("none -> RA/Dec") << true << false << false << true << false;
        QTest::newRow("RA/Dec -> Az/Alt") << true << true << false << false << true;
        QTest::newRow("Az/Alt -> none") << true << false << true << false << false;
        QTest::newRow("both -> Az/Alt") << true << true << true << false << true;
        QTest::newRow("3D off -> on, Az/Alt kept") << false << false << true << true << true;
        QTest::newRow("3D on -> off, Az/Alt kept") << false << true << true << false << true;
        QTest::newRow("3D on -> off") << false << true << false << false << false;
    }
    void coordinatesIconSteps()
    {
        QFETCH(bool, planetarium);
        QFETCH(bool, raDec);
        QFETCH(bool, azAlt);
        SkyGridSwitches switches;
        switches.ShowRaDecGrid = raDec;
        switches.ShowAzAltGrid = azAlt;
        // The switches are changed in place. Both are compared afterwards, because in 3D the
        // Az/Alt grid must come out as it went in while the RA/Dec one flips.
        StepGridIcon(planetarium, SKY_GRID_ICON_COORDINATES, switches);
        QFETCH(bool, nextRaDec);
        QFETCH(bool, nextAzAlt);
        QCOMPARE(switches.ShowRaDecGrid, nextRaDec);
        QCOMPARE(switches.ShowAzAltGrid, nextAzAlt);
    }
    void nameCycles()
    {
        int language = 3;
        bool shown = true;
        // After the last language, 3 here, the cycle passes through 0, which hides the names; the
        // next step shows them again in language 1.
        NextConstellationNames(language, shown);
        QVERIFY(language == 0 && !shown);
        NextConstellationNames(language, shown);
        QVERIFY(language == 1 && shown);
        language = 5;
        // shown is still true from the step above, so the check sees it being cleared. Star names
        // have their last language at 5, not at 3.
        NextStarNames(language, shown);
        QVERIFY(language == 0 && !shown);
        QCOMPARE(NextPlanetNames(2), 0);
        QCOMPARE(NextNightModeFactor(0.3f), 1.0f);
        // 0.5 is neither of the two factors the toggle itself gives, 0.3 and 1; such a value goes
        // to 1, from which the next step dims again.
        QCOMPARE(NextNightModeFactor(0.5f), 1.0f);
        QCOMPARE(NextNightModeFactor(1.0f), 0.3f);
    }

    // --- Keyboard --------------------------------------------------------------------------------
    void keyTable_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("control");
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<bool>("ground");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("modifiers"); // of the key event
        // shift and control are the key states the caller has tracked, while modifiers is what the
        // key event itself reports. The two are separate arguments because they can disagree, as
        // in the rows that set one and not the other. The action travels as an int, a type Qt Test
        // can store without registration.
        const auto row = [](const char *name, int key, bool shift, bool control, bool planetarium,
                            bool ground, KeyAction action, Qt::KeyboardModifiers modifiers = {}) {
            QTest::newRow(name) << key << shift << control << planetarium << ground << int(action)
                                << int(modifiers);
        };
        row("L in the planetarium", Qt::Key_L, false, false, true, false, KeyAction::None);
        row("L in 3D", Qt::Key_L, false, false, false, false, KeyAction::CameraBackward);
        row("M in 3D", Qt::Key_M, false, false, false, false, KeyAction::CameraForward);
        // Control+P alone stops and then increases the time speed; with Shift held too, Shift
        // decides and the speed decreases.
        row("Shift+Control+P", Qt::Key_P, true, true, true, false, KeyAction::DecreaseTimeSpeed);
        row("Control+P", Qt::Key_P, false, true, true, false, KeyAction::StopThenIncrease);
        // In the planetarium the same arrow turns the view with Control and walks with Shift.
        row("Control+Up in the planetarium", Qt::Key_Up, false, true, true, false, KeyAction::TurnUp);
        row("Shift+Up in the planetarium", Qt::Key_Up, true, false, true, false, KeyAction::WalkForward);
        row("Shift+Down in 3D", Qt::Key_Down, true, false, false, false, KeyAction::CameraStepBackward);
        row("Up on the ground", Qt::Key_Up, false, false, false, true, KeyAction::TiltGroundUp);
        row("Enter", Qt::Key_Enter, false, false, true, false, KeyAction::ReverseTime);
        row("Q is not bound", Qt::Key_Q, false, false, true, false, KeyAction::None);
        // A letter with Control or Alt is a text field's (select all, copy) or the window system's.
        row("A", Qt::Key_A, false, false, true, false, KeyAction::AnimationBox);
        // Here the tracked control state is false and the event's modifier alone makes the letter
        // give way.
        row("Control+A", Qt::Key_A, false, false, true, false, KeyAction::None, Qt::ControlModifier);
        row("Control+C", Qt::Key_C, false, true, true, false, KeyAction::None, Qt::ControlModifier);
        row("Alt+F", Qt::Key_F, false, false, true, false, KeyAction::None, Qt::AltModifier);
        row("Alt+P", Qt::Key_P, false, false, true, false, KeyAction::None, Qt::AltModifier);
        // Shift in the event does not hand a letter over to a text field, so the binding of S
        // still applies.
        row("Shift+S", Qt::Key_S, true, false, true, false, KeyAction::ViewSouth, Qt::ShiftModifier);
        // P is the exception among the letters with Control: it keeps its action, and either
        // source is enough to tell that Control is held.
        row("Control+P, the Control press unseen", Qt::Key_P, false, false, true, false,
            KeyAction::StopThenIncrease, Qt::ControlModifier);
        // Return is no letter, so the rule that leaves Control combinations to text fields does
        // not touch it.
        row("Control+Return", Qt::Key_Return, false, true, true, false, KeyAction::ReverseTime,
            Qt::ControlModifier);
    }
    void keyTable()
    {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(bool, control);
        QFETCH(bool, planetarium);
        QFETCH(bool, ground);
        QFETCH(int, modifiers);
        QTEST(int(KeyActionFor(key, shift, control, planetarium, ground, Qt::KeyboardModifiers(modifiers))),
              "action");
    }

    // --- Device position and attitude --------------------------------------------------------------
    void gpsSmoothing()
    {
        ObserverPlace place;
        // The last argument marks a first fix, which is taken whole. Later fixes count for one
        // fifth: 0.8 * 0.5 + 0.2 * 10 = 2.4 degrees below, and the checks further down work only
        // if 0.5 was stored unsmoothed.
        QVERIFY(SmoothGpsFix(place, 0.5, 2.0, true, 100.0, true));
        QVERIFY(SmoothGpsFix(place, 10.0, 2.0, false, 0.0, false));
        QCOMPARE_NEAR(place.latitude * 180.0 / M_PI, 2.4, 1e-12);
        QCOMPARE(place.elevation, 100.0); // a two-dimensional fix keeps the elevation
        // The smoothing continues from the stored mean: 0.8 * 2.4 + 0.2 * 10 = 3.92 degrees, and
        // 0.8 * 100 + 0.2 * 200 = 120 m. The elevation of 0 passed with the fix before left no
        // trace.
        QVERIFY(SmoothGpsFix(place, 10.0, 2.0, true, 200.0, false));
        QCOMPARE_NEAR(place.latitude * 180.0 / M_PI, 3.92, 1e-12);
        QCOMPARE_NEAR(place.elevation, 120.0, 1e-9);
        // A fix at exactly 0 in either coordinate is no position.
        const ObserverPlace before = place;
        // The refusal is told by the return value, and the place keeps its latitude. Latitude 0 is
        // enough for it, although the longitude of 5 is a usable number.
        QVERIFY(!SmoothGpsFix(place, 0.0, 5.0, true, 0.0, false));
        QCOMPARE(place.latitude, before.latitude);

        // Across the antimeridian the mean stays near it (179.9 E then 179.9 W), not near Greenwich.
        ObserverPlace pacific;
        SmoothGpsFix(pacific, -17.0, 179.9, false, 0.0, true);
        // The second fix must be taken as 180.1 E: 0.8 * 179.9 + 0.2 * 180.1 = 179.94. Averaging
        // the signed numbers as they stand would give 107.94, far from both fixes.
        SmoothGpsFix(pacific, -17.0, -179.9, false, 0.0, false);
        // The place holds its angles in radians with longitude positive to the west, hence the
        // minus sign.
        const double eastDegrees = -pacific.longitude * 180.0 / M_PI;
        QVERIFY2(std::abs(std::abs(eastDegrees) - 179.94) < 1e-6, qPrintable(QString::number(eastDegrees)));
    }

    // Meeus, Astronomical Algorithms, example 11.a: Palomar, phi = +33 21 22, H = 1706 m. On the
    // equator and at a pole the observer stands H above the ellipsoid's radius there: a + H on the
    // equator, b + H at the pole (b / a = 0.99664719), in equatorial radii of 6 378 140 m.
    void geocentricTerms_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("rhoSin");
        QTest::addColumn<double>("rhoCos");
        QTest::newRow("Palomar") << (33.0 + 21.0 / 60.0 + 22.0 / 3600.0) * M_PI / 180.0 << 1706.0 << 0.546861
                                 << 0.836339;
        QTest::newRow("equator, 2850 m") << 0.0 << 2850.0 << 0.0 << 1.0 + 2850.0 / 6378140.0;
        // The height is added to the polar radius as it is, not scaled by b / a. Scaling it would
        // change the result by about 1.5e-6, just more than the tolerance of 1e-6 used below.
        QTest::newRow("north pole, 2835 m") << M_PI / 2 << 2835.0 << 0.99664719 + 2835.0 / 6378140.0 << 0.0;
        QTest::newRow("south pole, sea level") << -M_PI / 2 << 0.0 << -0.99664719 << 0.0;
    }
    void geocentricTerms()
    {
        QFETCH(double, latitude);
        QFETCH(double, height);
        QFETCH(double, rhoSin);
        QFETCH(double, rhoCos);
        double s = 0, c = 0, gotSin = 0, gotCos = 0;
        GeocentricTerms(latitude, height, s, c, gotSin, gotCos);
        // The tolerance matches the six decimals of the Palomar values; in length it is about 6 m,
        // far less than the heights of the other rows.
        QCOMPARE_NEAR(gotSin, rhoSin, 1e-6);
        QCOMPARE_NEAR(gotCos, rhoCos, 1e-6);
        QCOMPARE_NEAR(s, std::sin(latitude), 1e-15);
        QCOMPARE_NEAR(c, std::cos(latitude), 1e-15);
    }

    // A device lying flat with its y axis to the north: gravity is along z and the field points to
    // +y and downwards. The cross product of field and gravity is then along +x, so the three
    // device axes coincide with east, north and up and the matrix is the identity.
    void rotationMatrix()
    {
        const double gravity[3] = {0.0, 0.0, 9.81};
        const double field[3] = {0.0, 2e-5, -4e-5};
        double R[9], I[9], angles[3];
        QVERIFY(getRotationMatrix(R, 9, I, 9, gravity, field));
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        for (int k = 0; k < 9; ++k)
            QCOMPARE_NEAR(R[k], identity[k], 1e-12);
        getOrientationAngles(9, R, angles);
        QCOMPARE_NEAR(angles[0], 0.0, 1e-12);
        // The 16-element layout gives the same angles.
        double R16[16];
        // The second matrix is optional: a null pointer with size 0 skips it. In the 4 x 4 layout
        // the last element is the 1 of a homogeneous matrix.
        QVERIFY(getRotationMatrix(R16, 16, nullptr, 0, gravity, field));
        QCOMPARE(R16[15], 1.0);
        double angles16[3];
        QCOMPARE_NEAR(getOrientationAngles(16, R16, angles16), angles[2], 1e-12);
        // A field parallel to gravity: false, nothing written.
        double untouched[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
        // The cross product of two parallel vectors is zero, so there is no east direction to
        // build the matrix from.
        const double parallel[3] = {0.0, 0.0, -4e-5};
        QVERIFY(!getRotationMatrix(untouched, 9, nullptr, 0, gravity, parallel));
        // No element of a rotation matrix can exceed 1 in size, so a 7 still in place shows that
        // this element was not written.
        QCOMPARE(untouched[4], 7.0);
    }

    // --- Camera -----------------------------------------------------------------------------------
    void cameraRules()
    {
        QCOMPARE(OutsideSpeed(2e6), 200000.0f);
        QCOMPARE(OutsideSpeed(1.5e6), 150000.0f);
        // A tenth of the distance would be 1e19 here; the speed is capped at 1e10.
        QCOMPARE(OutsideSpeed(1e20), 1e10f);
        QCOMPARE(BodySpeedCandidate(1e5), 6000.0f);
        // Never past the target: a step longer than the distance shrinks by factors of 100.
        QCOMPARE_NEAR(ShrinkTowardsTarget(6000.0, 0.5, false), 0.006, 1e-12); // 60, 0.6, then 0.006
        // Dividing by 100 does not bring a step down to a distance of 0, so this case has to give
        // 0 itself.
        QCOMPARE(ShrinkTowardsTarget(6000.0, 0.0, true), 0.0);
        QCOMPARE_NEAR(OrbitAngle(1.0, 1.0, 0.5), M_PI / 64.0, 1e-15);
        // With all inputs at zero the angle is still the small step of pi / 64, neither 0 nor an
        // invalid number.
        QCOMPARE_NEAR(OrbitAngle(0.0, 0.0, 0.0), M_PI / 64.0, 1e-15);
        QCOMPARE_NEAR(OrbitAngle(0.0, 0.0, 5.0), M_PI, 1e-15);
        // An empty text means the setting is absent and gives 30 km, while text that is no number
        // gives 0. Numbers are held between 0 and 1e6.
        QCOMPARE(FloorHeightKm(""), 30.0);
        QCOMPARE(FloorHeightKm("2e6"), 1e6);
        QCOMPARE(FloorHeightKm("-4"), 0.0);
        QCOMPARE(FloorHeightKm("abc"), 0.0);
        QVERIFY(!FloorEnabled("OFF"));
        QVERIFY(!FloorEnabled("0"));
        // Absent counts as enabled, which goes with the 30 km an empty height gives.
        QVERIFY(FloorEnabled(""));
    }

    // --- Utilities --------------------------------------------------------------------------------
    void olderVersion_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("older");
        QTest::newRow("last part") << "3.0.1"
                                   << "3.0.2" << true;
        QTest::newRow("same") << "3.0.2"
                              << "3.0.2" << false;
        // The parts are compared as numbers, 9 against 10, and the text after the last one is
        // ignored. Compared as text, "10" would come before "9" and the answer would be wrong.
        QTest::newRow("text after the last part") << "3.0.9 beta"
                                                  << "3.0.10" << true;
        // The first part that differs decides; the smaller values of b in this row must not be
        // outweighed or mixed with later parts.
        QTest::newRow("larger major, smaller minor") << "3.1.0"
                                                     << "2.5.0" << false;
        QTest::newRow("larger minor, smaller last") << "3.2.0"
                                                    << "3.1.9" << false;
    }
    void olderVersion()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QTEST(IsOlderVersion(a, b), "older");
    }
    void nameInCommaList()
    {
        QVERIFY(NameInCommaList("NGC 224,Andromeda Galaxy,M 31", "M 31"));
        // The comparison is case-sensitive.
        QVERIFY(!NameInCommaList("NGC 224,Andromeda Galaxy,M 31", "m 31"));
        QVERIFY(!NameInCommaList("", "M 31"));
        // The decimals are minutes and a decimal fraction of a minute: 12.3045 is 12 degrees and
        // 30.45 minutes, or 12.5075. Reading the 45 as seconds would give 12.5125.
        QCOMPARE_NEAR(DegreesMinutesToDecimal(12.3045), 12.0 + 30.0 / 60.0 + 0.45 / 60.0, 1e-9);
        // Valid indexes run from 0 to one less than the count, so -1 and the count itself are both
        // refused.
        QVERIFY(!IndexInList(-1, 41));
        QVERIFY(!IndexInList(41, 41));
        QVERIFY(IndexInList(40, 41));
    }

    // --- Star size table ---------------------------------------------------------------------------
    void starSizeTable()
    {
        testsupport::EngineUnderTest engine;
        engine.ContrasteEtoiles = 1.0f; // the base is 1.4 at any field
        engine.FieldOfView = 0.3f;
        engine.starBrightnessScale = 2.0f;
        engine.Magnitude0 = 4.125f;
        engine.UpdateStarBrightnessTable();
        // The entries are half a magnitude apart, so entry 2 stands for magnitude 1 and holds the
        // scale divided once by the base: 2 / 1.4.
        QCOMPARE_NEAR(engine.starBrightnessTable[2], 2.0f / 1.4f, 1e-6f);
        // Magnitudes below 0 would give a negative index; they get the brightness of magnitude 0,
        // which is the scale itself.
        QCOMPARE(engine.StarBrightnessLookup(-1.46f), 2.0f);
        // The lookup rounds twice the magnitude to the nearest index: 2.24 gives 4.48 and entry 4,
        // 2.25 gives 4.5 and entry 5.
        QCOMPARE(engine.StarBrightnessLookup(2.24f), engine.starBrightnessTable[4]);
        QCOMPARE(engine.StarBrightnessLookup(2.25f), engine.starBrightnessTable[5]);
        QCOMPARE(engine.StarBrightnessLookup(29.7f), engine.starBrightnessTable[59]);
        // Twice 29.75 is 59.5, which rounds to 60, one past the last entry checked above; a star
        // that faint gets brightness 0 and no table read.
        QCOMPARE(engine.StarBrightnessLookup(29.75f), 0.0f);
        // Only Magnitude0 changed: rebuilt with the same values.
        const auto before = engine.starBrightnessTable;
        // Clearing the table after the copy makes the rebuild visible: if the update skipped its
        // work for a change of Magnitude0 alone, the zeros would remain and the comparison would
        // fail.
        engine.starBrightnessTable.fill(0.0f);
        engine.Magnitude0 = 5.0f;
        engine.UpdateStarBrightnessTable();
        QCOMPARE(engine.starBrightnessTable, before);
    }
};

// Generates the main function that runs the slots. As the class is declared in a source file and
// not in a header, its meta-object code has to be included after it.
QTEST_MAIN(InteractionRulesTest)
#include "test_interaction_rules.moc"
