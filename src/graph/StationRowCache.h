#pragma once
// What the curves of one station take from its rows in one drawing, shared
// by all of them: each row's time, x position, record number and digital
// inputs, the value keys of the analog channels asked for, and the pixel
// columns the rows fall into. The fields come from the station's ParsedRows,
// kept between drawings; rows are placed lazily, in the order the painters
// reach them, so a row that cannot be read fails exactly when the first
// painter gets to it.

#include "graph/CurveMath.h"
#include "graph/ParsedRows.h"
#include "installation/DataRows.h"
#include "installation/RowFields.h"
#include "platform/PageBuffer.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace kurvato {

class StationRowCache {
public:
    struct Place {
        DateTime time;
        int x;
        std::int16_t recordNo; // kUnreadRecordNo when the field is no integer
        std::uint8_t inputs;   // bit k - 1: digital input k is on
        bool startsColumn;     // the first row, or not the same x as the row before or no continuation of it
    };

    // The rows of a pixel column: rows of one x that continue each other,
    // up to and with the first row after the window.
    struct ColumnSpan {
        std::size_t end = 0;           // one past the column's last row
        bool stops = false;            // its last row lies after the window: no row follows
        bool usual = false;            // every row has a record number and a key of the channel
        bool numbered = false;         // every row has a record number
        std::uint8_t steadyInputs = 0; // bit k - 1: input k is the same in every row
    };

    // Analog channels (1..6) whose value keys are read with the rows.
    using KeyedChannels = std::array<bool, 7>;

    // Starts afresh for `rows`, whose fields `parsed` holds or reads,
    // placing rows from `firstRow` on, for a window placed by `mapping`
    // that ends at `viewEnd`.
    void reset(ParsedRows& parsed, const StationRows& rows, std::size_t firstRow, const TimeMapping& mapping,
               DateTime viewEnd, const KeyedChannels& keyed = {});
    // Drops what was placed (the fields read stay with the ParsedRows).
    void clear();
    bool isFor(const StationRows& rows, std::size_t firstRow, const TimeMapping& mapping, DateTime viewEnd) const
    {
        return rows_ == &rows && firstRow >= first_ && mapping_ == mapping && viewEnd_ == viewEnd;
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
        return r != kUnreadRecordNo ? r : RowRecordNo((*rows_)[row]);
    }

    // The key of channel j's value in `row` (see ReadAnalogKey); false for
    // a field in another form.
    bool key(std::size_t row, int channel, std::int64_t& key)
    {
        place(row);
        if (channel < 1 || channel > 6 || !keyed_[std::size_t(channel)])
            return ReadAnalogKey((*rows_)[row], channel, key);
        key = parsed_->keys(channel)[row];
        return key != kNoKey;
    }

    // The column starting at `row`, which must be the first row or follow
    // a column. A row whose time cannot be read ends the column before it,
    // and fails when it is asked for on its own.
    ColumnSpan column(std::size_t row, int channel);
    // The keys of channel j from `row` on, for a column found usual.
    const std::int64_t* keys(std::size_t row, int channel) const { return parsed_->keys(channel) + row; }
    // The station's fields, kept between drawings.
    const ParsedRows& parsed() const { return *parsed_; }

private:
    static constexpr std::int64_t kNoKey = ParsedRows::kNoKey;
    static constexpr std::int16_t kUnreadRecordNo = ParsedRows::kUnreadRecordNo;
    // Inputs on in some row and off in some row of a column.
    struct InputsSeen {
        std::uint8_t on = 0;
        std::uint8_t off = 0;
        void add(std::uint8_t inputs)
        {
            on |= inputs;
            off |= std::uint8_t(~inputs);
        }
    };
    // What keeps a column from being taken at once: bit 0, a row without a
    // record number; bit j, a row whose channel j is read another way.
    using Flaws = std::uint8_t;

    void readUpTo(std::size_t row);

    ParsedRows* parsed_ = nullptr;
    const StationRows* rows_ = nullptr;
    TimeMapping mapping_;
    DateTime viewEnd_ = 0;
    std::size_t first_ = 0;
    // Page arrays: room for every row is reserved, and a large drawing
    // touches few, huge pages instead of many small ones.
    PageArray<Place> places_;
    KeyedChannels keyed_{};
    struct KeyedChannel {
        const std::int64_t* keys;
        Flaws flaw;
    };
    std::vector<KeyedChannel> keyedChannels_;

    // Columns, by the index of their first row: their end (0 while open)
    // and their flaws; the open column; the first row after the window.
    PageArray<std::uint32_t> columnEnds_;
    PageArray<Flaws> columnFlaws_;
    PageArray<InputsSeen> columnInputs_;
    std::size_t openColumn_ = 0;
    Flaws openFlaws_ = 0;
    InputsSeen openInputs_;
    std::optional<std::size_t> stopRow_;
};

} // namespace kurvato
