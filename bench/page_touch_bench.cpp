// What the first touch of fresh memory costs on this machine, by the kind of
// page: the reason the reading paths ask for huge pages, or for all their
// small pages in one call, before they walk memory they have not used yet.
// A virtual machine can make each small page's first touch cost several
// microseconds, far more than the work done on it.

#include "platform/PopulatePages.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

namespace {

constexpr std::size_t kBytes = std::size_t(64) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;

enum class Pages { Small, SmallAskedAtOnce, Huge };

void firstTouch(benchmark::State& state, Pages pages)
{
    for (auto _ : state) {
        void* raw = ::mmap(nullptr, kBytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) {
            state.SkipWithError("no memory");
            return;
        }
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(raw);
        char* p = static_cast<char*>(raw) + ((kHugePage - address % kHugePage) % kHugePage);
        if (pages == Pages::Huge)
            ::madvise(p, kBytes, MADV_HUGEPAGE);
        if (pages == Pages::SmallAskedAtOnce)
            kurvato::PopulatePages(p, kBytes, kurvato::PagesFor::Writing);
        for (std::size_t i = 0; i < kBytes; i += 64)
            p[i] = 1;
        benchmark::DoNotOptimize(p[kBytes - 64]);
        ::munmap(raw, kBytes + kHugePage);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kBytes));
}

void FirstTouchSmallPages(benchmark::State& state) { firstTouch(state, Pages::Small); }
void FirstTouchSmallPagesAskedAtOnce(benchmark::State& state) { firstTouch(state, Pages::SmallAskedAtOnce); }
void FirstTouchHugePages(benchmark::State& state) { firstTouch(state, Pages::Huge); }

} // namespace

BENCHMARK(FirstTouchSmallPages)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstTouchSmallPagesAskedAtOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstTouchHugePages)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
