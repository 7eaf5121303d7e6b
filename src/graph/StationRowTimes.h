#pragma once
// The times, x positions and record numbers of one station's rows, read once
// per drawing and shared by all curves of that station. Rows are read
// lazily, in the order the painters reach them, so a row that cannot be read
// fails exactly when the first painter gets to it.

#include "installation/DataRows.h"
#include "graph/CurveMath.h"
#include "graph/RowFieldReaders.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kurvato {

class StationRowTimes {
public:
    // Starts afresh for `rows`, keeping rows from `firstRow` on.
    void reset(const StationRows& rows, RowYear year, std::size_t firstRow, const TimeMapping& mapping);
    void clear();
    bool isFor(const StationRows& rows, std::size_t firstRow, const TimeMapping& mapping) const
    {
        return rows_ == &rows && firstRow >= first_ && mapping_ == mapping;
    }

    DateTime time(std::size_t row)
    {
        ensure(row);
        return times_[row - first_];
    }
    int x(std::size_t row)
    {
        ensure(row);
        return xs_[row - first_];
    }
    // Throws ConversionError for a field that is not an integer.
    std::int64_t recordNo(std::size_t row);

private:
    void ensure(std::size_t row);

    const StationRows* rows_ = nullptr;
    std::optional<RowTimeReader> readTime_;
    TimeMapping mapping_;
    std::size_t first_ = 0;
    std::vector<DateTime> times_;
    std::vector<int> xs_;
    std::vector<std::int64_t> recordNos_;
};

} // namespace kurvato
