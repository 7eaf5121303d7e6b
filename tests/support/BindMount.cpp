/*
 * Mounts one folder at another with bindfs and unmounts it when the object ends. Both go through
 * run(), whose text the constructor keeps in error_; the destructor unmounts only if that is
 * empty.
 */
#include "support/BindMount.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace kurvato::test {

namespace {

// Runs a program; empty when it ended well, otherwise what it said.
std::string run(const QString& program, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return program.toStdString() + " is not installed (scripts/install-deps.sh installs it)";
    QProcess process;
    // Merges the error output into the normal output, so readAll() below returns both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The wait, at most 20 seconds, comes first: exit status and code mean something only once the
    // process has ended.
    if (!process.waitForFinished(20'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program.toStdString() + " failed: " + process.readAll().toStdString();
    return {};
}

} // namespace

BindMount::BindMount(const std::string& source, const std::string& mountPoint) : mountPoint_(mountPoint)
{
    error_ = run(QStringLiteral("bindfs"), {QString::fromStdString(source), QString::fromStdString(mountPoint)});
}

BindMount::~BindMount()
{
    if (!error_.empty())
        return;
    // fuse3 names its tool fusermount3; older systems fusermount.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("fusermount3")).isEmpty()
                             ? QStringLiteral("fusermount")
                             : QStringLiteral("fusermount3");
    // The result is dropped, as a destructor has no way to return it.
    run(tool, {QStringLiteral("-u"), QString::fromStdString(mountPoint_)});
}

} // namespace kurvato::test
