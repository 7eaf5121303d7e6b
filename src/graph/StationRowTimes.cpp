#include "graph/StationRowTimes.h"

#include <limits>

namespace kurvato {

namespace {
// Stands for a record number that failed to read; it is read again (and
// fails) when a painter asks for it.
constexpr std::int64_t kUnreadRecordNo = std::numeric_limits<std::int64_t>::min();
} // namespace

void StationRowTimes::reset(const StationRows& rows, RowYear year, std::size_t firstRow,
                            const TimeMapping& mapping)
{
    clear();
    rows_ = &rows;
    readTime_.emplace(year);
    mapping_ = mapping;
    first_ = firstRow;
}

void StationRowTimes::clear()
{
    rows_ = nullptr;
    readTime_.reset();
    times_.clear();
    xs_.clear();
    recordNos_.clear();
    times_.shrink_to_fit();
    xs_.shrink_to_fit();
    recordNos_.shrink_to_fit();
}

void StationRowTimes::ensure(std::size_t row)
{
    while (first_ + times_.size() <= row) {
        const std::string_view text = (*rows_)[first_ + times_.size()];
        const DateTime t = (*readTime_)(text);
        const int x = mapping_.x(t);
        std::int64_t recordNo = kUnreadRecordNo;
        try {
            recordNo = ReadRecordNo(text);
        } catch (const ConversionError&) {
        }
        times_.push_back(t);
        xs_.push_back(x);
        recordNos_.push_back(recordNo);
    }
}

std::int64_t StationRowTimes::recordNo(std::size_t row)
{
    ensure(row);
    const std::int64_t r = recordNos_[row - first_];
    if (r == kUnreadRecordNo)
        return ReadRecordNo((*rows_)[row]);
    return r;
}

} // namespace kurvato
