// What the INDI client sends, against a scripted INDI server on loopback that
// defines a mount the simulator cannot stand for (no "SLEW" member, a writable
// "HORIZONTAL_COORD", parked, guide and image properties) and records every
// request: the device connected by the client, Goto through "TRACK" with the
// equatorial request before the horizontal one, Sync, a Park that has nothing
// to change, guide pulses, the tracking choice that is not a number vector,
// images asked never and one sent all the same dropped unwritten, messages of
// the watched device only.
#include "FakeMountXml.h"
#include "IndiClientConnect.h"
#include "TestSupport.h"

#include "telescope/MyIndi.h"

#include <QDir>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr int kWaitMs = 5000;

const QByteArray kDefinitions = QByteArray(kFakeMountConnectionAndPlace) + R"xml(
<defSwitchVector device="Fake Mount" name="ON_COORD_SET" label="On Set" group="Main" state="Idle" perm="rw" rule="OneOfMany" timeout="60">
<defSwitch name="TRACK" label="Track">On</defSwitch>
<defSwitch name="SYNC" label="Sync">Off</defSwitch>
</defSwitchVector>
<defNumberVector device="Fake Mount" name="HORIZONTAL_COORD" label="Horizontal" group="Main" state="Idle" perm="rw" timeout="60">
<defNumber name="AZ" label="AZ" format="%010.6m" min="0" max="360" step="0">10</defNumber>
<defNumber name="ALT" label="ALT" format="%010.6m" min="-90" max="90" step="0">30</defNumber>
</defNumberVector>
<defSwitchVector device="Fake Mount" name="TELESCOPE_PARK" label="Parking" group="Main" state="Ok" perm="rw" rule="OneOfMany" timeout="60">
<defSwitch name="PARK" label="Park">On</defSwitch>
<defSwitch name="UNPARK" label="UnPark">Off</defSwitch>
</defSwitchVector>
<defNumberVector device="Fake Mount" name="TELESCOPE_TRACK_RATE" label="Track Rates" group="Main" state="Idle" perm="rw" timeout="60">
<defNumber name="TRACK_RATE_RA" label="RA" format="%.6f" min="-16000" max="16000" step="0.1">15.041067</defNumber>
<defNumber name="TRACK_RATE_DE" label="DE" format="%.6f" min="-16000" max="16000" step="0.1">0</defNumber>
</defNumberVector>
<defNumberVector device="Fake Mount" name="TELESCOPE_TIMED_GUIDE_NS" label="Guide N/S" group="Guide" state="Idle" perm="rw" timeout="60">
<defNumber name="TIMED_GUIDE_N" label="North (ms)" format="%.f" min="0" max="60000" step="100">0</defNumber>
<defNumber name="TIMED_GUIDE_S" label="South (ms)" format="%.f" min="0" max="60000" step="100">0</defNumber>
</defNumberVector>
<defNumberVector device="Fake Mount" name="TELESCOPE_TIMED_GUIDE_WE" label="Guide E/W" group="Guide" state="Idle" perm="rw" timeout="60">
<defNumber name="TIMED_GUIDE_W" label="West (ms)" format="%.f" min="0" max="60000" step="100">0</defNumber>
<defNumber name="TIMED_GUIDE_E" label="East (ms)" format="%.f" min="0" max="60000" step="100">0</defNumber>
</defNumberVector>
<defBLOBVector device="Fake Mount" name="CCD1" label="Image" group="Image" state="Idle" perm="ro" timeout="60">
<defBLOB name="CCD1" label="Image"/>
</defBLOBVector>
)xml";

// One request the client sent: kind ("newSwitchVector" ...), property, members in order.
struct Request {
    QString kind, device, property;
    QList<QPair<QString, QString>> members;
    QString Member(const QString &name) const
    {
        for (const auto &m : members)
            if (m.first == name)
                return m.second;
        return QString();
    }
};

QList<Request> parseRequests(const QByteArray &bytes)
{
    static const QRegularExpression vector(QStringLiteral(R"(<(new\w+Vector)\b([^>]*)>(.*?)</\1>)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression attribute(QStringLiteral(R"(\b(device|name)\s*=\s*['"]([^'"]*)['"])"));
    static const QRegularExpression member(
        QStringLiteral(R"(<one\w+\b[^>]*\bname\s*=\s*['"]([^'"]*)['"][^>]*>\s*(.*?)\s*</one\w+>)"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<Request> requests;
    auto it = vector.globalMatch(QString::fromUtf8(bytes));
    while (it.hasNext()) {
        const auto match = it.next();
        Request r;
        r.kind = match.captured(1);
        auto attributes = attribute.globalMatch(match.captured(2));
        while (attributes.hasNext()) {
            const auto a = attributes.next();
            (a.captured(1) == QLatin1String("device") ? r.device : r.property) = a.captured(2);
        }
        auto members = member.globalMatch(match.captured(3));
        while (members.hasNext()) {
            const auto m = members.next();
            r.members.append({m.captured(1), m.captured(2)});
        }
        requests.append(r);
    }
    return requests;
}

// A scripted INDI server: answers the client's getProperties with the definitions above and
// records every byte the client sends.
class ScriptedIndiServer : public QObject
{
  public:
    ScriptedIndiServer()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this] {
                const QByteArray bytes = socket->readAll();
                received += bytes;
                if (bytes.contains("<getProperties"))
                    socket->write(kDefinitions);
            });
        });
    }
    bool Listen() { return server.listen(QHostAddress::LocalHost, 0); }
    int Port() const { return server.serverPort(); }
    void Send(const QByteArray &xml)
    {
        if (socket) {
            socket->write(xml);
            socket->flush();
        }
    }
    QList<Request> Requests() const { return parseRequests(received); }
    QList<Request> RequestsFor(const QString &property) const
    {
        QList<Request> out;
        for (const Request &r : Requests())
            if (r.property == property)
                out.append(r);
        return out;
    }

    QTcpServer server;
    QPointer<QTcpSocket> socket;
    QByteArray received;
};
} // namespace

class IndiRequestsTest : public QObject
{
    Q_OBJECT
    ScriptedIndiServer peer;
    std::unique_ptr<MyIndi> indi;

  private slots:
    void initTestCase()
    {
        QVERIFY(peer.Listen());
        indi = std::make_unique<MyIndi>();
        QVERIFY(indi->SetDeviceName("Fake Mount"));
        indi->setServer(QStringLiteral("localhost"), peer.Port());
        indi->watchDevice("Fake Mount");
        QVERIFY(testsupport::ConnectIndiClient(*indi));
        QTRY_VERIFY_WITH_TIMEOUT(indi->Property("TELESCOPE_TIMED_GUIDE_WE"), kWaitMs);
    }
    void cleanupTestCase()
    {
        if (indi)
            indi->disconnectServer(0);
        indi.reset();
    }

    // The announcement of "CONNECTION" makes the client ask for the device's connection.
    void connectsTheDevice()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!peer.RequestsFor("CONNECTION").isEmpty(), kWaitMs);
        const Request r = peer.RequestsFor("CONNECTION").first();
        QCOMPARE(r.kind, QStringLiteral("newSwitchVector"));
        QCOMPARE(r.device, QStringLiteral("Fake Mount"));
        QCOMPARE(r.Member("CONNECT"), QStringLiteral("On"));
        // Images are asked never.
        static const QRegularExpression never(
            QStringLiteral("<enableBLOB\\s+device\\s*=\\s*.Fake Mount.\\s*>\\s*Never\\s*</enableBLOB>"));
        QVERIFY2(QString::fromUtf8(peer.received).contains(never), peer.received.constData());
    }

    // Goto on a mount without "SLEW" uses "TRACK" (already On: not sent again) and sends the
    // equatorial target (hours, degrees) before the horizontal one (degrees); the client's copy
    // keeps the reported place until the device answers.
    void gotoSendsEquatorialThenHorizontal()
    {
        peer.received.clear();
        QVERIFY(indi->Goto(kPi / 4.0, kPi / 6.0, kPi / 2.0, kPi / 3.0));
        QTRY_COMPARE_WITH_TIMEOUT(peer.Requests().size(), 2, kWaitMs);
        const QList<Request> requests = peer.Requests();
        QCOMPARE(requests[0].property, QStringLiteral("EQUATORIAL_EOD_COORD"));
        QCOMPARE_NEAR(requests[0].Member("RA").toDouble(), 3.0, 1e-9);
        QCOMPARE_NEAR(requests[0].Member("DEC").toDouble(), 30.0, 1e-9);
        QCOMPARE(requests[1].property, QStringLiteral("HORIZONTAL_COORD"));
        QCOMPARE_NEAR(requests[1].Member("AZ").toDouble(), 90.0, 1e-9);
        QCOMPARE_NEAR(requests[1].Member("ALT").toDouble(), 60.0, 1e-9);
        double ra = 0.0, dec = 0.0;
        QVERIFY(indi->GetRaDec(ra, dec));
        QCOMPARE(ra, 1.5);
        QCOMPARE(dec, 20.0);
    }

    // Sync switches "SYNC" On (the rest Off) before sending the place.
    void syncChoosesSync()
    {
        peer.received.clear();
        QVERIFY(indi->CanSync());
        QVERIFY(indi->Sync(kPi / 2.0, -kPi / 4.0, kPi, 0.0));
        QTRY_COMPARE_WITH_TIMEOUT(peer.Requests().size(), 3, kWaitMs);
        const QList<Request> requests = peer.Requests();
        QCOMPARE(requests[0].property, QStringLiteral("ON_COORD_SET"));
        QCOMPARE(requests[0].Member("SYNC"), QStringLiteral("On"));
        QVERIFY(requests[0].Member("TRACK") != QLatin1String("On"));
        QCOMPARE(requests[1].property, QStringLiteral("EQUATORIAL_EOD_COORD"));
        QCOMPARE_NEAR(requests[1].Member("RA").toDouble(), 6.0, 1e-9);
        QCOMPARE_NEAR(requests[1].Member("DEC").toDouble(), -45.0, 1e-9);
        QCOMPARE(requests[2].property, QStringLiteral("HORIZONTAL_COORD"));
        QCOMPARE_NEAR(requests[2].Member("AZ").toDouble(), 180.0, 1e-9);
    }

    // Parked already ("PARK" On, "UNPARK" Off): Park is true and sends nothing; Unpark sends.
    void parkWithNothingToChange()
    {
        peer.received.clear();
        QVERIFY(indi->Park());
        QVERIFY(indi->Unpark());
        // The requests arrive in their order on the connection: the first one is Unpark's.
        QTRY_VERIFY_WITH_TIMEOUT(!peer.RequestsFor("TELESCOPE_PARK").isEmpty(), kWaitMs);
        QCOMPARE(peer.RequestsFor("TELESCOPE_PARK").first().Member("UNPARK"), QStringLiteral("On"));
        QCOMPARE(peer.RequestsFor("TELESCOPE_PARK").size(), 1);
    }

    // Guide pulses: both sent, in order, durations in ms; an unknown direction is refused.
    void guidePulses()
    {
        peer.received.clear();
        QVERIFY(indi->CanGuide());
        QVERIFY(indi->Guide(1, 200, 3, 300));
        QTRY_COMPARE_WITH_TIMEOUT(peer.Requests().size(), 2, kWaitMs);
        const QList<Request> requests = peer.Requests();
        QCOMPARE(requests[0].property, QStringLiteral("TELESCOPE_TIMED_GUIDE_WE"));
        QCOMPARE(requests[0].Member("TIMED_GUIDE_W").toDouble(), 200.0);
        QCOMPARE(requests[1].property, QStringLiteral("TELESCOPE_TIMED_GUIDE_NS"));
        QCOMPARE(requests[1].Member("TIMED_GUIDE_N").toDouble(), 300.0);
        QVERIFY(!indi->SendGuidePulse(5, 100));
        QVERIFY(!indi->Guide(2, 100, 0, 100)); // the first is sent, the second refused
    }

    // The tracking choice is the mode switch: a mount with only the number vector of rates
    // refuses it, and the rates are never sent as a switch.
    void trackingChoiceIsNotTheRateNumbers()
    {
        peer.received.clear();
        QVERIFY(indi->Property("TELESCOPE_TRACK_RATE"));
        QVERIFY(!indi->SetTrackRate(0));
        // A guide pulse sent after it arrives after anything the refused call could have sent.
        QVERIFY(indi->SendGuidePulse(1, 10));
        QTRY_VERIFY_WITH_TIMEOUT(!peer.Requests().isEmpty(), kWaitMs);
        QCOMPARE(peer.Requests().first().property, QStringLiteral("TELESCOPE_TIMED_GUIDE_WE"));
        QVERIFY(peer.RequestsFor("TELESCOPE_TRACK_RATE").isEmpty());
    }

    // An image the server sends all the same is dropped unread: nothing lands in the working
    // folder, and the connection goes on (the place sent after it arrives).
    void imageFromTheServerDropped()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        peer.Send(R"(<setBLOBVector device="Fake Mount" name="CCD1" state="Ok">
<oneBLOB name="CCD1" size="10" format=".fits">U0lNUExFID0gVA==</oneBLOB>
</setBLOBVector>
<setNumberVector device="Fake Mount" name="EQUATORIAL_EOD_COORD" state="Ok">
<oneNumber name="RA">7.25</oneNumber>
<oneNumber name="DEC">20</oneNumber>
</setNumberVector>
)");
        double ra = 0.0, dec = 0.0;
        const bool moved = QTest::qWaitFor([&] { return indi->GetRaDec(ra, dec) && ra == 7.25; }, kWaitMs);
        QVERIFY(QDir::setCurrent(previous));
        QVERIFY(moved);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QVERIFY(indi->IsServerConnected());
    }

    // Messages of the watched device reach the log; another device's do not.
    void messages()
    {
        const QString before = indi->messageLog;
        peer.Send(R"(<message device="Other Mount" timestamp="2026-01-01T00:00:00" message="not ours"/>
<message device="Fake Mount" timestamp="2026-01-01T00:00:01" message="Mount is ready."/>
)");
        // The messages are handled in their order: once the second is logged, the first was refused.
        QTRY_VERIFY_WITH_TIMEOUT(
            indi->messageLog.mid(before.size()).contains(QStringLiteral("Mount is ready.")), kWaitMs);
        const QString added = indi->messageLog.mid(before.size());
        // One entry: the text of the message ("<timestamp>: <message>"), then "\r\n".
        QVERIFY2(added.contains(QStringLiteral("Mount is ready.")), qPrintable(added));
        QVERIFY(added.endsWith(QStringLiteral("\r\n")));
        QCOMPARE(added.count(QStringLiteral("\r\n")), 1);
        QVERIFY(!added.contains(QStringLiteral("not ours")));
    }

    // A command sent just before the client closes reaches the server whole, however the library
    // splits it in pieces on the connection: on each of several fresh connections, "Park" and at
    // once the close.
    void commandJustBeforeClosingReachesTheServer()
    {
        for (int round = 0; round < 8; ++round) {
            ScriptedIndiServer server;
            QVERIFY(server.Listen());
            MyIndi client;
            QVERIFY(client.SetDeviceName("Fake Mount"));
            client.setServer(QStringLiteral("127.0.0.1"), server.Port());
            client.watchDevice("Fake Mount");
            QVERIFY(testsupport::ConnectIndiClient(client));
            QTRY_VERIFY_WITH_TIMEOUT(client.Property("TELESCOPE_PARK"), kWaitMs);
            server.received.clear();
            QVERIFY(client.Unpark());
            client.disconnectServer(0);
            QTRY_VERIFY_WITH_TIMEOUT(!server.RequestsFor("TELESCOPE_PARK").isEmpty(),
                                     kWaitMs); // the whole element, its end tag included
            QCOMPARE(server.RequestsFor("TELESCOPE_PARK").first().Member("UNPARK"), QStringLiteral("On"));
        }
    }
};

QTEST_GUILESS_MAIN(IndiRequestsTest)
#include "test_indi_requests.moc"
