// Program entry: chooses between the interactive viewer and the batch run
// from the command line.
#include "app/InteractiveStart.h"
#include "app/QtApplication.h"
#include "graph/BatchRun.h"
#include "platform/CommandLine.h"
#include "platform/ExitStatus.h"
#include "platform/FileSearch.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Qt's own handler (qInstallMessageHandler hands it back).
QtMessageHandler qtDefaultMessages = nullptr;

// A scheduled job has no session, so Qt's note that it made its own runtime
// folder is expected rather than news; stderr stays for what went wrong.
void batchQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg
        || message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    qtDefaultMessages(type, context, message);
}

// A batch run never needs a display: without a platform chosen by the
// caller it draws offscreen, so a stale DISPLAY cannot stop a scheduled job.
int runBatch(char* programName, const std::string& jobName, const std::string& csvFile)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qtDefaultMessages = qInstallMessageHandler(batchQtMessages);
    // Qt sees only the program name: a job name must never be taken for one
    // of Qt's own options.
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};
    const auto app = kurvato::MakeQtApplication(
        kurvato::QtApplicationKind::Gui, qtArgc, qtArgv,
        "kurvato: Qt-platformen i QT_QPA_PLATFORM kan ikke startes; uden variablen tegner kørslen uden skærm\n");
    return int(kurvato::RunBatch(jobName, csvFile));
}

} // namespace

int main(int argc, char** argv)
{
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
    switch (commandLine.mode) {
    case kurvato::StartMode::Help: std::fputs(kurvato::UsageText().c_str(), stdout); return 0;
    case kurvato::StartMode::Version: std::fputs("kurvato " KURVATO_VERSION "\n", stdout); return 0;
    case kurvato::StartMode::Batch: return runBatch(argv[0], commandLine.jobName, commandLine.csvFile);
    case kurvato::StartMode::Interactive:
    case kurvato::StartMode::Invalid: break;
    }
    return kurvato::runInteractive(argv[0], commandLine);
}
