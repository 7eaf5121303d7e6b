#include "installation/LiveData.h"

#include "installation/InstallationFixture.h"
#include "platform/TextFormats.h"
#include "support/ScriptedPrompt.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace kurvato {
namespace {

using test::dataRow;
using test::joinLines;

DateTime at(int month, int day, int hour, int minute)
{
    return *encodeDate(2025, month, day) + *encodeTime(hour, minute, 0);
}

// A row of day `day` of March at hh:mm, numbered from the minute.
std::string march(int day, int hour, int minute)
{
    return dataRow((hour * 60 + minute) % 10000, day, 3, hour, minute, 0);
}

// Stations A (ST1) and B (ST2) in the data folder of 2025; A's rows lie
// in the files of January to March.
class LiveDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.YearText = "2025";
        state.YearShort = "25";
        state.YearStart = at(1, 1, 0, 0);
        state.YearEnd = *encodeDate(2026, 1, 1);
        state.RootDir = folder.path();
        state.DataDir = folder.makeFolder("Data2025");
        state.setStationList({"A", "B"});
        state.Stations(1).StationId = "ST1";
        state.Stations(1).StationName = "Pumpestation A";
        state.Stations(2).StationId = "ST2";
        state.StationButtons(1).Tag = 1;
        write("ST12501m.dat", joinLines({dataRow(1, 1, 1, 0, 0, 0), dataRow(2, 1, 1, 0, 1, 0)}));
        write("ST12503m.dat", joinLines({march(1, 0, 0), march(1, 0, 1)}));
    }

    std::string path(const std::string& name) const { return state.DataDir + name; }
    void write(const std::string& name, const std::string& text) { folder.write("Data2025/" + name, text); }
    void append(const std::string& name, const std::string& text)
    {
        std::ofstream(path(name), std::ios::binary | std::ios::app) << text;
    }

    void load(int station = 1) { LoadStationData(state, station, prompt, writing); }
    // Files missing count as gone at once unless a test says otherwise.
    RefreshResult refresh(const DataReadOptions& options, GoneCheck gone = {NowNs(), {}})
    {
        return RefreshStationData(state, prompt, options, gone);
    }
    RefreshResult refresh() { return refresh(writing); }

    // The station's rows and the window are those a fresh start finds.
    void expectAsAFreshStart(int station = 1)
    {
        ViewerState fresh;
        fresh.YearText = state.YearText;
        fresh.YearShort = state.YearShort;
        fresh.YearStart = state.YearStart;
        fresh.YearEnd = state.YearEnd;
        fresh.RootDir = state.RootDir;
        fresh.DataDir = state.DataDir;
        fresh.setStationList({"A", "B"});
        fresh.Stations(station).StationId = state.Stations(station).StationId;
        ScriptedPrompt quiet;
        LoadStationData(fresh, station, quiet, writing);
        EXPECT_EQ(rowsOf(station), test::linesOf(*fresh.StationData(station)));
        EXPECT_EQ(state.FilesRead(station).files.size(), fresh.FilesRead(station).files.size());
        for (const DataFileRead& file : state.FilesRead(station).files)
            EXPECT_FALSE(file.gone) << file.path;
    }

    std::vector<std::string> rowsOf(int station) const { return test::linesOf(*state.StationData(station)); }

    test::TempFolder folder;
    ViewerState state;
    ScriptedPrompt prompt;
    // Every file counts as just written, so an open last line is held...
    DataReadOptions writing = LiveReadOptions(NowNs(), std::chrono::hours(1));
    // ...or as written long ago, so it is taken as it is.
    DataReadOptions settled = LiveReadOptions(NowNs() + 3'600'000'000'000LL);
};

TEST_F(LiveDataTest, NewLinesOfTheLastFileAreAppendedAndAnOpenLineWaitsForItsEnd)
{
    load();
    const StationRows* loaded = state.StationData(1).get();
    EXPECT_FALSE(refresh().changed);

    // A complete row and half of the next: only the complete one is taken.
    const std::string third = march(1, 0, 3);
    append("ST12503m.dat", march(1, 0, 2) + "\r\n" + third.substr(0, 20));
    RefreshResult r = refresh();
    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(r.holding);
    EXPECT_EQ(state.StationData(1).get(), loaded); // appended, not read again
    EXPECT_EQ(rowsOf(1).size(), 5u);

    // The rest of the row and its CR come in one write, the LF in the next.
    append("ST12503m.dat", third.substr(20) + "\r");
    r = refresh();
    EXPECT_TRUE(r.changed);
    EXPECT_FALSE(r.holding);
    append("ST12503m.dat", "\n" + march(1, 0, 4) + "\r\n");
    EXPECT_TRUE(refresh().changed);
    EXPECT_EQ(state.StationData(1).get(), loaded);
    EXPECT_EQ(rowsOf(1), (std::vector<std::string>{dataRow(1, 1, 1, 0, 0, 0), dataRow(2, 1, 1, 0, 1, 0), march(1, 0, 0),
                                                   march(1, 0, 1), march(1, 0, 2), third, march(1, 0, 4)}));

    // A line left open past the settle time is taken as it is; when it
    // goes on after all, the station is read again and the line is whole.
    const std::string sixth = march(1, 0, 5);
    append("ST12503m.dat", sixth.substr(0, 30));
    EXPECT_FALSE(refresh().changed);
    EXPECT_TRUE(refresh(settled).changed);
    EXPECT_EQ(rowsOf(1).back(), sixth.substr(0, 30));
    append("ST12503m.dat", sixth.substr(30) + "\r\n");
    EXPECT_TRUE(refresh().changed);
    EXPECT_NE(state.StationData(1).get(), loaded);
    EXPECT_EQ(rowsOf(1).size(), 8u);
    EXPECT_EQ(rowsOf(1).back(), sixth);
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(LiveDataTest, AnOpenLastLineOfARecentFileWaitsAtTheFirstLoadToo)
{
    append("ST12503m.dat", march(1, 0, 2).substr(0, 12));
    load();
    EXPECT_EQ(rowsOf(1).size(), 4u);
    EXPECT_TRUE(state.FilesRead(1).heldBack);
    // An earlier file's open last line is never held.
    append("ST12501m.dat", dataRow(3, 1, 1, 0, 2, 0));
    EXPECT_TRUE(refresh().changed);
    EXPECT_EQ(rowsOf(1).size(), 5u);
    EXPECT_EQ(rowsOf(1)[2], dataRow(3, 1, 1, 0, 2, 0));
}

TEST_F(LiveDataTest, AnyOtherChangeReadsTheStationAgain)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> rows; // after the ones of January
    };
    const Case cases[] = {
        {"a new month's file",
         [&] { write("ST12504m.dat", dataRow(9, 1, 4, 0, 0, 0) + "\r\n"); },
         {march(1, 0, 0), march(1, 0, 1), dataRow(9, 1, 4, 0, 0, 0)}},
        {"the last file rewritten shorter", [&] { write("ST12503m.dat", march(2, 0, 0) + "\r\n"); }, {march(2, 0, 0)}},
        {"the last file rewritten longer, its start changed",
         [&] {
             write("ST12503m.dat", joinLines({march(2, 0, 0), march(2, 0, 1), march(2, 0, 2)}));
         },
         {march(2, 0, 0), march(2, 0, 1), march(2, 0, 2)}},
        {"the year file renamed into a month file and a new one begun",
         [&] {
             std::filesystem::rename(path("ST12503m.dat"), path("ST12502m.dat"));
             write("ST125000.dat", march(2, 0, 0) + "\r\n");
         },
         {march(1, 0, 0), march(1, 0, 1), march(2, 0, 0)}},
        {"an earlier file grown",
         [&] { append("ST12501m.dat", dataRow(3, 1, 1, 0, 2, 0) + "\r\n"); },
         {dataRow(3, 1, 1, 0, 2, 0), march(1, 0, 0), march(1, 0, 1)}},
    };
    for (const Case& c : cases) {
        SetUp();
        state.setStationList({"A", "B"});
        state.Stations(1).StationId = "ST1";
        for (const char* name : {"ST12502m.dat", "ST12504m.dat", "ST125000.dat"})
            std::filesystem::remove(path(name));
        load();
        const StationRows* loaded = state.StationData(1).get();
        c.change();
        EXPECT_TRUE(refresh().changed) << c.name;
        EXPECT_NE(state.StationData(1).get(), loaded) << c.name;
        std::vector<std::string> expected{dataRow(1, 1, 1, 0, 0, 0), dataRow(2, 1, 1, 0, 1, 0)};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(rowsOf(1), expected) << c.name;
        EXPECT_FALSE(refresh().changed) << c.name;
    }
    EXPECT_TRUE(prompt.messages().empty());
}

// An earlier month is mapped rather than read. Cut short or written to
// in place afterwards, it never ends the program: its rows read as empty
// until the next look at the files reads the station again.
TEST_F(LiveDataTest, AMappedEarlierMonthChangedInPlaceIsReadAgain)
{
    std::string january;
    for (int minute = 0; minute < 1440; ++minute)
        january += dataRow(minute + 1, 1, 1, minute / 60, minute % 60, 0) + "\r\n";
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"cut short", [&] { std::filesystem::resize_file(path("ST12501m.dat"), 1000); }},
        {"emptied", [&] { std::filesystem::resize_file(path("ST12501m.dat"), 0); }},
        {"a value corrected",
         [&] {
             std::fstream f(path("ST12501m.dat"), std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(std::streamoff(january.size() / 2));
             f << '7';
         }},
    };
    writing.mapMonthsBefore = 3;
    writing.mapFromBytes = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("ST12501m.dat", january);
        state.StationData(1).reset();
        load();
        ASSERT_TRUE(state.FilesRead(1).files.size() == 2);
        const std::size_t rows = state.StationData(1)->size();
        c.change();
        for (std::size_t i = 0; i < rows; ++i)
            (void)(*state.StationData(1))[i];
        EXPECT_TRUE(refresh().changed);
        expectAsAFreshStart();
    }
}

TEST_F(LiveDataTest, VanishedFilesKeepTheRowsAndAreReportedOnceUntilTheyAreBack)
{
    state.Stations(2).StationName = "Pumpestation B";
    write("ST22501m.dat", dataRow(1, 1, 1, 0, 0, 0) + "\r\n");
    load();
    load(2);
    const std::string march1 = path("ST12503m.dat");
    const std::string saved = joinLines({march(1, 0, 0), march(1, 0, 1)});
    for (int round = 0; round < 2; ++round) {
        std::filesystem::remove(march1);
        EXPECT_TRUE(refresh().changed);
        EXPECT_EQ(rowsOf(1).size(), 4u);
        std::filesystem::remove(path("ST12501m.dat"));
        std::filesystem::remove(path("ST22501m.dat"));
        EXPECT_TRUE(refresh().changed);
        EXPECT_EQ(rowsOf(1).size(), 4u);
        EXPECT_EQ(rowsOf(2).size(), 1u);
        EXPECT_FALSE(refresh().changed);
        // One notice for all stations, renewed when more files go; nothing
        // waits for the user.
        EXPECT_TRUE(prompt.messages().empty());
        ASSERT_EQ(prompt.notices().size(), std::size_t(2 * round + 2));
        ASSERT_EQ(prompt.standingNotices().size(), 1u);
        EXPECT_EQ(prompt.standingNotices()[0].caption, "Datafiler forsvundet");
        EXPECT_EQ(prompt.standingNotices()[0].text,
                  "Datafiler for Pumpestation A (ST1) for 2025 er forsvundet: ST12501m.dat, ST12503m.dat.\r\n"
                  "Datafiler for Pumpestation B (ST2) for 2025 er forsvundet: ST22501m.dat.\r\n"
                  "Kurverne viser stadig de målinger, der blev læst fra dem, og følger de filer, der er tilbage.");
        // Back again, they are read as they are now, and the notice goes
        // once every station is whole.
        write("ST12501m.dat", joinLines({dataRow(1, 1, 1, 0, 0, 0), dataRow(2, 1, 1, 0, 1, 0)}));
        write("ST12503m.dat", saved + march(1, 0, 2) + "\r\n");
        EXPECT_TRUE(refresh().changed);
        EXPECT_EQ(rowsOf(1).size(), 5u);
        EXPECT_EQ(prompt.standingNotices().size(), 1u);
        write("ST22501m.dat", dataRow(1, 1, 1, 0, 0, 0) + "\r\n");
        write("ST12503m.dat", saved);
        EXPECT_TRUE(refresh().changed);
        EXPECT_TRUE(prompt.standingNotices().empty());
        expectAsAFreshStart(1);
        expectAsAFreshStart(2);
    }
}

TEST_F(LiveDataTest, AnArchivedMonthKeepsItsRowsWhileTheCurrentFileIsFollowed)
{
    load();
    const StationRows* loaded = state.StationData(1).get();
    const std::string january = joinLines({dataRow(1, 1, 1, 0, 0, 0), dataRow(2, 1, 1, 0, 1, 0)});
    std::filesystem::remove(path("ST12501m.dat"));
    refresh();
    ASSERT_EQ(prompt.standingNotices().size(), 1u);
    EXPECT_NE(prompt.standingNotices()[0].text.find("ST12501m.dat"), std::string::npos);

    // Rows appended to the current file come in, after January's.
    append("ST12503m.dat", march(1, 0, 2) + "\r\n");
    EXPECT_TRUE(refresh().changed);
    append("ST12503m.dat", march(1, 0, 3) + "\r\n");
    EXPECT_TRUE(refresh().changed);
    EXPECT_NE(state.StationData(1).get(), loaded);
    EXPECT_EQ(rowsOf(1), (std::vector<std::string>{dataRow(1, 1, 1, 0, 0, 0), dataRow(2, 1, 1, 0, 1, 0), march(1, 0, 0),
                                                   march(1, 0, 1), march(1, 0, 2), march(1, 0, 3)}));
    // So does a new month's file, and an earlier month changed.
    write("ST12504m.dat", dataRow(9, 1, 4, 0, 0, 0) + "\r\n");
    write("ST12502m.dat", dataRow(8, 1, 2, 0, 0, 0) + "\r\n");
    EXPECT_TRUE(refresh().changed);
    EXPECT_EQ(rowsOf(1).size(), 8u);
    EXPECT_EQ(rowsOf(1)[2], dataRow(8, 1, 2, 0, 0, 0));
    EXPECT_EQ(rowsOf(1).back(), dataRow(9, 1, 4, 0, 0, 0));
    EXPECT_EQ(prompt.notices().size(), 1u);

    // The month back from the archive: as a fresh start, the notice gone.
    write("ST12501m.dat", january);
    EXPECT_TRUE(refresh().changed);
    EXPECT_TRUE(prompt.standingNotices().empty());
    expectAsAFreshStart();
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(LiveDataTest, FilesMissingForAMomentOrWhoseRowsAreElsewhereAreNoLoss)
{
    const std::int64_t t0 = NowNs();
    const auto second = [&](int n) { return t0 + std::int64_t(n) * 1'000'000'000; };
    write("ST125000.dat", joinLines({dataRow(5, 1, 4, 0, 0, 0), dataRow(6, 1, 4, 0, 1, 0)}));
    load();

    // A month's end done as copy-then-delete: no row is lost.
    const std::string april = joinLines({dataRow(5, 1, 4, 0, 0, 0), dataRow(6, 1, 4, 0, 1, 0)});
    write("ST12504m.dat", april);
    refresh(writing, {second(0), kGoneConfirmTime});
    std::filesystem::remove(path("ST125000.dat"));
    refresh(writing, {second(0), kGoneConfirmTime});
    expectAsAFreshStart();

    // A month file missing for a moment is looked at again, and not
    // reported once it is back.
    std::filesystem::rename(path("ST12503m.dat"), folder.path() + "moved.dat");
    RefreshResult r = refresh(writing, {second(1), kGoneConfirmTime});
    EXPECT_TRUE(r.lookAgain);
    EXPECT_FALSE(r.changed);
    EXPECT_TRUE(refresh(writing, {second(2), kGoneConfirmTime}).lookAgain);
    std::filesystem::rename(folder.path() + "moved.dat", path("ST12503m.dat"));
    r = refresh(writing, {second(4), kGoneConfirmTime});
    EXPECT_FALSE(r.lookAgain);
    EXPECT_FALSE(r.changed);
    EXPECT_TRUE(prompt.notices().empty());

    // Still missing after the confirm time, it is reported.
    std::filesystem::remove(path("ST12503m.dat"));
    EXPECT_TRUE(refresh(writing, {second(5), kGoneConfirmTime}).lookAgain);
    EXPECT_TRUE(prompt.notices().empty());
    r = refresh(writing, {second(7), kGoneConfirmTime});
    EXPECT_FALSE(r.lookAgain);
    EXPECT_EQ(prompt.notices().size(), 1u);
    EXPECT_EQ(rowsOf(1).size(), 6u);
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(LiveDataTest, TheWindowFollowsTheNewestRowOnlyWhileItShowsIt)
{
    write("ST12503m.dat", joinLines({march(1, 0, 0), march(3, 14, 35)}));
    load();
    // Two days back from the whole hour: 15:00 on 1 March to 15:00 on 3 March.
    ASSERT_NEAR(state.ViewStart, at(3, 1, 15, 0), 1e-9);
    state.ViewEnd = state.ViewStart + 2;
    append("ST12503m.dat", march(3, 14, 59) + "\r\n");
    refresh();
    EXPECT_NEAR(state.ViewStart, at(3, 1, 15, 0), 1e-9); // still in view
    append("ST12503m.dat", march(3, 15, 1) + "\r\n");
    refresh();
    EXPECT_NEAR(state.ViewStart, at(3, 1, 21, 0), 1e-9); // one step of six hours
    EXPECT_NEAR(state.ViewEnd, at(3, 3, 21, 0), 1e-9);

    // A window the user put elsewhere stays.
    state.ViewStart = at(3, 1, 0, 0);
    state.ViewEnd = at(3, 3, 0, 0);
    append("ST12503m.dat", march(4, 3, 0) + "\r\n");
    refresh();
    EXPECT_EQ(state.ViewStart, at(3, 1, 0, 0));

    // A station loaded but not in the graph moves nothing.
    state.ViewStart = at(3, 2, 0, 0);
    state.ViewEnd = at(3, 4, 0, 0);
    write("ST22503m.dat", march(3, 23, 0) + "\r\n");
    load(2);
    append("ST22503m.dat", march(5, 0, 0) + "\r\n");
    EXPECT_TRUE(refresh().changed);
    EXPECT_EQ(state.ViewStart, at(3, 2, 0, 0));
}

TEST_F(LiveDataTest, ARowWrittenInPartsWaitsUntilItIsWhole)
{
    load();
    // The logger writes the first part; the rest comes 16 s later.
    const std::string row = march(1, 0, 2);
    append("ST12503m.dat", row.substr(0, 10));
    const DataReadOptions after16s = LiveReadOptions(NowNs() + 16'000'000'000LL);
    RefreshResult r = refresh(after16s);
    EXPECT_FALSE(r.changed);
    EXPECT_TRUE(r.holding);
    EXPECT_EQ(rowsOf(1).size(), 4u);
    append("ST12503m.dat", row.substr(10) + "\r\n");
    EXPECT_TRUE(refresh(after16s).changed);
    EXPECT_FALSE(state.FilesRead(1).heldBack);
    expectAsAFreshStart();
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(LiveDataTest, AValueCorrectedInPlaceIsShown)
{
    // More rows than the bytes compared at the end of a file that grew.
    std::vector<std::string> rows(12);
    for (int minute = 0; minute < 12; ++minute)
        rows[std::size_t(minute)] = march(1, 0, minute);
    write("ST12503m.dat", joinLines(rows));
    load();
    const auto written = std::filesystem::last_write_time(path("ST12503m.dat"));
    rows[1] = dataRow(1, 1, 3, 0, 1, 0, "    9.0    2.0");
    ASSERT_EQ(rows[1].size(), march(1, 0, 1).size());
    write("ST12503m.dat", joinLines(rows));
    std::filesystem::last_write_time(path("ST12503m.dat"), written + std::chrono::seconds(1));
    EXPECT_TRUE(refresh().changed);
    EXPECT_EQ(rowsOf(1)[3], rows[1]);
    expectAsAFreshStart();
    EXPECT_FALSE(refresh().changed);
}

TEST_F(LiveDataTest, AStationWithoutRowsPlacesTheWindowWhenRowsCome)
{
    write("ST22503m.dat", "");
    state.Stations(2).HasData = true;
    load(2);
    EXPECT_EQ(state.ViewStart, 0.0);
    prompt.clear();
    write("ST22503m.dat", march(1, 0, 0) + "\r\n");
    EXPECT_TRUE(refresh().changed);
    EXPECT_EQ(state.ViewStart, at(3, 1, 0, 0));
    EXPECT_TRUE(prompt.messages().empty());
}

// A prompt that runs a check whenever a notice is given.
class CheckingPrompt : public ScriptedPrompt {
public:
    std::function<void()> whileNotified;
    void notify(const Message& message) override
    {
        ScriptedPrompt::notify(message);
        if (whileNotified)
            whileNotified();
    }
};

TEST_F(LiveDataTest, TheWatcherRefreshesAfterChangesAndNothingWaitsForTheUser)
{
    CheckingPrompt boxes;
    int redraws = 0;
    LoadStationData(state, 1, boxes, writing);
    LiveData live(
        state, boxes, [&] { ++redraws; }, {std::chrono::milliseconds(20), std::chrono::milliseconds(300)},
        std::chrono::milliseconds(100));
    live.stationLoaded();

    append("ST12503m.dat", march(1, 0, 2) + "\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.StationData(1)->size() == std::size_t(5); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return redraws == 1; }, 5000));

    // A half row is taken once it has stayed unchanged for the settle time.
    append("ST12503m.dat", march(1, 0, 3).substr(0, 20));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state.FilesRead(1).files.back().takenTo > 0 && state.FilesRead(1).heldBack; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.StationData(1)->size() == std::size_t(6); }, 5000));

    // A file gone is looked at again after the confirm time, then told of
    // in a notice; the rows appended meanwhile still come in.
    std::filesystem::remove(path("ST12501m.dat"));
    live.refresh();
    EXPECT_TRUE(boxes.notices().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.notices().size() == std::size_t(1); }, 5000));
    EXPECT_EQ(boxes.notices()[0].caption, "Datafiler forsvundet");
    append("ST12503m.dat", "\r\n" + march(1, 0, 4) + "\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.StationData(1)->size() == std::size_t(7); }, 5000));

    // Files refused while the station is read again: one notice, given
    // once the station's rows are whole again.
    boxes.whileNotified = [&] { EXPECT_EQ(rowsOf(1), std::vector<std::string>({march(2, 0, 0)})); };
    write("ST12501m.dat", std::string(70'000, 'x') + "\r\n");
    write("ST12502m.dat", std::string(70'000, 'y') + "\r\n");
    write("ST12503m.dat", joinLines({march(2, 0, 0)}));
    live.refresh();
    // The gone notice is taken back.
    ASSERT_EQ(boxes.notices().size(), 2u);
    EXPECT_EQ(boxes.standingNotices().size(), 1u);
    EXPECT_EQ(boxes.notices().back().caption, "Fejl i datafil");
    EXPECT_NE(boxes.notices().back().text.find("ST12502m.dat"), std::string::npos);
    EXPECT_TRUE(boxes.messages().empty());
}

TEST_F(LiveDataTest, AVanishedDataFolderIsOneNoticeAndTakenBackWhenItIsBack)
{
    for (const char* name : {"ST22501m.dat", "ST22503m.dat"})
        write(name, march(1, 0, 0) + "\r\n");
    load();
    load(2);
    LiveData live(
        state, prompt, [] {}, {std::chrono::milliseconds(20), std::chrono::milliseconds(300)},
        std::chrono::milliseconds(100));
    const std::string away = folder.path() + "away";
    std::filesystem::rename(state.DataDir, away);
    live.refresh();
    EXPECT_TRUE(prompt.notices().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.notices().size() == std::size_t(1); }, 5000));
    EXPECT_EQ(prompt.notices()[0].caption, "Datamappe forsvundet");
    EXPECT_EQ(rowsOf(1).size(), 4u);
    EXPECT_EQ(rowsOf(2).size(), 2u);

    std::filesystem::rename(away, state.DataDir);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.standingNotices().empty(); }, 5000));
    EXPECT_EQ(prompt.notices().size(), 1u);
    expectAsAFreshStart(1);
    expectAsAFreshStart(2);
    EXPECT_TRUE(prompt.messages().empty());
}

} // namespace
} // namespace kurvato
