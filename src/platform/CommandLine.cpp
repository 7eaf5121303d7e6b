/*
 * Turns the argument list into a CommandLine, working from front to back. The two prefix options
 * are checked and cut off in a fixed order, the folder before the CSV file, so the remainder reads
 * as if they had not been given. That remainder decides the mode; whatever fits no pattern stays
 * Interactive and is left to the caller in `parameters`. A malformed prefix returns at once with a
 * message.
 */
#include "platform/CommandLine.h"

#include "platform/TextFormats.h"

namespace kurvato {

namespace {

constexpr const char* kFolderOption = "--mappe";
constexpr const char* kCsvOption = "--export-csv";

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& all)
{
    CommandLine line;
    std::vector<std::string> parameters = all;
    // Recognised only as the first parameter. "--mappe D --help" leaves "--help" alone in the
    // list, which then gives Help.
    if (!parameters.empty() && parameters.front() == kFolderOption) {
        if (parameters.size() < 2 || parameters[1].empty()) {
            line.mode = StartMode::Invalid;
            line.problem = "kurvato: --mappe skal efterfølges af en mappe (kurvato --help)";
            return line;
        }
        line.folder = parameters[1];
        parameters.erase(parameters.begin(), parameters.begin() + 2);
    }
    // The four expected parameters are the option, the file, AUTORUN and the job. Cutting two
    // leaves AUTORUN and the job, so a valid export ends as Batch below.
    if (!parameters.empty() && parameters.front() == kCsvOption) {
        // Only a batch run has a window to write without a user.
        if (parameters.size() != 4 || parameters[1].empty() || toUpperAscii(parameters[2]) != "AUTORUN") {
            line.mode = StartMode::Invalid;
            line.problem = "kurvato: --export-csv skal efterfølges af en fil, AUTORUN og et job (kurvato --help)";
            return line;
        }
        line.csvFile = parameters[1];
        parameters.erase(parameters.begin(), parameters.begin() + 2);
    }
    line.parameters = parameters;
    if (parameters.empty())
        return line;
    // Taken after the erasures, which would have invalidated a reference into the vector.
    const std::string& first = parameters.front();
    if (parameters.size() == 1 && (first == "--help" || first == "-h")) {
        line.mode = StartMode::Help;
        return line;
    }
    if (parameters.size() == 1 && first == "--version") {
        line.mode = StartMode::Version;
        return line;
    }
    line.autoRun = toUpperAscii(first) == "AUTORUN";
    // AUTORUN with no job, or with several words after it, sets autoRun but keeps the mode
    // Interactive.
    if (line.autoRun && parameters.size() == 2) {
        line.mode = StartMode::Batch;
        line.jobName = parameters[1];
    }
    return line;
}

std::string UsageText()
{
    // The option names are spelled out here and in the messages above, separately from the
    // constants, so renaming one means changing all three places.
    return R"(Usage:
  kurvato                   interactive viewer; chooses the measuring system
  kurvato SYSTEM            interactive viewer on SYSTEM (SYSTEM.bib in the
                            working folder)
  kurvato AUTORUN JOB       batch run: reads JOB.run (relative to the working
                            folder, letter case ignored), draws the graph it
                            describes and saves it as a JPEG picture; no window
                            and no display are needed
  kurvato --export-csv FILE AUTORUN JOB
                            batch run that also writes the data of the
                            graph's time window to FILE as CSV (";" between
                            fields, decimal comma, UTF-8); a failure to write
                            it ends the run with status 1
  kurvato --mappe FOLDER [SYSTEM | [--export-csv FILE] AUTORUN JOB]
                            as above, with FOLDER as the working folder
  kurvato --help            this text
  kurvato --version         the program's version

Started without parameters from a folder that holds no measuring system
(no SYSTEM.bib and no DATA folder), as from the desktop menu, the viewer
goes to the folder chosen last time, or asks for the folder and remembers
it for the next start.

The job file, the paths read from files and the exit statuses are described
in the manual page kurvato(1): "man kurvato", or in a source tree
"man -l packaging/kurvato.1.in".
)";
}

} // namespace kurvato
