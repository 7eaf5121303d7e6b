/*
 * Swaps in its own message handler while Qt's application object is constructed, then restores the
 * previous one and replays the held messages in order. The state is in file-level variables, so
 * calls must not overlap.
 */
#include "app/QtApplication.h"

#include "platform/ExitStatus.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kurvato {

namespace {

const char* failureLine = nullptr;
QtMessageHandler handedOn = nullptr;
std::vector<std::pair<QtMsgType, QString>> held;

void holdMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(failureLine, stderr);
        std::fflush(stderr);
        // Returning would let Qt abort the program. _Exit does not promise to flush streams, hence
        // the fflush before it.
        std::_Exit(int(ExitStatus::Usage));
    }
    held.emplace_back(type, message);
}

} // namespace

std::unique_ptr<QGuiApplication> MakeQtApplication(QtApplicationKind kind, int& argc, char** argv, const char* line)
{
    failureLine = line;
    handedOn = qInstallMessageHandler(holdMessages);
    std::unique_ptr<QGuiApplication> app;
    if (kind == QtApplicationKind::Widgets)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QGuiApplication>(argc, argv);
    // Restored before the replay, so that new messages no longer land in the held list.
    qInstallMessageHandler(handedOn);
    for (const auto& [type, message] : std::exchange(held, {}))
        handedOn(type, QMessageLogContext(), message);
    return app;
}

} // namespace kurvato
