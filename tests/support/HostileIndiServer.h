#pragma once
// A hostile INDI server for tests, on a thread of its own on a loopback port:
// it answers the client's getProperties with a preamble of INDI XML (a device's
// definitions and a message), waits for the test's signal, then sends an attack
// chunk after chunk for as long as the attack gives bytes and the client
// listens, then a closing text. It records what the client sent and whether the
// client closed the connection. Being on its own thread, its sending never
// holds the thread of the program under test.
#include <QByteArray>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

namespace testsupport
{

class HostileIndiServer
{
  public:
    // The next bytes of the attack for the chunk index (0, 1, ...); empty when the attack is over.
    using Attack = std::function<QByteArray(qint64 index)>;

    ~HostileIndiServer() { Stop(); }

    // Listens on the loopback port; true once listening.
    bool Start(int port, const QByteArray &preamble, Attack attack, const QByteArray &after)
    {
        Stop();
        stopping = false;
        std::promise<bool> listening;
        std::future<bool> listened = listening.get_future();
        thread = std::thread([this, port, preamble, attack, after, &listening] {
            Run(port, preamble, attack, after, listening);
        });
        return listened.get();
    }
    // The attack begins.
    void Go() { go = true; }
    // The attack ends at its next chunk (the closing text is not sent).
    void Abort() { aborted = true; }
    void Stop()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
    }
    // The client has connected and asked for the properties (the preamble was sent).
    bool Served() const { return served; }
    // The client closed the connection.
    bool ClientClosed() const { return clientClosed; }
    // The attack and the closing text have been sent whole.
    bool AttackSent() const { return attackSent; }
    // Everything the client sent.
    QByteArray Received() const
    {
        QMutexLocker lock(&mutex);
        return received;
    }

  private:
    void Run(int port, const QByteArray &preamble, const Attack &attack, const QByteArray &after,
             std::promise<bool> &listening)
    {
        QTcpServer server;
        const bool ok = server.listen(QHostAddress::LocalHost, quint16(port));
        listening.set_value(ok);
        if (!ok)
            return;
        QTcpSocket *socket = nullptr;
        while (!stopping && !socket)
            if (server.waitForNewConnection(50))
                socket = server.nextPendingConnection();
        if (!socket)
            return;
        auto readClient = [&](int waitMs) {
            if (socket->bytesAvailable() > 0 || socket->waitForReadyRead(waitMs)) {
                QMutexLocker lock(&mutex);
                received += socket->readAll();
            }
            if (socket->state() != QAbstractSocket::ConnectedState)
                clientClosed = true;
            return !clientClosed;
        };
        auto asked = [&] {
            QMutexLocker lock(&mutex);
            return received.contains("<getProperties");
        };
        while (!stopping && !asked() && readClient(50)) {
        }
        if (stopping || clientClosed)
            return;
        socket->write(preamble);
        socket->waitForBytesWritten(1000);
        served = true;
        while (!stopping && !go && readClient(20)) {
        }
        bool whole = true;
        for (qint64 index = 0; !stopping && !clientClosed; ++index) {
            if (aborted) {
                whole = false;
                break;
            }
            const QByteArray chunk = attack(index);
            if (chunk.isEmpty())
                break;
            socket->write(chunk);
            while (!stopping && socket->bytesToWrite() > 256 * 1024 && !clientClosed) {
                socket->waitForBytesWritten(50);
                readClient(0);
            }
            readClient(0);
        }
        if (whole && !stopping && !clientClosed) {
            socket->write(after);
            while (!stopping && socket->bytesToWrite() > 0 && !clientClosed) {
                socket->waitForBytesWritten(50);
                readClient(0);
            }
            attackSent = !clientClosed;
        }
        while (!stopping && readClient(50)) {
        }
        delete socket;
    }

    std::thread thread;
    std::atomic<bool> stopping{false}, go{false}, aborted{false};
    std::atomic<bool> served{false}, clientClosed{false}, attackSent{false};
    mutable QMutex mutex;
    QByteArray received;
};

// The mount a hostile server stands for, as its preamble defines it: the connection made, the mount's
// equatorial place, an image property, and the message, which tells the test the preamble arrived.
inline QByteArray hostileMountPreamble(const QByteArray &message)
{
    return R"xml(
<defSwitchVector device="Telescope Simulator" name="CONNECTION" label="Connection" group="Main Control" state="Ok" perm="rw" rule="OneOfMany" timeout="60" timestamp="2026-12-14T10:00:00">
<defSwitch name="CONNECT" label="Connect">On</defSwitch>
<defSwitch name="DISCONNECT" label="Disconnect">Off</defSwitch>
</defSwitchVector>
<defNumberVector device="Telescope Simulator" name="EQUATORIAL_EOD_COORD" label="Eq. Coordinates" group="Main Control" state="Idle" perm="rw" timeout="60" timestamp="2026-12-14T10:00:00">
<defNumber name="RA" label="RA (hh:mm:ss)" format="%010.6m" min="0" max="24" step="0">1.25</defNumber>
<defNumber name="DEC" label="DEC (dd:mm:ss)" format="%010.6m" min="-90" max="90" step="0">10</defNumber>
</defNumberVector>
<defBLOBVector device="Telescope Simulator" name="CCD1" label="Image" group="Image" state="Idle" perm="ro" timeout="60" timestamp="2026-12-14T10:00:00">
<defBLOB name="CCD1" label="Image"/>
</defBLOBVector>
<message device="Telescope Simulator" timestamp="2026-12-14T10:00:01" message=")xml" +
           message + "\"/>\n";
}

// Sent after a finite attack: the mount's new place (5.5 h, -20 degrees), the proof that the connection
// went on.
inline const QByteArray kHostileMountAfter = R"xml(
<setNumberVector device="Telescope Simulator" name="EQUATORIAL_EOD_COORD" state="Ok" timeout="60" timestamp="2026-12-14T10:00:02">
<oneNumber name="RA">5.5</oneNumber>
<oneNumber name="DEC">-20</oneNumber>
</setNumberVector>
)xml";

} // namespace testsupport
