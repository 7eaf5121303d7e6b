#pragma once
// The value arithmetic of the curve painters, row by row: the adjustment of
// a channel, the running mean, the continuity of record numbers and the
// accumulated flow. The painters and the read-out under the mouse pointer
// both go through these, so a value read out is the value drawn.

#include "installation/DataRows.h"
#include "platform/DateTime.h"
#include "platform/FastPaths.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kurvato {

// A channel's adjustment: "*" multiplies, "/" divides, anything else adds
// the factor as an offset.
inline long double AdjustedValue(char op, long double factor, long double v)
{
    if (op == '*')
        return v * factor;
    if (op == '/')
        return v / factor;
    return v + factor;
}

// Rows carry whole seconds; comparing whole seconds keeps a row that lies
// exactly on a time from falling to the row before by a rounding. It runs
// once a row: where long double is the x87 format, adding and taking away
// 1.5 * 2^63 rounds as nearbyint does (halves to even in the mode never
// changed) without its library call, which took an eighth of the time of
// the statistics of a 12-week window.
inline long double WholeSeconds(DateTime t)
{
    const long double seconds = static_cast<long double>(t) * kSecondsPerDay;
    if (kX87LongDouble && seconds >= -0x1p62L && seconds <= 0x1p62L) {
        const long double shifted = seconds + 0x1.8p63L;
        return shifted - 0x1.8p63L;
    }
    return std::nearbyint(seconds);
}

// A row's record number as the painters read it; a number that cannot be
// read raises ConversionError.
inline std::int64_t CurveRecordNo(std::string_view row)
{
    if (const std::optional<int> r = ReadRecordNo(row))
        return *r;
    return RowRecordNo(row); // raises the error
}

// The first row of an analog or accumulated-flow curve: one row left of the
// window's first row, except that a first row of 1 is kept.
inline std::size_t AnalogStartRow(int firstRow)
{
    return std::size_t(firstRow > 1 ? firstRow - 1 : (firstRow < 0 ? 0 : firstRow));
}

// The last values read, at most 20, in order of arrival.
class MeanWindow {
public:
    static constexpr std::size_t kSize = 20;

    void clear() { count_ = 0; }
    void add(long double v)
    {
        values_[(first_ + count_) % kSize] = v;
        if (count_ < kSize)
            ++count_;
        else
            first_ = (first_ + 1) % kSize;
    }
    // Summed oldest first, every time, so the mean never drifts.
    long double mean() const
    {
        long double sum = 0;
        for (std::size_t i = 0; i < count_; ++i)
            sum += values_[(first_ + i) % kSize];
        return sum / static_cast<long double>(count_);
    }

private:
    std::array<long double, kSize> values_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

// Record numbers mark unbroken stretches: a row continues the one drawn
// before it exactly when its number is that row's plus 1.
class Continuity {
public:
    bool continues(std::int64_t recordNo) const { return started_ && recordNo == previous_ + 1; }
    void remember(std::int64_t recordNo)
    {
        previous_ = recordNo;
        started_ = true;
    }

private:
    std::int64_t previous_ = 0;
    bool started_ = false;
};

// The integral of a channel over the rows drawn. Each interval counts with
// the value at its start; a break adds nothing for the interval before it
// and does not reset the sum.
class AccumulatedFlow {
public:
    // The next row: its time, its channel value, and whether it continues
    // the row before it.
    void add(DateTime t, long double v, bool continues)
    {
        if (started_ && continues)
            sum_ += static_cast<long double>(SecondsBetween(t, previousTime_)) * previousValue_;
        started_ = true;
        previousValue_ = v;
        previousTime_ = t;
    }
    // The value drawn, in thousands of the sum (cubic metres of a flow in
    // litres per second), after the curve's own "*" or "/"; an offset does
    // not act on it.
    long double drawnValue(char op, long double factor) const
    {
        long double v = sum_;
        if (op == '*')
            v = sum_ * factor;
        else if (op == '/')
            v = sum_ / factor;
        return v / 1000;
    }

private:
    long double sum_ = 0;
    long double previousValue_ = 0;
    DateTime previousTime_ = 0;
    bool started_ = false;
};

// The starts and the on-time of a digital input as its band counts them: a
// start where the input goes on, its time on added where it goes off again
// (a stretch still on at the last row adds nothing).
class InputCount {
public:
    void add(DateTime t, bool on)
    {
        if (on && !on_) {
            ++starts_;
            onSince_ = t;
        } else if (!on && on_) {
            onTime_ = static_cast<DateTime>(static_cast<long double>(onTime_)
                                            + (static_cast<long double>(t) - onSince_));
        }
        on_ = on;
    }
    int starts() const { return starts_; }
    DateTime onTime() const { return onTime_; }

private:
    bool on_ = false;
    int starts_ = 0;
    DateTime onSince_ = 0;
    DateTime onTime_ = 0;
};

// On-time as "HH:mm:ss"; from one day on the hours count on past 24.
inline std::string OnTimeText(DateTime onTime)
{
    long long ms = 0;
    if (onTime > 0 && onTime < 1.0e7)
        ms = std::llround(onTime * double(kMillisecondsPerDay));
    const long long days = ms / kMillisecondsPerDay;
    const long long secondsOfDay = ms % kMillisecondsPerDay / 1000;
    const long long hours = secondsOfDay / 3600;
    const auto two = [](long long v) { return std::string{char('0' + v / 10), char('0' + v % 10)}; };
    const std::string hourText = days == 0 ? two(hours) : std::to_string(days * 24 + hours);
    return hourText + ":" + two(secondsOfDay / 60 % 60) + ":" + two(secondsOfDay % 60);
}

} // namespace kurvato
