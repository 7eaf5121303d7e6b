#include "app/BatchStart.h"

#include "app/QtApplication.h"
#include "graph/BatchRun.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <cstdlib>

namespace kurvato {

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

} // namespace

int startBatch(char* programName, const std::string& jobName, const std::string& csvFile)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qtDefaultMessages = qInstallMessageHandler(batchQtMessages);
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};
    const auto app = MakeQtApplication(
        QtApplicationKind::Gui, qtArgc, qtArgv,
        "kurvato: Qt-platformen i QT_QPA_PLATFORM kan ikke startes; uden variablen tegner kørslen uden skærm\n");
    return int(RunBatch(jobName, csvFile));
}

} // namespace kurvato
