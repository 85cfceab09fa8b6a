// The thread pool of the chunked passes: its idle threads sleep and stay for
// the next pass.
#include "app/ChunkedPass.h"

#include <QThread>
#include <QThreadPool>

#include <sched.h>

#include <mutex>

namespace
{

QThreadPool &teamPool()
{
    static QThreadPool pool;
    return pool;
}

// Grown, never shrunk: QThreadPool::waitForDone would end the threads kept for the next pass.
void growTeamPool(QThreadPool &pool, int threads)
{
    static std::mutex growing;
    const std::lock_guard<std::mutex> lock(growing);
    if (pool.maxThreadCount() < threads) {
        pool.setMaxThreadCount(threads);
        pool.setExpiryTimeout(-1);
    }
}

} // namespace

int UsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0)
        return std::max(1, QThread::idealThreadCount());
    return std::max(1, CPU_COUNT(&cores));
}

void StartOnThreadTeam(int helpers, const std::function<void()> &work)
{
    helpers = std::clamp(helpers, 0, 63);
    if (helpers == 0)
        return;
    QThreadPool &pool = teamPool();
    growTeamPool(pool, helpers);
    for (int t = 0; t < helpers; ++t)
        pool.start(work);
}
