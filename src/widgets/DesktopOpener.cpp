#include "widgets/DesktopOpener.h"

#include <QProcess>

#include <memory>
#include <utility>

namespace kurvato {

void openWithDesktop(const QString& program, const QString& path, QObject* context,
                     std::function<void(bool opened)> done)
{
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments({path});
    // The opener's own messages are no concern of the viewer's.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->setStandardInputFile(QProcess::nullDevice());
    auto report = std::make_shared<std::function<void(bool)>>(std::move(done));
    QObject::connect(process, &QProcess::finished, context, [report](int exitCode, QProcess::ExitStatus status) {
        if (*report)
            std::exchange(*report, nullptr)(status == QProcess::NormalExit && exitCode == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, context, [report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && *report)
            std::exchange(*report, nullptr)(false);
    });
    // The process object goes once the opener has ended; the viewer's end
    // leaves a running opener alone.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->start();
}

} // namespace kurvato
