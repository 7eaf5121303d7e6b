#pragma once
// Watches folders and files and calls back once a burst of changes has died
// down: a logger's write of one row may come as several writes, and a
// month's end as a rename and a new file. While changes keep coming, the
// callback still comes every so often, so a logger that never pauses is
// followed too.
//
// Changes are taken from the kernel's change notification (inotify on
// Linux, by way of QFileSystemWatcher). On network and FUSE file systems
// that notification misses what other machines write, so paths there are
// also looked at (a stat each) every poll interval; on local disks nothing
// polls and the timers run only after a change.

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kurvato {

class FolderWatcher {
public:
    struct Timing {
        // How long the files must stay quiet before the callback.
        std::chrono::milliseconds quiet{150};
        // How long after the last change a settle callback comes (see
        // armSettle).
        std::chrono::milliseconds settle{10'000};
        // While changes keep coming, the longest wait for a callback.
        std::chrono::milliseconds longest{1'000};
        // How often paths on network and FUSE file systems are looked at.
        std::chrono::milliseconds poll{1'500};
    };

    FolderWatcher(std::function<void()> onChange, Timing timing);
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // From now on watches exactly these folders and files (paths as the
    // platform takes them); those that do not exist are left out.
    void watch(const std::vector<std::string>& paths);

    // Asks for one more callback once the files have stayed unchanged for
    // the settle time; every change until then starts the time again.
    void armSettle();

    const Timing& timing() const { return timing_; }
    // The paths that are looked at every poll interval.
    std::vector<std::string> polledPaths() const;

private:
    // What a look at a path sees.
    struct Look {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const Look&) const = default;
    };
    static Look lookAt(const QString& path);

    void changed();
    void fire();
    void poll();

    std::function<void()> onChange_;
    Timing timing_;
    QFileSystemWatcher watcher_;
    QTimer quiet_;
    QTimer longest_;
    QTimer settle_;
    QTimer poll_;
    // Paths on file systems whose notification misses changes, with what
    // the last look saw (nothing before the first look).
    std::map<QString, std::optional<Look>> polled_;
};

} // namespace kurvato
