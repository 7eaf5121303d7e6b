/*
 * Converts between day-count doubles and civil dates or clock times. Decoding goes through split,
 * which rounds to whole milliseconds before separating day and time, so decodeDate and decodeTime
 * agree about the same value. encodeDate and encodeTime give a whole-day part and a fraction,
 * which add up to one DateTime.
 */
#include "platform/DateTime.h"

#include <chrono>
#include <cmath>

namespace kurvato {

namespace {
const std::chrono::sys_days kEpoch = std::chrono::sys_days(std::chrono::year(1899) / std::chrono::December / 30);

// Milliseconds since the epoch, split into whole days and the time of day,
// so that 23:59:59.9996 rounds into the next day as a whole.
struct Split {
    long long days;
    long long msOfDay;
};

Split split(DateTime t)
{
    // The bound keeps the product below about 2.6e14, well inside long long. Larger values, NaN
    // and infinities become day 0 at midnight, 30 December 1899.
    if (!std::isfinite(t) || std::fabs(t) > 3.0e6)
        return {0, 0};
    // Negative date-times count the time of day from the day's start
    // backwards in the original format; we only ever see non-negative ones.
    long long ms = std::llround(t * kMillisecondsPerDay);
    long long days = ms / kMillisecondsPerDay;
    long long rest = ms % kMillisecondsPerDay;
    // Division truncates toward zero, so a negative remainder is moved to the day before: -0.25 is
    // -21,600,000 ms, which becomes day -1 and 64,800,000 ms.
    if (rest < 0) {
        rest += kMillisecondsPerDay;
        days -= 1;
    }
    return {days, rest};
}
} // namespace

bool isValidDate(int year, int month, int day)
{
    if (year < 1 || year > 9999)
        return false;
    const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                          std::chrono::day(unsigned(day))};
    // The plain ranges are tested too because chrono's month and day do not reliably hold numbers
    // outside 0..255, so ok() alone might judge a different value.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && ymd.ok();
}

int dayNumber(int year, int month, int day)
{
    const std::chrono::sys_days d = std::chrono::year(year) / std::chrono::month(unsigned(month))
                                    / std::chrono::day(unsigned(day));
    return int((d - kEpoch).count());
}

std::optional<DateTime> encodeDate(int year, int month, int day)
{
    if (!isValidDate(year, month, day))
        return std::nullopt;
    return DateTime(dayNumber(year, month, day));
}

std::optional<DateTime> encodeTime(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0
        || millisecond > 999)
        return std::nullopt;
    // Noon gives 43,200,000 ms, which divided by the 86,400,000 of a day is 0.5.
    const long long ms = ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
    return DateTime(ms) / kMillisecondsPerDay;
}

CivilDate decodeDate(DateTime t)
{
    const Split s = split(t);
    const std::chrono::year_month_day ymd{kEpoch + std::chrono::days(s.days)};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

ClockTime decodeTime(DateTime t)
{
    const Split s = split(t);
    long long ms = s.msOfDay;
    ClockTime c;
    c.millisecond = int(ms % 1000);
    ms /= 1000;
    c.second = int(ms % 60);
    ms /= 60;
    c.minute = int(ms % 60);
    c.hour = int(ms / 60);
    return c;
}

DateTime dateOnly(DateTime t)
{
    if (!std::isfinite(t))
        return 0;
    // Cuts without rounding, unlike decodeDate: 1.9999999999 gives 1 here but the date of day 2
    // there.
    return std::trunc(t);
}

DateTime nowUtc()
{
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    // system_clock counts from 1970; subtracting kEpoch moves the zero to December 1899.
    const long long ms = (now - time_point_cast<milliseconds>(sys_time<milliseconds>(kEpoch))).count();
    return DateTime(ms) / kMillisecondsPerDay;
}

} // namespace kurvato
