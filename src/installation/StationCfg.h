#pragma once
// A station's configuration file: identifier, position, six analog channel
// blocks of five lines (name, unit, upper limit, lower limit, adjustment)
// and eight digital input lines.

#include "model/MSOpl.h"
#include "platform/Prompt.h"

#include <string>
#include <string_view>
#include <vector>

namespace kurvato {

// Lines a configuration file is read as: 0 identifier, 1 and 2 position,
// 3..32 channel blocks, 33..40 digital inputs.
constexpr std::size_t kCfgLineCount = 41;

// Fills `lines` up with ";" (a disabled channel or input) to 41 lines and
// appends the station's base name as the last line, as ParseStationCfg
// expects them.
void PrepareCfgLines(std::vector<std::string>& lines, const std::string& baseName);

// The colour a ":C_" number names: 0..15 an entry of ColourTable, 16 and
// above the colour value itself. Anything else (not an integer, negative,
// beyond 24 bits) gives `fallback`.
Colour ColourFromCfgNumber(std::string_view text, Colour fallback);

// Fills `record` from the prepared lines. A channel block whose limits or
// adjustment do not read shows the configuration error message and keeps
// what was read before the failing line; parsing goes on.
void ParseStationCfg(const std::vector<std::string>& lines, MSOpl& record, Prompt& prompt);

} // namespace kurvato
