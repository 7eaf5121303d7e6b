#include "installation/LaterFiles.h"

#include "installation/Discovery.h"
#include "installation/InstallationFixture.h"
#include "installation/YearChange.h"
#include "model/StationPaging.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

using test::dataRow;
using test::joinLines;

DateTime at(int year, int month, int day, int hour, int minute)
{
    return *encodeDate(year, month, day) + *encodeTime(hour, minute, 0);
}

// Station A (ST1, drawn) and B (ST2) of an installation on 2026; A's rows
// end on the last evening of the year.
class YearChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.RootDir = folder.path();
        state.YearText = "2026";
        SetYearSpan(state);
        state.DataDir = folder.makeFolder("Data2026");
        state.Caption = "Kurver" + InstallationCaption(state.RootDir, state.YearText);
        state.setStationList({"A", "B"});
        state.Stations(1).StationId = "ST1";
        state.Stations(2).StationId = "ST2";
        state.Stations(1).HasData = true;
        folder.write("Data2026/ST12612m.dat",
                     joinLines({dataRow(1, 31, 12, 23, 40, 0), dataRow(2, 31, 12, 23, 50, 0)}));
        SetStationMark(state, 1, true);
        LoadStationData(state, 1, prompt);
        // The window the live follow keeps on the newest row.
        state.ViewStart = at(2026, 12, 30, 0, 0);
        state.ViewEnd = at(2027, 1, 1, 0, 0);
    }

    LaterFilesFound look(LaterFiles& later) { return later.look(state, prompt, {}); }

    test::TempFolder folder;
    ViewerState state;
    ScriptedPrompt prompt;
};

TEST_F(YearChangeTest, AWindowOnTheNewestRowMovesOnToTheNextYearAndSaysSoOnce)
{
    LaterFiles later(state);
    EXPECT_FALSE(look(later).any());
    // The folder comes first, the files a moment later; any letter case.
    const std::string next = folder.makeFolder("DATA2027");
    EXPECT_FALSE(look(later).any());
    EXPECT_EQ(later.watchedPaths(state), std::vector<std::string>{next});
    folder.write("DATA2027/st12701m.dat", joinLines({dataRow(1, 1, 1, 0, 0, 0), dataRow(2, 1, 1, 0, 10, 0)}));

    EXPECT_TRUE(look(later).movedOn);
    EXPECT_EQ(state.YearText, "2027");
    EXPECT_EQ(state.YearShort, "27");
    EXPECT_EQ(state.DataDir, next);
    EXPECT_EQ(state.YearStart, at(2027, 1, 1, 0, 0));
    EXPECT_EQ(state.YearEnd, at(2028, 1, 1, 0, 0));
    EXPECT_EQ(state.Caption, "Kurver" + InstallationCaption(state.RootDir, "2027"));
    EXPECT_EQ(test::linesOf(*state.StationData(1)),
              (std::vector<std::string>{dataRow(1, 1, 1, 0, 0, 0), dataRow(2, 1, 1, 0, 10, 0)}));
    EXPECT_FALSE(state.StationData(2));
    EXPECT_EQ(state.ViewStart, state.YearStart);
    EXPECT_EQ(state.ViewEnd, at(2027, 1, 3, 0, 0));
    ASSERT_EQ(prompt.notices().size(), 1u);
    EXPECT_EQ(prompt.notices()[0].caption, "Nyt år");
    EXPECT_EQ(prompt.notices()[0].text, "Kurverne viser nu 2027.");
    EXPECT_TRUE(prompt.messages().empty());

    // Said once; the next year after that is looked for from now on.
    EXPECT_FALSE(look(later).any());
    EXPECT_EQ(prompt.notices().size(), 1u);
    EXPECT_TRUE(later.watchedPaths(state).empty());
}

TEST_F(YearChangeTest, AWindowElsewhereStaysAndIsToldOnceOfTheNewerData)
{
    LaterFiles later(state);
    state.ViewStart = at(2026, 6, 1, 0, 0);
    state.ViewEnd = at(2026, 6, 3, 0, 0);
    folder.write("Data2027/ST12701m.dat", dataRow(1, 1, 1, 0, 0, 0) + "\r\n");
    EXPECT_FALSE(look(later).any());
    EXPECT_FALSE(look(later).any());
    EXPECT_EQ(state.YearText, "2026");
    EXPECT_EQ(state.DataDir, folder.path() + "Data2026/");
    ASSERT_EQ(prompt.notices().size(), 1u);
    EXPECT_EQ(prompt.notices()[0].caption, "Nyere data");
    EXPECT_EQ(prompt.notices()[0].text,
              "Der findes data for 2027.\r\nKurverne viser fortsat 2026. Start programmet igen og vælg 2027 for at "
              "se dem.");

    // Back on the newest row, the next look moves on and takes the notice
    // back.
    state.ViewStart = at(2026, 12, 30, 0, 0);
    state.ViewEnd = at(2027, 1, 1, 0, 0);
    EXPECT_TRUE(look(later).movedOn);
    EXPECT_TRUE(prompt.standingNotices().size() == 1u && prompt.standingNotices()[0].caption == "Nyt år");
}

TEST_F(YearChangeTest, NothingMovesWithoutTheLoadedStationsFilesOrOnAnEarlierYear)
{
    // Only a station not loaded writes the next year.
    {
        LaterFiles later(state);
        folder.write("Data2027/ST22701m.dat", dataRow(1, 1, 1, 0, 0, 0) + "\r\n");
        EXPECT_FALSE(look(later).any());
        EXPECT_EQ(state.YearText, "2026");
    }
    // A viewer started on 2026 while 2027 had data stays on the year chosen.
    {
        LaterFiles later(state);
        folder.write("Data2027/ST12701m.dat", dataRow(1, 1, 1, 0, 0, 0) + "\r\n");
        EXPECT_FALSE(look(later).any());
        EXPECT_EQ(state.YearText, "2026");
    }
    EXPECT_TRUE(prompt.notices().empty());
}

TEST_F(YearChangeTest, AStationWithoutDataFilesGetsThemWhenTheyCome)
{
    LaterFiles later(state);
    // A press on its button found no files and disabled it.
    state.StationButtons(2).Enabled = false;
    EXPECT_TRUE(StationsGivenData(state).empty());
    folder.write("Data2026/ST22612m.dat", dataRow(1, 31, 12, 0, 0, 0) + "\r\n");
    EXPECT_EQ(look(later).stationsGivenData, std::vector<int>{2});
    EXPECT_TRUE(state.Stations(2).HasData);
    EXPECT_TRUE(state.StationButtons(2).Enabled);
    EXPECT_TRUE(look(later).stationsGivenData.empty());
}

TEST_F(YearChangeTest, MovingOnSetsWhichStationsHaveData)
{
    state.StationButtons(2).Enabled = false;
    folder.write("Data2027/ST22701m.dat", dataRow(1, 1, 1, 0, 0, 0) + "\r\n");
    MoveToYear(state, {"2027", folder.path() + "Data2027/"}, prompt, {});
    EXPECT_FALSE(state.Stations(1).HasData);
    EXPECT_TRUE(state.Stations(2).HasData);
    EXPECT_TRUE(state.StationButtons(2).Enabled);
    // The drawn station has no rows yet: the window waits at the year's start.
    EXPECT_TRUE(state.StationData(1)->empty());
    EXPECT_EQ(state.ViewStart, at(2027, 1, 1, 0, 0));
}

} // namespace
} // namespace kurvato
