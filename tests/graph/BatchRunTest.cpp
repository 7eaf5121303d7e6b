// The batch run on small installations on disk whose files hold what real
// ones do at their edges: rows that do not read at either end of the list,
// files without rows, jobs without a usable station. Each job is drawn on a
// recording canvas, as the batch run draws it, and run once more through
// the batch run itself for its exit status.
#include "graph/BatchRun.h"

#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "installation/JobFile.h"
#include "model/ColourTable.h"
#include "support/BatchFixture.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

namespace kurvato {
namespace {

using test::TempFolder;

// Three days of minute rows from 12:00 on 10 March 2013, the last at 11:59
// on 13 March; channel 1 reads 50.
const std::string kRows = test::minuteRows(2013, 3, 10, 12, 3 * 1440, {50, 50, 50, 50, 50, 50});
// The default span of two days, placed at the end of those rows.
const std::string kPeriod = "Data for perioden fra :  11-03  til  13-03 2013";
const std::string kJob = "DEMO\nud\\\ngraf\n800,600\n8,0,100\nST1,A1_1,\n";

class BatchRunTest : public ::testing::Test {
protected:
    BatchRunTest() { root.write("Aabo.cfg", test::stationCfg("ST1")); }

    // Reads the job, applies its station lines and draws its graph on the
    // recording canvas; then runs the same job through the batch run.
    void run(const std::string& job)
    {
        root.write("job.run", job);
        state = ViewerState{};
        state.AutoRun = true;
        prompt.clear();
        canvas.clear();
        ASSERT_EQ(ReadRunFile(state, "job", prompt), RunFileOutcome::Ok);
        ApplyRunStations(state, prompt);
        DrawGraph(state, PrepareDrawing(state, grafU), grafU, canvas, 1, 1, prompt);
        status = RunBatch("job");
    }

    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> texts;
        for (const Message& m : prompt.messages())
            texts.push_back(m.caption + ": " + m.text);
        return texts;
    }

    // The caption of the period at the top of the picture, if any.
    std::optional<std::string> period() const
    {
        for (const test::RecordedText& t : canvas.texts)
            if (t.at.y == 3)
                return t.text;
        return std::nullopt;
    }

    // Time or date labels under the time axis.
    int timeLabels() const
    {
        int count = 0;
        for (const test::RecordedText& t : canvas.texts)
            count += t.at.y == grafU.PlotBottom + 2 || t.at.y == grafU.PlotBottom + 4;
        return count;
    }

    // Pieces of channel 1's red curve drawn inside the plot.
    std::size_t curveLines() const { return canvas.linesOf(ColourTable[1]).size(); }

    TempFolder root;
    test::WorkingFolder here{root.path()};
    ViewerState state;
    ScriptedPrompt prompt;
    TGrafU grafU;
    test::RecordingCanvas canvas;
    ExitStatus status = ExitStatus::Failure;
};

// An extra line end at the end of a file, blank lines, and the last row
// still being written by the logger used to leave the graph on an empty
// window at the year's end, without a word and with status 0.
TEST_F(BatchRunTest, RowsThatDoNotReadAtEitherEndOfTheList)
{
    struct Case {
        const char* name;
        std::string march;
        bool curve;
        const char* message; // part of the one message; empty for none
        ExitStatus status;
    };
    const std::string cut = "    1501 13-03 12:";
    const std::vector<Case> cases = {
        {"CR LF CR LF at the end", kRows + "\r\n", true, "", ExitStatus::Success},
        {"blank lines inside and at the end", kRows.substr(0, 2000) + "  \r\n\r\n" + kRows.substr(2000) + "\t\r\n",
         true, "", ExitStatus::Success},
        {"the last row half-written", kRows + cut, true, "'13-03-13 12:' er ikke en gyldig dato og tid",
         ExitStatus::SavedWithMessages},
        {"half-written, then CR LF CR LF", kRows + cut + "\r\n\r\n", true, "er ikke en gyldig dato og tid",
         ExitStatus::SavedWithMessages},
        {"a damaged first row", "?\r\n" + kRows, false, "er ikke en gyldig dato og tid", ExitStatus::SavedWithMessages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.write("Data2013/ST11303m.dat", c.march);
        run(kJob);
        EXPECT_EQ(period(), kPeriod);
        EXPECT_EQ(timeLabels(), 9);
        EXPECT_EQ(curveLines() > 0, c.curve);
        if (*c.message == '\0') {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{});
        } else {
            ASSERT_EQ(messageTexts().size(), 1u);
            EXPECT_NE(messageTexts()[0].find(c.message), std::string::npos) << messageTexts()[0];
        }
        EXPECT_EQ(status, c.status);
    }
}

// Data files that hold no row claim no period: the station is drawn as one
// without rows, and the user is told why.
TEST_F(BatchRunTest, DataFilesWithoutRows)
{
    for (const std::string& march : {std::string(), std::string("\r\n\r\n  \r\n"), std::string("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(testing::PrintToString(march));
        root.write("Data2013/ST11303m.dat", march);
        run(kJob);
        EXPECT_EQ(period(), std::nullopt);
        EXPECT_EQ(timeLabels(), 0);
        EXPECT_EQ(curveLines(), 0u);
        EXPECT_EQ(messageTexts(),
                  std::vector<std::string>{"Ingen målinger: Datafilerne for Aabo (ST1) for 2013 indeholder ingen "
                                           "målinger\r\nStationen vises uden kurver."});
        EXPECT_EQ(status, ExitStatus::SavedWithMessages);
    }
}

// A job without a station to draw gets the range of a graph without
// channels, not six labels of 0.000.
TEST_F(BatchRunTest, NoUsableStationGivesTheRangeWithoutChannels)
{
    root.write("Data2013/ST11303m.dat", kRows);
    // A station without data, and one whose identifier no job line can
    // name (lines are compared in upper case).
    root.write("Tom.cfg", test::stationCfg("ST9"));
    root.write("Lille.cfg", test::stationCfg("st2"));
    root.write("Data2013/st21303m.dat", kRows);
    const std::string header = "DEMO\nud\\\ngraf\n800,600\nAUTO\n";
    for (const std::string& stations : {std::string(), std::string("XX1,A1,\n"), std::string("ST9,A1,\n"),
                                        std::string("st2,A1,\nST9,A1,\nXX1,A1,\n")}) {
        SCOPED_TRACE(stations);
        run(header + stations);
        for (const char* label : {"0.000", "0.200", "0.400", "0.600", "0.800", "1.000"})
            EXPECT_TRUE(canvas.findText(label)) << label;
        EXPECT_EQ(status, ExitStatus::Success);
    }
}

// Editors on Windows start a file with a byte-order mark; it is no part of
// a system's data folder, a station's identifier or a job's system name.
TEST_F(BatchRunTest, FilesStartingWithAByteOrderMark)
{
    const std::string mark = "\xEF\xBB\xBF";
    root.write("DEMO.bib", mark + ".\\DATA2013\\\r\n");
    root.write("Aabo.cfg", mark + test::stationCfg("ST1"));
    root.write("Data2013/ST11303m.dat", mark + kRows);
    run(mark + kJob);
    EXPECT_EQ(state.Stations(1).StationId, "ST1");
    EXPECT_EQ(state.SystemName, "DEMO");
    EXPECT_EQ(state.StationData(1)->size(), 3u * 1440);
    EXPECT_EQ(period(), kPeriod);
    EXPECT_GT(curveLines(), 0u);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{});
    EXPECT_EQ(status, ExitStatus::Success);
}

// An installation and a job copied from Windows: a system file naming its
// data folder on a drive, a job saving to a drive's folder under a Latin-1
// name. The picture lands in the same folders under the working folder; no
// folder is named after a drive.
TEST_F(BatchRunTest, PathsAndNamesWrittenOnWindows)
{
    root.write("Data2013/ST11303m.dat", kRows);
    root.write("DEMO.bib", "C:\\KURVATO\\DATA2013\\\r\n");
    run("DEMO\r\nC:\\Pics\\\r\nVandv\xE6rk\r\n800,600\r\n8,0,100\r\nST1,A1_1,\r\n");
    EXPECT_EQ(status, ExitStatus::Success);
    EXPECT_EQ(period(), kPeriod);
    EXPECT_TRUE(std::filesystem::is_regular_file(root.path() + "Pics/vandværk.jpg"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path()))
        EXPECT_EQ(entry.path().filename().string().find(':'), std::string::npos) << entry.path();

    // A drive folder that is not there is told, and nothing is saved.
    root.write("DEMO.bib", "C:\\KURVATO\\DATA2012\\\r\n");
    EXPECT_EQ(RunBatch("job"), ExitStatus::Failure);
}

// A Y axis with a top below zero draws values inside it at their height
// (four times a negative top lies inside the axis: -7 was drawn at -20).
TEST_F(BatchRunTest, ValuesOnAnAxisBelowZeroStandAtTheirHeight)
{
    root.write("Data2013/ST11303m.dat", test::minuteRows(2013, 3, 10, 12, 120, {-7, -7, -7, -7, -7, -7}));
    for (const char* axes : {"3,-30,-5", "3,-30,0", "3,-30,5", "3,-30,-7"}) {
        SCOPED_TRACE(axes);
        run(std::string("DEMO\nud\\\ngraf\n800,600\n") + axes + "\nST1,A1_1,\n");
        const long double ppu = grafU.PixelsPerUnit();
        const int y = grafU.PlotBottom - int(std::nearbyint((-7 - grafU.AxisYMin) * ppu));
        const std::vector<test::RecordedLine> lines = canvas.linesOf(ColourTable[1]);
        ASSERT_FALSE(lines.empty());
        for (const test::RecordedLine& line : lines) {
            EXPECT_EQ(line.from.y, y);
            EXPECT_EQ(line.to.y, y);
        }
        EXPECT_EQ(status, ExitStatus::Success);
    }
}

} // namespace
} // namespace kurvato
