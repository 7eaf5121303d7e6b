#include "graph/StationRowTimes.h"

namespace kurvato {

void StationRowTimes::reset(const StationRows& rows, RowYear year, std::size_t firstRow, const TimeMapping& mapping)
{
    rows_ = &rows;
    readTime_.emplace(year);
    mapping_ = mapping;
    digital_ = rows.empty() ? DigitalField{} : DigitalField::fromRow0(rows[0]);
    first_ = firstRow;
    places_.clear();
    // Room for every row that may follow; pages are only used as rows are read.
    places_.reserve(rows.size() > firstRow ? rows.size() - firstRow : 0);
}

void StationRowTimes::clear()
{
    rows_ = nullptr;
    readTime_.reset();
    std::vector<Place>().swap(places_);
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
        places_.push_back({t, mapping_.x(t), recordNo, inputs});
    }
}

} // namespace kurvato
