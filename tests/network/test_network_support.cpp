// The network layer's support objects: the deferred deletion worker (delays
// served in turn on the worker, cancel and pending state, callbacks, deletion
// on the object's own thread, discarding at destruction) and the manager pool
// with its settings (proxy rules, transfer limit, first-in first-out reuse,
// idle cap).
#include "network/DeletionHandler.h"
#include "network/NetworkSettings.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <stdexcept>

class NetworkSupportTest : public QObject
{
    Q_OBJECT
  private slots:
    // Two jobs together, the first delayed: the second is released right after the first.
    void delaysAreServedInTurn()
    {
        internet::DeletionHandler handler;
        auto *first = new QObject;
        auto *second = new QObject;
        QElapsedTimer clock;
        qint64 firstGone = -1, secondGone = -1;
        connect(first, &QObject::destroyed, this, [&] { firstGone = clock.elapsed(); });
        connect(second, &QObject::destroyed, this, [&] { secondGone = clock.elapsed(); });
        clock.start();
        handler.Schedule(first, 400);
        handler.Schedule(second, 0);
        QTRY_VERIFY(secondGone >= 0);
        QVERIFY(firstGone >= 0);
        QVERIFY2(secondGone >= 380, qPrintable(QString::number(secondGone)));
        QVERIFY(firstGone <= secondGone);
    }

    // Deletion happens on the object's own thread (here the test's), the callback on the worker.
    void callbackOnWorkerDeletionAtHome()
    {
        internet::DeletionHandler handler;
        auto *object = new QObject;
        QPointer<QObject> watch(object);
        std::atomic<bool> called{false};
        std::atomic<bool> onWorker{false};
        QThread *home = QThread::currentThread();
        QThread *deletedIn = nullptr;
        connect(object, &QObject::destroyed, this, [&] { deletedIn = QThread::currentThread(); });
        handler.Schedule(object, -50, [&] {
            onWorker = QThread::currentThread() != home;
            called = true;
            throw std::runtime_error("swallowed");
        });
        QTRY_VERIFY(!watch);
        QVERIFY(called);
        QVERIFY(onWorker);
        QCOMPARE(deletedIn, home);
    }

    // Cancel removes a queued job; IsPending is false once the worker has taken a job,
    // even while its delay runs; a job already taken cannot be cancelled.
    void cancelAndPending()
    {
        internet::DeletionHandler handler;
        auto *sleeper = new QObject;
        auto *cancelled = new QObject;
        auto *taken = new QObject;
        QPointer<QObject> sleeperWatch(sleeper), takenWatch(taken);
        std::atomic<bool> cancelledCallback{false};
        handler.Schedule(sleeper, 300);
        QTRY_VERIFY(!handler.IsPending(sleeper)); // taken, still sleeping
        QVERIFY(sleeperWatch);
        handler.Schedule(cancelled, 0, [&] { cancelledCallback = true; });
        handler.Schedule(taken, 0);
        QVERIFY(handler.IsPending(cancelled));
        handler.Cancel(cancelled);
        QVERIFY(!handler.IsPending(cancelled));
        QVERIFY(handler.IsPending(taken));
        QTRY_VERIFY(!takenWatch);
        QVERIFY(!sleeperWatch);
        QVERIFY(!cancelledCallback);
        QTest::qWait(50);
        delete cancelled; // never released by the handler
        QVERIFY(!handler.IsPending(nullptr));
        handler.Schedule(nullptr, 0); // ignored
        handler.Cancel(nullptr);
    }

    // The destructor finishes the batch being carried out and discards the queue.
    void destructionDiscardsTheQueue()
    {
        auto *busy = new QObject;
        auto *queued = new QObject;
        QPointer<QObject> busyWatch(busy);
        std::atomic<bool> queuedCallback{false};
        QElapsedTimer clock;
        {
            internet::DeletionHandler handler;
            handler.Schedule(busy, 200);
            QTRY_VERIFY(!handler.IsPending(busy));
            handler.Schedule(queued, 0, [&] { queuedCallback = true; });
            clock.start();
        }
        QVERIFY2(clock.elapsed() >= 100,
                 qPrintable(QString::number(clock.elapsed()))); // waited for the delay
        QTRY_VERIFY(!busyWatch);
        QVERIFY(!queuedCallback);
        delete queued;
    }

    void proxyRules_data()
    {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("type");
        QTest::newRow("host, port 0") << QByteArray("proxy.local") << 0 << int(QNetworkProxy::NoProxy);
        QTest::newRow("empty host") << QByteArray() << 3128 << int(QNetworkProxy::NoProxy);
        QTest::newRow("host and port") << QByteArray("pröxy.local") << 3128 << int(QNetworkProxy::HttpProxy);
    }
    void proxyRules()
    {
        QFETCH(QByteArray, host);
        QFETCH(int, port);
        QFETCH(int, type);
        auto &settings = internet::NetworkSettings::Instance();
        settings.SetProxy(host, port);
        const auto manager = internet::NetworkAccessManagerPool::Instance().Acquire();
        QVERIFY(manager);
        QCOMPARE(int(manager->proxy().type()), type);
        if (type == QNetworkProxy::HttpProxy) {
            QCOMPARE(manager->proxy().hostName(), QString::fromUtf8(host));
            QCOMPARE(int(manager->proxy().port()), port);
        }
        settings.SetProxy(QByteArray(), 0);
    }

    // First in, first out; the transfer limit is applied at each hand-out, 0 leaves it;
    // the idle queue never exceeds its maximum.
    void poolReuse()
    {
        auto &pool = internet::NetworkAccessManagerPool::Instance();
        auto &settings = internet::NetworkSettings::Instance();
        while (pool.IdleCount() > 0)
            pool.Acquire();
        settings.SetTransferTimeout(1234);
        auto a = pool.Acquire();
        auto b = pool.Acquire();
        QVERIFY(a != b);
        QCOMPARE(a->transferTimeout(), 1234);
        pool.Release(a);
        pool.Release(b);
        pool.Release(nullptr);
        QCOMPARE(pool.IdleCount(), 2);
        settings.SetTransferTimeout(0);
        auto first = pool.Acquire();
        auto second = pool.Acquire();
        QCOMPARE(first, a);
        QCOMPARE(second, b);
        QCOMPARE(first->transferTimeout(), 1234); // kept from its last hand-out
        settings.SetTransferTimeout(777);
        QCOMPARE(pool.Acquire()->transferTimeout(), 777);

        pool.SetMaxSize(3);
        std::vector<std::shared_ptr<QNetworkAccessManager>> many;
        for (int i = 0; i < 5; ++i)
            many.push_back(pool.Acquire());
        std::weak_ptr<QNetworkAccessManager> last = many.back();
        for (const auto &manager : many)
            pool.Release(manager);
        QCOMPARE(pool.IdleCount(), 3);
        many.clear();
        QVERIFY(last.expired()); // not kept: gone with its last owner
        pool.SetMaxSize(10);
        settings.SetTransferTimeout(30000);
    }
};

QTEST_GUILESS_MAIN(NetworkSupportTest)
#include "test_network_support.moc"
