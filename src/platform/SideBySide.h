#pragma once
// Independent pieces of work done side by side: each thread takes the next
// piece not yet taken, so one slow piece does not hold up the others.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace kurvato {

// Calls work(i) once for every i in [0, count), on up to `threads` threads
// (the calling one among them). work must not throw.
template <typename Work>
void RunSideBySide(std::size_t count, unsigned threads, Work&& work)
{
    std::atomic<std::size_t> next{0};
    const auto take = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    const std::size_t helpers = std::min<std::size_t>(std::max(threads, 1u), count);
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < helpers; ++t)
        pool.emplace_back(take);
    take();
    for (std::thread& t : pool)
        t.join();
}

} // namespace kurvato
