// Rules of the periodic refreshes, of walking on planets and of the learning
// course, without a display: when the weather, clouds, Hubble attitude,
// orbital packs and news are fetched again, the refraction scale, the cloud
// maps kept across a failed refresh; the body whose ground is near, the place
// under the viewpoint, the relief tile and the ground height read from it, the
// descent and landing; the step text, switches, planet choice and progression
// of a lesson.
#include "TestSupport.h"
#include "app/Units.h"
#include "view/LessonRules.h"
#include "view/RefreshRules.h"
#include "view/WalkingRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// Feeds plain numbers to the free functions of the refresh, walking and lesson namespaces and
// compares what they return, so no view, network or clock is needed. Where a rule has a table, the
// function ending in _data fills it and Qt Test runs the function of the same name once per row.
// The class holds no data of its own: a state that must last from one call to the next, such as
// the last ground offset or the walking state, is a local variable passed in again. Order matters
// most for the cloud maps, where keeping comes before restoring, and for the landing, where each
// call starts from the position left by the one before. Dates are Julian days, angles are radians,
// and positions are in million km while diameters are in km.
class PeripheryRulesTest : public QObject
{
    Q_OBJECT

    static QByteArray readAll(const QString &path)
    {
        // An unopened file gives a visible marker instead of an empty array, so a comparison can
        // tell a missing map from an empty one.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

  private slots:
    // ---- Refreshes ------------------------------------------------------------------------
    void refreshIntervals()
    {
        // In Julian days an hour is 1/24 and a minute 1/1440. The ages tested lie slightly to
        // either side of a limit, because a difference of two dates near 2461000 is rounded and an
        // exact equality would prove little.
        const double now = 2461000.5;
        const double hour = 1.0 / 24.0;
        // Weather: 2 hours, only with the server on and after the first images.
        QVERIFY(refresh::WeatherDue(true, now, now - 2.01 * hour, 2));
        QVERIFY(!refresh::WeatherDue(true, now, now - 1.99 * hour, 2));
        // A last date of 0.0 makes the age enormous, so here only the server switch, and in the
        // next check only the image count, can be the reason for refusing.
        QVERIFY(!refresh::WeatherDue(false, now, 0.0, 1000));
        QVERIFY(!refresh::WeatherDue(true, now, 0.0, 1));
        // Hubble: navigation 3D, more than 50 images, 5 minutes.
        QVERIFY(refresh::HubbleDue(false, 51, now, now - 6.0 / 1440.0));
        QVERIFY(!refresh::HubbleDue(false, 51, now, now - 4.0 / 1440.0));
        QVERIFY(!refresh::HubbleDue(false, 50, now, 0.0));
        // The first argument alone refuses: neither 1000 images nor a last date of 0 makes the
        // refresh due when it is true.
        QVERIFY(!refresh::HubbleDue(true, 1000, now, 0.0));
    }

    void orbitalAndNews_data()
    {
        // Both ages are in days and are turned into dates by the test function.
        QTest::addColumn<double>("orbitalAge");
        QTest::addColumn<double>("newsAge");
        QTest::addColumn<quint64>("images");
        QTest::addColumn<bool>("orbital");
        QTest::addColumn<bool>("news");
        // 100 images is still too few and 101 in the next row is enough, so the count must be
        // strictly above 100 however old the data are.
        QTest::newRow("both old, right after start-up") << 100.0 << 100.0 << quint64(100) << false << false;
        QTest::newRow("both old, running") << 15.0 << 1.0 << quint64(101) << true << true;
        // This row and the next put the two ages on opposite sides of their limits, 14 days and
        // half a day. A decision that used one age for both, or swapped the results, would fail
        // here.
        QTest::newRow("orbital 13.9 days, news 0.6 day") << 13.9 << 0.6 << quint64(500) << false << true;
        QTest::newRow("orbital 14.1 days, news 0.4 day") << 14.1 << 0.4 << quint64(500) << true << false;
    }
    void orbitalAndNews()
    {
        QFETCH(double, orbitalAge);
        QFETCH(double, newsAge);
        QFETCH(quint64, images);
        const double now = 2461000.5;
        // One call returns two independent answers; either can be true without the other.
        const refresh::OrbitalNewsDecision d =
            refresh::OrbitalAndNewsDue(now, now - orbitalAge, now - newsAge, images);
        QTEST(d.orbital, "orbital");
        QTEST(d.news, "news");
    }

    void cloudConditions_data()
    {
        // A single number selects what differs from the eligible case, so a failing row points at
        // one condition.
        QTest::addColumn<int>("tweak");
        QTest::addColumn<bool>("due");
        // 0 eligible, 1 planetarium, 2 disabled, 3 no atmospheres, 4 images 50, 5 refreshed 5 hours ago,
        // 6 animation running (run not started in real time), 7 animation running, run started in real time.
        QTest::newRow("eligible") << 0 << true;
        QTest::newRow("planetarium never") << 1 << false;
        QTest::newRow("disabled") << 2 << false;
        QTest::newRow("atmospheres off") << 3 << false;
        QTest::newRow("50 images") << 4 << false;
        QTest::newRow("5 hours ago") << 5 << false;
        QTest::newRow("animation waits") << 6 << false;
        // Differs from the row before only in how the run was started: that flag lifts the wait
        // imposed by the animation.
        QTest::newRow("animation of a real-time run") << 7 << true;
    }
    void cloudConditions()
    {
        QFETCH(int, tweak);
        refresh::CloudInputs in;
        in.planetarium = tweak == 1;
        in.enabled = tweak != 2;
        in.atmospheres = tweak != 3;
        // 51 is the smallest count that passes, so the row with 50 tests the limit itself.
        in.images = tweak == 4 ? 50 : 51;
        in.nowJd = 2461000.5;
        in.lastJd = tweak == 5 ? in.nowJd - 5.0 / 24.0 : 0.0; // 0: first refresh of the run
        in.animationRunning = tweak == 6 || tweak == 7;
        in.realTimeAtStart = tweak == 7;
        QTEST(refresh::CloudRefreshDue(in), "due");
    }

    void refractionFactor()
    {
        // The values follow pressure / 1013.25 x 273.15 / (273.15 + temperature), in hPa and
        // degrees Celsius. At 10 degrees that is 273.15 / 283.15 = 0.9647; half the pressure
        // halves the factor, and no pressure gives no refraction.
        QCOMPARE_NEAR(refresh::RefractionFactor(1013.25, 0.0), 1.0, 1e-9);
        QCOMPARE_NEAR(refresh::RefractionFactor(1013.25, 10.0), 273.15 / 283.15, 1e-9);
        QCOMPARE_NEAR(refresh::RefractionFactor(506.625, 0.0), 0.5, 1e-9);
        QCOMPARE_NEAR(refresh::RefractionFactor(0.0, 15.0), 0.0, 1e-12);
    }

    void orbitalModulesMarked()
    {
        std::vector<DefVersions> list(4);
        list[0].name = QStringLiteral("mpc5000.zip");
        list[1].name = QStringLiteral("tle.zip");
        list[2].name = QStringLiteral("star3d");
        list[3].name = QStringLiteral("TLE.ZIP"); // names are compared exactly
        for (DefVersions &d : list)
            d.version = 7;
        // The list is changed in place and the result is the number of entries marked. Marking
        // means version -2; entries that do not match keep their 7.
        QCOMPARE(refresh::MarkOrbitalModulesOutdated(list), 2);
        QCOMPARE(list[0].version, -2);
        QCOMPARE(list[1].version, -2);
        QCOMPARE(list[2].version, 7);
        QCOMPARE(list[3].version, 7);
        std::vector<DefVersions> none(1);
        none[0].name = QStringLiteral("Gaia_EDR3_part_1.zip");
        // A list without a matching name is not an error: the count is simply 0.
        QCOMPARE(refresh::MarkOrbitalModulesOutdated(none), 0);
    }

    // Two refreshes whose downloads both fail: the working maps are the ones in use before each.
    void cloudMapsKeptWhenDownloadsFail()
    {
        QTemporaryDir dir;
        const QString data = dir.path();
        QVERIFY(QDir().mkpath(data + "/textures"));
        testsupport::writeFile(data + "/textures/cloudshi.jpg", "hi-1");
        testsupport::writeFile(data + "/textures/cloudtop.jpg", "top-1");
        testsupport::writeFile(data + "/textures/clouds.jpg", "single");
        // The two calls frame the moment when downloads would write the working files; nothing is
        // written here, which is what a failure leaves. A failed QVERIFY inside returns from the
        // lambda only, so the comparisons after it still run.
        const auto failedRefresh = [&] {
            refresh::KeepPreviousCloudMaps(data);
            // A failed download leaves no working file.
            QVERIFY(!QFile::exists(data + "/textures/cloudshi.jpg"));
            // Has to come after the downloads: it fills in only the working maps that are absent.
            refresh::RestoreMissingCloudMaps(data);
        };
        failedRefresh();
        QCOMPARE(readAll(data + "/textures/cloudshi.jpg"), QByteArray("hi-1"));
        QCOMPARE(readAll(data + "/textures/cloudtop.jpg"), QByteArray("top-1"));
        // The old single map is only moved aside.
        QVERIFY(!QFile::exists(data + "/textures/clouds.jpg"));
        QCOMPARE(readAll(data + "/textures/clouds2.jpg"), QByteArray("single"));

        // A successful refresh, then a failed one: the map of the successful one stays in use.
        refresh::KeepPreviousCloudMaps(data);
        // Writing between the two calls plays the part of a successful download. Restoring must
        // then leave these files alone, or the older kept maps would replace the new ones.
        testsupport::writeFile(data + "/textures/cloudshi.jpg", "hi-2");
        testsupport::writeFile(data + "/textures/cloudtop.jpg", "top-2");
        refresh::RestoreMissingCloudMaps(data);
        failedRefresh();
        // Reading "hi-2" shows that keeping replaced the older copy "hi-1" from the refresh
        // before. QFile::rename does not overwrite an existing file, so the old copy has to give
        // way first.
        QCOMPARE(readAll(data + "/textures/cloudshi.jpg"), QByteArray("hi-2"));
        QCOMPARE(readAll(data + "/textures/cloudtop.jpg"), QByteArray("top-2"));
    }

    // ---- Walking ---------------------------------------------------------------------------
    void walkBody_data()
    {
        // Distances are in km. The expected body travels as an int, which a test table holds
        // without registering the enum.
        QTest::addColumn<double>("earthKm");
        QTest::addColumn<double>("moonKm");
        QTest::addColumn<double>("marsKm");
        QTest::addColumn<bool>("takeOff");
        QTest::addColumn<int>("body");
        // Limits diameter / 60: Earth 212.4 km, Moon 57.9 km, Mars 113.0 km.
        const int None = int(walking::WalkBody::None), Earth = int(walking::WalkBody::Earth),
                  Moon = int(walking::WalkBody::Moon), Mars = int(walking::WalkBody::Mars);
        QTest::newRow("near the Earth") << 100.0 << 384000.0 << 7.8e7 << false << Earth;
        QTest::newRow("both near, Moon nearer") << 100.0 << 50.0 << 7.8e7 << false << Moon;
        QTest::newRow("both near, Earth nearer") << 40.0 << 50.0 << 7.8e7 << false << Earth;
        // The Earth at 300 km is past its 212.4 km, so it is no candidate whatever its rank.
        QTest::newRow("Moon near, Earth beyond its limit") << 300.0 << 50.0 << 7.8e7 << false << Moon;
        // Each limit is applied before the distances are compared. The Moon at 60 km is nearer but
        // past its 57.9 km, so the Earth at 100 km is chosen; picking the nearest first would give
        // no body at all.
        QTest::newRow("Moon nearer but beyond its limit") << 100.0 << 60.0 << 7.8e7 << false << Earth;
        QTest::newRow("near Mars") << 7.8e7 << 7.8e7 << 100.0 << false << Mars;
        QTest::newRow("far from all") << 5000.0 << 5000.0 << 5000.0 << false << None;
        // 5000 km is far past 212.4 km but within the diameter of 12742 km, so the Earth remains
        // the walking body while the viewpoint climbs away. The next row, at 13000 km, is just
        // outside.
        QTest::newRow("taking off: limit is the diameter") << 5000.0 << 384000.0 << 7.8e7 << true << Earth;
        QTest::newRow("taking off, out of reach") << 13000.0 << 384000.0 << 7.8e7 << true << None;
    }
    void walkBody()
    {
        QFETCH(double, earthKm);
        QFETCH(double, moonKm);
        QFETCH(double, marsKm);
        QFETCH(bool, takeOff);
        QFETCH(int, body);
        // Filled by position: three distances, then three diameters in the same order Earth, Moon,
        // Mars, then the take-off flag. The six numbers share a type, so reordering the fields
        // would still compile and mix them up.
        walking::NearBodies near{earthKm, moonKm, marsKm, 12742.0, 3474.8, 6779.0, takeOff};
        QCOMPARE(int(walking::ChooseWalkBody(near)), body);
    }

    void surfaceAngles_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<double>("colatitude");
        QTest::addColumn<double>("longitude");
        const double pi = units::Pi;
        const double s = std::sqrt(0.5);
        QTest::newRow("equator, prime meridian") << 1.0 << 0.0 << 0.0 << pi / 2 << 0.0;
        QTest::newRow("equator, 90 degrees") << 0.0 << 1.0 << 0.0 << pi / 2 << pi / 2;
        QTest::newRow("equator, 180 degrees") << -1.0 << 0.0 << 0.0 << pi / 2 << pi;
        // atan2(-1, 0) is -pi/2; the expected 1.5 pi shows that negative angles are moved up by a
        // full turn, keeping longitudes from 0 to 2 pi.
        QTest::newRow("equator, 270 degrees (y negative)") << 0.0 << -1.0 << 0.0 << pi / 2 << 1.5 * pi;
        // The vector has length 1: 0.25 + 0.25 + 0.5. Its z of 0.7071 gives acos = pi/4, measured
        // from the north pole and not from the equator.
        QTest::newRow("45 north, 315 degrees") << 0.5 << -0.5 << s << pi / 4 << 1.75 * pi;
        // At the pole x and y are both 0 and the longitude has no geometric meaning. The function
        // answers pi/2, whereas a plain atan2(0, 0) would give 0.
        QTest::newRow("north pole") << 0.0 << 0.0 << 1.0 << 0.0 << pi / 2;
    }
    void surfaceAngles()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        QFETCH(double, colatitude);
        QFETCH(double, longitude);
        const walking::SurfaceAngles a = walking::SurfaceAnglesOf(x, y, z);
        QCOMPARE_NEAR(a.colatitude, colatitude, 1e-9);
        QCOMPARE_NEAR(a.longitude, longitude, 1e-9);
    }

    void reliefTiles()
    {
        using walking::WalkBody;
        const double d = units::DegreesToRadians;
        // The arguments after the body are the row, then the column. Rows lower the colatitude of
        // the origin and columns raise its longitude, one tile size at a time.
        walking::TileOrigin o = walking::TileOriginOf(WalkBody::Earth, 0, 0);
        QCOMPARE_NEAR(o.longitude, 182.803 * d, 1e-9);
        QCOMPARE_NEAR(o.colatitude, 87.1777 * d, 1e-9);
        o = walking::TileOriginOf(WalkBody::Mars, 4, 32); // 180 + 182.803 wraps to 2.803
        QCOMPARE_NEAR(o.longitude, 2.803 * d, 1e-9);
        QCOMPARE_NEAR(o.colatitude, (90.0 - 22.5 - 2.8223) * d, 1e-9);
        // Moon tiles are half as wide, 180 / 64 = 2.8125 degrees, so column 10 adds 28.125 and row
        // 2 takes off 5.625. The Moon also has its own starting offsets.
        o = walking::TileOriginOf(WalkBody::Moon, 2, 10);
        QCOMPARE_NEAR(o.longitude, (28.125 + 181.376) * d, 1e-9);
        QCOMPARE_NEAR(o.colatitude, (90.0 - 5.625 - 1.391) * d, 1e-9);
        QCOMPARE_NEAR(walking::TileSize(WalkBody::Earth), units::Pi / 32, 1e-15);
        QCOMPARE_NEAR(walking::TileSize(WalkBody::Moon), units::Pi / 64, 1e-15);

        // Columns are mirrored: (N - c) mod N.
        QCOMPARE(walking::ReliefTilePath("/d", WalkBody::Earth, 5, 10),
                 QStringLiteral("/d/cache/textures2/Earth-BlueMarble/bump2/tx_54_5.png"));
        // Column 0 is why the modulo is needed: 64 - 0 would name a column 64, past the last one,
        // 63.
        QCOMPARE(walking::ReliefTilePath("/d", WalkBody::Earth, 31, 0),
                 QStringLiteral("/d/cache/textures2/Earth-BlueMarble/bump2/tx_0_31.png"));
        QCOMPARE(walking::ReliefTilePath("/d", WalkBody::Mars, 3, 63),
                 QStringLiteral("/d/cache/textures2/Mars/bump2/tx_1_3.png"));
        // The Moon has 128 columns, hence 128 - 1 = 127; the row is written unchanged after the
        // column.
        QCOMPARE(walking::ReliefTilePath("/d", WalkBody::Moon, 7, 1),
                 QStringLiteral("/d/cache/textures2/Moon/bump3/tx_127_7.png"));
    }

    // The place under the viewpoint is chosen so that the tile coordinates come out at
    // x = trunc(0.05 / (pi/32) x 256) = 130 and y = trunc(0.03 / (pi/32) x 256) = 78: the pixel read is
    // 130 + 256 x (256 - 78), column 130 of row 178.
    void groundHeight()
    {
        using walking::WalkBody;
        const walking::TileOrigin origin = walking::TileOriginOf(WalkBody::Earth, 3, 7);
        // Undoes the shifts applied when a place is turned into tile coordinates. The added full
        // turn keeps the longitude in 0 to 2 pi: about 0.05 - 3.878 - 1.522 + 6.283 = 0.934.
        const double longitude = 0.05 - origin.longitude - 1.521874 + units::TwoPi;
        const double colatitude = 0.03 + origin.colatitude + units::HalfPi - 0.049258;
        QCOMPARE(walking::GroundPixelIndex(WalkBody::Earth, longitude, colatitude, origin, 256, 256),
                 130 + 256 * 178);
        QImage relief(256, 256, QImage::Format_Grayscale8);
        relief.fill(0);
        // One bright pixel on a black image: reading any neighbour would give (0 + 40) instead of
        // (100 + 40), an offset of 4.4e-6 instead of 1.54e-5. Rows of the image run opposite to y,
        // hence 256 - 78.
        relief.scanLine(178)[130] = 100;
        // Passed by reference and written by the call; the impossible start value shows that it
        // was really set.
        double last = -1.0;
        const double radius =
            walking::GroundRadius(WalkBody::Earth, 12742.0, relief, longitude, colatitude, origin, 2.0, last);
        // (100 + 40) x 1.1 x 0.05 / 1e6 x elevation 2.
        const double offset = 140.0 * 1.1 * 0.05 / 1e6 * 2.0;
        QCOMPARE_NEAR(last, offset, 1e-15);
        // 0.006371 is the mean radius in million km, 12742 / 2 / 1e6. The offset of 1.54e-5 is
        // added to it, about 15.4 km.
        QCOMPARE_NEAR(radius, 0.006371 + offset, 1e-12);
        // The Moon and Mars add 30 instead of 40.
        QCOMPARE_NEAR(walking::GroundOffset(WalkBody::Moon, 100, 1.0), 130.0 * 1.1 * 0.05 / 1e6, 1e-15);
        // Even a black pixel lies above the mean radius, because the constant is added before
        // scaling.
        QCOMPARE_NEAR(walking::GroundOffset(WalkBody::Mars, 0, 1.0), 30.0 * 1.1 * 0.05 / 1e6, 1e-15);

        // A place on the top edge (y = 0) reads nothing: the last offset stays.
        const double edge = origin.colatitude + units::HalfPi - 0.049258;
        // With y = 0 the row would be 256 - 0 = 256, one past the last row of the image, so the
        // index is -1 and no pixel may be read.
        QCOMPARE(walking::GroundPixelIndex(WalkBody::Earth, longitude, edge, origin, 256, 256), -1);
        last = 1e-6;
        // The remembered offset was set to 1e-6, unlike the 1.54e-5 computed above, so the result
        // proves that the caller's value is reused without a jump to the mean radius.
        QCOMPARE_NEAR(
            walking::GroundRadius(WalkBody::Earth, 12742.0, relief, longitude, edge, origin, 2.0, last),
            0.006371 + 1e-6, 1e-15);
        // No relief image: 0.3 % above the mean radius.
        QCOMPARE_NEAR(walking::GroundRadius(WalkBody::Moon, 3474.8, QImage(), 0.0, 0.0, origin, 1.0, last),
                      0.0017374 * 1.003, 1e-15);
    }

    void descentAndLanding()
    {
        // The viewpoint stands on the negative x side of the centre, so u points from it down to
        // the centre: descending raises x and climbing lowers it.
        const double centre[3] = {100.0, 0.0, 0.0};
        const double u[3] = {1.0, 0.0, 0.0};
        const double radius = 0.006371;
        // Descending: the speed grows by dt + 1.2 and the viewpoint moves speed / 1000 toward the centre.
        walking::WalkState state{false, false, false, 1e-4};
        // 0.0070 from the centre is 0.000629 above the ground, or 629 km, so one step cannot reach
        // it. The speed becomes 1e-4 x (0.02 + 1.2) = 1.22e-4 and the move is a thousandth of
        // that.
        double position[3] = {100.0 - 0.0070, 0.0, 0.0};
        walking::MoveViewpoint(state, position, centre, u, radius, 0.02);
        QVERIFY(state.descending && !state.landed);
        QCOMPARE_NEAR(state.speed, 1.22e-4, 1e-15);
        QCOMPARE_NEAR(position[0], 100.0 - 0.0070 + 1.22e-7, 1e-12);
        // Below the ground: landed, placed on the ground, walking speed.
        position[0] = 100.0 - 0.0063;
        // At 0.0063 the viewpoint is 71 km under the ground radius of 0.006371; it is lifted back
        // to exactly that radius, not left where the step ended.
        walking::MoveViewpoint(state, position, centre, u, radius, 0.02);
        QVERIFY(state.landed && !state.descending);
        QCOMPARE_NEAR(position[0], 100.0 - radius, 1e-12);
        QCOMPARE(state.speed, walking::WalkSpeed);
        // Landed: kept on the (new) ground whatever the take-off flag says.
        state.takeOff = true;
        // The ground is now 1 km higher and the viewpoint follows it. Being landed takes
        // precedence over the take-off flag, so the caller must clear landed before a climb can
        // begin.
        walking::MoveViewpoint(state, position, centre, u, radius + 1e-6, 0.02);
        QCOMPARE_NEAR(position[0], 100.0 - radius - 1e-6, 1e-12);
        // Taking off: moves away from the body.
        state.landed = false;
        // Set on purpose to show that taking off clears it. With a time step of 1 the speed
        // becomes 1e-4 x (1 + 1.2) = 2.2e-4, and x falls by 2.2e-7.
        state.descending = true;
        state.speed = 1e-4;
        walking::MoveViewpoint(state, position, centre, u, radius, 1.0);
        QVERIFY(!state.descending);
        QCOMPARE_NEAR(state.speed, 2.2e-4, 1e-15);
        QCOMPARE_NEAR(position[0], 100.0 - radius - 1e-6 - 2.2e-7, 1e-12);

        QCOMPARE(walking::CameraTurnShare(true, 0.02), 1.0);
        // The shares agree with 0.015 divided by the time step and held between 0.01 and 0.1: 0.75
        // is cut to 0.1, 0.015 stands, 0.0015 is raised to 0.01. A step of 0 is a case apart and
        // turns nothing.
        QCOMPARE_NEAR(walking::CameraTurnShare(false, 0.02), 0.1, 1e-15);
        QCOMPARE_NEAR(walking::CameraTurnShare(false, 1.0), 0.015, 1e-15);
        QCOMPARE_NEAR(walking::CameraTurnShare(false, 10.0), 0.01, 1e-15);
        QCOMPARE(walking::CameraTurnShare(false, 0.0), 0.0);
    }

    // ---- Lessons ---------------------------------------------------------------------------
    void lessonText()
    {
        DefLessonStep step;
        step.text_bg = QStringLiteral("bg");
        step.text_fr = QStringLiteral("fr");
        step.text_en = QStringLiteral("en");
        step.text_es = QStringLiteral("es");
        // The second argument is the language number. Numbers without a shown text of their own
        // fall back to English, as 6 does below.
        QCOMPARE(lesson::StepText(step, 2), QStringLiteral("fr"));
        QCOMPARE(lesson::StepText(step, 3), QStringLiteral("es"));
        QCOMPARE(lesson::StepText(step, 1), QStringLiteral("en"));
        QCOMPARE(lesson::StepText(step, 6), QStringLiteral("en")); // Bulgarian is read, not shown
        QCOMPARE(lesson::SwitchValue("true"), std::optional<bool>(true));
        QCOMPARE(lesson::SwitchValue("false"), std::optional<bool>(false));
        // Three outcomes are possible: on, off, or no value. Only the exact lower-case words
        // count, so another spelling is not taken as off.
        QVERIFY(!lesson::SwitchValue("True").has_value());
        QVERIFY(!lesson::SwitchValue("").has_value());
        QCOMPARE(lesson::PositiveNumber("2451545.0"), std::optional<double>(2451545.0));
        // Zero, negative numbers and words give the same empty result, so a caller needs a single
        // test before using the number.
        QVERIFY(!lesson::PositiveNumber("0").has_value());
        QVERIFY(!lesson::PositiveNumber("-3").has_value());
        QVERIFY(!lesson::PositiveNumber("fast").has_value());
    }

    void locatePlanet()
    {
        const double deg = units::DegreesToRadians;
        // Jupiter at 30 degrees, magnitude -2; Venus below 25 degrees; Mercury high but faint.
        const auto sight = [&](int slot) {
            switch (slot) {
            case 1:
                return lesson::BodySight{40 * deg, 4.5};
            case 2:
                return lesson::BodySight{20 * deg, -4.0};
            case 5:
                return lesson::BodySight{30 * deg, -2.0};
            default:
                return lesson::BodySight{-10 * deg, 1.0};
            }
        };
        QCOMPARE(lesson::LocatePlanet(sight), 5);
        // 0.1 radian is about 5.7 degrees, too low in whatever slot is asked, and -1 reports that
        // no planet qualifies.
        QCOMPARE(lesson::LocatePlanet([](int) { return lesson::BodySight{0.1, 0.0}; }), -1);
        // Exactly 25 degrees is not above.
        QCOMPARE(lesson::LocatePlanet([](int) {
                     return lesson::BodySight{lesson::PlanetMinAltitude, 0.0};
                 }),
                 -1);
    }

    void lessonProgress_data()
    {
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<bool>("textEmpty");
        QTest::addColumn<bool>("speech");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("freshAfter");
        QTest::addColumn<bool>("speak");
        // Speaking uses up the freshness, so the same text is not read again at the next tick.
        QTest::newRow("fresh text read aloud") << true << false << true << false << 4 << false << true;
        // Moving on leaves the step fresh, because the flag now belongs to step 5, which has yet
        // to be handled.
        QTest::newRow("fresh empty text read aloud moves on")
            << true << true << true << false << 5 << true << false;
        QTest::newRow("speech off: the step waits") << true << true << false << false << 4 << true << false;
        QTest::newRow("not fresh: nothing") << false << false << true << false << 4 << false << false;
        QTest::newRow("sensor test skips") << false << false << false << true << 5 << true << false;
        // Both reasons to move on hold at once. Adding one for each would give 6 and pass over
        // step 5 unseen.
        QTest::newRow("empty text and sensor test: one step only")
            << true << true << true << true << 5 << true << false;
    }
    void lessonProgress()
    {
        QFETCH(bool, fresh);
        QFETCH(bool, textEmpty);
        QFETCH(bool, speech);
        QFETCH(bool, skip);
        // The lesson starts at step 4 in each row, so an expected 4 means waiting and 5 means
        // moving on.
        const lesson::Progress p = lesson::AfterText(4, fresh, textEmpty, speech, skip);
        QTEST(p.step, "step");
        QTEST(p.fresh, "freshAfter");
        QTEST(p.speak, "speak");
    }
};

// Creates an application object without a GUI, which is enough since QImage works without a
// display. The moc file is included below because the Q_OBJECT class is defined in a source file,
// not a header.
QTEST_GUILESS_MAIN(PeripheryRulesTest)
#include "test_periphery_rules.moc"
