#include "installation/Discovery.h"

#include "installation/InstallationFixture.h"
#include "platform/FileSearch.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <optional>

namespace kurvato {
namespace {

using test::cfgFile;
using test::dataRow;
using test::joinLines;

const std::string kNoDataFolder = "Der findes ingen mappe med data !! \r\n**** Program afsluttes ****\r\n"
                                  "Start kurvato i mappen med målesystemets filer (.bib) eller datamapper "
                                  "(DATA og årstal), eller angiv mappen: kurvato --mappe MAPPE";
const std::string kNoConfiguration =
    "Der findes ingen konfigurationsfiler for målestationer\r\n   Program afsluttes !  ";

// A working folder that is also the installation root.
class DiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        here.emplace(folder.path());
        state.Caption = "KURVATO";
    }

    void write(const std::string& name, const std::string& text) { folder.write(name, text); }
    void dataFile(const std::string& yearFolder, const std::string& name)
    {
        write(yearFolder + "/" + name, dataRow(1, 1, 1, 0, 0, 0) + "\r\n");
    }

    DiscoveryOutcome discover()
    {
        return DiscoverInstallation(state, prompt, [this](const std::vector<std::string>& years, int selected) {
            offered.push_back(years);
            EXPECT_EQ(selected, 0);
            return yearChoice;
        });
    }

    test::TempFolder folder;
    std::optional<test::WorkingFolder> here;
    ViewerState state;
    ScriptedPrompt prompt;
    std::vector<std::vector<std::string>> offered;
    int yearChoice = 0;
};

TEST_F(DiscoveryTest, SystemFileStationsAndFolders)
{
    state.SystemName = "Demo";
    write("demo.BIB", joinLines({".\\DATA2025\\", "", "", "", "", "55.30N,12.00E,55.00N,12.50E"}));
    write("Beta.cfg", cfgFile("ST2"));
    write("alpha.CFG", cfgFile("ST1", "250", "-4"));
    write("Delta.cfg", cfgFile("ST4"));
    write("Gamma.cfg", cfgFile("ST3"));
    write("notes.txt", "");
    dataFile("Data2025", "st12501m.dat");
    dataFile("Data2025", "ST225000.DAT");

    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    EXPECT_TRUE(prompt.messages().empty());
    EXPECT_TRUE(offered.empty()); // one year only: no dialog

    const std::string root = workingFolder();
    EXPECT_EQ(state.SystemLines.size(), 7u);
    EXPECT_EQ(state.SystemLines[5], "55.30N,12.00E,55.00N,12.50E");
    EXPECT_EQ(state.RootDir, root);
    EXPECT_EQ(state.InfoDir, root + "MSinfo/");
    EXPECT_EQ(state.YearText, "2025");
    EXPECT_EQ(state.DataDir, root + "Data2025/");
    EXPECT_EQ(state.YearShort, "25");
    EXPECT_EQ(state.YearStart, *encodeDate(2025, 1, 1));
    EXPECT_EQ(state.YearEnd, *encodeDate(2026, 1, 1));
    EXPECT_EQ(state.Caption, "KURVATO  " + root + "            Data for : 2025");

    // Delta has no data and goes; Gamma, last in order, is never examined.
    EXPECT_EQ(state.StationList(), (std::vector<std::string>{"alpha", "Beta", "Gamma"}));
    ASSERT_EQ(state.stationCount(), 3);
    EXPECT_FALSE(state.isStation(0));
    EXPECT_FALSE(state.isStation(4));
    const char* ids[] = {"", "ST1", "ST2", "ST3"};
    const bool hasData[] = {false, true, true, false};
    for (int i = 1; i <= 3; ++i) {
        const std::string& name = state.StationList()[std::size_t(i - 1)];
        EXPECT_EQ(state.StationButtons(i).Caption, name);
        EXPECT_EQ(state.Stations(i).StationName, name);
        EXPECT_EQ(state.Stations(i).StationId, ids[i]);
        EXPECT_EQ(state.Stations(i).HasData, hasData[i]) << i;
        EXPECT_EQ(state.CfgLines(i).size(), 42u);
        EXPECT_EQ(state.CfgLines(i).back(), name);
        EXPECT_FALSE(state.StationData(i));
    }
    EXPECT_EQ(state.Stations(1).AMax[1], 250.0L);
    EXPECT_EQ(state.Stations(1).AMin[1], -4.0L);
}

TEST_F(DiscoveryTest, YearChoiceOffersYearFoldersWithData)
{
    state.SystemName = "Demo";
    write("Demo.bib", "DATA2023\\\r\n");
    write("a.cfg", cfgFile("A"));
    folder.makeFolder("Data2023"); // no data files: not offered
    dataFile("DATA2025", "A2501m.dat");
    dataFile("Data2024", "A2401m.dat");
    dataFile("DataOld1", "A2401m.dat"); // not a year
    write("Data2022/readme.txt", "");

    yearChoice = 1;
    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], (std::vector<std::string>{"2024", "2025"}));
    EXPECT_EQ(state.YearText, "2025");
    EXPECT_EQ(state.DataDir, workingFolder() + "DATA2025/");
    EXPECT_TRUE(state.Stations(1).HasData);
    // The system file had one line: the rest read as empty.
    EXPECT_EQ(state.SystemLines.size(), 7u);
    EXPECT_EQ(state.SystemLines[5], "");
}

TEST_F(DiscoveryTest, AutoRunNeverShowsTheYearDialog)
{
    state.SystemName = "Demo";
    state.AutoRun = true;
    write("Demo.bib", ".\\DATA2024\\\r\n");
    write("a.cfg", cfgFile("A"));
    dataFile("Data2025", "A2501m.dat");
    dataFile("Data2024", "A2401m.dat");
    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(state.YearText, "2024");
}

TEST_F(DiscoveryTest, SingleYearFolderWinsOverLineZero)
{
    state.SystemName = "Demo";
    write("Demo.bib", ".\\DATA2019\\\r\n");
    write("a.cfg", cfgFile("A"));
    dataFile("Data2025", "A2501m.dat");
    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(state.YearText, "2025");
}

TEST_F(DiscoveryTest, DataFolderStandsInForAMissingSystemFile)
{
    state.SystemName = "Nowhere";
    write("a.cfg", cfgFile("A"));
    dataFile("Data2014", "A1401m.dat");
    dataFile("data2013", "A1301m.dat");
    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    ASSERT_EQ(state.SystemLines.size(), 7u);
    EXPECT_EQ(state.SystemLines[0], workingFolder() + "DATA2013/");
    for (std::size_t k = 1; k < 7; ++k)
        EXPECT_EQ(state.SystemLines[k], "");
    EXPECT_EQ(state.RootDir, workingFolder());
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], (std::vector<std::string>{"2013", "2014"}));
    EXPECT_EQ(state.YearText, "2013");
}

TEST_F(DiscoveryTest, NoDataFolderEndsWithItsMessage)
{
    state.SystemName = "Nowhere";
    write("a.cfg", cfgFile("A"));
    write("DATA12345", "");
    EXPECT_EQ(discover(), DiscoveryOutcome::NoDataFolder);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].text, kNoDataFolder);
    EXPECT_EQ(prompt.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(prompt.messages()[0].buttons, MessageButtons::Ok);
}

TEST_F(DiscoveryTest, NoConfigurationEndsWithItsMessage)
{
    state.SystemName = "Demo";
    write("Demo.bib", ".\\DATA2025\\\r\n");
    dataFile("Data2025", "A2501m.dat");
    folder.makeFolder("folder.cfg");
    EXPECT_EQ(discover(), DiscoveryOutcome::NoConfiguration);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].text, kNoConfiguration);
    EXPECT_EQ(prompt.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(prompt.messages()[0].buttons, MessageButtons::Ok);
}

TEST_F(DiscoveryTest, SystemFilesThatNameNoYearEndTheProgram)
{
    struct Case {
        const char* bib;
        const char* mustSay;
    };
    const Case cases[] = {
        {"", "ingen mappe med data"},
        {"C:\\Kurvato\\\r\n", "ingen mappe med data"},
        {".\\DAT\r\n", "ingen mappe med data"},
        {".\\DATAabcd\\\r\n", "Årstallet \"abcd\" er ikke gyldigt"},
    };
    write("a.cfg", cfgFile("A"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bib);
        ViewerState fresh;
        fresh.SystemName = "Demo";
        write("Demo.bib", c.bib);
        ScriptedPrompt messages;
        EXPECT_EQ(DiscoverInstallation(fresh, messages, nullptr), DiscoveryOutcome::BadSystemFile);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_NE(messages.messages()[0].text.find(c.mustSay), std::string::npos) << messages.messages()[0].text;
        EXPECT_NE(messages.messages()[0].text.find("Program afsluttes"), std::string::npos);
    }
}

TEST_F(DiscoveryTest, YearFolderMendsAYearThatIsNotDigits)
{
    state.SystemName = "Demo";
    write("Demo.bib", ".\\DATAabcd\\\r\n");
    write("a.cfg", cfgFile("A"));
    dataFile("Data2025", "A2501m.dat");
    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    EXPECT_EQ(state.YearText, "2025");
}

TEST_F(DiscoveryTest, RelativeAndAbsoluteRoots)
{
    test::TempFolder elsewhere;
    elsewhere.write("x.cfg", cfgFile("X"));
    elsewhere.write("Data2025/X2501m.dat", dataRow(1, 1, 1, 0, 0, 0));
    write("sub/y.cfg", cfgFile("Y"));
    write("sub/Data2025/Y2501m.dat", dataRow(1, 1, 1, 0, 0, 0));

    write("Far.bib", elsewhere.path() + "DATA2025/\r\n");
    state.SystemName = "Far";
    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    EXPECT_EQ(state.RootDir, elsewhere.path());
    EXPECT_EQ(state.StationList(), std::vector<std::string>{"x"});

    ViewerState near;
    near.SystemName = "Near";
    write("Near.bib", "sub\\DATA2025\\\r\n");
    ASSERT_EQ(DiscoverInstallation(near, prompt, nullptr), DiscoveryOutcome::Ok);
    EXPECT_EQ(near.RootDir, workingFolder() + "sub/");
    EXPECT_EQ(near.StationList(), std::vector<std::string>{"y"});
    EXPECT_TRUE(near.Stations(1).HasData);
}

// Installations are copied from Windows: a first line naming a drive finds
// the same folders under the working folder, as far as they are there.
TEST_F(DiscoveryTest, WindowsDrivePathsNameFoldersUnderTheWorkingFolder)
{
    write("x.cfg", cfgFile("X"));
    write("DATA2013/X1301m.dat", dataRow(1, 1, 1, 0, 0, 0));
    write("Maaling/y.cfg", cfgFile("Y"));
    write("Maaling/Data2014/Y1401m.dat", dataRow(1, 1, 1, 0, 0, 0));
    struct Case {
        const char* line0;
        std::string root; // below the working folder
        const char* year;
    };
    const Case cases[] = {
        {"C:\\KURVATO\\DATA2013\\", "", "2013"},
        {"c:\\kurvato\\data2013", "", "2013"},
        {"  C:\\DATA2013\\  ", "", "2013"},
        {"D:\\Maaling\\DATA2014\\", "Maaling/", "2014"},
        {"E:\\Data\\Kurvato\\Maaling\\DATA2014\\", "Maaling/", "2014"},
        {"\\\\server\\share\\Maaling\\DATA2014\\", "Maaling/", "2014"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line0);
        write("Win.bib", std::string(c.line0) + "\r\n");
        state = ViewerState{};
        state.SystemName = "Win";
        state.AutoRun = true;
        ASSERT_EQ(discover(), DiscoveryOutcome::Ok) << ::testing::PrintToString(prompt.messages().size());
        EXPECT_EQ(state.RootDir, workingFolder() + c.root);
        EXPECT_EQ(state.YearText, c.year);
        EXPECT_EQ(state.stationCount(), 1);
        EXPECT_TRUE(state.Stations(1).HasData);
    }
    EXPECT_TRUE(prompt.messages().empty());

    // Folders that are not there are named in the message; no folder is
    // made or looked for under a drive's name.
    write("Win.bib", "C:\\KURVATO\\DATA2015\\\r\n");
    state = ViewerState{};
    state.SystemName = "Win";
    EXPECT_EQ(discover(), DiscoveryOutcome::BadSystemFile);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, "Fejl i Win.bib");
    EXPECT_EQ(prompt.messages()[0].text, "Første linje i Win.bib angiver mappen C:\\KURVATO\\DATA2015\\, som ikke "
                                         "findes i arbejdsmappen "
                                             + workingFolder()
                                             + " eller under den\r\n"
                                               "**** Program afsluttes ****");
}

TEST_F(DiscoveryTest, RemovalPassKeepsTheLastStationAndDropsEmptyFiles)
{
    state.SystemName = "Demo";
    write("Demo.bib", ".\\DATA2025\\\r\n");
    write("a.cfg", ""); // empty: no identifier, no data
    write("b.cfg", cfgFile("B"));
    write("c.cfg", ""); // last: stays
    dataFile("Data2025", "B2501m.dat");
    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    EXPECT_EQ(state.StationList(), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(state.Stations(1).HasData);
    EXPECT_EQ(state.Stations(2).StationId, ";");
    EXPECT_FALSE(state.Stations(2).HasData);
    EXPECT_FALSE(state.Stations(2).AEnabled[1]);
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(DiscoveryTest, OnlyStationWithoutDataStays)
{
    state.SystemName = "Demo";
    write("Demo.bib", ".\\DATA2025\\\r\n");
    write("only.cfg", cfgFile("O"));
    folder.makeFolder("Data2025");
    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    EXPECT_EQ(state.StationList(), std::vector<std::string>{"only"});
    EXPECT_FALSE(state.Stations(1).HasData);
}

TEST_F(DiscoveryTest, StationOrderIgnoresCaseAndTheExtension)
{
    state.SystemName = "Demo";
    write("Demo.bib", ".\\DATA2025\\\r\n");
    for (const char* id : {"a", "a-b", "B", "c"}) {
        write(std::string(id) + ".cfg", cfgFile(std::string("S") + id));
        dataFile("Data2025", std::string("S") + id + "2501m.dat");
    }
    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    EXPECT_EQ(state.StationList(), (std::vector<std::string>{"a", "a-b", "B", "c"}));
}

TEST(SystemLine, RootAndYear)
{
    struct Case {
        const char* line;
        std::optional<SystemFolders> folders;
    };
    const Case cases[] = {
        {".\\DATA2026\\", SystemFolders{"./", "2026"}},
        {"  .\\DATA2026\\  ", SystemFolders{"./", "2026"}},
        {"C:\\Kurvato\\Data2013\\", SystemFolders{"C:/Kurvato/", "2013"}},
        {"/srv/data/kurvato/DATA2013/", SystemFolders{"/srv/data/kurvato/", "2013"}},
        {"/srv/DATABASE/DATA2013", SystemFolders{"/srv/DATABASE/", "2013"}},
        {"DATA2025\\", SystemFolders{"", "2025"}},
        {"data2025", SystemFolders{"", "2025"}},
        {"./DATAabcd/", SystemFolders{"./", "abcd"}},
        {"./Data20/", std::nullopt},
        {"Kurvato", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto got = FoldersFromSystemLine(c.line);
        ASSERT_EQ(got.has_value(), c.folders.has_value());
        if (got) {
            EXPECT_EQ(got->rootDir, c.folders->rootDir);
            EXPECT_EQ(got->yearText, c.folders->yearText);
        }
    }
}

TEST(SystemChoice, DialogOnlyForTwoOrMore)
{
    test::TempFolder folder;
    int shown = 0;
    int answer = 1;
    const ChoiceDialog dialog = [&](const std::vector<std::string>& entries, int selected) {
        ++shown;
        EXPECT_EQ(entries, (std::vector<std::string>{"Nord", "syd"}));
        EXPECT_EQ(selected, 0);
        return answer;
    };
    EXPECT_EQ(ChooseSystem(folder.path(), "Given", dialog), "Given");
    folder.write("syd.BIB", "");
    folder.write("other.txt", "");
    EXPECT_EQ(ChooseSystem(folder.path(), "Given", dialog), "syd");
    EXPECT_EQ(shown, 0);
    folder.write("Nord.bib", "");
    EXPECT_EQ(ReadBib(folder.path()), (std::vector<std::string>{"Nord", "syd"}));
    EXPECT_EQ(ChooseSystem(folder.path(), "Given", dialog), "syd");
    EXPECT_EQ(shown, 1);
    answer = 5; // out of range: the preselected entry
    EXPECT_EQ(ChooseSystem(folder.path(), "Given", dialog), "Nord");
}

} // namespace
} // namespace kurvato
