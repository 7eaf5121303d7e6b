#include "platform/MappedFileGuard.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace kurvato {

namespace {

// The handler only reads these; a range is published by its end after its
// start, and withdrawn by its start.
struct Range {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
};
constexpr std::size_t kRanges = 4096;
std::array<Range, kRanges> ranges;
std::mutex rangesMutex;
struct sigaction previous {};
std::uintptr_t pageBytes = 4096;

void onBusError(int signal, siginfo_t* info, void* context)
{
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (const Range& r : ranges) {
        const std::uintptr_t begin = r.begin.load(std::memory_order_acquire);
        if (begin != 0 && at >= begin && at < r.end.load(std::memory_order_acquire)) {
            // The page is found from the address itself, not rebuilt from a
            // number.
            char* const where = static_cast<char*>(info->si_addr) - at % pageBytes;
            if (::mmap(where, pageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
                != MAP_FAILED)
                return; // the read is repeated and finds zeros
            break;
        }
    }
    // Not ours: as it would have been without this handler.
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signal, info, context);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    ::signal(signal, SIG_DFL); // the fault repeats and ends the program
}

void installHandler()
{
    pageBytes = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &previous);
}

} // namespace

bool GuardMappedRange(const void* begin, std::size_t bytes)
{
    static std::once_flag installed;
    std::call_once(installed, installHandler);
    const std::lock_guard lock(rangesMutex);
    for (Range& r : ranges) {
        if (r.begin.load(std::memory_order_relaxed) == 0) {
            const auto start = reinterpret_cast<std::uintptr_t>(begin);
            r.end.store(start + bytes, std::memory_order_release);
            r.begin.store(start, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void UnguardMappedRange(const void* begin)
{
    const std::lock_guard lock(rangesMutex);
    for (Range& r : ranges)
        if (r.begin.load(std::memory_order_relaxed) == reinterpret_cast<std::uintptr_t>(begin))
            r.begin.store(0, std::memory_order_release);
}

} // namespace kurvato
