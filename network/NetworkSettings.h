#pragma once
// Process-wide network settings (proxy, transfer time limit, retry count) and
// the pool of idle network access managers configured from them. Both are
// created on first use, live until program exit and may be used from any
// thread. Lock order: the pool's mutex before the settings' mutex, never the
// reverse.
#include <QByteArray>

#include <deque>
#include <memory>
#include <mutex>

class QNetworkAccessManager;

namespace internet
{
class NetworkSettings
{
  public:
    static NetworkSettings &Instance();

    // host: UTF-8 host name of an HTTP proxy; port <= 0: no proxy.
    void SetProxy(const QByteArray &host, int port);
    // ms; 0 or less leaves each manager's own limit.
    void SetTransferTimeout(int ms);
    // Retry count kept for callers; nothing in the layer retries by itself.
    void SetMaxRetries(int count);

    QByteArray ProxyHost() const;
    int ProxyPort() const;
    int TransferTimeout() const; // ms
    int MaxRetries() const;

  private:
    NetworkSettings() = default;
    QByteArray proxyHost;
    int proxyPort = 0;
    int transferTimeoutMs = 30000;
    int maxRetries = 3;
};

class NetworkAccessManagerPool
{
  public:
    static NetworkAccessManagerPool &Instance();
    ~NetworkAccessManagerPool();

    // Largest number of idle managers kept.
    void SetMaxSize(int count);
    // ms, recorded with the pool; managers take their limit from NetworkSettings.
    void SetTransferTimeout(int ms);

    // A manager (never empty): the one idle longest, or a new one without
    // parent; its proxy (an HTTP proxy or explicitly none) and transfer limit
    // are set from NetworkSettings at each hand-out. It lives in the thread that
    // acquired it first and must be used there.
    std::shared_ptr<QNetworkAccessManager> Acquire();
    // Takes a manager back for reuse unless maxSize managers already wait;
    // an empty owner is ignored.
    void Release(const std::shared_ptr<QNetworkAccessManager> &manager);

    // Number of idle managers (for tests and diagnostics).
    int IdleCount() const;
    int MaxSize() const;
    int TransferTimeout() const; // ms

  private:
    NetworkAccessManagerPool() = default;
    std::deque<std::shared_ptr<QNetworkAccessManager>> idle; // oldest at the front
    int maxSize = 10;
    int transferTimeoutMs = 30000;
    mutable std::mutex mutex;
};
} // namespace internet
