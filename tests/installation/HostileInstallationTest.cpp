// Broken and hostile installations on disk. Discovery, loading and drawing
// end with the expected result or a clear message, never with a crash, a
// hang or memory beyond the read limits (512 MB a file, 64 KB a line, 1 MB
// a system or configuration file).
#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "installation/DataRows.h"
#include "installation/Discovery.h"
#include "installation/InstallationFixture.h"
#include "installation/StationData.h"
#include "platform/FileSearch.h"
#include "platform/ScriptedPrompt.h"
#include "support/FileAccess.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kurvato {
namespace {

namespace fs = std::filesystem;
using test::cfgFile;
using test::dataRow;
using test::joinLines;

// Rows one minute apart on the day given, record numbers from 1.
std::vector<std::string> minuteRows(int day, int month, int count, int hour = 12)
{
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(dataRow(i + 1, day, month, hour + i / 60, i % 60, 0));
    return rows;
}

std::vector<std::string> linesOf(const StationRows& rows)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < rows.size(); ++i)
        lines.emplace_back(rows[i]);
    return lines;
}

class HostileInstallation : public ::testing::Test {
protected:
    void SetUp() override { here.emplace(folder.path()); }

    std::string write(const std::string& name, const std::string& text) { return folder.write(name, text); }
    void link(const std::string& name, const std::string& target)
    {
        fs::create_symlink(target, folder.path() + name);
    }
    void pipe(const std::string& name) { ASSERT_EQ(::mkfifo((folder.path() + name).c_str(), 0644), 0); }
    void noPermissions(const std::string& name) { fs::permissions(folder.path() + name, fs::perms::none); }

    // Discovery as a batch run does it: no dialogs.
    DiscoveryOutcome discover()
    {
        state.AutoRun = true;
        return DiscoverInstallation(state, prompt, {});
    }

    // Loads station s and draws its channel 1 over the first window.
    void loadAndDraw(int s, int span = 8)
    {
        state.TimeSpanIndex = span;
        LoadStationData(state, s, prompt);
        state.StationButtons[std::size_t(s)].Tag = 1;
        state.AnalogSelected[std::size_t(s)][1] = true;
        state.ScreenWidth = 800;
        state.ScreenHeight = 600;
        grafU.Clock = [] { return 41338.5; };
        DrawGraph(state, grafU, canvas, 1, 1, prompt);
    }

    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> texts;
        for (const Message& m : prompt.messages())
            texts.push_back(m.caption + ": " + m.text);
        return texts;
    }

    test::TempFolder folder;
    std::optional<test::WorkingFolder> here;
    ViewerState state;
    ScriptedPrompt prompt;
    TGrafU grafU;
    test::RecordingCanvas canvas;
};

TEST_F(HostileInstallation, EntriesThatAreNotPlainFilesAreNotRead)
{
    write("Good.cfg", cfgFile("ST1"));
    write("Data2013/ST11303m.dat", joinLines(minuteRows(5, 3, 3)));
    // Configuration files that are a folder, a pipe (opening it would wait
    // for a writer for ever), a link to nothing and a loop of links.
    folder.makeFolder("Folder.cfg");
    pipe("Pipe.cfg");
    link("Missing.cfg", "nowhere.cfg");
    link("LoopA.cfg", "LoopB.cfg");
    link("LoopB.cfg", "LoopA.cfg");
    // The same among the data files, a link back up the tree and a year
    // folder that is a loop.
    folder.makeFolder("Data2013/ST11304m.dat");
    pipe("Data2013/ST11305m.dat");
    link("Data2013/ST11306m.dat", "ST11307m.dat");
    link("Data2013/ST11307m.dat", "ST11306m.dat");
    link("Data2013/up", "..");
    link("Data2014", "Data2014");

    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    EXPECT_EQ(state.StationList, std::vector<std::string>{"Good"});
    EXPECT_EQ(ReadAar(state.RootDir), std::vector<std::string>{"2013"});
    EXPECT_TRUE(state.Stations[1].HasData);
    loadAndDraw(1);
    EXPECT_EQ(linesOf(*state.StationData[1]), minuteRows(5, 3, 3));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{});
    EXPECT_FALSE(canvas.lines.empty());
}

TEST_F(HostileInstallation, UnreadableFilesAndFoldersAreReportedOrPassedOver)
{
    // Root reads everything whatever the mode bits; the guard takes that
    // away from this thread for the test.
    const std::string probe = write("probe", "x");
    noPermissions("probe");
    write("A.cfg", cfgFile("ST1"));
    write("B.cfg", cfgFile("ST2"));
    write("C.cfg", cfgFile("ST3"));
    noPermissions("A.cfg");
    write("Data2013/ST11303m.dat", joinLines(minuteRows(5, 3, 3)));
    write("Data2013/ST21303m.dat", joinLines(minuteRows(5, 3, 3)));
    write("Data2013/ST21304m.dat", joinLines(minuteRows(5, 4, 3)));
    noPermissions("Data2013/ST21304m.dat");
    write("Data2014/ST21401m.dat", joinLines(minuteRows(5, 1, 3)));
    noPermissions("Data2014");
    write("Sys.bib", ".\\DATA2013\\\r\n");
    noPermissions("Sys.bib");

    test::WithoutFileAccessOverride guard;
    if (!guard.binds(probe.c_str()))
        GTEST_SKIP() << "file permissions cannot be made to bind this process";

    // An unreadable configuration file gives no identifier, so no data: the
    // station is dropped after its message. C, the last, always stays.
    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    EXPECT_EQ(state.StationList, (std::vector<std::string>{"B", "C"}));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, "Fejl i konfigurationsfil");
    EXPECT_NE(prompt.messages()[0].text.find("Kan ikke læse filen " + state.RootDir + "A.cfg"), std::string::npos);
    // A year folder that cannot be listed holds no data.
    EXPECT_EQ(ReadAar(state.RootDir), std::vector<std::string>{"2013"});

    prompt.clear();
    loadAndDraw(1);
    EXPECT_EQ(linesOf(*state.StationData[1]), minuteRows(5, 3, 3));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, "Fejl i datafil");
    EXPECT_NE(prompt.messages()[0].text.find("ST21304m.dat"), std::string::npos);

    // An unreadable system file ends the start with its message.
    ViewerState other;
    other.SystemName = "Sys";
    ScriptedPrompt otherPrompt;
    EXPECT_EQ(DiscoverInstallation(other, otherPrompt, {}), DiscoveryOutcome::BadSystemFile);
    ASSERT_EQ(otherPrompt.messages().size(), 1u);
    EXPECT_EQ(otherPrompt.messages()[0].caption, "Fejl i Sys.bib");
}

TEST_F(HostileInstallation, DataFolderThatIsAFileHoldsNoData)
{
    write("DATA2013", joinLines(minuteRows(5, 3, 3)));
    write("A.cfg", cfgFile("ST1"));
    write("B.cfg", cfgFile("ST2"));
    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    EXPECT_EQ(state.YearText, "2013");
    EXPECT_EQ(state.StationList, std::vector<std::string>{"B"});
    EXPECT_FALSE(state.Stations[1].HasData);
    loadAndDraw(1);
    EXPECT_TRUE(state.StationData[1]->empty());
    EXPECT_EQ(messageTexts(), std::vector<std::string>{});
}

TEST_F(HostileInstallation, HundredThousandStations)
{
    // One-line configuration files; every hundredth station has data. In
    // memory where there is a file system there: on a disk shared with
    // other work, writing and removing the files takes minutes.
    constexpr int kStations = 100000;
    std::error_code ec;
    test::TempFolder root(fs::is_directory("/dev/shm", ec) ? "/dev/shm" : "");
    here.reset();
    here.emplace(root.path());
    fs::create_directories(root.path() + "Data2013");
    const std::string rows = joinLines(minuteRows(5, 3, 2));
    char name[64];
    for (int i = 0; i < kStations; ++i) {
        std::snprintf(name, sizeof name, "S%06d.cfg", i);
        const std::string id = "ID" + std::to_string(i) + "\n";
        const int fd = ::open((root.path() + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, id.data(), id.size()), ssize_t(id.size()));
        ::close(fd);
        if (i % 100 == 0)
            root.write("Data2013/ID" + std::to_string(i) + "1303m.dat", rows);
    }
    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    // The stations with data, and the last, which always stays.
    ASSERT_EQ(state.stationCount(), kStations / 100 + 1);
    EXPECT_EQ(state.StationList[1], "S000100");
    EXPECT_EQ(state.StationList.back(), "S099999");
    EXPECT_TRUE(state.Stations[1000].HasData);
    EXPECT_FALSE(state.Stations[1001].HasData);
    loadAndDraw(1000);
    EXPECT_EQ(state.StationData[1000]->size(), 2u);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{});
}

} // namespace
} // namespace kurvato
