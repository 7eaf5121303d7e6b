#include "graph/StationRowTimes.h"

namespace kurvato {

void StationRowTimes::reset(const StationRows& rows, RowYear year, std::size_t firstRow, const TimeMapping& mapping,
                            const KeyedChannels& keyed)
{
    rows_ = &rows;
    readTime_.emplace(year);
    mapping_ = mapping;
    digital_ = rows.empty() ? DigitalField{} : DigitalField::fromRow0(rows[0]);
    first_ = firstRow;
    keyed_ = keyed;
    keyed_[0] = false;
    // Room for every row that may follow; pages are only used as rows are read.
    const std::size_t most = rows.size() > firstRow ? rows.size() - firstRow : 0;
    places_.clear();
    places_.reserve(most);
    for (std::size_t j = 1; j < keys_.size(); ++j) {
        keys_[j].clear();
        if (keyed_[j])
            keys_[j].reserve(most);
    }
}

void StationRowTimes::clear()
{
    rows_ = nullptr;
    readTime_.reset();
    // The memory stays for the next drawing: fresh pages cost more than
    // reading the rows.
    places_.clear();
    for (auto& keys : keys_)
        keys.clear();
    keyed_ = {};
}

void StationRowTimes::readUpTo(std::size_t row)
{
    while (first_ + places_.size() <= row) {
        const std::string_view text = (*rows_)[first_ + places_.size()];
        const DateTime t = (*readTime_)(text);
        std::int16_t recordNo = kUnreadRecordNo;
        if (const auto r = TryReadRecordNo(text);
            r && *r > kUnreadRecordNo && *r <= std::numeric_limits<std::int16_t>::max())
            recordNo = std::int16_t(*r);
        // Input k at column (length of row 0) + 1 - k, as DigitalField reads it.
        std::uint8_t inputs = 0;
        if (digital_.valid)
            for (std::size_t k = 1; k <= 8; ++k)
                if (digital_.row0Length - k < text.size() && text[digital_.row0Length - k] == '1')
                    inputs |= std::uint8_t(1u << (k - 1));
        for (std::size_t j = 1; j < keys_.size(); ++j) {
            if (!keyed_[j])
                continue;
            std::int64_t key = kNoKey;
            if (!ReadAnalogKey(text, int(j), key))
                key = kNoKey;
            keys_[j].push_back(key);
        }
        places_.push_back({t, mapping_.x(t), recordNo, inputs});
    }
}

} // namespace kurvato
