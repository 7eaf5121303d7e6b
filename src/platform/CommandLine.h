#pragma once
// The program's command line: none, a measuring-system name, or "AUTORUN"
// and a job name; besides those, --help and --version, and before any of
// them "--mappe FOLDER" to run in FOLDER instead of the working folder. A
// batch run may be preceded by "--export-csv FILE" to write the data of its
// window too.

#include <string>
#include <vector>

namespace kurvato {

enum class StartMode {
    Interactive, // no parameters, a system name, or anything unrecognised
    Batch,       // AUTORUN and a job name
    Help,
    Version,
    Invalid, // "--mappe" without a folder, "--export-csv" without a file and a
             // job; `problem` says so
};

struct CommandLine {
    StartMode mode = StartMode::Interactive;
    // The first parameter is AUTORUN (any letter case), whatever the count.
    bool autoRun = false;
    std::vector<std::string> parameters; // without "--mappe FOLDER"
    std::string jobName;                 // batch mode only
    std::string folder;                  // named by "--mappe"; empty without
    std::string csvFile;                 // named by "--export-csv"; empty without
    std::string problem;                 // Invalid only: a line for stderr
};

// `parameters` excludes the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& parameters);

// The text of --help.
std::string UsageText();

} // namespace kurvato
