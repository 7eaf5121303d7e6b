/*
 * Widens a byte range to whole pages and asks madvise to fault them in together; without the
 * populate constants it does nothing.
 */
#include "platform/PopulatePages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace kurvato {

void PopulatePages(const void* begin, std::size_t bytes, PagesFor use)
{
#if defined(MADV_POPULATE_READ) && defined(MADV_POPULATE_WRITE)
    if (bytes == 0)
        return;
    static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    // The start must be page-aligned, so the range grows outwards: with 4096-byte pages, 100 bytes
    // at 8190 become 4096 to 12288.
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(begin) / page * page;
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(begin) + bytes + page - 1) / page * page;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the address came from a pointer
    ::madvise(reinterpret_cast<void*>(from), to - from,
              use == PagesFor::Writing ? MADV_POPULATE_WRITE : MADV_POPULATE_READ);
#else
    (void)begin;
    (void)bytes;
    (void)use;
#endif
}

} // namespace kurvato
