/*
 * Checks the decisions made before the main window is ready: how the command line steers the
 * start, what the messages say, which station is selected first and which picture the map uses.
 * The station and map tests build a ViewerState, call one function and then look at its return
 * value or at what it changed in that state. Station, channel and input numbers start at 1, which
 * leaves 0 free to mean that nothing was found.
 */
#include "installation/StartupLogic.h"

#include "support/StationFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

// The start follows from the number of parameters: none, one, or more than one. The autoRun flag
// is found separately and in any letter case, so it is set even when there are too many
// parameters, and a lone "autoRun" still counts as a system name.
TEST(StartupLogic, CommandLineDecidesTheStart)
{
    struct Case {
        std::vector<std::string> parameters;
        InteractiveStart start;
        bool autoRun;
    };
    const Case cases[] = {
        {{}, InteractiveStart::Normal, false},
        {{"Vand"}, InteractiveStart::WithSystemName, false},
        {{"autoRun"}, InteractiveStart::WithSystemName, true},
        {{"Vand", "x"}, InteractiveStart::TooMany, false},
        {{"a", "b", "c"}, InteractiveStart::TooMany, false},
        {{"AUTORUN", "job", "x"}, InteractiveStart::TooMany, true},
    };
    for (const Case& c : cases) {
        const StartDecision d = DecideInteractiveStart(ParseCommandLine(c.parameters));
        EXPECT_EQ(d.start, c.start) << c.parameters.size();
        EXPECT_EQ(d.autoRun, c.autoRun) << c.parameters.size();
    }
}

// The texts are compared to the last character, trailing blanks and line breaks included, so
// tidying a string breaks this test.
TEST(StartupLogic, MessagesAndCaption)
{
    const Message question = TooManyParametersQuestion();
    EXPECT_EQ(question.caption, "For mange parametre!!!");
    EXPECT_EQ(question.text,
              "Kurvato startet med for mange parametre\r\nNormal start tryk OK\r\nAfbryd tryk annuller ");
    EXPECT_EQ(question.icon, MessageIcon::Warning);
    EXPECT_EQ(question.buttons, MessageButtons::OkCancel);

    // With an empty name the words "for Vand" fall away, but the blank in front of them stays.
    EXPECT_EQ(NoDataFilesMessage("Vand").text, "Der findes ingen data filer for Vand\r\n   Program afsluttes !  ");
    EXPECT_EQ(NoDataFilesMessage("").text, "Der findes ingen data filer \r\n   Program afsluttes !  ");
    EXPECT_EQ(NoDataFilesMessage("").caption, "Data filer mangler");
    EXPECT_EQ(NoDataFilesMessage("").buttons, MessageButtons::Ok);

    const std::string caption = InitialCaption();
    // rfind with position 0 can match at the very start only, so this is a test for a prefix.
    EXPECT_EQ(caption.rfind("BRONDAVIKS KURVATO ver 1.23           w", 0), 0u);
    EXPECT_EQ(caption.substr(caption.size() - 10), "k         ");
    EXPECT_EQ(AboutText().rfind("Kurvato ver 1.22 \r\n", 0), 0u);
}

// A is passed over for the false in its last field, and B because it has neither channels nor
// inputs. C and D both qualify, and the lower number wins.
TEST(StartupLogic, FirstStationIsTheFirstWithDataAndAChannelInUse)
{
    ViewerState state = test::makeStations(
        {{"A", {"Flow"}, {}, false}, {"B", {}, {}}, {"C", {"x", "y", "z"}, {"P"}}, {"D", {"Flow"}, {}}});
    // Channels 1 and 2 of C are not in use: channel 3 is its first.
    state.Stations(3).AEnabled[1] = false;
    state.Stations(3).AEnabled[2] = false;
    EXPECT_EQ(SelectFirstStation(state), 3);
    EXPECT_EQ(state.CurrentStation, 3);
    // Index 0 is unused, so the fourth value is channel 3. One channel is selected and no input,
    // although C has one: inputs count only when a station has no channel to offer.
    EXPECT_EQ(state.AnalogSelected(3), (AnalogArray<bool>{false, false, false, true, false, false, false}));
    EXPECT_EQ(state.DigitalSelected(3), DigitalArray<bool>{});
    EXPECT_EQ(state.StationButtons(3).Tag, 1);
    EXPECT_TRUE(state.StationButtons(3).Bold);
    // D would have qualified too, but its button stays unmarked because one station alone is
    // chosen.
    EXPECT_EQ(state.StationButtons(4).Tag, 0);
}

// Without channels the search goes on to the inputs by the same rule: P1 is disabled, so input 2
// is selected.
TEST(StartupLogic, StationWithOnlyInputsGetsItsFirstInput)
{
    ViewerState state = test::makeStations({{"A", {}, {"P1", "P2"}}});
    state.Stations(1).DEnabled[1] = false;
    EXPECT_EQ(SelectFirstStation(state), 1);
    EXPECT_TRUE(state.DigitalSelected(1)[2]);
    EXPECT_FALSE(state.DigitalSelected(1)[1]);
}

// A return of 0 goes with an untouched state: no current station, no marked button and no selected
// channel. A state without stations gives the same answer.
TEST(StartupLogic, NoUsableStationChangesNothing)
{
    ViewerState state = test::makeStations({{"A", {"Flow"}, {}, false}, {"B", {}, {}}});
    EXPECT_EQ(SelectFirstStation(state), 0);
    EXPECT_EQ(state.CurrentStation, 0);
    EXPECT_EQ(state.StationButtons(1).Tag, 0);
    EXPECT_FALSE(state.AnalogSelected(1)[1]);

    ViewerState empty;
    EXPECT_EQ(SelectFirstStation(empty), 0);
}

// The steps build on each other, since each choice sees the files written so far. The order is
// therefore part of the test: no picture, then two foreign ones, then the system's own.
TEST(StartupLogic, MapPictureIsTheSystemsOwnOrTheFirstFound)
{
    test::TempFolder root;
    ViewerState state;
    state.RootDir = root.path();
    state.SystemName = "Vand";
    state.SystemLines.assign(7, "");

    EXPECT_EQ(ChooseMapFile(state), "");
    state.MapFileName = "";
    EXPECT_FALSE(MapPictureExists(state)); // the root folder is no picture

    root.write("b.bmp", "x");
    root.write("a.BMP", "x");
    // b.bmp was written first, yet a.BMP is chosen, so the name decides and not the age. The
    // extension matches in either letter case.
    EXPECT_EQ(ChooseMapFile(state), "a.BMP");
    // The system's own picture takes the system's name, so the map's
    // caption reads "Vand" whatever the letter case on disk.
    root.write("vand.bmp", "x");
    EXPECT_EQ(ChooseMapFile(state), "Vand.bmp");
    // The chosen name is "Vand.bmp" while the file is "vand.bmp", so the lookup must ignore letter
    // case to find what ChooseMapFile returned.
    state.MapFileName = ChooseMapFile(state);
    EXPECT_TRUE(MapPictureExists(state));
}

TEST(StartupLogic, KortNeedsThePictureFileWhateverItsLetterCase)
{
    test::TempFolder root;
    root.write("Fjord.bmp", "BM");
    ViewerState state;
    state.RootDir = root.path();
    state.MapFileName = "FJORD.BMP"; // letter case is not the file's
    EXPECT_TRUE(MapPictureExists(state));
    // Root folder plus an empty name is a path that exists, so a bare test for existence would
    // answer yes here.
    state.MapFileName = "";
    EXPECT_FALSE(MapPictureExists(state)) << "an empty name names the folder";
    state.MapFileName = "Other.bmp";
    EXPECT_FALSE(MapPictureExists(state));
}

} // namespace
} // namespace kurvato
