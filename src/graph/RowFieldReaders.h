#pragma once
// Fast readers of the fixed columns of a data row for the curve painters.
// Each gives exactly what the general readers of DataRows give, and hands
// anything unusual to them (which also raise the conversion errors).

#include "installation/DataRows.h"

#include <cstdint>
#include <string_view>

namespace kurvato {

// Row times of one station; remembers the last "dd-mm" so that a run of
// rows of the same day checks and counts the date once.
class RowTimeReader {
public:
    explicit RowTimeReader(RowYear year) : year_(year) {}
    DateTime operator()(std::string_view row);

private:
    RowYear year_;
    char lastDate_[5] = {0, 0, 0, 0, 0};
    int lastDay_ = 0;
    bool haveDate_ = false;
};

// Columns 5-8 as an integer (throws ConversionError).
std::int64_t ReadRecordNo(std::string_view row);
// Analog channel 1..6 (throws ConversionError).
long double ReadAnalogValue(std::string_view row, int channel);

} // namespace kurvato
