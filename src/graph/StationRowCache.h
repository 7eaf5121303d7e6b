#pragma once
// What the curves of one station take from its rows in one drawing, shared
// by all of them: each row's time, x position, record number and digital
// inputs, the value keys of the analog channels asked for, and the pixel
// columns the rows fall into. The fields come from the station's ParsedRows,
// kept between drawings; x positions are worked out as rows are asked for,
// and a pixel column passes whole blocks of rows that continue each other.
// Rows are reached in the order the painters reach them, so a row that
// cannot be read fails exactly when the first painter gets to it.

#include "graph/CurveMath.h"
#include "graph/ParsedRows.h"
#include "installation/DataRows.h"
#include "installation/RowFields.h"

#include <array>
#include <cstdint>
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
        int x = 0;                     // the column's x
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
    // time that cannot be read, or for the first such row before it).
    Place place(std::size_t row)
    {
        const ParsedRows::Row& fields = this->fields(row);
        const int x = mapping_.x(fields.time);
        bool startsColumn = true;
        if (row > first_) {
            const ParsedRows::Row& before = parsed_->held(row - 1);
            startsColumn = mapping_.x(before.time) != x || !continues(before.recordNo, fields.recordNo);
        }
        return {fields.time, x, fields.recordNo, fields.inputs, startsColumn};
    }
    // The fields of a row, without its place.
    const ParsedRows::Row& fields(std::size_t row)
    {
        if (reached_ && parsed_->holds(row))
            return parsed_->held(row);
        return reach(row);
    }
    // Throws ConversionError for a field that is not an integer.
    std::int64_t recordNo(std::size_t row)
    {
        const std::int16_t r = fields(row).recordNo;
        return r != kUnreadRecordNo ? r : RowRecordNo((*rows_)[row]);
    }

    // The key of channel j's value in `row` (see ReadAnalogKey); false for
    // a field in another form.
    bool key(std::size_t row, int channel, std::int64_t& key)
    {
        fields(row);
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
    static constexpr std::size_t kBlockRows = ParsedRows::kBlockRows;
    // What keeps a column from being taken at once: bit 0, a row without a
    // record number; bit j, a row whose channel j is read another way.
    using Flaws = std::uint8_t;
    // A column found in this drawing, by the index of its first row.
    struct Column {
        std::size_t first; // its first row
        std::uint32_t rows;
        int x;
        Flaws flaws;
        std::uint8_t inputsOn;  // on in some row
        std::uint8_t inputsOff; // off in some row
        bool stops;
    };

    static bool continues(std::int16_t before, std::int16_t recordNo)
    {
        return before != kUnreadRecordNo && recordNo != kUnreadRecordNo && recordNo == before + 1;
    }
    // Reads on from the first row through `row`.
    const ParsedRows::Row& reach(std::size_t row);
    // Whether row i could be read (its failure is kept for when it is asked
    // for on its own).
    bool canReach(std::size_t row);
    Flaws flawsOf(std::size_t row) const;
    Column findColumn(std::size_t row);

    ParsedRows* parsed_ = nullptr;
    const StationRows* rows_ = nullptr;
    TimeMapping mapping_;
    DateTime viewEnd_ = 0;
    std::size_t first_ = 0;
    bool reached_ = false; // the first row is held
    KeyedChannels keyed_{};
    struct KeyedChannel {
        const std::int64_t* keys;
        int channel;
    };
    std::vector<KeyedChannel> keyedChannels_;

    // Columns found in this drawing, by their first row: the painters of a
    // station's curves meet the same columns. One entry per pixel column,
    // not per row: nothing is touched for the rows between.
    std::vector<Column> columns_;
    std::size_t nextColumn_ = 0; // after the column met last
};

} // namespace kurvato
