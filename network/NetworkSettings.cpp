/*
 * Keeps the program-wide proxy, timeout and retry settings and lends out network managers set up
 * from them. Acquire takes an idle manager or makes one and applies the proxy valid at that
 * moment; Release puts it back for reuse. A changed proxy therefore reaches a manager at its next
 * Acquire, not while it is lent out. Settings and pool have a mutex each, and where both are held
 * the pool's is taken first.
 */
#include "network/NetworkSettings.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QString>

namespace internet
{
namespace
{
// Guards the four fields of the one NetworkSettings object.
std::mutex &settingsMutex()
{
    // Made on first use, so it is ready even when another static object asks for the settings
    // during start-up.
    static std::mutex mutex;
    return mutex;
}

// A field's value read under the settings' lock.
template <typename T> T lockedRead(const T &field)
{
    std::lock_guard<std::mutex> lock(settingsMutex());
    return field;
}
} // namespace

NetworkSettings &NetworkSettings::Instance()
{
    settingsMutex(); // made first, so that it outlives the settings
    static NetworkSettings settings;
    return settings;
}

void NetworkSettings::SetProxy(const QByteArray &host, int port)
{
    std::lock_guard<std::mutex> lock(settingsMutex());
    proxyHost = host;
    proxyPort = port;
}

void NetworkSettings::SetTransferTimeout(int ms)
{
    std::lock_guard<std::mutex> lock(settingsMutex());
    transferTimeoutMs = ms;
}

void NetworkSettings::SetMaxRetries(int count)
{
    std::lock_guard<std::mutex> lock(settingsMutex());
    maxRetries = count;
}

QByteArray NetworkSettings::ProxyHost() const
{
    return lockedRead(proxyHost);
}

int NetworkSettings::ProxyPort() const
{
    return lockedRead(proxyPort);
}

int NetworkSettings::TransferTimeout() const
{
    return lockedRead(transferTimeoutMs);
}

int NetworkSettings::MaxRetries() const
{
    return lockedRead(maxRetries);
}

NetworkAccessManagerPool &NetworkAccessManagerPool::Instance()
{
    NetworkSettings::Instance(); // made first, so that it outlives the pool
    static NetworkAccessManagerPool pool;
    return pool;
}

NetworkAccessManagerPool::~NetworkAccessManagerPool()
{
    // Managers still lent out are not touched: their holders share ownership and keep them alive.
    std::lock_guard<std::mutex> lock(mutex);
    idle.clear();
}

void NetworkAccessManagerPool::SetMaxSize(int count)
{
    // Bounds the idle managers, not the ones lent out. Lowering it does not shorten the present
    // list; it takes effect in later Release calls.
    std::lock_guard<std::mutex> lock(mutex);
    maxSize = count;
}

void NetworkAccessManagerPool::SetTransferTimeout(int ms)
{
    std::lock_guard<std::mutex> lock(mutex);
    transferTimeoutMs = ms;
}

std::shared_ptr<QNetworkAccessManager> NetworkAccessManagerPool::Acquire()
{
    std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<QNetworkAccessManager> manager;
    if (idle.empty()) {
        manager = std::make_shared<QNetworkAccessManager>();
    } else {
        // Taken from the front while Release adds at the back, so the manager idle for longest is
        // used first.
        manager = idle.front();
        idle.pop_front();
    }
    // Settings read under the pool's lock: pool first, then settings.
    const NetworkSettings &settings = NetworkSettings::Instance();
    const QByteArray host = settings.ProxyHost();
    const int port = settings.ProxyPort();
    // Both a host and a port above 0 are needed for a proxy. The other branch has to set NoProxy
    // explicitly, because a reused manager still carries the proxy of its last use.
    if (port > 0 && !host.isEmpty())
        manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromUtf8(host), quint16(port)));
    else
        manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy)); // never the system proxy
    const int timeout = settings.TransferTimeout();
    if (timeout > 0)
        manager->setTransferTimeout(timeout);
    return manager;
}

void NetworkAccessManagerPool::Release(const std::shared_ptr<QNetworkAccessManager> &manager)
{
    if (!manager)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    // With a maximum of 2 and two managers idle, a third one is not kept. A maximum of 0 turns
    // reuse off.
    if (int(idle.size()) >= maxSize)
        return; // destroyed when the caller drops its last owner
    idle.push_back(manager);
}

int NetworkAccessManagerPool::IdleCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return int(idle.size());
}

int NetworkAccessManagerPool::MaxSize() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return maxSize;
}

int NetworkAccessManagerPool::TransferTimeout() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return transferTimeoutMs;
}
} // namespace internet
