#pragma once
// The times, x positions, record numbers and digital inputs of one
// station's rows, and the value keys of the analog channels it is asked
// for: each row read once per drawing and shared by all curves of that
// station. Rows are read lazily, in the order the painters reach them, so a
// row that cannot be read fails exactly when the first painter gets to it.

#include "graph/CurveMath.h"
#include "graph/RowFieldReaders.h"
#include "installation/DataRows.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace kurvato {

class StationRowTimes {
public:
    struct Place {
        DateTime time;
        int x;
        std::int16_t recordNo; // kUnreadRecordNo when the field is no integer
        std::uint8_t inputs;   // bit k - 1: digital input k is on
    };

    // Analog channels (1..6) whose value keys are read with the rows.
    using KeyedChannels = std::array<bool, 7>;

    // Starts afresh for `rows`, keeping rows from `firstRow` on.
    void reset(const StationRows& rows, RowYear year, std::size_t firstRow, const TimeMapping& mapping,
               const KeyedChannels& keyed = {});
    // Drops what was read (a drawing keeps nothing for the next).
    void clear();
    bool isFor(const StationRows& rows, std::size_t firstRow, const TimeMapping& mapping) const
    {
        return rows_ == &rows && firstRow >= first_ && mapping_ == mapping;
    }

    // Time, x and digital inputs of a row (throws ConversionError for a
    // time that cannot be read).
    const Place& place(std::size_t row)
    {
        if (row - first_ >= places_.size())
            readUpTo(row);
        return places_[row - first_];
    }
    // Throws ConversionError for a field that is not an integer.
    std::int64_t recordNo(std::size_t row)
    {
        const std::int16_t r = place(row).recordNo;
        return r != kUnreadRecordNo ? r : ReadRecordNo((*rows_)[row]);
    }

    // The key of channel j's value in `row` (see ReadAnalogKey); false for
    // a field in another form.
    bool key(std::size_t row, int channel, std::int64_t& key)
    {
        place(row);
        if (channel < 1 || channel > 6 || !keyed_[std::size_t(channel)])
            return ReadAnalogKey((*rows_)[row], channel, key);
        key = keys_[std::size_t(channel)][row - first_];
        return key != kNoKey;
    }

private:
    static constexpr std::int64_t kNoKey = std::numeric_limits<std::int64_t>::min();
    // Stands for a record number that failed to read; it is read again (and
    // fails) when a painter asks for it. Record numbers have four
    // characters, so a 16-bit number holds them.
    static constexpr std::int16_t kUnreadRecordNo = std::numeric_limits<std::int16_t>::min();

    void readUpTo(std::size_t row);

    const StationRows* rows_ = nullptr;
    std::optional<RowTimeReader> readTime_;
    TimeMapping mapping_;
    DigitalField digital_;
    std::size_t first_ = 0;
    std::vector<Place> places_;
    KeyedChannels keyed_{};
    std::array<std::vector<std::int64_t>, 7> keys_;
};

} // namespace kurvato
