#pragma once
// Deferred deletion of network-layer objects: a caller hands over a QObject,
// a delay and an optional callback, and returns at once; the handler's worker
// thread waits the delay, runs the callback, then releases the object with
// QObject::deleteLater, so that the object is deleted by the event loop of its
// own thread. Jobs are carried out in batches, in hand-over order; the mutex is
// never held while a job is carried out.
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace internet
{
struct DeletionJob {
    QObject *object = nullptr;      // the object to release (never null in a queued job)
    std::function<void()> callback; // run on the worker just before the release; may be empty
    std::int64_t delayMs = 0;       // ms to wait before the callback and the release; <= 0: none
    bool done = false;              // set once carried out
};

class DeletionHandler
{
  public:
    DeletionHandler();
    // Stops and joins the worker (which finishes the batch it holds, delays
    // included), then discards the jobs still queued without carrying them out.
    ~DeletionHandler();
    DeletionHandler(const DeletionHandler &) = delete;
    DeletionHandler &operator=(const DeletionHandler &) = delete;

    // Queues one job (delayMs in ms); a null object is ignored. Any thread.
    void Schedule(QObject *object, int delayMs);
    void Schedule(QObject *object, int delayMs, const std::function<void()> &callback);
    // Removes the first queued job for object without carrying it out; a job
    // the worker has already taken is not affected.
    void Cancel(QObject *object);
    // True while a job for object is queued and not yet taken by the worker.
    bool IsPending(QObject *object) const;

  private:
    void Run();
    static void CarryOut(DeletionJob &job);

    std::vector<std::unique_ptr<DeletionJob>> jobs; // queued, in hand-over order
    mutable std::mutex mutex;                       // guards jobs
    std::condition_variable wakeUp;
    std::atomic<bool> running{true};
    std::thread worker; // started last, after every other member exists
};

// Hand-overs through two process-wide handlers (one per entry point, made at
// the first call, stopped at program exit).
void ScheduleDeletion(QObject *object, int delayMs);
void ScheduleDeletion(QObject *object, int delayMs, const std::function<void()> &callback);
} // namespace internet
