#pragma once
// A file mapped into memory that is cut short by someone else afterwards
// makes every read of its lost pages a bus error, which would end the
// program. Inside a guarded range such a page is replaced by a page of
// zeros instead: what was there reads as empty text, which the readers
// report as an unreadable row, and the change of the file makes the data be
// read again.

#include <cstddef>

namespace kurvato {

// Guards [begin, begin + bytes); false when no more ranges can be guarded
// (the caller then reads instead of mapping).
bool GuardMappedRange(const void* begin, std::size_t bytes);
void UnguardMappedRange(const void* begin);

} // namespace kurvato
