#pragma once
// The relay between the INDI server and the INDI client library. The library
// connects to a listening socket of the loopback interface that the relay
// opens for it alone; the relay holds the connection to the server and, on a
// thread of its own, passes what the library sends to the server as it is and
// what the server sends through an IndiScreen. A server that breaks the
// screen's bounds, or closes, ends both connections and the relay reports the
// end. Nothing here runs on the GUI thread but Open, Start
// and Stop.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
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

    // Connects to the server (host name, TCP port; waits at most timeoutMs) and opens the listening
    // socket for the library; false when either failed (nothing is left open).
    bool Open(const QString &host, int port, int timeoutMs);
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
    void Run();
    void CloseAll();

    MessageSink onMessage;
    EndSink onEnd;
    int serverSocket = -1;
    int listeningSocket = -1;
    int librarySocket = -1;
    quint16 libraryPort = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> relaying{false};
    std::atomic<bool> passingRequests{false}; // the thread is reading or sending the library's bytes
    std::atomic<bool> wholeRequests{true};    // the library's bytes passed so far end with a whole request
    std::thread thread;
};
