#include "installation/DataRows.h"

#include "installation/InstallationFixture.h"
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kurvato {
namespace {

using test::dataRow;

const char kGarbage[] = "\0\xff\x01garbage\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a:00:00";
const RowYear k2025 = RowYear::fromYearShort("25");

DateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return *encodeDate(year, month, day) + *encodeTime(hour, minute, second);
}

TEST(DataRows, ReadsTheFieldsOfOneRow)
{
    const std::string row = "  1   12 05-03 14:20:00  -1.50   12.0      7  1e+01   -0.0 123456 00000001";
    EXPECT_EQ(RowRecordNo(row), 12);
    EXPECT_EQ(RowTime(row, k2025), at(2025, 3, 5, 14, 20, 0));
    const long double values[] = {-1.5L, 12.0L, 7.0L, 10.0L, 0.0L, 123456.0L};
    for (int j = 1; j <= 6; ++j)
        EXPECT_EQ(RowAnalogValue(row, j), values[j - 1]) << "channel " << j;
    const DigitalField field = DigitalField::fromRow0(row);
    ASSERT_TRUE(field.valid);
    EXPECT_TRUE(field.isOn(row, 1));
    for (int k = 2; k <= 8; ++k)
        EXPECT_FALSE(field.isOn(row, k)) << "input " << k;
}

TEST(DataRows, TwoDigitYearFallsInThisCentury)
{
    EXPECT_EQ(RowYear::fromYearShort("13").year, 2013);
    EXPECT_EQ(RowYear::fromYearShort("1x").year, 0);
    EXPECT_EQ(RowYear::fromYearShort("2013").year, 0);
}

TEST(DataRows, BadFieldsRaiseConversionErrors)
{
    const std::string good = dataRow(1, 5, 3, 14, 20, 0);
    EXPECT_NO_THROW(RowTime(good, k2025));
    const std::string badTimes[] = {
        dataRow(1, 29, 2, 0, 0, 0), // no 29 February in 2025
        dataRow(1, 31, 4, 0, 0, 0),
        dataRow(1, 5, 13, 0, 0, 0),
        dataRow(1, 5, 3, 24, 0, 0),
        dataRow(1, 5, 3, 12, 60, 0),
        "  1    1 xx-03 14:20:00",
        "  1    1 05-03 14:",
        "  1    1 05",
        "",
        std::string(kGarbage, sizeof kGarbage - 1),
    };
    for (const std::string& row : badTimes)
        EXPECT_THROW(RowTime(row, k2025), ConversionError) << row;
    EXPECT_THROW(RowTime(good, RowYear::fromYearShort("ab")), ConversionError);
    // A row cut short in its time reads what is there.
    EXPECT_EQ(RowTime("  1    1 05-03 14:2", k2025), at(2025, 3, 5, 14, 2, 0));
    EXPECT_EQ(RowTime("  1    1 05-03", k2025), at(2025, 3, 5, 0, 0, 0));
    // A leap year has the day.
    EXPECT_EQ(RowTime(dataRow(1, 29, 2, 0, 0, 0), RowYear::fromYearShort("24")), at(2024, 2, 29, 0, 0, 0));

    EXPECT_THROW(RowRecordNo("  1   ab 05-03"), ConversionError);
    EXPECT_THROW(RowRecordNo("  1 "), ConversionError);
    EXPECT_THROW(RowRecordNo(""), ConversionError);
    EXPECT_EQ(RowRecordNo("  1 9999"), 9999);

    EXPECT_THROW(RowAnalogValue("  1    1 05-03 14:20:00    1.0       ", 2), ConversionError); // absent channel
    EXPECT_THROW(RowAnalogValue(good, 0), ConversionError);
    EXPECT_THROW(RowAnalogValue(good, 7), ConversionError);
    EXPECT_THROW(RowAnalogValue("  1    1 05-03 14:20:00  1,5  ", 1), ConversionError);
    EXPECT_THROW(RowAnalogValue("  1    1 05-03 14:20:00    inf", 1), ConversionError);
    // A row cut inside a field yields what exists of it.
    EXPECT_EQ(RowAnalogValue("  1    1 05-03 14:20:00   12", 1), 12.0L);
}

TEST(DataRows, DigitalFieldComesFromRowZero)
{
    EXPECT_FALSE(DigitalField::fromRow0(dataRow(1, 5, 3, 0, 0, 0, "    1.0", "0000000a")).valid);
    EXPECT_FALSE(DigitalField::fromRow0(dataRow(1, 5, 3, 0, 0, 0, "    1.0", "0000000 ")).valid);
    EXPECT_FALSE(DigitalField::fromRow0("0101").valid);

    const std::string row0 = dataRow(1, 5, 3, 0, 0, 0, "    1.0", "10000001");
    const DigitalField field = DigitalField::fromRow0(row0);
    ASSERT_TRUE(field.valid);
    EXPECT_TRUE(field.isOn(row0, 8));
    // Other rows are read at row 0's columns, whatever their own length.
    const std::string shifted = "x" + row0;
    EXPECT_FALSE(field.isOn(shifted, 1));
    EXPECT_TRUE(field.isOn(shifted, 7));
    EXPECT_FALSE(field.isOn("short", 1));
    EXPECT_FALSE(field.isOn(row0, 0));
    EXPECT_FALSE(field.isOn(row0, 9));
}

StationRows rowsEveryMinute(int count)
{
    StationRows rows;
    for (int i = 0; i < count; ++i)
        rows.append(dataRow(i, 5, 3, 10 + i / 60, i % 60, 0));
    return rows;
}

DateTime minuteOf(int i) { return at(2025, 3, 5, 10 + i / 60, i % 60, 0); }

TEST(DataRows, FindFirstRowEndsNextToTheWindowStartForAnyRowCount)
{
    for (int n = 1; n <= 40; ++n) {
        const StationRows rows = rowsEveryMinute(n);
        SCOPED_TRACE("rows " + std::to_string(n));
        // Before or at the first row: row 0.
        EXPECT_EQ(FindFirstRow(rows, k2025, minuteOf(0) - 1.0 / 1440), 0u);
        EXPECT_EQ(FindFirstRow(rows, k2025, minuteOf(0)), 0u);
        // After the last row: the last row.
        EXPECT_EQ(FindFirstRow(rows, k2025, minuteOf(n)), std::size_t(n - 1));
        for (int k = 0; k < n; ++k) {
            // Between rows k and k + 1: one of the two.
            const std::size_t between = FindFirstRow(rows, k2025, minuteOf(k) + 0.5 / 1440);
            EXPECT_GE(between, std::size_t(k));
            EXPECT_LE(between, std::size_t(std::min(k + 1, n - 1)));
            // On a row's time: that row or a neighbour.
            const std::size_t on = FindFirstRow(rows, k2025, minuteOf(k));
            EXPECT_LE(on, std::size_t(k + 1));
            EXPECT_GE(on + 1, std::size_t(k));
        }
    }
}

TEST(DataRows, FindFirstRowStopsOnAProbedRowOfEqualTime)
{
    const StationRows rows = rowsEveryMinute(101);
    // Row 50 is the first row probed.
    EXPECT_EQ(FindFirstRow(rows, k2025, minuteOf(50)), 50u);
}

TEST(DataRows, FindFirstRowOnNoRowsOrUnreadableRowsThrows)
{
    EXPECT_THROW(FindFirstRow(StationRows{}, k2025, minuteOf(3)), ConversionError);
    StationRows rows = rowsEveryMinute(5);
    rows.append("garbage");
    EXPECT_THROW(FindFirstRow(rows, k2025, minuteOf(10)), ConversionError);
}

TEST(DataRows, TheYearOfTheStateReadsTheRows)
{
    ViewerState state;
    state.YearShort = "25";
    const RowYear year = RowYear::fromYearShort(state.YearShort);
    const StationRows rows = rowsEveryMinute(3);
    EXPECT_EQ(RowTime(rows[2], year), minuteOf(2));
    EXPECT_LE(FindFirstRow(rows, year, minuteOf(2)), 2u);
}

TEST(DataRows, SecondsBetweenTakesTheTimeOfDayPart)
{
    const DateTime t = at(2025, 3, 5, 23, 59, 30);
    EXPECT_EQ(SecondsBetween(t + 90.0 / 86400, t), 90);
    EXPECT_EQ(SecondsBetween(t + 1.0 + 5.0 / 86400, t), 5);
    EXPECT_EQ(SecondsBetween(t + 59.9996 / 86400, t), 60); // rounded to the millisecond first
    EXPECT_EQ(SecondsBetween(t + 59.4 / 86400, t), 59);
    EXPECT_EQ(SecondsBetween(t, t), 0);
    EXPECT_EQ(SecondsBetween(std::nan(""), t), 0);
}

} // namespace
} // namespace kurvato
