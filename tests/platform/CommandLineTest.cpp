/*
 * Feeds parameter lists to the command-line parser and checks the start mode and the fields it
 * fills in. Leading options with a value are taken off first, and the number of remaining
 * parameters together with the first of them then decides the mode. A bad option gives the Invalid
 * mode and a problem text that names the option.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

// The parameters exclude the program name. The job name is empty except in a batch run.
struct ModeCase {
    std::vector<std::string> parameters;
    StartMode mode;
    bool autoRun;
    const char* jobName;
};

TEST(ParseCommandLine, CountAndFirstParameterChooseTheMode)
{
    // AUTORUN is recognised in any case. With exactly one parameter after it the run is a batch
    // and that parameter is the job, even if it reads --help. With two after it the mode is
    // interactive again, but autoRun stays set. Help and version count only as the first
    // parameter, after a folder option if there is one.
    const ModeCase cases[] = {
        {{}, StartMode::Interactive, false, ""},
        {{"DEMO"}, StartMode::Interactive, false, ""},
        {{"autorun"}, StartMode::Interactive, true, ""},
        {{"AUTORUN", "Nat"}, StartMode::Batch, true, "Nat"},
        {{"AutoRun", "jobs/uge"}, StartMode::Batch, true, "jobs/uge"},
        {{"DEMO", "Nat"}, StartMode::Interactive, false, ""},
        {{"AUTORUN", "Nat", "x"}, StartMode::Interactive, true, ""},
        {{"--help"}, StartMode::Help, false, ""},
        {{"-h"}, StartMode::Help, false, ""},
        {{"--version"}, StartMode::Version, false, ""},
        {{"AUTORUN", "--help"}, StartMode::Batch, true, "--help"},
        {{"--mappe", "/srv/m"}, StartMode::Interactive, false, ""},
        {{"--mappe", "m", "AUTORUN", "Nat"}, StartMode::Batch, true, "Nat"},
        {{"--mappe", "m", "--version"}, StartMode::Version, false, ""},
        {{"--mappe"}, StartMode::Invalid, false, ""},
        {{"--mappe", ""}, StartMode::Invalid, false, ""},
        {{"DEMO", "--mappe"}, StartMode::Interactive, false, ""},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.parameters);
        const std::string shown = c.parameters.empty() ? "(none)" : c.parameters.front();
        EXPECT_EQ(line.mode, c.mode) << shown << " of " << c.parameters.size();
        EXPECT_EQ(line.autoRun, c.autoRun) << shown << " of " << c.parameters.size();
        EXPECT_EQ(line.jobName, c.jobName) << shown << " of " << c.parameters.size();
    }
}

TEST(ParseCommandLine, TheFolderOptionComesOffBeforeTheParameters)
{
    // The option and its value are both removed, which leaves DEMO as the only parameter.
    const CommandLine named = ParseCommandLine({"--mappe", "/srv/målinger", "DEMO"});
    EXPECT_EQ(named.folder, "/srv/målinger");
    EXPECT_EQ(named.parameters, std::vector<std::string>{"DEMO"});
    // Anywhere else it is an ordinary parameter, as a system name would be.
    const CommandLine later = ParseCommandLine({"DEMO", "--mappe", "m"});
    EXPECT_TRUE(later.folder.empty());
    // Nothing was removed, so the option and its value are counted too.
    EXPECT_EQ(later.parameters.size(), 3u);
    EXPECT_NE(ParseCommandLine({"--mappe"}).problem.find("--mappe"), std::string::npos);
}

TEST(ParseCommandLine, TheDataExportGoesWithABatchRunOnly)
{
    const CommandLine line = ParseCommandLine({"--mappe", "m", "--export-csv", "ud/uge.csv", "autorun", "Nat"});
    EXPECT_EQ(line.mode, StartMode::Batch);
    EXPECT_EQ(line.folder, "m");
    EXPECT_EQ(line.csvFile, "ud/uge.csv");
    EXPECT_EQ(line.jobName, "Nat");
    EXPECT_TRUE(ParseCommandLine({"AUTORUN", "Nat"}).csvFile.empty());
    // In order: no value, no run at all, an empty value, a first parameter other than AUTORUN, and
    // one parameter too many for a batch.
    const std::vector<std::string> wrong[] = {
        {"--export-csv"},
        {"--export-csv", "ud.csv"},
        {"--export-csv", "", "AUTORUN", "Nat"},
        {"--export-csv", "ud.csv", "DEMO"},
        {"--export-csv", "ud.csv", "AUTORUN", "Nat", "x"},
    };
    for (const auto& parameters : wrong) {
        const CommandLine bad = ParseCommandLine(parameters);
        EXPECT_EQ(bad.mode, StartMode::Invalid) << parameters.size();
        EXPECT_NE(bad.problem.find("--export-csv"), std::string::npos);
    }
}

} // namespace
} // namespace kurvato
