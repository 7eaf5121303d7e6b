/*
 * Gathers bursts of file changes into single calls of onChange_. Signals from QFileSystemWatcher
 * and differences found by poll() both end in changed(), which starts the timers whose timeouts
 * lead to fire(). watch() sets which paths are observed and which of them are polled too. The
 * settle timer stands apart: it runs only once armSettle() has started it, and calls onChange_
 * directly.
 */
#include "platform/FolderWatcher.h"

#include "platform/FileSearch.h"
#include "platform/FileSystemKind.h"

#include <QFileInfo>
#include <QStringList>

#include <set>

namespace kurvato {

FolderWatcher::FolderWatcher(std::function<void()> onChange, Timing timing)
    : onChange_(std::move(onChange)), timing_(timing)
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(timing_.quiet);
    longest_.setSingleShot(true);
    longest_.setInterval(timing_.longest);
    settle_.setSingleShot(true);
    // A settle callback that came early would find the last write still
    // too recent and have to wait a whole settle time more.
    settle_.setTimerType(Qt::PreciseTimer);
    settle_.setInterval(timing_.settle);
    poll_.setInterval(timing_.poll);
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { changed(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this] { changed(); });
    QObject::connect(&quiet_, &QTimer::timeout, [this] { fire(); });
    QObject::connect(&longest_, &QTimer::timeout, [this] { fire(); });
    QObject::connect(&settle_, &QTimer::timeout, [this] { onChange_(); });
    QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
}

void FolderWatcher::watch(const std::vector<std::string>& paths)
{
    std::set<QString> wanted;
    for (const std::string& path : paths) {
        const QString resolved = QString::fromStdString(resolvePath(path));
        if (QFileInfo::exists(resolved))
            wanted.insert(resolved);
    }

    // A path new to the polling is first looked at without a look to
    // compare with, which counts as a change: a write between the reading
    // of the file and this watch is not lost.
    std::map<QString, std::optional<Look>> polled;
    for (const QString& path : wanted) {
        if (ChangeNoticeFor(path.toStdString()) == ChangeNotice::Complete)
            continue;
        const auto known = polled_.find(path);
        // A path polled before keeps its last look, so calling watch() again neither hides a
        // change since then nor reports one that did not happen.
        polled.emplace(path, known == polled_.end() ? std::nullopt : known->second);
    }
    polled_ = std::move(polled);
    if (polled_.empty())
        poll_.stop();
    else if (!poll_.isActive())
        poll_.start();

    QStringList gone;
    const QStringList watched = watcher_.files() + watcher_.directories();
    // Erasing the paths already watched leaves in `wanted` just those still to be added. A file
    // that QFileSystemWatcher dropped because it was deleted or renamed is added again here if it
    // exists.
    for (const QString& path : watched)
        if (wanted.erase(path) == 0)
            gone.append(path);
    if (!gone.isEmpty())
        watcher_.removePaths(gone);
    QStringList added(wanted.begin(), wanted.end());
    if (!added.isEmpty())
        watcher_.addPaths(added);
}

std::vector<std::string> FolderWatcher::polledPaths() const
{
    std::vector<std::string> paths;
    for (const auto& entry : polled_)
        paths.push_back(entry.first.toStdString());
    return paths;
}

void FolderWatcher::armSettle() { settle_.start(); }

FolderWatcher::Look FolderWatcher::lookAt(const QString& path)
{
    const QFileInfo info(path);
    // A missing path gives the default Look, so vanishing and coming back both count as changes.
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified()};
}

void FolderWatcher::poll()
{
    bool any = false;
    for (auto& [path, last] : polled_) {
        const Look now = lookAt(path);
        // An empty `last` differs from any Look, even that of a missing path.
        if (last != now) {
            last = now;
            any = true;
        }
    }
    if (any)
        changed();
}

void FolderWatcher::changed()
{
    quiet_.start();
    // Not restarted while running, unlike quiet_: with changes every 100 ms and the default
    // timings, quiet_ never reaches its 150 ms, but longest_ fires 1000 ms after the first change.
    if (!longest_.isActive())
        longest_.start();
    if (settle_.isActive())
        settle_.start();
}

void FolderWatcher::fire()
{
    // Both timers stop, whichever fired, so one burst does not call back twice.
    quiet_.stop();
    longest_.stop();
    onChange_();
}

} // namespace kurvato
