#pragma once
// The program's one way of running a loop on several threads: items cut in
// chunks dealt out in turn, on the calling thread and the sleeping threads of
// one pool kept between calls (an idle thread sleeps instead of spinning on
// the cores the software rasteriser draws with).
#include <algorithm>
#include <cstdint>
#include <functional>

// Runs team(t) for t = 0 .. threads - 1: t = 0 on the calling thread, the others on threads of the
// pool (grown to threads - 1 and kept); returns when every call has returned. threads is kept in
// 1..64; with 1 only team(0) runs, on the calling thread.
void RunOnThreadTeam(int threads, const std::function<void(int thread)> &team);

// Runs perItem(i) for every i in [0, count), cut in chunks of chunk items: thread t of n takes the
// chunks t, t + n, t + 2n ... (chunk k covers [k chunk, k chunk + chunk)) and walks each in order;
// the calling thread is thread 0 and the call returns when every thread has finished. threads <= 1
// runs the chunks in order on the calling thread. Each item must be written by its own call only.
template <class PerItem>
void ChunkedPass(std::int64_t count, std::int64_t chunk, int threads, PerItem &&perItem)
{
    if (count <= 0 || chunk <= 0)
        return;
    const std::int64_t chunks = (count + chunk - 1) / chunk;
    const int n = int(std::clamp<std::int64_t>(threads, 1, std::min<std::int64_t>(chunks, 64)));
    const auto runChunks = [&](int first) {
        for (std::int64_t k = first; k < chunks; k += n) {
            const std::int64_t end = std::min(count, (k + 1) * chunk);
            for (std::int64_t i = k * chunk; i < end; ++i)
                perItem(i);
        }
    };
    if (n == 1) {
        runChunks(0);
        return;
    }
    RunOnThreadTeam(n, runChunks);
}
