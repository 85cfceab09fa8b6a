#pragma once
// The relay between the INDI server and the INDI client library. The library
// connects to a listening socket of the loopback interface that the relay
// opens for it alone; the relay holds the connection to the server and, on a
// thread of its own, passes what the library sends to the server as it is and
// what the server sends through an IndiScreen. A server that breaks the
// screen's bounds, or closes, ends both connections and the relay reports the
// end. The connection to the server is made on a short-lived thread of its
// own (BeginOpen), so that a host that does not answer never holds the caller;
// PollOpen, Start, Drain and Stop run on the caller's thread and wait on
// nothing but this machine (the library's connection to the relay, the
// library's last bytes).
#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class IndiRelay
{
  public:
    // Called on the relay's thread: a server message for a device (see IndiScreen::Message), and
    // the end of the connection without Stop: the reason when the relay closed it because of what
    // the server sent, empty when the server or the library closed it.
    using MessageSink = std::function<void(const QByteArray &device, const QString &text)>;
    using EndSink = std::function<void(const QString &reason)>;

    IndiRelay(MessageSink onMessage, EndSink onEnd);
    ~IndiRelay();
    IndiRelay(const IndiRelay &) = delete;
    IndiRelay &operator=(const IndiRelay &) = delete;

    // Begins the connection to the server (host name, TCP port; at most timeoutMs for each of its
    // addresses) without waiting for it; whatever was open before is closed.
    void BeginOpen(const QString &host, int port, int timeoutMs);
    // Where the connection begun by BeginOpen stands. Open: the server is connected and the
    // listening socket for the library is open (LibraryPort). Failed: nothing is open (nothing
    // was begun, the server could not be reached, or the listening socket could not be opened).
    enum class Opening { Waiting, Open, Failed };
    Opening PollOpen();
    // A connection begun by BeginOpen has not been taken by PollOpen yet.
    bool OpenUnderWay() const { return connecting != nullptr; }
    // The loopback port the library is to connect to, once opened.
    quint16 LibraryPort() const { return libraryPort; }
    // Takes the library's connection (made by its connect operation; waits at most timeoutMs), sends
    // the client's first request to the server, before anything of the library's, and starts
    // relaying; false when the library did not connect or the server is gone (everything is closed).
    bool Start(int timeoutMs, const QByteArray &firstRequest);
    // Waits until what the library has written so far has been passed to the server and ends with
    // a whole request (the library writes a request in several pieces, which the machine may hold
    // back a moment each), at most timeoutMs (a server that does not read holds it that long);
    // called before the library closes.
    void Drain(int timeoutMs);
    // Ends the relaying: both connections are shut, the thread joined, the sockets closed.
    void Stop();
    // Started and not yet ended.
    bool Relaying() const { return relaying; }

  private:
    // The connection being made on its own thread: the thread hands its socket over here, or
    // closes it itself when the relay has given the connection up (Stop) in the meantime.
    struct PendingConnection;
    void Run();
    void CloseAll();

    MessageSink onMessage;
    EndSink onEnd;
    int serverSocket = -1;
    int listeningSocket = -1;
    int librarySocket = -1;
    quint16 libraryPort = 0;
    std::shared_ptr<PendingConnection> connecting; // between BeginOpen and the PollOpen that takes it
    std::atomic<bool> stopping{false};
    std::atomic<bool> relaying{false};
    std::atomic<bool> passingRequests{false}; // the thread is reading or sending the library's bytes
    std::atomic<bool> wholeRequests{true};    // the library's bytes passed so far end with a whole request
    std::thread thread;
};
