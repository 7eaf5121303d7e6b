#pragma once
// Data rows for the test fixtures, written by the demo's installation
// writer. Tests of bad rows may hand in fields the writer would never
// write; those are put in as they are.

#include "writer/InstallationWriter.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kurvato::test {

// Six present analog values, each written with `decimals` decimals.
template <typename Number>
demo::AnalogRow analogRow(const std::array<Number, demo::kAnalogChannels>& values, int decimals)
{
    demo::AnalogRow row;
    for (std::size_t j = 0; j < values.size(); ++j)
        row[j] = demo::AnalogValue::of(double(values[j]), decimals);
    return row;
}

// A row with the writer's analog fields. A digital field of eight 0s and 1s
// (input 1 last) is written by the writer; any other text ends the row as
// it is.
std::string writtenRow(int recordNo, const demo::RowStamp& stamp, const demo::AnalogRow& analog,
                       std::string_view digital);

// A row whose analog fields are the given text as it is, followed by a
// blank and the digital text.
std::string writtenRow(int recordNo, const demo::RowStamp& stamp, std::string_view analogText,
                       std::string_view digital);

} // namespace kurvato::test
