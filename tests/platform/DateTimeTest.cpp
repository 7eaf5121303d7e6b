/*
 * Pins down the date arithmetic: a moment is a floating-point count of days, with the date in the
 * whole part and the time of day in the fraction. Encoding refuses impossible dates and times by
 * returning no value. Decoding rounds to whole milliseconds before it splits date from time, so
 * the two parts agree.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kurvato {
namespace {

TEST(DateTime, DayNumbersCountFromTheEpoch)
{
    EXPECT_EQ(*encodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(*encodeDate(1900, 1, 1), 2.0);
    // From 1900 on: 113 years of 365 days make 41245, 28 leap days are added, and 1 January 1900
    // is itself day 2.
    EXPECT_EQ(*encodeDate(2013, 1, 1), 41275.0);
    EXPECT_EQ(dayNumber(2024, 2, 29) + 1, dayNumber(2024, 3, 1));
    for (const auto& [y, m, d] : {std::tuple{2025, 2, 29},
                                  {2013, 4, 31},
                                  {2013, 13, 1},
                                  {2013, 0, 1},
                                  {2013, 1, 0},
                                  {0, 1, 1},
                                  {10000, 1, 1}}) {
        EXPECT_FALSE(isValidDate(y, m, d)) << y << "-" << m << "-" << d;
        EXPECT_FALSE(encodeDate(y, m, d).has_value());
    }
    EXPECT_TRUE(isValidDate(2024, 2, 29));
    EXPECT_TRUE(isValidDate(2000, 2, 29));
    EXPECT_FALSE(isValidDate(1900, 2, 29));
}

TEST(DateTime, TimeOfDay)
{
    EXPECT_EQ(*encodeTime(12, 0, 0), 0.5);
    EXPECT_EQ(*encodeTime(6, 0, 0), 0.25);
    // Hours end at 23, so midnight can only be written as 0:00 of the next day.
    EXPECT_FALSE(encodeTime(24, 0, 0).has_value());
    EXPECT_FALSE(encodeTime(0, 60, 0).has_value());
    EXPECT_FALSE(encodeTime(0, 0, 0, 1000).has_value());
    EXPECT_FALSE(encodeTime(-1, 0, 0).has_value());
}

TEST(DateTime, DecodingRoundsToTheMillisecond)
{
    const DateTime t = *encodeDate(2013, 3, 5) + *encodeTime(14, 20, 7, 250);
    const CivilDate d = decodeDate(t);
    EXPECT_EQ(d.year, 2013);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 5);
    const ClockTime c = decodeTime(t);
    EXPECT_EQ(c.hour, 14);
    EXPECT_EQ(c.minute, 20);
    EXPECT_EQ(c.second, 7);
    EXPECT_EQ(c.millisecond, 250);

    // A hair before midnight is midnight of the next day, date and time alike.
    const DateTime almost = *encodeDate(2013, 12, 31) + (86'399'999.6 / 86'400'000.0);
    EXPECT_EQ(decodeDate(almost).year, 2014);
    EXPECT_EQ(decodeDate(almost).day, 1);
    EXPECT_EQ(decodeTime(almost).hour, 0);
    EXPECT_EQ(decodeTime(almost).millisecond, 0);

    EXPECT_EQ(dateOnly(t), *encodeDate(2013, 3, 5));
    EXPECT_EQ(dateOnly(std::nan("")), 0.0);
    // Values no date can have decode to the epoch instead of overflowing.
    EXPECT_EQ(decodeDate(1e300).year, 1899);
    EXPECT_EQ(decodeTime(-INFINITY).hour, 0);
}

TEST(DateTime, ClockIsInThisCentury)
{
    const int year = decodeDate(nowUtc()).year;
    EXPECT_GE(year, 2024);
    EXPECT_LT(year, 2100);
}

} // namespace
} // namespace kurvato
