/*
 * Lets demo::formatRow lay out a row, then replaces its tail when the caller's text is not
 * something it can write. inputBits decides this for the digital field.
 */
#include "support/DataRow.h"

#include <cstdint>
#include <optional>

namespace kurvato::test {

namespace {

// Where the analog fields begin and the blank before the digital field.
constexpr std::size_t kAnalogStart = 23;
// The digital field ends the row, so the index of the blank is the row length less the field and
// one more.
constexpr std::size_t kDigitalBlank = demo::kRowLength - demo::kDigitalInputs - 1;

std::optional<std::uint8_t> inputBits(std::string_view digital)
{
    if (digital.size() != std::size_t(demo::kDigitalInputs))
        return std::nullopt;
    std::uint8_t bits = 0;
    for (int k = 1; k <= demo::kDigitalInputs; ++k) {
        // Reads from the end, as input 1 is the last character: "00000001" sets only inputBit(1).
        const char c = digital[digital.size() - std::size_t(k)];
        if (c != '0' && c != '1')
            return std::nullopt;
        if (c == '1')
            bits |= demo::inputBit(k);
    }
    return bits;
}

} // namespace

std::string writtenRow(int recordNo, const demo::RowStamp& stamp, const demo::AnalogRow& analog,
                       std::string_view digital)
{
    if (const auto bits = inputBits(digital))
        return demo::formatRow(recordNo, stamp, analog, *bits);
    // The + 1 keeps the blank itself, and the text follows unchanged.
    return demo::formatRow(recordNo, stamp, analog, 0).substr(0, kDigitalBlank + 1) + std::string(digital);
}

std::string writtenRow(int recordNo, const demo::RowStamp& stamp, std::string_view analogText, std::string_view digital)
{
    return demo::formatRow(recordNo, stamp, {}, 0).substr(0, kAnalogStart) + std::string(analogText) + " "
           + std::string(digital);
}

} // namespace kurvato::test
