#pragma once
// Offset and scale entries of a curve: "*2" multiplies, "/4" divides, a plain
// number is added. Reads an entry into the (operator, factor) pair of the
// station record and writes a pair back as entry text.

#include "platform/Prompt.h"

#include <optional>
#include <string>
#include <string_view>

namespace kurvato {

inline constexpr const char* kOffsetErrorText = "Fejl i offsetværdi";
inline constexpr const char* kZeroFactorText = "Division eller multiplikation med 0 !!";

// The number syntax of an entry once its blanks are gone: optional sign,
// digits with at most one "." (digits may be missing on either side, so "."
// is 0), optional exponent with at least one digit. A mantissa without
// digits and without a point, and values beyond the range of long double,
// do not read.
std::optional<long double> readOffsetNumber(std::string_view text);

enum class OffsetEntryOutcome {
    Read,       // the pair holds the entry
    ZeroFactor, // "*" or "/" with 0: shown; the pair is (blank, 0), the entry still taken
    Rejected,   // not a readable number: shown; the pair is (blank, 0), the dialog stays open
};

// Reads `text` into the pair, showing the messages for unreadable entries
// and zero factors.
OffsetEntryOutcome ApplyOffsetEntry(std::string_view text, char& op, long double& factor, Prompt& prompt);

// The pair as entry text: the operator ("*", "/", or a blank for an offset)
// and the factor in general form with 15 significant digits. A NUL operator
// (a pair never set) gives the empty text.
std::string formatOffsetPair(char op, long double factor);

} // namespace kurvato
