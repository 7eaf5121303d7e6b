/*
 * Checks how a job file (.run) is turned into viewer state. The first tests feed single lines to
 * the readers of picture size, axes and channel tokens and look at the state they leave, including
 * what a bad line must not change. The later ones write whole jobs into a temporary installation.
 * There ReadRunFile comes first, as it fills the header fields and the station list;
 * ApplyRunStations then uses both to mark, select and load the stations of the remaining lines.
 * Messages go to a scripted prompt, so a test can also require that none were given.
 */
#include "installation/JobFile.h"
#include "installation/DataLoading.h"

#include "installation/InstallationFixture.h"
#include "model/ColourTable.h"
#include "support/BatchFixture.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

using test::TempFolder;
using test::WorkingFolder;

// The picture size set here is what a job keeps when its size line is AUTO or can't be read. The
// time span and the Y range stay as ViewerState sets them: 8 and 0 to 1 in the axes cases below.
ViewerState batchDefaults()
{
    ViewerState state;
    state.AutoRun = true;
    state.ScreenWidth = kBatchPictureWidth;
    state.ScreenHeight = kBatchPictureHeight;
    return state;
}

struct SizeCase {
    const char* line;
    int width;
    int height;
};

// Width and height are taken as a pair: "800," has a good width, yet both stay at the default.
TEST(ReadRunSize, TakesTwoIntegersAndKeepsTheDefaultOtherwise)
{
    // Text from the semicolon on is ignored, and blanks around a number do no harm. The accepted
    // range ends at 20000, so 20001 is refused, and zero and negative numbers are too. 99999999999
    // doesn't fit a 32-bit int and must fall back to the default rather than wrap to some other
    // size.
    const SizeCase cases[] = {
        {"AUTO", 573, 430},
        {"auto", 573, 430},
        {"Auto  ; default size", 573, 430},
        {"800,600", 800, 600},
        {" 1280 , 1024 ; big", 1280, 1024},
        {"800", 573, 430},
        {"800,", 573, 430},
        {"800,60x", 573, 430},
        {"800.5,600", 573, 430},
        {"0,600", 573, 430},
        {"800,-1", 573, 430},
        {"20001,600", 573, 430},
        {"99999999999,600", 573, 430},
        {"20000,20000", 20000, 20000},
        {"", 573, 430},
    };
    for (const auto& c : cases) {
        ViewerState state = batchDefaults();
        ReadRunSize(state, c.line);
        EXPECT_EQ(state.ScreenWidth, c.width) << c.line;
        EXPECT_EQ(state.ScreenHeight, c.height) << c.line;
    }
}

// The state expected after the line; a line that is not taken leaves the defaults 8, 0 and 1.
struct AxesCase {
    const char* line;
    bool taken;
    int span;
    long double bottom;
    long double top;
};

TEST(ReadRunAxes, TakesSpanAndRangeOnlyWhenAllThreeRead)
{
    // The span has to lie in 1 to 12 and the bottom strictly below the top, so 5,5 is refused like
    // 50,0. A fourth field spoils the line. In the -1e4932,1e4932 case both ends are finite where
    // long double has 80 bits (its largest value is about 1.19e4932), but their distance of 2e4932
    // is not, so the range can't be used.
    const AxesCase cases[] = {
        {"7,0,50", true, 7, 0, 50},
        {"12,-1.5,2.5e1 ; tolv uger", true, 12, -1.5L, 25},
        {"1, 0.25 , 0.5", true, 1, 0.25L, 0.5L},
        {"7,0", false, 8, 0, 1},
        {"7,0,50,3", false, 8, 0, 1},
        {"x,0,50", false, 8, 0, 1},
        {"7,0,high", false, 8, 0, 1},
        {"0,0,50", false, 8, 0, 1},
        {"13,0,50", false, 8, 0, 1},
        {"7,50,0", false, 8, 0, 1},
        {"7,5,5", false, 8, 0, 1},
        {"7,0,1e99999", false, 8, 0, 1},
        {"7,-1e4932,1e4932", false, 8, 0, 1},
        {"; 7,0,50", false, 8, 0, 1},
    };
    for (const auto& c : cases) {
        ViewerState state = batchDefaults();
        ReadRunAxes(state, c.line);
        EXPECT_EQ(state.YRangeFromRun, c.taken) << c.line;
        EXPECT_EQ(state.TimeSpanIndex, c.span) << c.line;
        EXPECT_EQ(state.YMin, c.bottom) << c.line;
        EXPECT_EQ(state.YMax, c.top) << c.line;
    }
}

// One station, ST1, with its configured colours.
ViewerState oneStation()
{
    ViewerState state;
    state.setStationList({"ST1"});
    MSOpl& st = state.Stations(1);
    st.StationId = "ST1";
    for (int n = 1; n <= kAnalogChannels; ++n)
        st.AColor[n] = ColourTable[n];
    // Inputs take the colours after the first eight: input 1 gets entry 9 and input 3 entry 11. A
    // token such as D3_9 therefore makes a change the tests can see.
    for (int n = 1; n <= kDigitalInputs; ++n)
        st.DColor[n] = ColourTable[std::size_t(8 + n)];
    return state;
}

// Channel lists are written as digits, in the form flags() returns. Channels count from 1, so a
// colour channel of 0 matches none and means that the configured colours must stay.
struct SelectionCase {
    const char* text;
    const char* analog;  // channels selected, e.g. "12"
    const char* mean;    // channels drawn as mean
    const char* bold;    // channels drawn bold
    const char* digital; // inputs selected
    int analogColourChannel = 0;
    Colour analogColour = 0;
    int digitalColourInput = 0;
    Colour digitalColour = 0;
};

// Lists the set channels as one digit each, in rising order: channels 1 and 4 give "14". This
// works while channel numbers stay below 10.
std::string flags(const AnalogArray<bool>& a)
{
    std::string s;
    for (int n = 1; n <= kAnalogChannels; ++n)
        if (a[n])
            s += char('0' + n);
    return s;
}

std::string flags(const DigitalArray<bool>& a)
{
    std::string s;
    for (int n = 1; n <= kDigitalInputs; ++n)
        if (a[n])
            s += char('0' + n);
    return s;
}

TEST(ApplyChannelSelection, AppliesCommaEndedTokens)
{
    const Colour lime = ColourTable[9];
    // A token counts once its comma is reached, so "A1,A2" selects channel 1 alone, and a
    // semicolon ends the line before A2 gets its comma. M and F may come in either order. Colour
    // numbers 0 to 16 pick from the table, while larger ones are the colour value itself: 65280 is
    // 0x00FF00, pure green. 16777216 is 2^24, one past the largest 24-bit colour, and is refused.
    // In A1_5F the F still makes the channel bold, but "5F" is no number, so the colour stays.
    const SelectionCase cases[] = {
        {"A1,A2MF,D3_9,", "12", "2", "2", "3", 0, 0, 3, lime},
        {"A1,A2", "1", "", "", ""},
        {"A1,A2 ; the rest, A3,", "1", "", "", ""},
        {"a1,d2,", "", "", "", ""},
        {"A3FM,", "3", "3", "3", ""},
        {"A1MF_5,", "1", "1", "1", "", 1, ColourTable[5]},
        {"A1_16,", "1", "", "", "", 1, ColourTable[16]},
        {"A1_17,", "1", "", "", "", 1, Colour(17)},
        {"A2_65280,", "2", "", "", "", 2, rgb(0, 255, 0)},
        {"D8_0,", "", "", "", "8", 0, 0, 8, ColourTable[0]},
        // Bad tokens are dropped; a bad colour keeps the selection.
        {"A0,A7,A9,AX,A,D0,D9,DZ,X1,,", "", "", "", ""},
        {" A1,", "", "", "", ""},
        {"A1_x,A2_,A3_-1,A4_16777216,A5_1.5,", "12345", "", "", ""},
        {"A1_5F,", "1", "", "1", ""},
        {"D2_99999999999,", "", "", "", "2"},
    };
    for (const auto& c : cases) {
        ViewerState state = oneStation();
        // A copy, not a reference: the call below changes the station's colours, and the originals
        // are needed for the comparison.
        const MSOpl configured = state.Stations(1);
        ApplyChannelSelection(state, 1, c.text);
        EXPECT_EQ(flags(state.AnalogSelected(1)), c.analog) << c.text;
        EXPECT_EQ(flags(state.AnalogMean(1)), c.mean) << c.text;
        EXPECT_EQ(flags(state.AnalogBold(1)), c.bold) << c.text;
        // The bold flags are held both in the state and in the station's own record, and the two
        // have to agree.
        EXPECT_EQ(state.Stations(1).ABold, state.AnalogBold(1)) << c.text;
        EXPECT_EQ(flags(state.DigitalSelected(1)), c.digital) << c.text;
        for (int n = 1; n <= kAnalogChannels; ++n) {
            // Every channel is compared, so a colour written to the wrong channel is noticed as
            // well.
            const Colour expected = n == c.analogColourChannel ? c.analogColour : configured.AColor[n];
            EXPECT_EQ(state.Stations(1).AColor[n], expected) << c.text << " A" << n;
        }
        for (int n = 1; n <= kDigitalInputs; ++n) {
            const Colour expected = n == c.digitalColourInput ? c.digitalColour : configured.DColor[n];
            EXPECT_EQ(state.Stations(1).DColor[n], expected) << c.text << " D" << n;
        }
    }
}

TEST(ApplyChannelSelection, LinesAddUpAndOnlyOverwriteMeanAndBold)
{
    ViewerState state = oneStation();
    ApplyChannelSelection(state, 1, "A1MF,D1,");
    // Naming A1 again without letters takes its mean and bold away but keeps it selected. A4 and
    // D2 join what the first line chose.
    ApplyChannelSelection(state, 1, "A1,A4,D2,");
    EXPECT_EQ(flags(state.AnalogSelected(1)), "14");
    EXPECT_EQ(flags(state.AnalogMean(1)), "");
    EXPECT_EQ(flags(state.AnalogBold(1)), "");
    EXPECT_EQ(flags(state.DigitalSelected(1)), "12");
}

TEST(ApplyChannelSelection, IgnoresStationsOutsideTheList)
{
    ViewerState state = oneStation();
    // With one station in the list the valid number is 1; zero, one past the end and a negative
    // number have to be ignored without touching station 1.
    ApplyChannelSelection(state, 0, "A1,");
    ApplyChannelSelection(state, 2, "A1,");
    ApplyChannelSelection(state, -1, "A1,");
    EXPECT_EQ(flags(state.AnalogSelected(1)), "");
}

// A working folder that is its installation root: Data2013 with data for
// ST1 (Aabo) and st2 (Bdal, a lower-case identifier) and none for ST3
// (Cnodata, last in order, so it stays without data).
class JobInstallation : public ::testing::Test {
protected:
    JobInstallation() : working_(root_.path())
    {
        root_.write("Aabo.cfg", test::stationCfg("ST1"));
        root_.write("Bdal.cfg", test::stationCfg("st2"));
        root_.write("Cnodata.cfg", test::stationCfg("ST3"));
        // The file name is the station identifier, then two digits each for year and month: ST1,
        // 13, 03. The 120 minutes give the row count checked after loading.
        root_.write("Data2013/ST11303m.dat", test::minuteRows(2013, 3, 10, 12, 120, {10, 20, 30, 40, 50, 60}));
        root_.write("Data2013/st21303m.dat", test::minuteRows(2013, 3, 10, 12, 60, {1, 2, 3, 4, 5, 6}));
    }

    // Finds a station by its listed name, so the tests don't depend on the order of discovery. The
    // result counts from 1 like the other station numbers, while the list itself counts from 0; 0
    // means not found.
    int station(const ViewerState& state, const std::string& name) const
    {
        for (int i = 1; i <= state.stationCount(); ++i)
            if (state.StationList()[std::size_t(i - 1)] == name)
                return i;
        return 0;
    }

    // Declared before working_, which is built from its path. Members are destroyed in reverse
    // order, so the folder still exists when working_ goes.
    TempFolder root_;
    WorkingFolder working_;
    ScriptedPrompt prompt_;
};

TEST_F(JobInstallation, ReadsTheHeaderAndDiscoversWithoutDialogs)
{
    // The header is five lines: system, output folder, picture name, size and axes. The job is
    // asked for as "nat", so both the extension and the differing case must be resolved.
    // Backslashes, trailing blanks and the comment are there to be cleaned away.
    root_.write("Nat.RUN", "DEMO ; system\nud\\Graf\\  \nGraf1\n800,600\n7,0,50\n");
    ViewerState state = batchDefaults();
    ASSERT_EQ(ReadRunFile(state, "nat", prompt_), RunFileOutcome::Ok);
    EXPECT_TRUE(prompt_.messages().empty());
    EXPECT_EQ(state.SystemName, "DEMO");
    EXPECT_EQ(state.OutputDir, root_.path() + "ud/Graf/");
    EXPECT_EQ(state.JpgFileName, "graf1.jpg");
    EXPECT_EQ(state.ScreenWidth, 800);
    EXPECT_EQ(state.ScreenHeight, 600);
    EXPECT_EQ(state.TimeSpanIndex, 7);
    EXPECT_TRUE(state.YRangeFromRun);
    EXPECT_EQ(state.YearText, "2013");
    // All three configured stations are listed, including the one without data.
    EXPECT_EQ(state.stationCount(), 3);
}

TEST_F(JobInstallation, OutputFolderGetsItsSeparatorAndAbsolutePathsStay)
{
    const std::string absolute = root_.path() + "abs";
    root_.write("a.run", "DEMO\n" + absolute + "\nx\nAUTO\n8,0,1\n");
    // An empty folder line still counts as a line and means the working folder itself.
    root_.write("b.run", "DEMO\n\nx\nAUTO\n8,0,1\n");
    ViewerState a = batchDefaults();
    ViewerState b = batchDefaults();
    ASSERT_EQ(ReadRunFile(a, "a", prompt_), RunFileOutcome::Ok);
    ASSERT_EQ(ReadRunFile(b, "b", prompt_), RunFileOutcome::Ok);
    EXPECT_EQ(a.OutputDir, absolute + "/");
    EXPECT_EQ(a.ScreenWidth, kBatchPictureWidth);
    EXPECT_EQ(a.ScreenHeight, kBatchPictureHeight);
    EXPECT_EQ(b.OutputDir, root_.path());
}

// A job saved on Windows names its picture and folder in Latin-1 (or
// Windows-1252): the names are the letters meant, in UTF-8 and lower case.
TEST_F(JobInstallation, LatinOneNamesAreReadAsTheLettersMeant)
{
    struct Case {
        const char* name;
        std::string folder;
        std::string picture;
        std::string outputDir; // below the root
        std::string jpg;
    };
    // In Latin-1 the bytes E6, C6, D8 and C5 are æ, Æ, Ø and Å. 9C and 80 are œ and € in
    // Windows-1252 but control characters in Latin-1. The capitals are split into two literals
    // because a hex escape takes every hex digit that follows, and the B of "BLE" would be read as
    // part of \xC6. The picture name is put in lower case, the folder keeps its case.
    const Case cases[] = {
        {"Latin-1", "Billeder\\V\xE6rk\\", "Vandv\xE6rk ; vandværk", "Billeder/Værk/", "vandværk.jpg"},
        {"Latin-1 capitals", "",
         "\xC6"
         "BLE\xD8\xC5",
         "", "æbleøå.jpg"},
        {"UTF-8 capitals", "", "VANDVÆRK", "", "vandværk.jpg"},
        {"Windows-1252", "", "Pr\x9Cve \x80", "", "prœve €.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root_.write("job.run", "DEMO\n" + c.folder + "\n" + c.picture + "\nAUTO\n8,0,1\n");
        ViewerState state = batchDefaults();
        ASSERT_EQ(ReadRunFile(state, "job", prompt_), RunFileOutcome::Ok);
        EXPECT_EQ(state.OutputDir, root_.path() + c.outputDir);
        EXPECT_EQ(state.JpgFileName, c.jpg);
    }
}

// An output folder on a Windows drive is the same folders under the working
// folder: as far as they are there, else all of them; never a folder named
// after the drive.
TEST_F(JobInstallation, OutputFoldersOnAWindowsDrive)
{
    // Gives two of the cases something to find: inetpub isn't there and is dropped, but
    // web\billeder matches this folder despite the case. For D:\Web\Nye the existing Web is
    // enough, and Nye is kept although it is not there yet.
    root_.makeFolder("Web/Billeder");
    // A drive with nothing after it leaves the working folder. For a network path the server and
    // the share are dropped like a drive, which leaves Pics.
    const std::pair<const char*, std::string> cases[] = {
        {"C:\\Pics\\", "Pics/"},
        {"C:\\Pics", "Pics/"},
        {"c:\\inetpub\\web\\billeder\\", "web/billeder/"},
        {"D:\\Web\\Nye\\", "Web/Nye/"},
        {"C:\\", ""},
        {"C:", ""},
        {"\\\\server\\www\\Pics\\", "Pics/"},
    };
    for (const auto& [line, folder] : cases) {
        SCOPED_TRACE(line);
        root_.write("job.run", std::string("DEMO\n") + line + "\ngraf\nAUTO\n8,0,1\n");
        ViewerState state = batchDefaults();
        ASSERT_EQ(ReadRunFile(state, "job", prompt_), RunFileOutcome::Ok);
        EXPECT_EQ(state.OutputDir, root_.path() + folder);
    }
}

TEST_F(JobInstallation, JobNamesWithAFolderAreRelativeToTheWorkingFolder)
{
    root_.write("jobs/Uge.run", "DEMO\nud\nuge\nAUTO\n9,0,100\n");
    ViewerState state = batchDefaults();
    // The folder part is matched without regard to case as well: JOBS/uge has to find
    // jobs/Uge.run.
    EXPECT_EQ(ReadRunFile(state, "JOBS/uge", prompt_), RunFileOutcome::Ok);
    EXPECT_EQ(state.TimeSpanIndex, 9);
}

TEST_F(JobInstallation, AMissingJobFileStopsWithAMessage)
{
    ViewerState state = batchDefaults();
    EXPECT_EQ(ReadRunFile(state, "ingen", prompt_), RunFileOutcome::Missing);
    ASSERT_EQ(prompt_.messages().size(), 1u);
    EXPECT_NE(prompt_.messages()[0].text.find("ingen.run"), std::string::npos);
    // No stations means that the reading stopped before the installation was searched.
    EXPECT_EQ(state.stationCount(), 0);
}

TEST_F(JobInstallation, FewerThanFiveLinesIsNotEnoughInfo)
{
    // Four lines, one short of the header. An empty fifth line would do, as the test without an
    // axes line shows.
    root_.write("kort.run", "DEMO\nud\ngraf\nAUTO\n");
    ViewerState state = batchDefaults();
    EXPECT_EQ(ReadRunFile(state, "kort", prompt_), RunFileOutcome::TooShort);
    ASSERT_EQ(prompt_.messages().size(), 1u);
    const Message& m = prompt_.messages()[0];
    EXPECT_EQ(m.caption, "Fejl i kort.run");
    EXPECT_EQ(m.text, "kort.run indeholder ikke nok info");
    EXPECT_EQ(m.icon, MessageIcon::None);
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
    EXPECT_EQ(state.stationCount(), 0);
}

TEST_F(JobInstallation, StationLinesMarkSelectAndLoad)
{
    // One line for each way a station can fare. Only the first ST1 line should have an effect; the
    // rest must pass without a message, and the bare ST1 at the end must not undo the earlier
    // selection.
    root_.write("job.run",
                "DEMO\nud\ngraf\nAUTO\n7,0,50\n"
                "ST1,A1,A2MF,D3_9,\n"
                "st2,A1,\n" // the configured identifier is lower case
                "ST3,A1,\n" // no data
                "ZZ9,A1,\n" // no such station
                "ST1\n"     // no selection at all
                "\n");
    ViewerState state = batchDefaults();
    ASSERT_EQ(ReadRunFile(state, "job", prompt_), RunFileOutcome::Ok);
    ApplyRunStations(state, prompt_);
    EXPECT_TRUE(prompt_.messages().empty());

    const int aabo = station(state, "Aabo");
    const int bdal = station(state, "Bdal");
    const int none = station(state, "Cnodata");
    ASSERT_TRUE(aabo && bdal && none);
    EXPECT_EQ(state.StationButtons(aabo).Tag, 1);
    EXPECT_TRUE(state.StationButtons(aabo).Bold);
    // Bdal has a data file, so it is the identifier alone that keeps it unmarked, unselected and
    // unloaded.
    EXPECT_EQ(state.StationButtons(bdal).Tag, 0);
    EXPECT_EQ(state.StationButtons(none).Tag, 0);
    EXPECT_EQ(state.CurrentStation, aabo);
    EXPECT_EQ(state.StationPage, 1);

    EXPECT_EQ(flags(state.AnalogSelected(aabo)), "12");
    EXPECT_EQ(flags(state.AnalogMean(aabo)), "2");
    EXPECT_EQ(flags(state.AnalogBold(aabo)), "2");
    EXPECT_EQ(flags(state.DigitalSelected(aabo)), "3");
    EXPECT_EQ(state.Stations(aabo).DColor[3], ColourTable[9]);
    EXPECT_EQ(flags(state.AnalogSelected(bdal)), "");

    ASSERT_TRUE(state.StationData(aabo));
    EXPECT_EQ(state.StationData(aabo)->size(), 120u);
    EXPECT_FALSE(state.StationData(bdal));
    EXPECT_FALSE(state.StationData(none));
    // Loading the first station placed the window; before that ViewStart is 0.
    EXPECT_NE(state.ViewStart, 0);
    // The job's range survives the first load.
    EXPECT_EQ(state.YMin, 0);
    EXPECT_EQ(state.YMax, 50);
}

TEST_F(JobInstallation, WithoutAnAxesLineTheLoadSetsTheAutomaticRange)
{
    // The fifth line is empty but present, so the header is complete. The time span keeps its
    // default of 8, while the load replaces the default range of 0 to 1.
    root_.write("job.run", "DEMO\nud\ngraf\nAUTO\n\nST1,A1,\n");
    ViewerState state = batchDefaults();
    ASSERT_EQ(ReadRunFile(state, "job", prompt_), RunFileOutcome::Ok);
    ApplyRunStations(state, prompt_);
    EXPECT_FALSE(state.YRangeFromRun);
    EXPECT_EQ(state.TimeSpanIndex, 8);
    EXPECT_EQ(state.YMin, 0);
    EXPECT_EQ(state.YMax, 100);
}

// The stations' files are read side by side, yet every message comes in
// the job's order, as loading them one after the other gives.
TEST_F(JobInstallation, StationsReadSideBySideReportInTheJobsOrder)
{
    // A line of 70000 characters makes a file be refused with a message that names it, which gives
    // the test messages whose order it can follow.
    const std::string tooLong = std::string(70000, 'x') + "\r\n";
    root_.write("Data2013/ST11304m.dat", tooLong);
    root_.write("Data2013/ST31301m.dat", tooLong);
    root_.write("Data2013/ST31302m.dat", tooLong);
    root_.write("Dtom.cfg", test::stationCfg("ST4"));
    root_.write("Data2013/ST41301m.dat", ""); // a station without rows
    // The order differs from the station list, and ST3 comes twice, so neither sorting by station
    // nor reporting in order of completion would pass.
    root_.write("job.run", "DEMO\nud\ngraf\nAUTO\n7,0,50\nST4,A1,\nST3,A1,\nST1,A1,\nST3,A2,\n");

    ViewerState sideBySide = batchDefaults();
    ASSERT_EQ(ReadRunFile(sideBySide, "job", prompt_), RunFileOutcome::Ok);
    ApplyRunStations(sideBySide, prompt_);

    ScriptedPrompt oneByOne;
    ViewerState state = batchDefaults();
    ASSERT_EQ(ReadRunFile(state, "job", oneByOne), RunFileOutcome::Ok);
    // The reference: the same stations in the job's order, by name, with the repeated one
    // included.
    for (const char* name : {"Dtom", "Cnodata", "Aabo", "Cnodata"})
        LoadStationData(state, station(state, name), oneByOne);

    const auto texts = [](const ScriptedPrompt& p) {
        std::vector<std::string> out;
        for (const Message& m : p.messages())
            out.push_back(m.caption + ": " + m.text);
        return out;
    };
    ASSERT_EQ(texts(prompt_), texts(oneByOne));
    // One message for ST4 without rows, two for the refused files of ST3 and one for ST1. The
    // second ST3 line adds none, so its files are not reported again.
    ASSERT_EQ(prompt_.messages().size(), 4u);
    EXPECT_EQ(prompt_.messages()[0].caption, "Ingen målinger");
    EXPECT_NE(prompt_.messages()[1].text.find("ST31301m.dat"), std::string::npos);
    EXPECT_NE(prompt_.messages()[2].text.find("ST31302m.dat"), std::string::npos);
    EXPECT_NE(prompt_.messages()[3].text.find("ST11304m.dat"), std::string::npos);
    for (const char* name : {"Aabo", "Cnodata", "Dtom"}) {
        // The rows have to match too: the good file of ST1 is kept although its neighbour was
        // refused.
        EXPECT_EQ(test::linesOf(*sideBySide.StationData(station(sideBySide, name))),
                  test::linesOf(*state.StationData(station(state, name))))
            << name;
    }
    // The window depends on which station places it first, so it must not vary with the order in
    // which the reads finish.
    EXPECT_EQ(sideBySide.ViewStart, state.ViewStart);
}

} // namespace
} // namespace kurvato
