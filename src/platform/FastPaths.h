#pragma once
// Which machine tricks the hot loops of the readers and painters use. Each
// trick has a portable path with the same results; the trick is compiled in
// only where the machine has what it relies on, and never when
// KURVATO_PORTABLE is defined (the CMake option of that name), so that the
// portable paths are built and tested on this machine too.

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>

namespace kurvato {

#ifdef KURVATO_PORTABLE
inline constexpr bool kPortablePathsForced = true;
#else
inline constexpr bool kPortablePathsForced = false;
#endif

// Eight characters loaded as one word keep their order from the low byte up.
inline constexpr bool kLittleEndianLoads = !kPortablePathsForced && std::endian::native == std::endian::little;

// Long double is the x87 80-bit format, whose 64-bit significand lies in
// the low eight bytes.
#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
inline constexpr bool kX87LongDouble = !kPortablePathsForced;
#else
inline constexpr bool kX87LongDouble = false;
#endif

// The eight characters at p as one word, the first in the lowest byte.
inline std::uint64_t LoadWord(const char* p)
{
    std::uint64_t w = 0;
    if constexpr (kLittleEndianLoads) {
        std::memcpy(&w, p, sizeof w);
    } else {
        for (int i = 7; i >= 0; --i)
            w = w << 8 | static_cast<unsigned char>(p[i]);
    }
    return w;
}

} // namespace kurvato
