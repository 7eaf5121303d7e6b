#include "platform/FolderWatcher.h"

#include "platform/FileSearch.h"

#include <QFileInfo>
#include <QStringList>

#include <set>

namespace kurvato {

FolderWatcher::FolderWatcher(std::function<void()> onChange, Timing timing)
    : onChange_(std::move(onChange)), timing_(timing)
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(timing_.quiet);
    settle_.setSingleShot(true);
    // A settle callback that came early would find the last write still
    // too recent and have to wait a whole settle time more.
    settle_.setTimerType(Qt::PreciseTimer);
    settle_.setInterval(timing_.settle);
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { changed(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this] { changed(); });
    QObject::connect(&quiet_, &QTimer::timeout, [this] { onChange_(); });
    QObject::connect(&settle_, &QTimer::timeout, [this] { onChange_(); });
}

void FolderWatcher::watch(const std::vector<std::string>& paths)
{
    std::set<QString> wanted;
    for (const std::string& path : paths) {
        const QString resolved = QString::fromStdString(resolvePath(path));
        if (QFileInfo::exists(resolved))
            wanted.insert(resolved);
    }
    QStringList gone;
    const QStringList watched = watcher_.files() + watcher_.directories();
    for (const QString& path : watched)
        if (wanted.erase(path) == 0)
            gone.append(path);
    if (!gone.isEmpty())
        watcher_.removePaths(gone);
    QStringList added(wanted.begin(), wanted.end());
    if (!added.isEmpty())
        watcher_.addPaths(added);
}

void FolderWatcher::armSettle() { settle_.start(); }

void FolderWatcher::changed()
{
    quiet_.start();
    if (settle_.isActive())
        settle_.start();
}

} // namespace kurvato
