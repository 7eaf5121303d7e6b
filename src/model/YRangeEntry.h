#pragma once
// Reading a Y range typed by hand: two numbers, the bottom below the top.

#include "platform/Prompt.h"

#include <optional>
#include <string>

namespace kurvato {

struct YRangeAnswer {
    std::optional<Message> rejection; // set when the entries are refused
    long double top = 0;
    long double bottom = 0;
};

// The top entry is read first; an entry that is not a finite number is
// refused with the conversion error, a bottom not below the top with
// "Fejl i input", quoting both entries as typed.
YRangeAnswer CheckYRange(const std::string& topText, const std::string& bottomText);

} // namespace kurvato
