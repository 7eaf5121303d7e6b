#pragma once
// Reading the fixed columns of one data row, and finding the first row of a
// time window. Columns are counted from 1 in the comments:
//   5-8 record number, 10-14 "dd-mm", 15 blank, 16-23 "HH:mm:ss",
//   analog channel j (1..6) in the 7 characters from column 7j + 17,
//   digital input k (1..8) at column (length of row 0) + 1 - k.
// A field that cannot be read throws ConversionError, which ends the drawing
// in progress with its message.

#include "model/ViewerState.h"
#include "platform/DateTime.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kurvato {

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The year a row's "dd-mm" belongs to, prepared once from YearShort.
struct RowYear {
    int year = 0; // four-digit year
    static RowYear fromYearShort(std::string_view yearShort);
};

// Date and time of a row in the given year.
DateTime RowTime(std::string_view row, const RowYear& year);
// The same, without the error.
std::optional<DateTime> TryRowTime(std::string_view row, const RowYear& year);
// Columns 5-8 as an integer.
int RowRecordNo(std::string_view row);
// The same, without the error.
std::optional<int> TryRowRecordNo(std::string_view row);
// Analog channel j (1..6) as a number.
long double RowAnalogValue(std::string_view row, int channel);

// Where the digital field of a station's rows lies, from row 0; invalid when
// the last eight characters of row 0 are not all "0" or "1".
struct DigitalField {
    bool valid = false;
    std::size_t row0Length = 0;
    static DigitalField fromRow0(std::string_view row0);
    // Input k (1..8) is on in `row`: the character at column row0Length+1-k
    // is "1". A row too short to hold it is off.
    bool isOn(std::string_view row, int input) const;
};

// Station s's time of row k (uses StationData[s] and YearShort).
DateTime RowTime(const ViewerState& state, int station, std::size_t row);

// The bisection for ViewStart over the rows of `station`; ends for any
// number of rows. An empty list throws ConversionError.
std::size_t FindFirstRow(const ViewerState& state, int station);
std::size_t FindFirstRow(const StationRows& rows, const RowYear& year, DateTime viewStart);

// Whole seconds of the time-of-day part of later - earlier.
int SecondsBetween(DateTime later, DateTime earlier);

} // namespace kurvato
