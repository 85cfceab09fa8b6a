/*
 * Queues objects for release and has one worker thread per handler carry the jobs out. Schedule
 * appends a job under the mutex and wakes Run, which takes the whole queue at once and passes its
 * jobs one by one to CarryOut. Cancel and IsPending search only the queue, so a job is out of
 * their reach once its batch is taken.
 */
#include "network/DeletionHandler.h"

#include <chrono>

namespace internet
{
DeletionHandler::DeletionHandler() : worker(&DeletionHandler::Run, this) {}

DeletionHandler::~DeletionHandler()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Changed under the mutex: otherwise the store and the notify could fall between Run's
        // check of the predicate and its sleep, and join would wait forever.
        running.exchange(false);
        wakeUp.notify_all();
    }
    if (worker.joinable())
        worker.join();
    std::lock_guard<std::mutex> lock(mutex);
    jobs.clear(); // neither callbacks nor releases for what is left
}

void DeletionHandler::Schedule(QObject *object, int delayMs)
{
    Schedule(object, delayMs, std::function<void()>());
}

void DeletionHandler::Schedule(QObject *object, int delayMs, const std::function<void()> &callback)
{
    if (!object)
        return;
    auto job = std::make_unique<DeletionJob>();
    job->object = object;
    job->callback = callback;
    job->delayMs = delayMs;
    std::lock_guard<std::mutex> lock(mutex);
    jobs.push_back(std::move(job));
    wakeUp.notify_one();
}

void DeletionHandler::Cancel(QObject *object)
{
    if (!object)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = jobs.begin(); it != jobs.end(); ++it) {
        if ((*it)->object == object) {
            jobs.erase(it);
            return;
        }
    }
}

bool DeletionHandler::IsPending(QObject *object) const
{
    if (!object)
        return false;
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto &job : jobs)
        if (job->object == object && !job->done)
            return true;
    return false;
}

void DeletionHandler::Run()
{
    while (running.load()) {
        std::vector<std::unique_ptr<DeletionJob>> batch;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wakeUp.wait(lock, [this] { return !jobs.empty() || !running.load(); });
            if (jobs.empty())
                return;
            // The swap empties the queue and ends the locked part, so a callback may itself call
            // Schedule on this handler without deadlocking.
            batch.swap(jobs);
        }
        for (const auto &job : batch)
            CarryOut(*job);
    }
}

void DeletionHandler::CarryOut(DeletionJob &job)
{
    if (!job.object)
        return;
    // Delays add up within a batch, since its jobs share one thread: after a job of 100 ms, one of
    // 50 ms is released at about 150 ms.
    if (job.delayMs > 0) {
        // sleep_until resumes after an interruption until the deadline is reached.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(job.delayMs);
        while (std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_until(deadline);
    }
    if (job.callback) {
        try {
            job.callback();
        } catch (...) {
            // A failing callback must not keep the object from being released.
        }
    }
    job.object->deleteLater();
    job.done = true;
}

void ScheduleDeletion(QObject *object, int delayMs)
{
    // A different handler from the one in the overload below, so no order holds between jobs
    // handed over through the two.
    static DeletionHandler handler;
    handler.Schedule(object, delayMs);
}

void ScheduleDeletion(QObject *object, int delayMs, const std::function<void()> &callback)
{
    static DeletionHandler handler;
    handler.Schedule(object, delayMs, callback);
}
} // namespace internet
