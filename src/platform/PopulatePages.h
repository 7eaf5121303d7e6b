#pragma once
// Asking the kernel for the pages of a stretch of memory in one call before
// a loop walks it: a page fault per 4 KiB page costs several microseconds
// on a virtual machine, more than the work done on the page.

#include <cstddef>

namespace kurvato {

enum class PagesFor { Reading, Writing };

// The pages covering [begin, begin + bytes). Only a hint: where the system
// cannot (an older kernel, no memory now, a file cut short), nothing
// changes and the pages come as they are touched.
void PopulatePages(const void* begin, std::size_t bytes, PagesFor use);

} // namespace kurvato
