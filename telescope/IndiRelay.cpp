// The relay's sockets are plain blocking sockets (close-on-exec, so that the
// INDI server the program starts never inherits them); the relay's thread
// waits on both with poll(). Stop shuts both connections down, which wakes the
// thread from any wait or blocked send.
#include "telescope/IndiRelay.h"

#include "telescope/IndiScreen.h"

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
// Sends all the bytes; false when the connection ended.
bool SendAll(int socket, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size_t(size), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

// A TCP connection to host:port, waiting at most timeoutMs for each address tried; -1 on failure.
int ConnectTo(const QString &host, int port, int timeoutMs)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return -1;
    int connected = -1;
    for (addrinfo *a = found; a && connected < 0; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (s < 0)
            continue;
        bool ok = ::connect(s, a->ai_addr, a->ai_addrlen) == 0;
        if (!ok && errno == EINPROGRESS) {
            pollfd wait{s, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            ok = ::poll(&wait, 1, timeoutMs) == 1 &&
                 ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        if (ok && ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) & ~O_NONBLOCK) == 0)
            connected = s;
        else
            ::close(s);
    }
    ::freeaddrinfo(found);
    return connected;
}

// The next data received on socket is acknowledged at once, not after the usual delay: a sender
// that holds each small piece until the one before is acknowledged sends it without waiting.
void QuickAcknowledgement(int socket)
{
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
}

// Follows the library's requests through the bytes passed, piece by piece, to tell whether they end
// between two top-level elements (a request is one element, its values escaped).
class RequestEnds
{
  public:
    // Takes the next bytes; true when everything taken so far ends with a whole element.
    bool Feed(const char *data, qsizetype size)
    {
        for (qsizetype i = 0; i < size; ++i)
            Step(data[i]);
        return where == Where::Text && depth == 0;
    }

  private:
    enum class Where { Text, TagStart, Tag, Quoted };
    void Step(char c)
    {
        switch (where) {
        case Where::Text:
            if (c == '<')
                where = Where::TagStart;
            return;
        case Where::TagStart:
            closing = c == '/';
            declaration = c == '?' || c == '!';
            slashLast = false;
            where = Where::Tag;
            return;
        case Where::Tag:
            if (c == '\'' || c == '"') {
                quote = c;
                where = Where::Quoted;
            } else if (c == '>') {
                if (!declaration && !slashLast)
                    depth += closing ? -1 : 1;
                depth = std::max(depth, 0);
                where = Where::Text;
            } else {
                slashLast = c == '/';
            }
            return;
        case Where::Quoted:
            if (c == quote)
                where = Where::Tag;
            return;
        }
    }

    Where where = Where::Text;
    int depth = 0;            // elements open
    bool closing = false;     // the tag read is an end tag
    bool declaration = false; // <?...?> or <!...>: no element
    bool slashLast = false;   // the last character of the tag read so far is '/'
    char quote = '"';
};
} // namespace

struct IndiRelay::PendingConnection {
    std::mutex mutex;
    bool done = false;      // the thread has finished: socket holds its result
    bool abandoned = false; // the relay no longer wants the connection
    int socket = -1;        // the connected socket, -1 when it failed
};

IndiRelay::IndiRelay(MessageSink onMessage, EndSink onEnd)
    : onMessage(std::move(onMessage)), onEnd(std::move(onEnd))
{
}

IndiRelay::~IndiRelay()
{
    Stop();
}

void IndiRelay::CloseAll()
{
    if (connecting) {
        const std::lock_guard<std::mutex> lock(connecting->mutex);
        if (connecting->done && connecting->socket >= 0)
            ::close(connecting->socket);
        connecting->abandoned = true;
    }
    connecting.reset();
    for (int *s : {&serverSocket, &listeningSocket, &librarySocket}) {
        if (*s >= 0)
            ::close(*s);
        *s = -1;
    }
    libraryPort = 0;
}

void IndiRelay::BeginOpen(const QString &host, int port, int timeoutMs)
{
    Stop();
    auto pending = std::make_shared<PendingConnection>();
    connecting = pending;
    std::thread([pending, host, port, timeoutMs] {
        const int socket = ConnectTo(host, port, timeoutMs);
        const std::lock_guard<std::mutex> lock(pending->mutex);
        if (pending->abandoned) {
            if (socket >= 0)
                ::close(socket);
            return;
        }
        pending->socket = socket;
        pending->done = true;
    }).detach();
}

IndiRelay::Opening IndiRelay::PollOpen()
{
    if (!connecting)
        return Opening::Failed;
    {
        const std::lock_guard<std::mutex> lock(connecting->mutex);
        if (!connecting->done)
            return Opening::Waiting;
        serverSocket = connecting->socket;
        connecting->socket = -1;
    }
    connecting.reset();
    if (serverSocket < 0)
        return Opening::Failed;
    listeningSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listeningSocket < 0 ||
        ::bind(listeningSocket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listeningSocket, 1) != 0 ||
        ::getsockname(listeningSocket, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        CloseAll();
        return Opening::Failed;
    }
    libraryPort = ntohs(address.sin_port);
    return Opening::Open;
}

bool IndiRelay::Start(int timeoutMs, const QByteArray &firstRequest)
{
    if (listeningSocket < 0)
        return false;
    pollfd wait{listeningSocket, POLLIN, 0};
    if (::poll(&wait, 1, timeoutMs) == 1)
        librarySocket = ::accept4(listeningSocket, nullptr, nullptr, SOCK_CLOEXEC);
    // The one connection is taken: nobody else may come in.
    ::close(listeningSocket);
    listeningSocket = -1;
    if (librarySocket < 0 || !SendAll(serverSocket, firstRequest.constData(), firstRequest.size())) {
        CloseAll();
        return false;
    }
    QuickAcknowledgement(librarySocket);
    wholeRequests = true;
    stopping = false;
    relaying = true;
    thread = std::thread([this] { Run(); });
    return true;
}

void IndiRelay::Drain(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (relaying && clock.elapsed() < timeoutMs) {
        int unread = 0;
        if (::ioctl(librarySocket, FIONREAD, &unread) != 0 ||
            (unread == 0 && !passingRequests && wholeRequests))
            return;
        ::poll(nullptr, 0, 1);
    }
}

void IndiRelay::Stop()
{
    stopping = true;
    if (serverSocket >= 0)
        ::shutdown(serverSocket, SHUT_RDWR);
    if (librarySocket >= 0)
        ::shutdown(librarySocket, SHUT_RDWR);
    if (thread.joinable())
        thread.join();
    relaying = false;
    CloseAll();
}

void IndiRelay::Run()
{
    IndiScreen screen;
    QElapsedTimer clock;
    clock.start();
    std::vector<char> buffer(64 * 1024);
    QByteArray forward;
    std::vector<IndiScreen::Message> messages;
    RequestEnds requests;
    QString reason;
    pollfd sockets[2] = {{serverSocket, POLLIN, 0}, {librarySocket, POLLIN, 0}};
    while (!stopping) {
        if (::poll(sockets, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (sockets[0].revents) {
            const ssize_t received = ::recv(serverSocket, buffer.data(), buffer.size(), 0);
            if (received < 0 && errno == EINTR)
                continue;
            if (received <= 0)
                break; // the server closed
            forward.clear();
            messages.clear();
            const bool held = screen.Feed(buffer.data(), received, clock.elapsed(), forward, messages);
            for (const IndiScreen::Message &m : messages)
                onMessage(m.device, m.text);
            if (!forward.isEmpty() && !SendAll(librarySocket, forward.constData(), forward.size()))
                break;
            if (!held) {
                reason = screen.Error();
                break;
            }
        }
        if (sockets[1].revents) {
            passingRequests = true;
            const ssize_t received = ::recv(librarySocket, buffer.data(), buffer.size(), 0);
            const bool passed = received > 0 && SendAll(serverSocket, buffer.data(), received);
            if (passed)
                wholeRequests = requests.Feed(buffer.data(), received);
            // The library's next piece is not held back waiting for this one's acknowledgement.
            QuickAcknowledgement(librarySocket);
            passingRequests = false;
            if (received < 0 && errno == EINTR)
                continue;
            if (!passed)
                break; // the library disconnected, or the server is gone
        }
    }
    // Both sides learn that the connection is over; the sockets are closed by Stop. The flag goes
    // first, so that no command is begun towards a connection being shut. The library's side is
    // shut for sending only: a command it was writing at this moment still lands in the socket's
    // buffer instead of being answered by a reset (a failed write makes the library clear its
    // records on the writing thread, under its listener).
    relaying = false;
    ::shutdown(serverSocket, SHUT_RDWR);
    ::shutdown(librarySocket, SHUT_WR);
    if (!stopping)
        onEnd(reason);
}
