/*
 * Checks how a station's data files are found, read into rows and turned into the first time
 * window on the graph. Tests built on the shared fixture write small files into a temporary year
 * folder, call LoadStationData on the fixture's state, then compare the stored rows, the messages
 * the prompt recorded and the view limits. Files have to be written before the load, because a
 * station that already holds rows is not read again. Two plain tests cover the date arithmetic
 * alone: how many months of a year count as past, and where the window starts for each span.
 */
#include "installation/DataLoading.h"

#include "installation/InstallationFixture.h"
#include "platform/TextFormats.h"
#include "support/FileAccess.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace kurvato {
namespace {

using test::dataRow;
using test::joinLines;

DateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return *encodeDate(year, month, day) + *encodeTime(hour, minute, second);
}

// Two stations, ST1 and ST2, in the data folder of 2025.
class StationDataTest : public ::testing::Test {
protected:
    // Stations count from 1. StationId and YearShort together begin each file name, so ST1 and 25
    // give ST12501m.dat for January. The tests append names straight to DataDir, so it has to end
    // in a separator.
    void SetUp() override
    {
        state.YearText = "2025";
        state.YearShort = "25";
        state.DataDir = folder.makeFolder("Data2025");
        state.setStationList({"A", "B"});
        state.Stations(1).StationId = "ST1";
        state.Stations(2).StationId = "ST2";
    }

    // Overwrites a file of the same name, which lets a test load several variants of one month in
    // turn. The returned path is for tests that change the file afterwards.
    std::string write(const std::string& name, const std::string& text)
    {
        return folder.write("Data2025/" + name, text);
    }

    // Needs a station that has been loaded: the pointer is null before the first load and after a
    // reset.
    std::vector<std::string> rowsOf(int station) const { return test::linesOf(*state.StationData(station)); }

    // Declared before the state and so destroyed after it: the files' folder outlives rows that
    // may still be mapped from them.
    test::TempFolder folder;
    ViewerState state;
    // Messages pile up over successive loads until clear() is called, so counts cover the whole
    // test unless it clears them.
    ScriptedPrompt prompt;
};

// The months before the current one are mapped, the rest read; rows, the
// account of what was read and the messages are those of reading them all.
TEST_F(StationDataTest, MappedMonthsGiveTheRowsOfReadOnes)
{
    write("ST12501m.dat", "\xEF\xBB\xBF" + joinLines({dataRow(1, 1, 1, 0, 0, 0)}));               // byte-order mark
    write("ST12502m.dat", joinLines({dataRow(2, 1, 2, 0, 0, 0), "", dataRow(3, 1, 2, 0, 1, 0)})); // blank line
    write("ST12503m.dat", joinLines({dataRow(4, 1, 3, 0, 0, 0), dataRow(5, 1, 3, 0, 1, 0)}));     // CR LF
    write("ST12504m.dat", dataRow(6, 1, 4, 0, 0, 0));                                             // no line end
    write("ST12505m.dat", "");                                                                    // empty
    // The 70000-character line is over the default line limit, which costs the whole file,
    // including the good row before it.
    write("ST12506m.dat", joinLines({dataRow(7, 1, 6, 0, 0, 0)}, "\n") + std::string(70000, 'x') + "\n");
    write("ST12507m.dat", joinLines({dataRow(8, 1, 7, 0, 0, 0)}, "\n"));
    write("ST125000.dat", joinLines({dataRow(9, 1, 8, 0, 0, 0)}, "\n"));
    struct Loaded {
        std::vector<std::string> rows;
        std::vector<std::string> messages;
        std::vector<std::uint64_t> takenTo;
    };
    // Loads station 1 afresh. Without the reset the second call would return at once with the
    // first call's rows, and without the clear its messages would include those of the first.
    const auto loadWith = [&](int mapMonthsBefore) {
        DataReadOptions options;
        options.mapMonthsBefore = mapMonthsBefore;
        options.mapFromBytes = 1;
        state.StationData(1).reset();
        prompt.clear();
        LoadStationData(state, 1, prompt, options);
        Loaded l{rowsOf(1), {}, {}};
        for (const Message& m : prompt.messages())
            l.messages.push_back(m.text);
        for (const DataFileRead& f : state.FilesRead(1).files)
            l.takenTo.push_back(f.takenTo);
        return l;
    };
    // With 0 no month lies before the limit, so everything is read; with 13 all of months 1 to 12
    // do.
    const Loaded read = loadWith(0);
    const Loaded mapped = loadWith(13);
    EXPECT_EQ(mapped.rows, read.rows);
    EXPECT_EQ(mapped.messages, read.messages);
    EXPECT_EQ(mapped.takenTo, read.takenTo);
    ASSERT_EQ(read.messages.size(), 1u); // the line too long in June
    // The files hold 1 + 2 + 2 + 1 + 0 + 1 + 1 + 1 = 9 good rows; June's is lost with its refused
    // file, leaving 8.
    EXPECT_EQ(read.rows.size(), 8u);
}

TEST(MonthsPast, MonthsBeforeTheCurrentOneOfItsYear)
{
    struct Case {
        const char* yearShort;
        int year, month;
        int past;
    };
    // Within the data's own year the result is the current month's number, so in July (7) months 1
    // to 6 lie before it. An earlier year gives 13, putting all twelve months in the past; a later
    // year or an unreadable one gives 0, putting none there.
    const Case cases[] = {
        {"25", 2025, 1, 1},  {"25", 2025, 7, 7},  {"25", 2025, 12, 12},
        {"24", 2025, 1, 13}, {"26", 2025, 12, 0}, {"x5", 2025, 7, 0},
    };
    for (const Case& c : cases) {
        // struct tm counts years from 1900 and months from 0. Noon on the 15th keeps the moment
        // well inside its month in any time zone, and -1 lets mktime work out daylight saving
        // itself.
        std::tm local{};
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = 15;
        local.tm_hour = 12;
        local.tm_isdst = -1;
        EXPECT_EQ(MonthsPast(c.yearShort, std::int64_t(std::mktime(&local))), c.past)
            << c.yearShort << " " << c.year << "-" << c.month;
    }
}

TEST_F(StationDataTest, FileNamesAndTheDataTest)
{
    EXPECT_FALSE(DataFileIndex(state).hasDataFiles("ST1"));
    // Case does not matter, and any ending after station and year counts here, even on an empty
    // file. Reading is stricter and takes only the thirteen names.
    write("st125xyz.DAT", "");
    EXPECT_TRUE(DataFileIndex(state).hasDataFiles("ST1"));
    EXPECT_FALSE(DataFileIndex(state).hasDataFiles("ST2"));
    // Identifiers that would match other files or leave the folder.
    for (const char* id : {"", "*", "ST?", "../Data2025/ST1", "ST1\\x"})
        EXPECT_FALSE(DataFileIndex(state).hasDataFiles(id)) << id;

    // The thirteen names, in reading order: the months, then "000".
    write("ST125000.dat", "");
    write("ST12512m.dat", "");
    write("ST12501m.dat", "");
    write("ST12513m.dat", ""); // no month
    const std::vector<std::string> expected = {state.DataDir + "ST12501m.dat", state.DataDir + "ST12512m.dat",
                                               state.DataDir + "ST125000.dat"};
    // December was written before January, so the order comes from the names and not from the
    // folder. The xyz file and month 13 are absent.
    EXPECT_EQ(ExistingDataFiles(state, state.Stations(1)), expected);
}

TEST_F(StationDataTest, ReadsMonthsThenTheYearFileInOrder)
{
    // February is written first and January's name has its case swapped; neither may affect the
    // order of the rows.
    write("ST12502m.dat", joinLines({dataRow(3, 1, 2, 0, 0, 0), dataRow(4, 1, 2, 0, 1, 0)}));
    write("st12501M.DAT", joinLines({dataRow(1, 1, 1, 0, 0, 0), dataRow(2, 1, 1, 0, 1, 0)}, "\n"));
    write("ST125000.dat", dataRow(5, 2, 2, 0, 0, 0)); // no line end at the end
    write("ST125xyz.dat", dataRow(9, 9, 9, 0, 0, 0)); // not one of the thirteen
    write("ST22501m.dat", dataRow(8, 1, 1, 0, 0, 0));
    LoadStationData(state, 1, prompt);
    ASSERT_TRUE(state.StationData(1));
    // The year file's row comes last because its file is read last; rows are not sorted by time.
    EXPECT_EQ(rowsOf(1),
              (std::vector<std::string>{dataRow(1, 1, 1, 0, 0, 0), dataRow(2, 1, 1, 0, 1, 0), dataRow(3, 1, 2, 0, 0, 0),
                                        dataRow(4, 1, 2, 0, 1, 0), dataRow(5, 2, 2, 0, 0, 0)}));
    EXPECT_FALSE(state.StationData(2));
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(StationDataTest, LoadsOnceAndPlacesTheWindowOnce)
{
    write("ST12503m.dat", joinLines({dataRow(1, 1, 3, 0, 0, 0), dataRow(2, 10, 3, 14, 35, 0)}));
    write("ST22503m.dat", joinLines({dataRow(1, 1, 3, 0, 0, 0), dataRow(2, 20, 3, 9, 0, 0)}));
    // The Y range is taken from the limits of a selected signal on a station whose button is on,
    // so both are set before loading.
    state.StationButtons(1).Tag = 1;
    state.AnalogSelected(1)[1] = true;
    state.Stations(1).AMax[1] = 250;
    state.Stations(1).AMin[1] = -3;

    LoadStationData(state, 1, prompt);
    EXPECT_EQ(state.YMax, 250.0L);
    EXPECT_EQ(state.YMin, -3.0L);
    // The hour after the last row's, 15:00 on 10 March, less two days.
    EXPECT_EQ(state.ViewStart, at(2025, 3, 8, 15, 0));
    EXPECT_EQ(state.ViewEnd, at(2025, 3, 10, 14, 35));

    // A second call reads nothing and recomputes nothing.
    const StationRows* loaded = state.StationData(1).get();
    // With the file gone and YMax set to a value no load would produce, a second read or
    // recomputation would show.
    std::filesystem::remove(state.DataDir + "ST12503m.dat");
    state.YMax = 7;
    LoadStationData(state, 1, prompt);
    EXPECT_EQ(state.StationData(1).get(), loaded);
    EXPECT_EQ(loaded->size(), 2u);
    EXPECT_EQ(state.YMax, 7.0L);

    // Another station does not move the window placed first.
    LoadStationData(state, 2, prompt);
    // Station 2 ends at 9:00 on 20 March, which would have put the start at 10:00 on 18 March had
    // it been allowed to place the window.
    EXPECT_EQ(state.StationData(2)->size(), 2u);
    EXPECT_EQ(state.ViewStart, at(2025, 3, 8, 15, 0));
    EXPECT_EQ(state.ViewEnd, at(2025, 3, 10, 14, 35));
}

TEST_F(StationDataTest, YRangeFromTheJobIsKept)
{
    write("ST12503m.dat", dataRow(1, 1, 3, 0, 0, 0));
    state.StationButtons(1).Tag = 1;
    state.AnalogSelected(1)[1] = true;
    state.Stations(1).AMax[1] = 250;
    // This flag is what keeps 0 to 50; without it the signal's AMax of 250 would become YMax, as
    // in the test above.
    state.YRangeFromRun = true;
    state.YMin = 0;
    state.YMax = 50;
    LoadStationData(state, 1, prompt);
    EXPECT_EQ(state.YMax, 50.0L);
    // One row covers no time: the window starts at it.
    EXPECT_EQ(state.ViewStart, at(2025, 3, 1, 0, 0));
}

TEST(FirstWindow, StartsBackFromTheLastRowBySpan)
{
    const DateTime first = at(2025, 3, 1, 6, 0);
    const DateTime last = at(2025, 3, 10, 14, 35);
    struct Case {
        int span;
        DateTime start;
    };
    // Short spans count back from the end of the last row's hour, here 15:00: 5, 10, 24 and 48
    // hours for spans 4, 6, 7 and 8. Long ones count from the end of its day, midnight starting 11
    // March: 7, 14, 28 and 84 days for 9 to 12. The other spans give the first row. A start may
    // fall before the first row, as 25 February does for span 10; it is not clamped.
    const Case cases[] = {
        {1, first},
        {2, first},
        {3, first},
        {5, first},
        {4, at(2025, 3, 10, 10, 0)},
        {6, at(2025, 3, 10, 5, 0)},
        {7, at(2025, 3, 9, 15, 0)},
        {8, at(2025, 3, 8, 15, 0)},
        {9, at(2025, 3, 4, 0, 0)},
        {10, at(2025, 2, 25, 0, 0)},
        {11, at(2025, 2, 11, 0, 0)},
        {12, at(2024, 12, 17, 0, 0)},
        {0, first},
        {13, first},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstWindowStart(first, last, c.span), c.start) << "span " << c.span;

    // On the hour: that hour itself, not the one before it.
    EXPECT_EQ(FirstWindowStart(first, at(2025, 3, 10, 14, 0), 8), at(2025, 3, 8, 15, 0));
    EXPECT_EQ(FirstWindowStart(first, at(2025, 3, 10, 0, 0), 9), at(2025, 3, 4, 0, 0));
    // Two days or less: the first row, whatever the span.
    EXPECT_EQ(FirstWindowStart(first, first + 2.0, 8), first);
    EXPECT_EQ(FirstWindowStart(first, first + 1.5, 12), first);
    // One second over two days is enough to leave the short-data rule: the last row is at 06:00:01
    // on 3 March, its hour ends at 07:00, and two days back is 07:00 on 1 March.
    EXPECT_EQ(FirstWindowStart(first, first + 2.0 + 1.0 / 86400, 8), at(2025, 3, 1, 7, 0));
}

TEST_F(StationDataTest, NoRowsLeavesTheWindowUnplacedAndSaysWhy)
{
    // Data files, but none of the thirteen, and an empty month and one of
    // blank lines.
    write("ST125abc.dat", dataRow(1, 1, 3, 0, 0, 0));
    write("ST12504m.dat", "");
    write("ST12505m.dat", "\r\n  \r\n\t\r\n");
    write("ST22503m.dat", joinLines({dataRow(1, 1, 3, 0, 0, 0), dataRow(2, 2, 3, 0, 0, 0)}));
    state.Stations(1).StationName = "A";
    state.Stations(1).HasData = true;
    LoadStationData(state, 1, prompt);
    // The rows object exists though it is empty. That marks the station as loaded, so the second
    // call below neither reads nor repeats the message.
    ASSERT_TRUE(state.StationData(1));
    EXPECT_TRUE(state.StationData(1)->empty());
    // Zero means no window has been placed yet, which leaves the next station with readable times
    // free to place it.
    EXPECT_EQ(state.ViewStart, 0.0);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, "Ingen målinger");
    EXPECT_EQ(prompt.messages()[0].text,
              "Datafilerne for A (ST1) for 2025 indeholder ingen målinger\r\nStationen vises uden kurver.");
    // Told once: a second load reads nothing and says nothing.
    LoadStationData(state, 1, prompt);
    EXPECT_EQ(prompt.messages().size(), 1u);
    // The next station loaded places it.
    LoadStationData(state, 2, prompt);
    // Its two rows lie one day apart, so the window starts at the first of them.
    EXPECT_EQ(state.ViewStart, at(2025, 3, 1, 0, 0));
    EXPECT_EQ(prompt.messages().size(), 1u);
}

TEST_F(StationDataTest, UnreadableRowsAreKeptAndBlankLinesLeftOut)
{
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. The literal is split after \x7f since the E would otherwise be read as another hex
    // digit.
    const std::string garbage("\x7f"
                              "ELF\0\0\x01\xff\xfe\r\r\n\n\xe6\xf8\xe5 \t\x80",
                              19);
    write("ST12501m.dat", garbage);
    write("ST12502m.dat", joinLines({"short", "1;2;3"}));
    LoadStationData(state, 1, prompt);
    // The run of CR and LF yields only blank lines, which are dropped. Zero bytes, high bytes and
    // inner tabs stay in the rows unchanged.
    EXPECT_EQ(rowsOf(1), (std::vector<std::string>{std::string("\x7f"
                                                               "ELF\0\0\x01\xff\xfe",
                                                               9),
                                                   "\xe6\xf8\xe5 \t\x80", "short", "1;2;3"}));
    // No time reads: no window; the drawing reports the rows.
    EXPECT_EQ(state.ViewStart, 0.0);
    EXPECT_TRUE(prompt.messages().empty());
}

// The window comes from the nearest rows whose time reads at either end:
// a file ending in an extra line end, the last row still being written by
// the logger, a damaged first row.
TEST_F(StationDataTest, TheWindowIsPlacedFromTheReadableRowsNearestEachEnd)
{
    const std::vector<std::string> rows = {dataRow(1, 1, 3, 10, 0, 0), dataRow(2, 10, 3, 14, 35, 0)};
    struct Case {
        const char* name;
        std::string march;
    };
    const std::vector<Case> cases = {
        {"CR LF CR LF at the end", joinLines(rows) + "\r\n"},
        {"blank lines between and after", rows[0] + "\r\n   \r\n" + rows[1] + "\r\n\t\r\n\r\n"},
        {"the last row half-written", joinLines(rows) + "    1501 11-03 10:"},
        {"a damaged first and last row", "xx 01-03\r\n" + joinLines(rows) + "    1501 11-03 10:\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both resets are needed in every round: kept rows would stop the load, and a non-zero
        // ViewStart would count as a window already placed.
        state.StationData(1).reset();
        state.ViewStart = 0;
        write("ST12503m.dat", c.march);
        LoadStationData(state, 1, prompt);
        // Two days back from 14:35 on 10 March, to the whole hour.
        EXPECT_EQ(state.ViewStart, at(2025, 3, 8, 15, 0));
        EXPECT_EQ(state.ViewEnd, at(2025, 3, 10, 14, 35));
        for (std::size_t i = 0; i < state.StationData(1)->size(); ++i)
            EXPECT_FALSE(rowsOf(1)[i].empty()) << i;
    }
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(StationDataTest, RefusedFilesAreReportedAndSkipped)
{
    write("ST12501m.dat", dataRow(1, 1, 1, 0, 0, 0) + "\r\n");
    write("ST12502m.dat", std::string(5000, 'x'));                                   // too large
    write("ST12503m.dat", dataRow(2, 1, 3, 0, 0, 0) + "\n" + std::string(300, 'y')); // a line too long
    write("ST125000.dat", dataRow(3, 1, 4, 0, 0, 0));
    ReadLimits limits;
    // February's 5000 bytes exceed the file limit; March stays within it but has a line of 300
    // against the limit of 200.
    limits.maxFileBytes = 1000;
    limits.maxLineBytes = 200;
    LoadStationData(state, 1, prompt, DataReadOptions{limits});
    // Row 2 is missing although it came before the long line: a refused file contributes nothing,
    // and reading goes on with the next.
    EXPECT_EQ(rowsOf(1), (std::vector<std::string>{dataRow(1, 1, 1, 0, 0, 0), dataRow(3, 1, 4, 0, 0, 0)}));
    ASSERT_EQ(prompt.messages().size(), 2u);
    for (const Message& m : prompt.messages()) {
        EXPECT_EQ(m.caption, "Fejl i datafil");
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
        EXPECT_NE(m.text.find("Filen springes over."), std::string::npos) << m.text;
    }
    // Messages come in reading order, each naming its file and the limit it broke.
    EXPECT_NE(prompt.messages()[0].text.find("ST12502m.dat"), std::string::npos);
    EXPECT_NE(prompt.messages()[0].text.find("for stor"), std::string::npos);
    EXPECT_NE(prompt.messages()[1].text.find("ST12503m.dat"), std::string::npos);
    EXPECT_NE(prompt.messages()[1].text.find("længere end 200 tegn"), std::string::npos);
}

TEST_F(StationDataTest, UnreadableFileIsReportedAndSkipped)
{
    const std::string path = write("ST12501m.dat", dataRow(1, 1, 1, 0, 0, 0));
    write("ST12502m.dat", dataRow(2, 1, 2, 0, 0, 0));
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // A process with root's privileges can open a file whatever its mode bits say. The guard has
    // to live until the load is done, and the test is skipped where the permissions still do not
    // bind.
    test::WithoutFileAccessOverride guard;
    if (!guard.binds(path.c_str()))
        GTEST_SKIP() << "file permissions cannot be made to bind this process";
    LoadStationData(state, 1, prompt);
    EXPECT_EQ(rowsOf(1), std::vector<std::string>{dataRow(2, 1, 2, 0, 0, 0)});
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_NE(prompt.messages()[0].text.find("ST12501m.dat"), std::string::npos);
}

TEST_F(StationDataTest, StationsOutsideTheListAreIgnored)
{
    // Only 1 and 2 are in the list; numbers on either side of it, negative ones included, return
    // without touching any station.
    LoadStationData(state, 0, prompt);
    LoadStationData(state, 3, prompt);
    LoadStationData(state, -1, prompt);
    EXPECT_FALSE(state.StationData(1));
    EXPECT_FALSE(state.StationData(2));
    // A wildcard identifier reads nothing, not other stations' files.
    write("ST12501m.dat", dataRow(1, 1, 1, 0, 0, 0));
    state.Stations(2).StationId = "*";
    LoadStationData(state, 2, prompt);
    // Station 2 counts as loaded, with no rows. Had * been used as a pattern, it would have
    // matched ST1's January file.
    ASSERT_TRUE(state.StationData(2));
    EXPECT_TRUE(state.StationData(2)->empty());
}

} // namespace
} // namespace kurvato
