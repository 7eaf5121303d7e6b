#pragma once
// Watches folders and files through the kernel's change notification
// (inotify on Linux, by way of QFileSystemWatcher) and calls back once a
// burst of changes has died down: a logger's write of one row may come as
// several writes, and a month's end as a rename and a new file. Nothing
// polls; the timers are single-shot and run only after a change.

#include <QFileSystemWatcher>
#include <QTimer>

#include <chrono>
#include <functional>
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

private:
    void changed();

    std::function<void()> onChange_;
    Timing timing_;
    QFileSystemWatcher watcher_;
    QTimer quiet_;
    QTimer settle_;
};

} // namespace kurvato
