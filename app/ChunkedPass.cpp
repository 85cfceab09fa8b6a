// The thread team of the chunked passes: the calling thread and the threads of
// one pool whose idle threads sleep and stay for the next pass.
#include "sky/ChunkedPass.h"

#include <QThreadPool>

#include <latch>
#include <mutex>

namespace
{

QThreadPool &teamPool()
{
    static QThreadPool pool;
    return pool;
}

} // namespace

void RunOnThreadTeam(int threads, const std::function<void(int thread)> &team)
{
    threads = std::clamp(threads, 1, 64);
    if (threads > 1) {
        QThreadPool &pool = teamPool();
        {
            // Grown, never shrunk: QThreadPool::waitForDone would end the threads kept for the next pass.
            static std::mutex growing;
            const std::lock_guard<std::mutex> lock(growing);
            if (pool.maxThreadCount() < threads - 1) {
                pool.setMaxThreadCount(threads - 1);
                pool.setExpiryTimeout(-1);
            }
        }
        std::latch done(threads - 1);
        for (int t = 1; t < threads; ++t)
            pool.start([&team, &done, t] {
                team(t);
                done.count_down();
            });
        team(0);
        done.wait();
        return;
    }
    team(0);
}
