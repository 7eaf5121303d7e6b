#include "graph/StationRowCache.h"

namespace kurvato {

void StationRowCache::reset(const StationRows& rows, RowYear year, std::size_t firstRow, const TimeMapping& mapping,
                            DateTime viewEnd, const KeyedChannels& keyed)
{
    rows_ = &rows;
    readTime_.emplace(year);
    mapping_ = mapping;
    viewEnd_ = viewEnd;
    digital_ = rows.empty() ? DigitalField{} : DigitalField::fromRow0(rows[0]);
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
    for (std::size_t j = 1; j < keys_.size(); ++j) {
        keys_[j].clear();
        if (keyed_[j]) {
            keys_[j].reserve(most);
            keyedChannels_.push_back({AnalogKeyReader(int(j)), &keys_[j], Flaws(1u << j)});
        }
    }
}

void StationRowCache::clear()
{
    rows_ = nullptr;
    readTime_.reset();
    // The memory stays for the next drawing: fresh pages cost more than
    // reading the rows.
    places_.clear();
    columnEnds_.clear();
    columnFlaws_.clear();
    columnInputs_.clear();
    for (auto& keys : keys_)
        keys.clear();
    keyed_ = {};
}

void StationRowCache::readUpTo(std::size_t row)
{
    while (first_ + places_.size() <= row) {
        const std::size_t index = places_.size();
        const std::string_view text = (*rows_)[first_ + index];
        const DateTime t = (*readTime_)(text);
        std::int16_t recordNo = kUnreadRecordNo;
        if (const auto r = ReadRecordNo(text);
            r && *r > kUnreadRecordNo && *r <= std::numeric_limits<std::int16_t>::max())
            recordNo = std::int16_t(*r);
        Flaws flaws = recordNo == kUnreadRecordNo ? 1 : 0;
        const std::uint8_t inputs = digital_.inputs(text);
        for (KeyedChannel& channel : keyedChannels_) {
            std::int64_t key = kNoKey;
            if (!channel.read(text, key)) {
                key = kNoKey;
                flaws |= channel.flaw;
            }
            channel.keys->push_back(key);
        }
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
