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
    openColumn_ = 0;
    openFlaws_ = 0;
    stopRow_.reset();
    keyReaders_.clear();
    for (std::size_t j = 1; j < keys_.size(); ++j) {
        keys_[j].clear();
        if (keyed_[j]) {
            keys_[j].reserve(most);
            keyReaders_.emplace_back(int(j));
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
        if (const auto r = TryReadRecordNo(text);
            r && *r > kUnreadRecordNo && *r <= std::numeric_limits<std::int16_t>::max())
            recordNo = std::int16_t(*r);
        Flaws flaws = recordNo == kUnreadRecordNo ? 1 : 0;
        // Input k at column (length of row 0) + 1 - k, as DigitalField reads it.
        std::uint8_t inputs = 0;
        if (digital_.valid && digital_.row0Length <= text.size()) {
            const char* last = text.data() + digital_.row0Length - 1;
            for (int k = 0; k < 8; ++k)
                inputs |= std::uint8_t((last[-k] == '1') << k);
        } else if (digital_.valid) {
            for (std::size_t k = 1; k <= 8; ++k)
                if (digital_.row0Length - k < text.size() && text[digital_.row0Length - k] == '1')
                    inputs |= std::uint8_t(1u << (k - 1));
        }
        auto reader = keyReaders_.begin();
        for (std::size_t j = 1; j < keys_.size(); ++j) {
            if (!keyed_[j])
                continue;
            std::int64_t key = kNoKey;
            if (!(*reader++)(text, key)) {
                key = kNoKey;
                flaws |= Flaws(1u << j);
            }
            keys_[j].push_back(key);
        }
        const int x = mapping_.x(t);
        bool startsColumn = true;
        if (index > 0) {
            const Place& before = places_.back();
            startsColumn = before.x != x || recordNo == kUnreadRecordNo || before.recordNo == kUnreadRecordNo
                           || recordNo != before.recordNo + 1;
        }
        places_.push_back({t, x, recordNo, inputs});
        columnEnds_.push_back(0);
        columnFlaws_.push_back(0);
        if (startsColumn) {
            if (index > 0) {
                columnEnds_[openColumn_] = std::uint32_t(index);
                columnFlaws_[openColumn_] = openFlaws_;
            }
            openColumn_ = index;
            openFlaws_ = flaws;
        } else {
            openFlaws_ |= flaws;
        }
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
    Flaws flaws = 0;
    if (stopRow_ && *stopRow_ >= at && (columnEnds_[at] == 0 || *stopRow_ < columnEnds_[at])) {
        span.end = first_ + *stopRow_ + 1;
        span.stops = true;
        flaws = columnEnds_[at] == 0 ? openFlaws_ : columnFlaws_[at];
    } else if (columnEnds_[at] != 0) {
        span.end = first_ + columnEnds_[at];
        flaws = columnFlaws_[at];
    } else {
        span.end = first_ + places_.size();
        flaws = openFlaws_;
    }
    span.usual = channel >= 1 && channel <= 6 && keyed_[std::size_t(channel)] && (flaws & (1u | (1u << channel))) == 0;
    return span;
}

} // namespace kurvato
