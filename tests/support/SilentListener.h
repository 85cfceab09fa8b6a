#pragma once
// A server on loopback that never answers a connection: its socket listens with a queue of one
// connection, already taken by a connection of its own, so that the machine drops every further
// connection request and the client waits for its own time limit, as with a host that does not
// answer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport
{

class SilentListener
{
  public:
    SilentListener()
    {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const auto *where = reinterpret_cast<sockaddr *>(&address);
        if (listener < 0 || filler < 0 || ::bind(listener, where, sizeof address) != 0 ||
            ::listen(listener, 0) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0 ||
            ::connect(filler, where, sizeof address) != 0)
            return;
        port = ntohs(address.sin_port);
    }
    ~SilentListener()
    {
        for (int s : {filler, listener})
            if (s >= 0)
                ::close(s);
    }
    SilentListener(const SilentListener &) = delete;
    SilentListener &operator=(const SilentListener &) = delete;

    // The listening port; 0 when the listener could not be made.
    int Port() const { return port; }

  private:
    int listener = -1;
    int filler = -1;
    int port = 0;
};

} // namespace testsupport
