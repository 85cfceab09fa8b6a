#pragma once
// The program's one way of running a loop on several threads: items cut in
// chunks that the calling thread and the sleeping threads of one pool kept
// between calls claim one after the other (an idle thread sleeps instead of
// spinning on the cores the software rasteriser draws with).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// The cores this process may run on (its CPU affinity, which taskset, cgroups and the container set),
// at least 1. The machine may have more: a thread count taken from the machine's cores would put
// several threads on one core of a pinned process.
int UsableCores();
// The threads a pass of the program runs with: the count it was tuned for, no more than the cores.
inline int PassThreads(int wanted)
{
    return std::clamp(wanted, 1, UsableCores());
}

// Starts work() on helpers threads of the pool (grown to helpers threads, kept, idle threads
// sleeping) and returns at once, without waiting for them. helpers is kept in 0..63.
void StartOnThreadTeam(int helpers, const std::function<void()> &work);

// Runs perItem(i) for every i in [0, count), cut in chunks of chunk items (chunk k covers
// [k chunk, k chunk + chunk), walked in order by one thread). Thread t of n (the calling thread is
// thread 0, the others are threads of the pool) takes the chunks t, t + n, t + 2n ..., each claimed
// by a flag, then any chunk still unclaimed; the call returns when every chunk has been run. So a
// pool thread that starts late, on a loaded machine, finds its chunks taken and ends at once, and it
// is not waited for: a pass is never slower than the calling thread alone. threads <= 1 runs the
// chunks in order on the calling thread. Each item must be written by its own call only.
template <class PerItem>
void ChunkedPass(std::int64_t count, std::int64_t chunk, int threads, PerItem &&perItem)
{
    if (count <= 0 || chunk <= 0)
        return;
    const std::int64_t chunks = (count + chunk - 1) / chunk;
    const int n = int(std::clamp<std::int64_t>(threads, 1, std::min<std::int64_t>(chunks, 64)));
    const std::function<void(std::int64_t)> run = [&](std::int64_t k) {
        const std::int64_t end = std::min(count, (k + 1) * chunk);
        for (std::int64_t i = k * chunk; i < end; ++i)
            perItem(i);
    };
    if (n == 1) {
        for (std::int64_t k = 0; k < chunks; ++k)
            run(k);
        return;
    }
    // Shared with the pool threads, which may outlive this call: only a thread that has claimed a
    // chunk calls run, and this call waits until every claimed chunk is finished.
    struct Claims {
        std::unique_ptr<std::atomic<bool>[]> taken;
        std::atomic<std::int64_t> finished{0};
        std::atomic<int> nextHelper{1};
        const std::function<void(std::int64_t)> *run = nullptr;
        std::int64_t chunks = 0;
        int threads = 0;
        void take(std::int64_t k)
        {
            if (taken[k].load(std::memory_order_relaxed) || taken[k].exchange(true))
                return;
            (*run)(k);
            if (finished.fetch_add(1) + 1 == chunks)
                finished.notify_all();
        }
        void work(int t)
        {
            for (std::int64_t k = t; k < chunks; k += threads)
                take(k);
            for (std::int64_t k = 0; k < chunks && finished.load(std::memory_order_relaxed) < chunks; ++k)
                take(k);
        }
    };
    const auto claims = std::make_shared<Claims>();
    claims->taken = std::make_unique<std::atomic<bool>[]>(std::size_t(chunks));
    claims->run = &run;
    claims->chunks = chunks;
    claims->threads = n;
    StartOnThreadTeam(n - 1, [claims] { claims->work(claims->nextHelper.fetch_add(1)); });
    claims->work(0);
    for (std::int64_t done = claims->finished.load(); done < chunks; done = claims->finished.load())
        claims->finished.wait(done);
}
