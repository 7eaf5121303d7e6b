// Broken and hostile installations on disk. Discovery, loading and drawing
// end with the expected result or a clear message, never with a crash, a
// hang or memory beyond the read limits (512 MB a file, 64 KB a line, 1 MB
// a system or configuration file).
#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "installation/DataLoading.h"
#include "installation/DataRows.h"
#include "installation/Discovery.h"
#include "installation/InstallationFixture.h"
#include "platform/FileSearch.h"
#include "support/FileAccess.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedPrompt.h"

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
    rows.reserve(std::size_t(count));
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
    void link(const std::string& name, const std::string& target) { fs::create_symlink(target, folder.path() + name); }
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
        state.StationButtons(s).Tag = 1;
        state.AnalogSelected(s)[1] = true;
        state.ScreenWidth = 800;
        state.ScreenHeight = 600;
        grafU.Clock = [] { return 41338.5; };
        DrawGraph(state, PrepareDrawing(state, grafU), grafU, canvas, 1, 1, prompt);
    }

    // No message where `message` is empty; otherwise every message shown
    // holds it (there is one only when the drawing reaches the bad row).
    void expectOnlyMessage(const char* message) const
    {
        if (*message == '\0') {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{});
            return;
        }
        for (const std::string& text : messageTexts())
            EXPECT_NE(text.find(message), std::string::npos) << ::testing::PrintToString(text);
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
    EXPECT_EQ(state.StationList(), std::vector<std::string>{"Good"});
    EXPECT_EQ(ReadAar(state.RootDir), std::vector<std::string>{"2013"});
    EXPECT_TRUE(state.Stations(1).HasData);
    loadAndDraw(1);
    EXPECT_EQ(linesOf(*state.StationData(1)), minuteRows(5, 3, 3));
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
    EXPECT_EQ(state.StationList(), (std::vector<std::string>{"B", "C"}));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, "Fejl i konfigurationsfil");
    EXPECT_NE(prompt.messages()[0].text.find("Kan ikke læse filen " + state.RootDir + "A.cfg"), std::string::npos);
    // A year folder that cannot be listed holds no data.
    EXPECT_EQ(ReadAar(state.RootDir), std::vector<std::string>{"2013"});

    prompt.clear();
    loadAndDraw(1);
    EXPECT_EQ(linesOf(*state.StationData(1)), minuteRows(5, 3, 3));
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
    EXPECT_EQ(state.StationList(), std::vector<std::string>{"B"});
    EXPECT_FALSE(state.Stations(1).HasData);
    loadAndDraw(1);
    EXPECT_TRUE(state.StationData(1)->empty());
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
    EXPECT_EQ(state.StationList()[1], "S000100");
    EXPECT_EQ(state.StationList().back(), "S099999");
    EXPECT_TRUE(state.Stations(1000).HasData);
    EXPECT_FALSE(state.Stations(1001).HasData);
    loadAndDraw(1000);
    EXPECT_EQ(state.StationData(1000)->size(), 2u);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{});
}

TEST_F(HostileInstallation, HugeFilesAndLinesAreRefusedWithoutBeingRead)
{
    write("A.cfg", cfgFile("ST1"));
    write("B.cfg", cfgFile("ST2"));
    write("Data2013/ST11303m.dat", joinLines(minuteRows(5, 3, 3)));
    write("Data2013/ST113000.dat", joinLines(minuteRows(6, 3, 2)));
    // A 1 GB file holding one line: sparse, so nothing is written. Beyond
    // the file bound, it is refused on its size alone.
    const std::string huge = write("Data2013/ST11304m.dat", dataRow(1, 1, 4, 0, 0, 0));
    fs::resize_file(huge, 1ull << 30);
    // A line beyond the line bound in a small file.
    write("Data2013/ST11305m.dat", dataRow(1, 1, 5, 0, 0, 0) + std::string(100000, '7') + "\r\n");
    // A configuration file of 1 GB: refused, so no identifier, no data.
    fs::resize_file(write("A2.cfg", "ST1\r\n"), 1ull << 30);

    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    EXPECT_EQ(state.StationList(), (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_NE(prompt.messages()[0].text.find("A2.cfg"), std::string::npos);
    EXPECT_NE(prompt.messages()[0].text.find("Filen er for stor (1073741824 bytes)"), std::string::npos);

    prompt.clear();
    loadAndDraw(1);
    std::vector<std::string> expected = minuteRows(5, 3, 3);
    for (const std::string& row : minuteRows(6, 3, 2))
        expected.push_back(row);
    EXPECT_EQ(linesOf(*state.StationData(1)), expected);
    ASSERT_EQ(prompt.messages().size(), 2u);
    EXPECT_NE(prompt.messages()[0].text.find("ST11304m.dat"), std::string::npos);
    EXPECT_NE(prompt.messages()[0].text.find("Filen er for stor (1073741824 bytes)"), std::string::npos);
    EXPECT_NE(prompt.messages()[1].text.find("ST11305m.dat"), std::string::npos);
    EXPECT_NE(prompt.messages()[1].text.find("En linje er længere end 65536 tegn"), std::string::npos);
    // What is kept is the rows, not the refused files.
    EXPECT_LT(state.StationData(1)->memoryBytes(), 1u << 20);
}

// Rows that break the assumptions of the row list: out of time order, of
// days the year does not have, with NUL bytes, blank, or with other line
// ends. Each is drawn over several windows and spans: it draws, or ends
// the drawing with the conversion message; it never hangs or crashes.
TEST_F(HostileInstallation, RowsThatBreakTheRules)
{
    const std::vector<std::string> march = minuteRows(5, 3, 90);
    std::vector<std::string> reversed(march.rbegin(), march.rend());
    std::vector<std::string> shuffled = march;
    std::swap(shuffled[10], shuffled[70]);
    std::swap(shuffled[0], shuffled[89]);
    std::vector<std::string> newYear = minuteRows(31, 12, 5, 23); // last year's rows first
    for (const std::string& row : minuteRows(1, 1, 5, 0))
        newYear.push_back(row);
    std::vector<std::string> leapDay = minuteRows(28, 2, 3);
    leapDay.push_back(dataRow(4, 29, 2, 12, 3, 0));
    std::vector<std::string> nul = minuteRows(5, 3, 3);
    nul[1][18] = '\0';
    std::vector<std::string> blank = minuteRows(5, 3, 3);
    blank.insert(blank.begin() + 1, "");

    struct Case {
        const char* name;
        std::string text;
        std::size_t rows;
        const char* message; // in the conversion error; empty when none
    };
    const std::vector<Case> cases = {
        {"reversed", joinLines(reversed), 90, ""},
        {"two pairs swapped", joinLines(shuffled), 90, ""},
        {"December before January", joinLines(newYear), 10, ""},
        {"29 February in 2013", joinLines(leapDay), 4, "'29-02-13 12:03:00' er ikke en gyldig dato og tid"},
        {"NUL byte in a time", joinLines(nul), 3, "'05-03-13 12:?1:00' er ikke en gyldig dato og tid"},
        {"a blank line", joinLines(blank), 3, ""},
        {"CR line ends", joinLines(march, "\r"), 90, ""},
        {"LF CR line ends", joinLines(march, "\n\r"), 90, ""},
        {"no line end at all", march[0], 1, ""},
    };
    write("A.cfg", cfgFile("ST1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = write("Data2013/ST11301m.dat", c.text);
        for (const int span : {1, 8, 12}) {
            for (const DateTime shift : {0.0, -1.0, 0.03, 400.0}) {
                state = ViewerState{};
                prompt.clear();
                ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
                state.TimeSpanIndex = span;
                LoadStationData(state, 1, prompt);
                ASSERT_EQ(state.StationData(1)->size(), c.rows);
                state.ViewStart += shift;
                loadAndDraw(1, span);
                expectOnlyMessage(c.message);
            }
        }
        fs::remove(file);
    }
}

TEST_F(HostileInstallation, NulBytesAndCarriageReturnsInConfigurationAndSystemFiles)
{
    // CR-only line ends read as lines; an identifier with a NUL byte names
    // no data file (no file name holds one).
    write("A.cfg", "ST1\r55.1N\r12.1E\rFlow\rl/s\r100\r0\r0\r");
    write("B.cfg", std::string("ST\0"
                               "2\r\n",
                               6));
    write("C.cfg", cfgFile("ST3"));
    write("Data2013/ST11303m.dat", joinLines(minuteRows(5, 3, 3), "\r"));
    write("Data2013/ST21303m.dat", joinLines(minuteRows(5, 3, 3)));
    write("Data2013/ST31303m.dat", joinLines(minuteRows(5, 3, 3)));
    ASSERT_EQ(discover(), DiscoveryOutcome::Ok);
    EXPECT_EQ(state.StationList(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(state.Stations(1).AName[1], "Flow");
    EXPECT_EQ(state.Stations(1).AMax[1], 100);
    loadAndDraw(1);
    EXPECT_EQ(linesOf(*state.StationData(1)), minuteRows(5, 3, 3));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{});

    // A system file whose first line hides a NUL byte in its folder names
    // no data folder: the folder would be another one when the name is
    // handed to the system, which ends it at the NUL.
    ViewerState other;
    other.SystemName = "Sys";
    ScriptedPrompt otherPrompt;
    write("Sys.bib", state.RootDir + std::string("x\0y/DATA2013/\r\n", 15));
    EXPECT_EQ(DiscoverInstallation(other, otherPrompt, {}), DiscoveryOutcome::BadSystemFile);
    ASSERT_EQ(otherPrompt.messages().size(), 1u);
    EXPECT_EQ(otherPrompt.messages()[0].caption, "Fejl i Sys.bib");
}

} // namespace
} // namespace kurvato
