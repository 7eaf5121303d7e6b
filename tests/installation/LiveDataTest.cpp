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
    RefreshResult refresh(const DataReadOptions& options) { return RefreshStationData(state, prompt, options); }
    RefreshResult refresh() { return refresh(writing); }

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

TEST_F(LiveDataTest, VanishedFilesKeepTheRowsAndAreReportedOnceUntilTheyAreBack)
{
    write("ST22501m.dat", dataRow(1, 1, 1, 0, 0, 0) + "\r\n");
    load();
    const std::string march1 = path("ST12503m.dat");
    const std::string saved = joinLines({march(1, 0, 0), march(1, 0, 1)});
    for (int round = 0; round < 2; ++round) {
        std::filesystem::remove(march1);
        EXPECT_FALSE(refresh().changed);
        EXPECT_EQ(rowsOf(1).size(), 4u);
        std::filesystem::remove(path("ST12501m.dat"));
        EXPECT_FALSE(refresh().changed);
        EXPECT_EQ(rowsOf(1).size(), 4u);
        ASSERT_EQ(prompt.messages().size(), std::size_t(round + 1));
        EXPECT_EQ(prompt.messages().back().caption, "Datafiler forsvundet");
        EXPECT_EQ(prompt.messages().back().text,
                  "Datafiler for Pumpestation A (ST1) for 2025 er forsvundet.\r\nKurverne viser de målinger, der "
                  "blev læst, før filerne forsvandt.");
        // Back again, they are read as they are now.
        write("ST12501m.dat", joinLines({dataRow(1, 1, 1, 0, 0, 0), dataRow(2, 1, 1, 0, 1, 0)}));
        write("ST12503m.dat", saved + march(1, 0, 2) + "\r\n");
        EXPECT_TRUE(refresh().changed);
        EXPECT_EQ(rowsOf(1).size(), 5u);
        write("ST12503m.dat", saved);
        EXPECT_TRUE(refresh().changed);
    }
    // A station not loaded is left alone.
    EXPECT_FALSE(state.StationData(2));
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

// A prompt whose message box runs the event loop, where the watcher asks
// for another refresh.
class ReenteringPrompt : public ScriptedPrompt {
public:
    std::function<void()> whileShown;
    MessageResult show(const Message& message) override
    {
        const MessageResult r = ScriptedPrompt::show(message);
        if (whileShown)
            whileShown();
        return r;
    }
};

TEST_F(LiveDataTest, TheWatcherRefreshesAfterChangesAndNeverWithinARefresh)
{
    ReenteringPrompt boxes;
    int redraws = 0;
    LoadStationData(state, 1, boxes, writing);
    LiveData live(state, boxes, [&] { ++redraws; }, {std::chrono::milliseconds(20), std::chrono::milliseconds(300)});
    live.stationLoaded();

    append("ST12503m.dat", march(1, 0, 2) + "\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(state.StationData(1)->size(), std::size_t(5), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(redraws, 1, 5000);

    // A half row is taken once it has stayed unchanged for the settle time.
    append("ST12503m.dat", march(1, 0, 3).substr(0, 20));
    QTRY_VERIFY_WITH_TIMEOUT(state.FilesRead(1).files.back().takenTo > 0 && state.FilesRead(1).heldBack, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(state.StationData(1)->size(), std::size_t(6), 5000);

    // The gone message's box asks for a refresh; it runs after, once.
    int nested = 0;
    boxes.whileShown = [&] {
        ++nested;
        live.refresh();
        EXPECT_EQ(state.StationData(1)->size(), 6u);
    };
    std::filesystem::remove(path("ST12503m.dat"));
    live.refresh();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(state.StationData(1)->size(), 6u);

    // A file refused while the station is read again: its box opens once
    // the station's rows are whole again.
    boxes.whileShown = [&] { EXPECT_EQ(rowsOf(1), std::vector<std::string>({march(2, 0, 0)})); };
    write("ST12501m.dat", std::string(70'000, 'x') + "\r\n");
    write("ST12503m.dat", joinLines({march(2, 0, 0)}));
    live.refresh();
    ASSERT_EQ(boxes.messages().size(), 2u);
    EXPECT_EQ(boxes.messages().back().caption, "Fejl i datafil");
}

} // namespace
} // namespace kurvato
