// The installation writer: exact row columns, configuration line numbering,
// data file names and contents, system and job files.
#include "writer/InstallationWriter.h"

#include "platform/TextFile.h"
#include "platform/TextFormats.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace kurvato::demo {
namespace {

using kurvato::test::TempFolder;

// The parentheses select the count-and-character constructor; braces would select the one taking a
// list of characters. A negative n would turn into a huge size.
std::string blanks(int n) { return std::string(std::size_t(n), ' '); }

TEST(RowFormat, KnownRowHasExactColumns)
{
    // Channels left unset stay absent, so five of the six fields come out blank: 5 * 7 = 35
    // columns.
    AnalogRow analog{};
    analog[0] = AnalogValue::of(-1.5, 2);
    const std::string row = formatRow(12, RowStamp{5, 3, 14, 20, 0}, analog, inputBit(1));
    const std::string expected = "    "
                                 "  12"
                                 " "
                                 "05-03"
                                 " "
                                 "14:20:00"
                                 "  -1.50"
                                 + blanks(35) + " " + "00000001";
    EXPECT_EQ(row, expected);
    // 4 blanks, 4 for the record number, 1, 5 for the date, 1, 8 for the time, 6 * 7 for the
    // channels, 1 and 8 digital inputs make 74 characters.
    ASSERT_EQ(row.size(), std::size_t(kRowLength));
    // Columns counted from 1, as the row layout counts them.
    auto col = [&](int from, int to) { return row.substr(std::size_t(from - 1), std::size_t(to - from + 1)); };
    EXPECT_EQ(col(5, 8), "  12");
    EXPECT_EQ(col(10, 14), "05-03");
    EXPECT_EQ(col(15, 15), " ");
    EXPECT_EQ(col(16, 23), "14:20:00");
    EXPECT_EQ(col(24, 30), "  -1.50");
    EXPECT_EQ(*parseNumber(col(24, 30)), -1.5L);
    EXPECT_EQ(*parseInt32(col(5, 8)), 12);
    EXPECT_EQ(row.substr(row.size() - 8), "00000001");
    // Absent channels are blank fields.
    for (int j = 2; j <= 6; ++j)
        EXPECT_EQ(col(7 * j + 17, 7 * j + 23), blanks(7)) << j;
}

TEST(RowFormat, AllFieldsAndDigitalOrder)
{
    AnalogRow analog;
    for (int j = 0; j < 6; ++j)
        analog[std::size_t(j)] = AnalogValue::of(j * 10.25 - 5, 2);
    const std::string row = formatRow(9999, RowStamp{31, 12, 23, 59, 50}, analog,
                                      std::uint8_t(inputBit(3) | inputBit(8)));
    // Input 1 is the rightmost digit and input 8 the leftmost, so inputs 3 and 8 give 10000100.
    // The analog values step by 10.25 from -5 and fill all six fields without a separator between
    // them.
    EXPECT_EQ(row, "    9999 31-12 23:59:50  -5.00   5.25  15.50  25.75  36.00  46.25 10000100");
    // The record number has only four columns, so 10000 wraps to 0 instead of pushing the later
    // columns to the right.
    EXPECT_EQ(formatRow(10000, RowStamp{1, 1, 0, 0, 0}, AnalogRow{}, 0).substr(4, 4), "   0");
    EXPECT_EQ(formatRow(7, RowStamp{1, 1, 0, 0, 0}, AnalogRow{}, 0xFF).substr(66), "11111111");
}

TEST(RowFormat, AnalogFieldRoundingWidthAndClamping)
{
    // The buffer holds exactly the seven columns with no terminating zero, so the string must be
    // built with an explicit length.
    auto field = [](double v, int decimals) {
        char out[7];
        formatAnalogField(out, AnalogValue::of(v, decimals));
        return std::string(out, 7);
    };
    EXPECT_EQ(field(12.0, 1), "   12.0");
    EXPECT_EQ(field(0.0, 2), "   0.00");
    EXPECT_EQ(field(-0.001, 2), "   0.00"); // no "-0.00"
    EXPECT_EQ(field(0.05, 2), "   0.05");
    EXPECT_EQ(field(245, 0), "    245");
    EXPECT_EQ(field(12345.678, 2), "12345.7"); // too wide: one decimal fewer
    // Decimals are dropped until the text fits: -12345.60 takes nine characters, -12345.6 still
    // eight, and -12346 fits with one blank in front.
    EXPECT_EQ(field(-12345.6, 2), " -12346");
    // Without decimals 1e9 still needs ten characters, so the value is held at the largest number
    // that fits. The minus sign costs a column, which leaves six nines on the negative side.
    EXPECT_EQ(field(1e9, 2), "9999999");
    EXPECT_EQ(field(-1e9, 2), "-999999");
    // A value that is not a number is written as zero; only an absent value gives a blank field.
    EXPECT_EQ(field(std::nan(""), 2), "   0.00");
    char out[7];
    formatAnalogField(out, AnalogValue::absent());
    EXPECT_EQ(std::string(out, 7), blanks(7));
}

TEST(StationCfg, LineNumbering)
{
    StationConfig c;
    c.id = "101";
    c.latitude = "55.4130N";
    c.longitude = "11.5512E";
    auto& a1 = c.analog[0];
    a1.inUse = true;
    a1.name = "Flow ud";
    a1.colour = 3;
    a1.unit = "l/s";
    a1.upperLimit = 120;
    a1.upperComment = "maks. pumpeydelse";
    a1.lowerLimit = 0;
    a1.adjustment = {'*', 2.5};
    auto& a2 = c.analog[1];
    a2.inUse = true;
    a2.name = "Tryk";
    a2.unit = "bar";
    a2.upperLimit = 6;
    a2.lowerLimit = -0.5;
    a2.adjustment = {'/', 10};
    // An adjustment with a blank operator is written as the bare number, here 0.3 on the channel's
    // fifth line.
    c.analog[3] = {true, "Niveau", std::nullopt, "m", 5, "", 0, "", {' ', 0.3}};
    c.analog[5] = {true, "FLOW ind", 33023, "l/s", 80.5, "", 0, "", {' ', 0}};
    c.digital[0] = {true, "Pumpe 1", 9};
    c.digital[2] = {true, "", std::nullopt};
    c.digital[7].unusedLine = "Reserve"; // a ";" is added: not in use

    // 3 station lines, 6 channels of 5 lines and 8 digital inputs give 41 lines. The line numbers
    // in the comments below are indices from 0, so channel 4 begins at 5 * 4 - 2 = 18.
    const auto lines = stationCfgLines(c);
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[0], "101");
    EXPECT_EQ(lines[1], "55.4130N");
    EXPECT_EQ(lines[2], "11.5512E");
    // Channel i on lines 5i-2 .. 5i+2.
    EXPECT_EQ(lines[3], "Flow ud:C_3");
    EXPECT_EQ(lines[4], "l/s");
    EXPECT_EQ(lines[5], "120 ; maks. pumpeydelse");
    EXPECT_EQ(lines[6], "0");
    EXPECT_EQ(lines[7], "*2.5");
    EXPECT_EQ(lines[8], "Tryk");
    EXPECT_EQ(lines[9], "bar");
    EXPECT_EQ(lines[10], "6");
    EXPECT_EQ(lines[11], "-0.5");
    EXPECT_EQ(lines[12], "/10");
    for (int k = 13; k <= 17; ++k) // channel 3 not in use
        EXPECT_EQ(lines[std::size_t(k)], ";") << k;
    EXPECT_EQ(lines[18], "Niveau");
    EXPECT_EQ(lines[22], "0.3");
    EXPECT_EQ(lines[28], "FLOW ind:C_33023");
    EXPECT_EQ(lines[30], "80.5");
    EXPECT_EQ(lines[32], "0");
    // Input n on line 32 + n.
    EXPECT_EQ(lines[33], "Pumpe 1:C_9");
    EXPECT_EQ(lines[34], ";");
    EXPECT_EQ(lines[35], ""); // in use, unnamed: "Indgang 3" in the viewer
    EXPECT_EQ(lines[40], "Reserve;");

    TempFolder folder;
    writeStationCfg(folder.path() + "101 Test.cfg", c);
    std::vector<std::string> read;
    ASSERT_EQ(readTextLines(folder.path() + "101 Test.cfg", read).status, ReadStatus::Ok);
    // Comparing whole vectors also shows that the empty line of input 3 survives and that reading
    // adds no line at the end.
    EXPECT_EQ(read, lines);
}

TEST(Numbers, PackedDegreesAndShortestText)
{
    // The digits after the point are minutes and seconds, not a decimal fraction: half a degree is
    // 30 minutes, hence 55.3000.
    EXPECT_EQ(formatPackedDegrees(55.5, 'N', 'S'), "55.3000N");
    EXPECT_EQ(formatPackedDegrees(55.0 + 41 / 60.0 + 30 / 3600.0, 'N', 'S'), "55.4130N");
    // 59.9999 minutes is 59 minutes 59.994 seconds. Rounding gives 60 seconds, which must carry
    // through the minutes into the degrees rather than appear as 11.5960.
    EXPECT_EQ(formatPackedDegrees(11.0 + 59.9999 / 60.0, 'W', 'E'), "12.0000W");
    // The first letter is for positive values and the second for negative ones; the sign itself is
    // not written.
    EXPECT_EQ(formatPackedDegrees(-8.25, 'W', 'E'), "8.1500E");
    EXPECT_NEAR(packedToDegrees(55.4130), 55.0 + 41 / 60.0 + 30 / 3600.0, 1e-9);
    EXPECT_NEAR(packedToDegrees(-8.15), -8.25, 1e-9);
    EXPECT_EQ(formatNumber(2.5), "2.5");
    EXPECT_EQ(formatNumber(100), "100");
    EXPECT_EQ(formatNumber(0.3), "0.3");
    EXPECT_EQ(formatNumber(-0.0), "0");
    EXPECT_EQ((Adjustment{'*', 2.5}.text()), "*2.5");
    EXPECT_EQ((Adjustment{'/', 10}.text()), "/10");
    EXPECT_EQ((Adjustment{' ', 0.3}.text()), "0.3");
    EXPECT_EQ((Adjustment{' ', 0}.text()), "0");
}

TEST(DataFiles, NamesFollowTheTwoDigitYear)
{
    // The name is the identifier, two year digits, two month digits and an m. The current file has
    // 000 in place of the month and the m, and the data folder keeps all four year digits.
    EXPECT_EQ(monthFileName("ST1", 2013, 1), "ST11301m.dat");
    EXPECT_EQ(monthFileName("101", 2026, 12), "1012612m.dat");
    EXPECT_EQ(currentFileName("ST1", 2013), "ST113000.dat");
    EXPECT_EQ(currentFileName("101", 2005), "10105000.dat");
    EXPECT_EQ(dataFolderName(2025), "Data2025");
}

TEST(DataFiles, CalendarHelpers)
{
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2.
    EXPECT_EQ(dayNumber(1899, 12, 30), 0);
    EXPECT_EQ(dayNumber(1900, 1, 1), 2);
    EXPECT_EQ(dayNumber(2026, 1, 1), 46023);
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(2026, 2), 28);
    EXPECT_EQ(daysInYear(2000), 366);
}

TEST(DataFiles, StationYearSplitsMonthsAndCountsRecords)
{
    TempFolder folder;
    StationYearOptions o;
    o.year = 2026;
    o.intervalSeconds = 3600;
    // Seconds count from the start of the year: 31 days of January and 26 of February come before
    // 27 February, which makes 57.
    o.beginSecond = std::int64_t(57) * 86400 + 20 * 3600; // 27 February 20:00
    // The end is exclusive: the last sample is at 02:00 and none is made for 03:00.
    o.endSecond = std::int64_t(59) * 86400 + 3 * 3600;    // 1 March 03:00
    o.firstRecordNo = 9998;
    // The last month of the span, March, goes to the current file ST126000.dat instead of a month
    // file.
    o.lastMonthInCurrentFile = true;
    int calls = 0;
    std::vector<int> weekdays;
    const auto r = writeStationYear(folder.path(), "ST1", o, [&](const SampleTime& t, Sample& s) {
        ++calls;
        weekdays.push_back(t.weekday);
        s.analog[0] = AnalogValue::of(t.hour + t.minute / 100.0, 2);
        s.analog[2] = AnalogValue::of(t.dateTime, 3);
        s.digital = t.hour % 2 ? inputBit(1) : 0;
        // The callback is still called for a sample that is not stored, and no record number is
        // used up: 04:00 has 6 and 06:00 has 7.
        if (t.day == 28 && t.hour == 5)
            s.write = false; // the logger stored nothing
        // A number set here replaces the running one, and counting goes on from it: 11:00 gets 2.
        if (t.day == 28 && t.hour == 10)
            s.recordNo = 1; // a restart
    });
    // 4 hours on 27 February, 24 on the 28th and 3 on 1 March make 31 calls; the skipped one
    // leaves 30 rows.
    EXPECT_EQ(calls, 31);
    EXPECT_EQ(r.rows, 30);
    EXPECT_EQ(r.files, 2);
    // Each row takes 74 characters and a two-byte line end.
    EXPECT_EQ(r.bytes, 30 * 76);
    // Friday is 4, so weekdays count from Monday as 0.
    EXPECT_EQ(weekdays.front(), 4); // 27 February 2026 is a Friday

    std::vector<std::string> feb, mar;
    ASSERT_EQ(readTextLines(folder.path() + "ST12602m.dat", feb).status, ReadStatus::Ok);
    ASSERT_EQ(readTextLines(folder.path() + "ST126000.dat", mar).status, ReadStatus::Ok);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "ST12603m.dat"));
    ASSERT_EQ(feb.size(), 27u);
    ASSERT_EQ(mar.size(), 3u);
    EXPECT_EQ(feb[0].substr(4, 19), "9998 27-02 20:00:00");
    EXPECT_EQ(feb[1].substr(4, 19), "9999 27-02 21:00:00");
    EXPECT_EQ(feb[2].substr(4, 19), "   0 27-02 22:00:00");
    EXPECT_EQ(feb[8].substr(4, 19), "   6 28-02 04:00:00");
    EXPECT_EQ(feb[9].substr(4, 19), "   7 28-02 06:00:00"); // no row at 05:00
    EXPECT_EQ(feb[13].substr(4, 19), "   1 28-02 10:00:00");
    EXPECT_EQ(feb[14].substr(4, 19), "   2 28-02 11:00:00");
    EXPECT_EQ(mar[0].substr(4, 19), "  15 01-03 00:00:00");
    EXPECT_EQ(mar[2].substr(4, 19), "  17 01-03 02:00:00");
    // 10:00 on 28 February restarted at 1, so 23:00 has 14 and the three March rows 15 to 17. The
    // next free number is returned so that another run can go on from it.
    EXPECT_EQ(r.nextRecordNo, 18);
    EXPECT_EQ(mar[1].substr(23, 7), "   1.00");
    EXPECT_EQ(mar[1].substr(30, 7), blanks(7));
    // 1 January is day 46023, and 59 days later is 46082. The three decimals asked for do not fit
    // in seven columns, so one remains.
    EXPECT_EQ(*parseNumber(mar[0].substr(37, 7)), 46082.0L); // 1 March 2026 as a day count
    EXPECT_EQ(mar[1].back(), '1');
    EXPECT_EQ(mar[2].back(), '0');
}

TEST(DataFiles, FullYearOfMinuteRows)
{
    TempFolder folder;
    std::array<ChannelGenerator, kAnalogChannels> channels{};
    channels[0] = [](const SampleTime& t) { return 20.0 + 10.0 * std::sin(t.hourOfDay() / 24.0 * 6.283); };
    channels[1] = [](const SampleTime& t) { return double(t.dayOfYear); };
    const auto r = writeStationYear(folder.path(), "B01", 2025, 60, channels,
                                    [](const SampleTime& t) { return std::uint8_t(t.minute < 30); });
    // 365 days of 1440 minutes give 525600 rows; the record number wraps 52 times and ends at
    // 5600.
    EXPECT_EQ(r.rows, 525600);
    EXPECT_EQ(r.files, 12);
    EXPECT_EQ(r.bytes, 525600 * 76);
    EXPECT_EQ(r.nextRecordNo, 525600 % 10000);
    std::vector<std::string> dec;
    // This overload is given no choice of a current file, and December lands in a month file like
    // the others.
    ASSERT_EQ(readTextLines(folder.path() + "B012512m.dat", dec).status, ReadStatus::Ok);
    ASSERT_EQ(dec.size(), 31u * 1440);
    EXPECT_EQ(dec.back().substr(9, 14), "31-12 23:59:00");
    // The day of the year counts from 0, so 31 December of a 365-day year is 364.
    EXPECT_EQ(dec.back().substr(30, 7), " 364.00");
}

TEST(SystemAndJobFiles, Lines)
{
    SystemFile bib;
    bib.rootAndYear = ".\\DATA2026\\";
    bib.info = {"a", "b", "c", "d"};
    bib.mapBounds = MapBounds{"56.0500N", "11.3000E", "55.4500N", "12.2000E", "Kortudsnit"}.line();
    bib.more = {"; slut"};
    const auto lines = systemFileLines(bib);
    // One folder line, four information lines, the map bounds and one further line make seven,
    // which puts the bounds at index 5.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], ".\\DATA2026\\");
    EXPECT_EQ(lines[5], "56.0500N,11.3000E,55.4500N,12.2000E;Kortudsnit");

    RunJob job{"Fjordby", "jpg\\", "Flow", "1280,1024", "9,0,250", {{"ST1", "A1,A2MF,D3_9,"}}};
    const auto run = runFileLines(job);
    ASSERT_EQ(run.size(), 6u);
    EXPECT_EQ(run[3], "1280,1024");
    // Station lines follow the five fixed lines. The identifier and the curve list are joined by a
    // comma, and the list's own trailing comma is kept.
    EXPECT_EQ(run[5], "ST1,A1,A2MF,D3_9,");
}

} // namespace
} // namespace kurvato::demo
