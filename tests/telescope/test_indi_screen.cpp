// What the INDI client takes from a server, against a scripted server on
// loopback: well-formed INDI XML in the shapes servers write it (a declaration
// first, comments between elements, markup characters inside attribute values,
// character data sections, a message attribute on a vector) reaches the
// device's copies and the message log, an image is dropped; XML the client must
// not parse (a document type declaration, a closing tag without its element,
// an unterminated tag, more properties than the bound) closes the connection
// with the reason in the message log.
#include "FakeMountXml.h"
#include "IndiClientConnect.h"
#include "TestSupport.h"

#include "telescope/IndiScreen.h"
#include "telescope/MyIndi.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

namespace
{
constexpr int kWaitMs = 5000;

const QByteArray kDefinitions = kFakeMountConnectionAndPlace;

// The place sent last: once it has arrived, everything before it has been taken.
const QByteArray kPlace = R"xml(
<setNumberVector device="Fake Mount" name="EQUATORIAL_EOD_COORD" state="Ok">
<oneNumber name="RA">5.5</oneNumber>
<oneNumber name="DEC">-20</oneNumber>
</setNumberVector>
)xml";

// A text property whose definition holds bytes of text.
QByteArray longTextDefinition(int index, int bytes)
{
    return "<defTextVector device=\"Fake Mount\" name=\"T" + QByteArray::number(index) +
           "\" state=\"Idle\" perm=\"ro\"><defText name=\"V\">" + QByteArray(bytes, 'x') +
           "</defText></defTextVector>\n";
}

QByteArray manyProperties(int count)
{
    QByteArray xml;
    for (int i = 0; i < count; ++i)
        xml += "<defNumberVector device=\"Fake Mount\" name=\"P" + QByteArray::number(i) +
               "\" state=\"Idle\" perm=\"ro\"><defNumber name=\"V\">0</defNumber></defNumberVector>\n";
    return xml;
}
// A server on loopback that answers the client's first request for the properties with a script.
struct ScriptedServer {
    explicit ScriptedServer(const QByteArray &script)
    {
        if (!server.listen(QHostAddress::LocalHost, 0))
            return;
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, script] {
            socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, script] {
                received += socket->readAll();
                if (received.contains("<getProperties") && !sent) {
                    sent = true;
                    socket->write(script);
                }
            });
        });
    }
    bool listening() const { return server.isListening(); }

    QTcpServer server;
    QTcpSocket *socket = nullptr; // the client's connection, once made
    QByteArray received;          // what the client sent
    bool sent = false;
};

// The client connected to the server for the fake mount, as the program connects it.
bool connectTo(ScriptedServer &server, MyIndi &client)
{
    if (!client.SetDeviceName("Fake Mount"))
        return false;
    client.setServer(QStringLiteral("127.0.0.1"), server.server.serverPort());
    client.watchDevice(client.deviceName.data());
    return testsupport::ConnectIndiClient(client);
}
} // namespace

class IndiScreenTest : public QObject
{
    Q_OBJECT

  private slots:
    void serverData_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("logged"); // a text the message log shows
        QTest::addColumn<bool>("closed");    // the client closes the connection
        QTest::newRow("declaration and comments")
            << QByteArray("<?xml version=\"1.0\"?>\n<!-- a comment <with> markup -->\n") << QString()
            << false;
        QTest::newRow("markup inside attribute values")
            << QByteArray("<message device=\"Fake Mount\" timestamp=\"2026-12-14T10:00:00\" "
                          "message=\"a &lt;b&gt; c/> d > e\"/>\n")
            << QStringLiteral("2026-12-14T10:00:00: a <b> c/> d > e") << false;
        QTest::newRow("single quotes and a character data section")
            << QByteArray("<setNumberVector device='Fake Mount' name='EQUATORIAL_EOD_COORD' state='Busy'>"
                          "<oneNumber name='RA'><![CDATA[3.25]]></oneNumber></setNumberVector>\n")
            << QString() << false;
        QTest::newRow("message attribute of a vector")
            << QByteArray(
                   "<setNumberVector device=\"Fake Mount\" name=\"EQUATORIAL_EOD_COORD\" state=\"Busy\" "
                   "timestamp=\"2026-12-14T10:00:01\" message=\"Slewing\">"
                   "<oneNumber name=\"RA\">3</oneNumber></setNumberVector>\n")
            << QStringLiteral("2026-12-14T10:00:01: Slewing") << false;
        QTest::newRow("image") << QByteArray(
                                      "<setBLOBVector device=\"Fake Mount\" name=\"CCD1\" state=\"Ok\">"
                                      "<oneBLOB name=\"CCD1\" size=\"3\" format=\".fits\">QUJD</oneBLOB>"
                                      "</setBLOBVector>\n")
                               << QString() << false;
        QTest::newRow("properties up to the bound")
            << manyProperties(IndiScreen::kMaxProperties - 2) << QString() << false;
        QTest::newRow("text update with its message")
            << QByteArray("<setTextVector device=\"Fake Mount\" name=\"T0\" state=\"Ok\" "
                          "timestamp=\"2026-12-14T10:00:02\" message=\"Site named\">"
                          "<oneText name=\"V\">Observatory</oneText></setTextVector>\n")
            << QStringLiteral("2026-12-14T10:00:02: Site named") << false;
        QTest::newRow("document type declaration")
            << QByteArray("<!DOCTYPE lol [<!ENTITY a \"aaaa\">]>\n")
            << QStringLiteral(
                   "ERROR: INDI connection closed: the server sent an XML declaration INDI does not use")
            << true;
        QTest::newRow("closing tag without its element")
            << QByteArray("</setNumberVector>\n")
            << QStringLiteral("ERROR: INDI connection closed: the server sent malformed XML") << true;
        QTest::newRow("mismatched closing tag")
            << QByteArray(
                   "<setNumberVector device=\"Fake Mount\" name=\"EQUATORIAL_EOD_COORD\"></oneNumber>\n")
            << QStringLiteral("ERROR: INDI connection closed: the server sent malformed XML") << true;
        QTest::newRow("definitions past the byte bound")
            <<
            [] {
                QByteArray xml;
                for (int i = 0; i < 9; ++i)
                    xml += longTextDefinition(i, 240 * 1024);
                return xml;
            }()
            << QStringLiteral("ERROR: INDI connection closed: the server sent more than %1 bytes of property "
                              "definitions")
                   .arg(IndiScreen::kMaxDefinitionBytes)
            << true;
        QTest::newRow("properties past the bound")
            << manyProperties(IndiScreen::kMaxProperties)
            << QStringLiteral("ERROR: INDI connection closed: the server sent more than %1 properties")
                   .arg(IndiScreen::kMaxProperties)
            << true;
    }
    void serverData()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, logged);
        QFETCH(bool, closed);
        ScriptedServer server(kDefinitions + xml + kPlace);
        QVERIFY(server.listening());
        MyIndi client;
        QVERIFY(connectTo(server, client));
        double ra = 0.0, dec = 0.0;
        if (closed) {
            QTRY_VERIFY_WITH_TIMEOUT(!client.IsServerConnected(), kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(client.messageLog.contains(logged), kWaitMs);
            QVERIFY2(!(client.GetRaDec(ra, dec) && ra == 5.5), "nothing after the refused data is taken");
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(client.GetRaDec(ra, dec) && ra == 5.5, kWaitMs);
            QCOMPARE(dec, -20.0);
            QVERIFY(client.IsServerConnected());
            QVERIFY2(client.messageLog.contains(logged), qPrintable(client.messageLog));
            QVERIFY(!client.messageLog.contains(QStringLiteral("ERROR")));
        }
        client.disconnectServer(0);
    }

    // A command goes to the server while the connection lasts and is refused once the server has
    // gone, before the program has heard of the end: the library's connection to the relay is shut
    // then, and a write there would make the library clear its records on this thread.
    void commandsRefusedOnceTheServerIsGone()
    {
        const QByteArray abortMotion = R"xml(
<defSwitchVector device="Fake Mount" name="TELESCOPE_ABORT_MOTION" state="Idle" perm="rw" rule="AtMostOne">
<defSwitch name="ABORT">Off</defSwitch>
</defSwitchVector>
)xml";
        ScriptedServer server(kDefinitions + abortMotion + kPlace);
        QVERIFY(server.listening());
        MyIndi client;
        QVERIFY(connectTo(server, client));
        double ra = 0.0, dec = 0.0;
        QTRY_VERIFY_WITH_TIMEOUT(client.GetRaDec(ra, dec) && ra == 5.5, kWaitMs);
        QVERIFY(client.Abort());
        QTRY_VERIFY_WITH_TIMEOUT(server.received.contains("TELESCOPE_ABORT_MOTION"), kWaitMs);

        // The server goes. No event is taken meanwhile, so the program has not yet heard of it.
        server.socket->abort();
        QElapsedTimer clock;
        clock.start();
        while (client.IsServerConnected() && clock.elapsed() < kWaitMs)
            QThread::msleep(1);
        QVERIFY(!client.IsServerConnected());
        QVERIFY(!client.Abort());
        QTRY_VERIFY_WITH_TIMEOUT(!client.DeviceKnown(), kWaitMs);
        client.disconnectServer(0);
    }

    // The message log keeps its latest lines, whole, within its bound.
    void messageLogBound()
    {
        MyIndi client;
        QVERIFY(client.SetDeviceName("Fake Mount"));
        client.newDevice("Fake Mount");
        const QString line = QStringLiteral("%1: a message of the mount").arg(0, 6, 10, QLatin1Char('0'));
        const int count = int(MyIndi::kMessageLogLimit / line.size()) * 3;
        for (int i = 0; i < count; ++i)
            client.newMessage("Fake Mount",
                              QStringLiteral("%1: a message of the mount").arg(i, 6, 10, QLatin1Char('0')));
        QVERIFY(client.messageLog.size() <= MyIndi::kMessageLogLimit);
        QVERIFY(client.messageLog.size() > MyIndi::kMessageLogLimit - 2 * (line.size() + 2));
        QVERIFY(client.messageLog.startsWith(QStringLiteral("0")));
        QVERIFY(client.messageLog.endsWith(
            QStringLiteral("%1: a message of the mount\r\n").arg(count - 1, 6, 10, QLatin1Char('0'))));
    }
};

QTEST_GUILESS_MAIN(IndiScreenTest)
#include "test_indi_screen.moc"
