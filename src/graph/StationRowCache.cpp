#include "graph/StationRowCache.h"

namespace kurvato {

void StationRowCache::reset(ParsedRows& parsed, const StationRows& rows, std::size_t firstRow,
                            const TimeMapping& mapping, DateTime viewEnd, const KeyedChannels& keyed)
{
    parsed_ = &parsed;
    rows_ = &rows;
    mapping_ = mapping;
    viewEnd_ = viewEnd;
    first_ = firstRow;
    keyed_ = keyed;
    keyed_[0] = false;
    // Room for every row that may follow; pages are only used as rows are read.
    const std::size_t most = rows.size() > firstRow ? rows.size() - firstRow : 0;
    places_.clear();
    places_.reserve(most);
    columnEnds_.clear();
    columnEnds_.reserve(most);
    columnFlaws_.clear();
    columnFlaws_.reserve(most);
    columnInputs_.clear();
    columnInputs_.reserve(most);
    openColumn_ = 0;
    openFlaws_ = 0;
    openInputs_ = {};
    stopRow_.reset();
    keyedChannels_.clear();
    for (std::size_t j = 1; j < keyed_.size(); ++j) {
        if (keyed_[j]) {
            parsed.keyChannel(int(j));
            keyedChannels_.push_back({parsed.keys(int(j)), Flaws(1u << j)});
        }
    }
}

void StationRowCache::clear()
{
    parsed_ = nullptr;
    rows_ = nullptr;
    // The memory stays for the next drawing: fresh pages cost more than
    // placing the rows.
    places_.clear();
    columnEnds_.clear();
    columnFlaws_.clear();
    columnInputs_.clear();
    keyedChannels_.clear();
    keyed_ = {};
}

void StationRowCache::readUpTo(std::size_t row)
{
    while (first_ + places_.size() <= row) {
        const std::size_t index = places_.size();
        const ParsedRows::Row& fields = parsed_->row(first_ + index);
        const DateTime t = fields.time;
        const std::int16_t recordNo = fields.recordNo;
        Flaws flaws = recordNo == kUnreadRecordNo ? 1 : 0;
        const std::uint8_t inputs = fields.inputs;
        for (const KeyedChannel& channel : keyedChannels_)
            if (channel.keys[first_ + index] == kNoKey)
                flaws |= channel.flaw;
        const int x = mapping_.x(t);
        bool startsColumn = true;
        if (index > 0) {
            const Place& before = places_.back();
            startsColumn = before.x != x || recordNo == kUnreadRecordNo || before.recordNo == kUnreadRecordNo
                           || recordNo != before.recordNo + 1;
        }
        places_.push_back({t, x, recordNo, inputs, startsColumn});
        columnEnds_.push_back(0);
        columnFlaws_.push_back(0);
        columnInputs_.push_back({});
        if (startsColumn) {
            if (index > 0) {
                columnEnds_[openColumn_] = std::uint32_t(index);
                columnFlaws_[openColumn_] = openFlaws_;
                columnInputs_[openColumn_] = openInputs_;
            }
            openColumn_ = index;
            openFlaws_ = flaws;
            openInputs_ = {};
        } else {
            openFlaws_ |= flaws;
        }
        openInputs_.add(inputs);
        if (!stopRow_ && t > viewEnd_)
            stopRow_ = index;
    }
}

StationRowCache::ColumnSpan StationRowCache::column(std::size_t row, int channel)
{
    place(row);
    const std::size_t at = row - first_;
    // Read on until the column's end is known: the next column's first
    // row, the first row after the window, the last row, or one that
    // cannot be read.
    while (columnEnds_[at] == 0 && !(stopRow_ && *stopRow_ >= at) && first_ + places_.size() < rows_->size()) {
        try {
            readUpTo(first_ + places_.size());
        } catch (const ConversionError&) {
            break;
        }
    }
    ColumnSpan span;
    const bool closed = columnEnds_[at] != 0;
    // Rows after the window are never read, so a column that holds the
    // window's last row is the open one.
    const Flaws flaws = closed ? columnFlaws_[at] : openFlaws_;
    const InputsSeen inputs = closed ? columnInputs_[at] : openInputs_;
    if (stopRow_ && *stopRow_ >= at && (!closed || *stopRow_ < columnEnds_[at])) {
        span.end = first_ + *stopRow_ + 1;
        span.stops = true;
    } else {
        span.end = first_ + (closed ? columnEnds_[at] : places_.size());
    }
    span.numbered = (flaws & 1u) == 0;
    span.steadyInputs = std::uint8_t(~(inputs.on & inputs.off));
    span.usual = channel >= 1 && channel <= 6 && keyed_[std::size_t(channel)] && (flaws & (1u | (1u << channel))) == 0;
    return span;
}

} // namespace kurvato
