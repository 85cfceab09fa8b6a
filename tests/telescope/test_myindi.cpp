// The INDI client against Debian's indiserver with the telescope simulator on
// a free loopback port: the device announced and connected by the client
// itself, Goto read back when the slew ends, Sync, Park and Unpark, slew and
// tracking rates, manual motions, Abort, a server that goes away and comes
// back; and, without a server, the refusals before the device is known, the
// device filter of the notifications and the name buffer.
#include "IndiClientConnect.h"
#include "LocalIndiServer.h"
#include "SilentListener.h"
#include "TestSupport.h"

#include "telescope/MyIndi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace
{
const QByteArray kSimulator = "Telescope Simulator";
constexpr double kPi = 3.14159265358979323846;
// Longest wait of one step. The simulator slews a few degrees per second, and a park from
// where the previous step left the mount took 15.6 s on a loaded machine: the bound is
// generous, the waits end as soon as the state is reached.
constexpr int kWaitMs = 60000;

double hoursToRadians(double hours)
{
    return hours * kPi / 12.0;
}
double degreesToRadians(double degrees)
{
    return degrees * kPi / 180.0;
}

// State of a switch member in the client's copy (false when missing).
bool switchOn(const MyIndi &indi, const char *property, const char *member)
{
    const IndiPropertyCopy *p = indi.Property(property);
    const IndiMemberCopy *m = p ? p->Find(member) : nullptr;
    return m && m->on;
}
// The park switch shows member On and the device has finished (parking takes a slew).
bool parkSettled(const MyIndi &indi, const char *member)
{
    const IndiPropertyCopy *p = indi.Property("TELESCOPE_PARK");
    return switchOn(indi, "TELESCOPE_PARK", member) && p->state != IndiState::Busy;
}
int onIndex(const MyIndi &indi, const char *property)
{
    const IndiPropertyCopy *p = indi.Property(property);
    if (!p)
        return -2;
    for (size_t i = 0; i < p->members.size(); ++i)
        if (p->members[i].on)
            return int(i);
    return -1;
}

// Hour-angle difference folded into [-12, 12] hours.
double raDifference(double a, double b)
{
    double d = std::fmod(a - b, 24.0);
    if (d > 12.0)
        d -= 24.0;
    if (d < -12.0)
        d += 24.0;
    return d;
}

IndiPropertyCopy switchCopy(const QByteArray &device, const QByteArray &name,
                            std::vector<IndiMemberCopy> members)
{
    IndiPropertyCopy p;
    p.device = device;
    p.name = name;
    p.kind = IndiKind::Switch;
    p.members = std::move(members);
    return p;
}
} // namespace

class MyIndiTest : public QObject
{
    Q_OBJECT
    testsupport::LocalIndiServer server;
    std::unique_ptr<MyIndi> indi;
    int port = 0;

    // A client connected to the server and watching the simulator, its mount copies received.
    bool connectClient(MyIndi &client)
    {
        client.SetDeviceName(kSimulator);
        client.setServer(QStringLiteral("localhost"), port);
        client.watchDevice(kSimulator.constData());
        if (!testsupport::ConnectIndiClient(client))
            return false;
        // The simulator shows its mount properties only once connected: they arrive because the
        // client switched CONNECTION on by itself.
        return QTest::qWaitFor([&] { return client.Property("EQUATORIAL_EOD_COORD") && client.CanPark(); },
                               kWaitMs);
    }
    bool waitUnparked()
    {
        if (!indi || !QTest::qWaitFor(
                         [&] { return indi->Property("TELESCOPE_PARK")->state != IndiState::Busy; }, kWaitMs))
            return false;
        if (!switchOn(*indi, "TELESCOPE_PARK", "UNPARK"))
            indi->Unpark();
        return QTest::qWaitFor([&] { return parkSettled(*indi, "UNPARK"); }, kWaitMs);
    }
    bool waitStill()
    {
        return QTest::qWaitFor([&] { return !indi->IsSlewing(); }, kWaitMs);
    }

  private slots:
    void initTestCase()
    {
        if (testsupport::IndiExecutable("indiserver").isEmpty() ||
            testsupport::IndiExecutable("indi_simulator_telescope").isEmpty())
            QSKIP("Debian's indi-bin (indiserver, indi_simulator_telescope) is not installed");
        port = testsupport::FreeLoopbackPort();
        QVERIFY(port > 0 && port != 7624);
        QVERIFY(server.Start(port));
    }
    void cleanupTestCase()
    {
        indi.reset();
        server.Stop();
    }

    // Before the server announced the device every command and query is refused.
    void refusedBeforeTheDevice()
    {
        MyIndi client;
        const std::function<bool()> commands[] = {
            [&] { return client.CanSync(); },
            [&] { return client.CanPark(); },
            [&] { return client.CanGuide(); },
            [&] { return client.IsSlewing(); },
            [&] {
                double ra = 7.0, dec = 8.0;
                const bool known = client.GetRaDec(ra, dec);
                return known || ra != 7.0 || dec != 8.0; // outputs untouched
            },
            [&] { return client.Abort(); },
            [&] { return client.SetSlewRate(0); },
            [&] { return client.SetTrackRate(0); },
            [&] { return client.MoveNorth(0); },
            [&] { return client.MoveSouth(-1); },
            [&] { return client.MoveEast(1); },
            [&] { return client.MoveWest(1); },
            [&] { return client.Park(); },
            [&] { return client.Unpark(); },
            [&] { return client.Goto(1.0, 0.5, 1.0, 0.5); },
            [&] { return client.Sync(1.0, 0.5, 1.0, 0.5); },
            [&] { return client.Guide(1, 100, 3, 100); },
            [&] { return client.SendGuidePulse(1, 100); },
        };
        int row = 0;
        for (const auto &command : commands) {
            QVERIFY2(!command(), qPrintable(QStringLiteral("command %1").arg(row)));
            ++row;
        }
        // A connection to a port nobody listens on fails and leaves the client without a device.
        client.SetDeviceName(kSimulator);
        client.setServer(QStringLiteral("localhost"), testsupport::FreeLoopbackPort());
        QVERIFY(!testsupport::ConnectIndiClient(client));
        QVERIFY(!client.DeviceKnown());
    }

    // Notifications for other devices, or for a name that differs only in case, change nothing;
    // the watched device's messages are logged with "\r\n".
    void notificationsForTheWatchedDeviceOnly()
    {
        MyIndi client;
        QVERIFY(client.SetDeviceName("Mount A"));
        client.newDevice("mount a");
        QVERIFY(!client.DeviceKnown());
        client.newMessage("Mount B", QStringLiteral("other"));
        client.newMessage("MOUNT A", QStringLiteral("other case"));
        QCOMPARE(client.messageLog, QString());
        client.newDevice("Mount A");
        QVERIFY(client.DeviceKnown());
        client.newMessage("Mount A", QStringLiteral("first"));
        client.newMessage("Mount A", QStringLiteral("second"));
        QCOMPARE(client.messageLog, QStringLiteral("first\r\nsecond\r\n"));

        client.newProperty(switchCopy("Mount B", "TELESCOPE_PARK", {{"PARK", 0, false}, {"UNPARK", 0, true}}),
                           1);
        QVERIFY(!client.CanPark());
        client.newProperty(switchCopy("Mount A", "TELESCOPE_PARK", {{"PARK", 0, true}, {"UNPARK", 0, false}}),
                           1);
        QVERIFY(client.CanPark());
        client.removeProperty("Mount A", "TELESCOPE_PARK");
        QVERIFY(!client.CanPark());

        // The connection ending forgets the device.
        client.newProperty(switchCopy("Mount A", "TELESCOPE_PARK", {{"PARK", 0, true}, {"UNPARK", 0, false}}),
                           1);
        client.serverDisconnected(0);
        QVERIFY(!client.DeviceKnown());
        QVERIFY(!client.CanPark());
    }

    // The device name fits the 1000-byte buffer with its NUL or is refused, the buffer unchanged.
    void deviceNameBuffer()
    {
        MyIndi client;
        QVERIFY(client.SetDeviceName(QByteArray(999, 'x')));
        QCOMPARE(QByteArray(client.deviceName.data()), QByteArray(999, 'x'));
        QVERIFY(!client.SetDeviceName(QByteArray(1000, 'y')));
        QCOMPARE(QByteArray(client.deviceName.data()), QByteArray(999, 'x'));
        QVERIFY(client.SetDeviceName("Short"));
        QCOMPARE(QByteArray(client.deviceName.data()), QByteArray("Short"));
        QCOMPARE(client.deviceName[5], '\0');
        QCOMPARE(client.deviceName[998], '\0'); // the longer name left nothing behind
    }

    // A server that does not answer (its queue of connections full, so that its machine drops the
    // client's request) holds neither the begin of the connection nor any later look at it: each
    // call returns at once, and the connection fails once the client's connection time has passed.
    void silentServerHoldsNoCaller()
    {
        const testsupport::SilentListener server;
        QVERIFY(server.Port() > 0);

        MyIndi client;
        QVERIFY(client.SetDeviceName(kSimulator));
        client.setServer(QStringLiteral("127.0.0.1"), server.Port());
        client.watchDevice(kSimulator.constData());
        QElapsedTimer clock;
        clock.start();
        client.BeginConnectServer();
        qint64 longestCallMs = clock.elapsed();
        MyIndi::Connecting state = MyIndi::Connecting::Waiting;
        QVERIFY(QTest::qWaitFor(
            [&] {
                QElapsedTimer call;
                call.start();
                state = client.ContinueConnectServer();
                longestCallMs = std::max(longestCallMs, call.elapsed());
                return state != MyIndi::Connecting::Waiting;
            },
            MyIndi::kConnectTimeoutMs + 5000));
        const qint64 totalMs = clock.elapsed();
        QCOMPARE(state, MyIndi::Connecting::Failed);
        QVERIFY2(longestCallMs < 100, qPrintable(QStringLiteral("a call took %1 ms").arg(longestCallMs)));
        // The server really kept the client waiting for its whole connection time.
        QVERIFY2(totalMs >= MyIndi::kConnectTimeoutMs - 100, qPrintable(QString::number(totalMs)));
        QVERIFY(!client.ConnectionUnderWay());
        QVERIFY(!client.IsServerConnected());
    }

    // The client connects the simulator itself and receives the mount's properties and messages.
    void connectsTheDevice()
    {
        indi = std::make_unique<MyIndi>();
        QVERIFY(connectClient(*indi));
        QVERIFY(indi->IsServerConnected());
        QVERIFY(switchOn(*indi, "CONNECTION", "CONNECT"));
        // The driver defines the mount's properties in messages of their own after the connection.
        QTRY_VERIFY_WITH_TIMEOUT(indi->CanSync(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(indi->CanGuide(), kWaitMs);
        double ra = -1.0, dec = -100.0;
        QVERIFY(indi->GetRaDec(ra, dec));
        QVERIFY(ra >= 0.0 && ra < 24.0);
        QVERIFY(dec >= -90.0 && dec <= 90.0);
        QTRY_VERIFY_WITH_TIMEOUT(indi->messageLog.endsWith(QStringLiteral("\r\n")), kWaitMs);
    }

    // Unpark, then Park: the simulator reports the new state through the switch.
    void parkAndUnpark()
    {
        QVERIFY2(indi, "needs connectsTheDevice");
        QVERIFY(indi->DeviceKnown());
        QVERIFY(waitUnparked());
        QVERIFY(waitStill());
        // Parking slews to the park position: the current place keeps the wait short.
        QVERIFY(
            server.SetProperty(QStringLiteral("Telescope Simulator.TELESCOPE_PARK_OPTION.PARK_CURRENT=On")));
        // The mount has taken the option when it answers with the option switch's state.
        QTRY_VERIFY_WITH_TIMEOUT(indi->Property("TELESCOPE_PARK_OPTION") &&
                                     indi->Property("TELESCOPE_PARK_OPTION")->state == IndiState::Ok,
                                 kWaitMs);
        QVERIFY(indi->Park());
        QTRY_VERIFY_WITH_TIMEOUT(parkSettled(*indi, "PARK"), kWaitMs);
        QVERIFY(!switchOn(*indi, "TELESCOPE_PARK", "UNPARK"));
        // Already parked: nothing to change, still true.
        QVERIFY(indi->Park());
        QVERIFY(indi->Unpark());
        QTRY_VERIFY_WITH_TIMEOUT(parkSettled(*indi, "UNPARK"), kWaitMs);
        QVERIFY(!switchOn(*indi, "TELESCOPE_PARK", "PARK"));
    }

    // Goto a place two hours of right ascension away, from a mount that is not tracking: the mount
    // slews (Busy) and, when the slew ends, reports that place within 1' and tracks it (a mount
    // left standing during the slew would lose minutes of right ascension on the way).
    void gotoReadBack()
    {
        QVERIFY2(indi, "needs connectsTheDevice");
        QVERIFY(waitUnparked());
        QVERIFY(waitStill());
        QVERIFY(server.SetProperty(QStringLiteral("Telescope Simulator.TELESCOPE_TRACK_STATE.TRACK_OFF=On")));
        QTRY_VERIFY_WITH_TIMEOUT(switchOn(*indi, "TELESCOPE_TRACK_STATE", "TRACK_OFF"), kWaitMs);
        double ra = 0.0, dec = 0.0;
        QVERIFY(indi->GetRaDec(ra, dec));
        const double targetRa = std::fmod(ra + 2.0, 24.0); // 30 degrees of hour angle
        // Near the equator, where a lost hour angle is a long way on the sky.
        const double targetDec = std::fabs(dec - 20.0) > 5.0 ? 20.0 : 5.0;
        QVERIFY(indi->Goto(hoursToRadians(targetRa), degreesToRadians(targetDec), 0.0, 0.0));
        QTRY_VERIFY_WITH_TIMEOUT(switchOn(*indi, "ON_COORD_SET", "TRACK"), kWaitMs);
        // The client's copy keeps the reported position until the device answers.
        double nowRa = 0.0, nowDec = 0.0;
        QVERIFY(indi->GetRaDec(nowRa, nowDec));
        QCOMPARE_NEAR(nowDec, dec, 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(indi->IsSlewing(), kWaitMs);
        QVERIFY(QTest::qWaitFor(
            [&] {
                double r = 0.0, d = 0.0;
                return !indi->IsSlewing() && indi->GetRaDec(r, d) &&
                       std::fabs(raDifference(r, targetRa)) < 0.1 && std::fabs(d - targetDec) < 1.0;
            },
            kWaitMs));
        QVERIFY(indi->GetRaDec(nowRa, nowDec));
        const double arcminutes = 60.0;
        QCOMPARE_NEAR(raDifference(nowRa, targetRa) * 15.0 * std::cos(degreesToRadians(targetDec)) *
                          arcminutes,
                      0.0, 1.0);
        QCOMPARE_NEAR((nowDec - targetDec) * arcminutes, 0.0, 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(switchOn(*indi, "TELESCOPE_TRACK_STATE", "TRACK_ON"), kWaitMs);
    }

    // Sync: the mount takes the given place as where it points, without moving.
    void syncTakesThePlace()
    {
        QVERIFY2(indi, "needs connectsTheDevice");
        QVERIFY(waitStill());
        double ra = 0.0, dec = 0.0;
        QVERIFY(indi->GetRaDec(ra, dec));
        const double syncRa = std::fmod(ra + 0.5, 24.0);
        const double syncDec = dec > 0.0 ? dec - 2.5 : dec + 2.5;
        QVERIFY(indi->Sync(hoursToRadians(syncRa), degreesToRadians(syncDec), 0.0, 0.0));
        QVERIFY(QTest::qWaitFor([&] { return switchOn(*indi, "ON_COORD_SET", "SYNC"); }, kWaitMs));
        QVERIFY(QTest::qWaitFor(
            [&] {
                double r = 0.0, d = 0.0;
                return indi->GetRaDec(r, d) && std::fabs(raDifference(r, syncRa)) < 0.01 &&
                       std::fabs(d - syncDec) < 0.1;
            },
            kWaitMs));
        QVERIFY(!indi->IsSlewing());
    }

    // Slew and tracking rates by index, bounded by the member count; the tracking choice is the
    // mode switch (the standard's TELESCOPE_TRACK_RATE holds numbers).
    void rates()
    {
        QVERIFY2(indi, "needs connectsTheDevice");
        const IndiPropertyCopy *slew = indi->Property("TELESCOPE_SLEW_RATE");
        QVERIFY(slew);
        const int slewCount = int(slew->members.size());
        QVERIFY(slewCount >= 2);
        QVERIFY(!indi->SetSlewRate(slewCount));
        QVERIFY(!indi->SetSlewRate(-1));
        QVERIFY(indi->SetSlewRate(0));
        QTRY_COMPARE_WITH_TIMEOUT(onIndex(*indi, "TELESCOPE_SLEW_RATE"), 0, kWaitMs);
        QVERIFY(indi->SetSlewRate(slewCount - 1));
        QTRY_COMPARE_WITH_TIMEOUT(onIndex(*indi, "TELESCOPE_SLEW_RATE"), slewCount - 1, kWaitMs);

        const IndiPropertyCopy *rate = indi->Property("TELESCOPE_TRACK_RATE");
        QVERIFY(rate);
        QCOMPARE(int(rate->kind), int(IndiKind::Number));
        const IndiPropertyCopy *mode = indi->Property("TELESCOPE_TRACK_MODE");
        QVERIFY(mode);
        const int modeCount = int(mode->members.size());
        QVERIFY(!indi->SetTrackRate(modeCount));
        QVERIFY(indi->SetTrackRate(1));
        QTRY_COMPARE_WITH_TIMEOUT(onIndex(*indi, "TELESCOPE_TRACK_MODE"), 1, kWaitMs);
        QVERIFY(indi->SetTrackRate(0));
        QTRY_COMPARE_WITH_TIMEOUT(onIndex(*indi, "TELESCOPE_TRACK_MODE"), 0, kWaitMs);
    }

    // A manual motion north moves the declination and stops with rate -1; east and west switch
    // their member; Abort stops a Goto half-way.
    void motionsAndAbort()
    {
        QVERIFY2(indi, "needs connectsTheDevice");
        QVERIFY(waitUnparked());
        QVERIFY(waitStill());
        double ra = 0.0, dec = 0.0;
        QVERIFY(indi->GetRaDec(ra, dec));
        if (dec > 80.0) { // room to move north
            QVERIFY(indi->Goto(hoursToRadians(ra), degreesToRadians(70.0), 0.0, 0.0));
            QVERIFY(QTest::qWaitFor([&] { return indi->IsSlewing(); }, kWaitMs));
            QVERIFY(waitStill());
            QVERIFY(indi->GetRaDec(ra, dec));
        }
        const int slowest = 0;
        QVERIFY(indi->MoveNorth(slowest));
        QTRY_VERIFY_WITH_TIMEOUT(switchOn(*indi, "TELESCOPE_MOTION_NS", "MOTION_NORTH"), kWaitMs);
        QCOMPARE(onIndex(*indi, "TELESCOPE_SLEW_RATE"), slowest);
        QVERIFY(QTest::qWaitFor(
            [&] {
                double r = 0.0, d = 0.0;
                return indi->GetRaDec(r, d) && std::fabs(d - dec) > 0.001;
            },
            kWaitMs));
        QVERIFY(indi->MoveNorth(-1));
        QTRY_VERIFY_WITH_TIMEOUT(!switchOn(*indi, "TELESCOPE_MOTION_NS", "MOTION_NORTH"), kWaitMs);
        QCOMPARE(onIndex(*indi, "TELESCOPE_SLEW_RATE"), slowest); // rate -1 leaves the rate alone

        QVERIFY(indi->MoveEast(slowest));
        QTRY_VERIFY_WITH_TIMEOUT(switchOn(*indi, "TELESCOPE_MOTION_WE", "MOTION_EAST"), kWaitMs);
        QVERIFY(indi->MoveEast(-1));
        QTRY_VERIFY_WITH_TIMEOUT(!switchOn(*indi, "TELESCOPE_MOTION_WE", "MOTION_EAST"), kWaitMs);
        QVERIFY(indi->MoveWest(slowest));
        QTRY_VERIFY_WITH_TIMEOUT(switchOn(*indi, "TELESCOPE_MOTION_WE", "MOTION_WEST"), kWaitMs);
        QVERIFY(indi->Abort());
        QTRY_VERIFY_WITH_TIMEOUT(!switchOn(*indi, "TELESCOPE_MOTION_WE", "MOTION_WEST"), kWaitMs);

        // A long Goto stopped by Abort ends short of its target.
        QVERIFY(waitStill());
        QVERIFY(indi->GetRaDec(ra, dec));
        const double farDec = dec > 0.0 ? dec - 60.0 : dec + 60.0;
        QVERIFY(indi->Goto(hoursToRadians(ra), degreesToRadians(farDec), 0.0, 0.0));
        QTRY_VERIFY_WITH_TIMEOUT(indi->IsSlewing(), kWaitMs);
        QVERIFY(indi->Abort());
        QTRY_VERIFY_WITH_TIMEOUT(!indi->IsSlewing(), kWaitMs);
        QTest::qWait(300);
        double stoppedRa = 0.0, stoppedDec = 0.0;
        QVERIFY(indi->GetRaDec(stoppedRa, stoppedDec));
        QVERIFY2(std::fabs(stoppedDec - farDec) > 5.0, qPrintable(QString::number(stoppedDec)));
    }

    // The server goes away: the device is forgotten and every command refused; a new server on
    // the same port is reached again and the device announced anew.
    void serverRestart()
    {
        QVERIFY2(indi, "needs connectsTheDevice");
        QVERIFY(indi->DeviceKnown());
        server.Stop();
        QTRY_VERIFY_WITH_TIMEOUT(!indi->DeviceKnown(), kWaitMs);
        QVERIFY(!indi->Abort());
        QVERIFY(!indi->Goto(1.0, 0.5, 0.0, 0.0));
        indi->disconnectServer(0);
        QVERIFY(server.Start(port));
        QVERIFY(connectClient(*indi));
        QVERIFY(indi->DeviceKnown());
        // A deliberate disconnect drops whatever the old connection still had queued.
        QVERIFY(indi->disconnectServer(0));
        QVERIFY(!indi->DeviceKnown());
        QTest::qWait(200);
        QVERIFY(!indi->DeviceKnown());
        QVERIFY(!indi->CanPark());
    }
};

QTEST_GUILESS_MAIN(MyIndiTest)
#include "test_myindi.moc"
