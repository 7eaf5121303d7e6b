#pragma once
// Finding line ends (CR or LF) in one pass over the bytes: each byte is
// looked at once, for both characters at a time.

#include "platform/FastPaths.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) && !defined(KURVATO_PORTABLE)
#include <emmintrin.h>
#define KURVATO_LINE_ENDS_SSE2 1
#endif

namespace kurvato {

// The high bit of each byte of w that is zero, and no other bit.
inline std::uint64_t ZeroBytes(std::uint64_t w)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((w & low7) + low7) | w | low7);
}

// The first CR or LF in data[from, size), or size.
inline std::size_t NextLineEnd(const char* data, std::size_t size, std::size_t from)
{
    std::size_t i = from;
#ifdef KURVATO_LINE_ENDS_SSE2
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const auto mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
        if (mask != 0)
            return i + std::size_t(std::countr_zero(mask));
    }
#else
    constexpr std::uint64_t lf = 0x0A0A0A0A0A0A0A0Aull;
    constexpr std::uint64_t cr = 0x0D0D0D0D0D0D0D0Dull;
    for (; i + 8 <= size; i += 8) {
        const std::uint64_t w = LoadWord(data + i);
        if (const std::uint64_t mask = ZeroBytes(w ^ lf) | ZeroBytes(w ^ cr); mask != 0)
            return i + std::size_t(std::countr_zero(mask)) / 8;
    }
#endif
    for (; i < size; ++i)
        if (data[i] == '\n' || data[i] == '\r')
            return i;
    return size;
}

// Calls onLine(begin, end) for each line of [data, data + size); a line
// ends at CR LF, CR or LF. Returns false at the first line longer than
// maxLine.
template <typename OnLine>
bool SplitLines(const char* data, std::size_t size, std::size_t maxLine, OnLine&& onLine)
{
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t end = NextLineEnd(data, size, pos);
        if (end - pos > maxLine)
            return false;
        onLine(pos, end);
        std::size_t next = end;
        if (next < size && data[next] == '\r') {
            ++next;
            if (next < size && data[next] == '\n')
                ++next;
        } else if (next < size) {
            ++next; // the LF
        }
        pos = next;
    }
    return true;
}

} // namespace kurvato
