// Program entry: chooses between the interactive viewer and the batch run
// from the command line.
#include "app/BatchStart.h"
#include "app/InteractiveStart.h"
#include "platform/CommandLine.h"
#include "platform/ExitStatus.h"
#include "platform/FileSearch.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Without arguments, even with argc at 0, both iterators are argv and the list is empty. With
    // argc at 3 it holds argv[1] and argv[2].
    const std::vector<std::string> parameters(argc > 1 ? argv + 1 : argv, argc > 1 ? argv + argc : argv);
    const kurvato::CommandLine commandLine = kurvato::ParseCommandLine(parameters);
    if (commandLine.mode == kurvato::StartMode::Invalid) {
        std::fprintf(stderr, "%s\n", commandLine.problem.c_str());
        return int(kurvato::ExitStatus::Usage);
    }
    // Everything is looked up relative to the working folder.
    if (!commandLine.folder.empty() && !kurvato::changeWorkingFolder(commandLine.folder)) {
        std::fprintf(stderr, "kurvato: mappen %s findes ikke eller kan ikke åbnes\n", commandLine.folder.c_str());
        return int(kurvato::ExitStatus::Usage);
    }
    // The working folder has already been changed here, so a folder that cannot be entered ends
    // even a help or version request with the Usage status.
    switch (commandLine.mode) {
    case kurvato::StartMode::Help: std::fputs(kurvato::UsageText().c_str(), stdout); return 0;
    case kurvato::StartMode::Version: std::fputs("kurvato " KURVATO_VERSION "\n", stdout); return 0;
    // A relative job or CSV name is resolved in the new folder, since the change came first. The
    // batch run's result becomes the process's exit status.
    case kurvato::StartMode::Batch: return kurvato::startBatch(argv[0], commandLine.jobName, commandLine.csvFile);
    case kurvato::StartMode::Interactive:
    case kurvato::StartMode::Invalid: break;
    }
    return kurvato::runInteractive(argv[0], commandLine);
}
