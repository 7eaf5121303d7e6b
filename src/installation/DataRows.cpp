/*
 * Bisects a station's rows, which must ascend in time, for a window start, and measures the
 * time-of-day gap between two instants.
 */
#include "installation/DataRows.h"

#include "platform/DateTime.h"

#include <cmath>
#include <string>

namespace kurvato {

namespace {

constexpr auto kMsPerDay = static_cast<long double>(kMillisecondsPerDay);

} // namespace

std::size_t FindFirstRow(const StationRows& rows, const RowYear& year, DateTime viewStart)
{
    if (rows.empty())
        throw ConversionError("Stationen har ingen datalinjer");
    if (!(viewStart > RowTime(rows[0], year)))
        return 0;
    const long long last = static_cast<long long>(rows.size()) - 1;
    long long pos = last / 2;
    long long step = last / 2;
    bool down = false;
    bool up = false;
    for (;;) {
        if (step > 1)
            step /= 2;
        // With one or two rows the first step would be 0 and the search
        // would never move; a step of at least 1 lets it end.
        if (step < 1)
            step = 1;
        const DateTime t = RowTime(rows[pos], year);
        if (viewStart < t) {
            pos -= step;
            down = step == 1;
            if (pos < 0) {
                pos = 0;
                down = up = true;
            }
        } else if (viewStart > t) {
            pos += step;
            up = step == 1;
            if (pos > last) {
                pos = last;
                down = up = true;
            }
        } else {
            break;
        }
        // Single steps both ways mean the start lies between two rows, and the last move picks
        // one: with rows at times 0 to 4, 2.5 visits 2, 3, 2 and returns the row before, 1.5
        // visits 2, 1, 2 and returns the row after.
        if (up && down)
            break;
    }
    return std::size_t(pos);
}

int SecondsBetween(DateTime later, DateTime earlier)
{
    const long double diff = static_cast<long double>(later) - static_cast<long double>(earlier);
    if (!std::isfinite(diff))
        return 0;
    long double dayPart = std::fabs(diff - std::trunc(diff));
    // Rounding first keeps a fraction a hair under a whole second from losing that second; the
    // remainder turns one rounded up to a full day into 0. A gap of 1.5 days gives 43200.
    long long ms = std::llround(dayPart * kMsPerDay) % kMillisecondsPerDay;
    return int(ms / 1000);
}

} // namespace kurvato
