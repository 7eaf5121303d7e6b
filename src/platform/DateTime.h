#pragma once
// Date-times are days since 30 December 1899, the time of day as the
// fraction. Conversions go through std::chrono's civil calendar; there is no
// local time and no time zone anywhere.

#include <optional>

namespace kurvato {

using DateTime = double;

// The length of a day, the unit of a DateTime.
inline constexpr int kSecondsPerDay = 86'400;
inline constexpr long long kMillisecondsPerDay = 1000LL * kSecondsPerDay;

struct CivilDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
};

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// nullopt for a date that does not exist (30 February, month 13).
std::optional<DateTime> encodeDate(int year, int month, int day);
std::optional<DateTime> encodeTime(int hour, int minute, int second, int millisecond = 0);
bool isValidDate(int year, int month, int day);

// Day number (days since 1899-12-30) of a valid date; no checks.
int dayNumber(int year, int month, int day);

// The calendar date of the whole-day part (rounded to the millisecond first,
// as the time of day is).
CivilDate decodeDate(DateTime t);
// Time of day, rounded to the millisecond.
ClockTime decodeTime(DateTime t);

// Whole-day part (the midnight at or before t for non-negative t).
DateTime dateOnly(DateTime t);

// The current time of the computer's clock, in UTC.
DateTime nowUtc();

} // namespace kurvato
