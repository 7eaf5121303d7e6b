#pragma once
// Live data: while the viewer runs, loggers keep appending rows to the
// station files of the current year. The loaded stations follow their
// files: new complete lines at the end of the file read last are appended,
// any other change reads the station again, and a time window that showed
// the newest row moves along with it.

#include "installation/LaterFiles.h"
#include "installation/StationData.h"
#include "model/ViewerState.h"
#include "platform/FolderWatcher.h"
#include "platform/Prompt.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kurvato {

// How long a last line without its line end may wait for it: a logger
// writes a row within moments, so a line left open longer is taken as it is
// (and reported when it cannot be read, as at any load).
constexpr std::chrono::seconds kOpenLineSettleTime{10};

// The reading of a viewer that follows its files, at the instant `nowNs`
// (ns since the epoch): a last line written within the settle time and
// still without its line end is held back.
DataReadOptions LiveReadOptions(std::int64_t nowNs, std::chrono::milliseconds settle = kOpenLineSettleTime);
std::int64_t NowNs();

struct RefreshResult {
    bool changed = false; // rows or the window changed: the graph is to be drawn again
    bool holding = false; // a station holds back a line that waits for its line end
};

// Brings every loaded station's rows up to date with its files (stations
// not loaded are left alone) and moves the time window along with the
// newest row. A station whose files disappeared keeps the rows it has and
// is reported once, until its files are back.
RefreshResult RefreshStationData(ViewerState& state, Prompt& prompt, const DataReadOptions& options);

// The folders and files whose changes concern the loaded stations.
std::vector<std::string> WatchedPaths(const ViewerState& state);

// Ties a FolderWatcher to the viewer state: every quiet moment after a
// change of the watched files refreshes the loaded stations and calls
// `redraw` when something changed. A refresh asked for while one runs (a
// message box of it runs the event loop) is done once it has ended.
class LiveData {
public:
    LiveData(ViewerState& state, Prompt& prompt, std::function<void()> redraw,
             FolderWatcher::Timing timing = {std::chrono::milliseconds(150), kOpenLineSettleTime});

    // The reading options of this moment, for a station's first load.
    DataReadOptions readOptions() const;
    // A station was loaded: its files are watched from now on.
    void stationLoaded();
    // Looks at the files now.
    void refresh();
    // Called after a refresh found a station given data or moved on to the
    // next year: the caption and the station buttons may have changed.
    void onInstallationChanged(std::function<void()> changed) { installationChanged_ = std::move(changed); }

private:
    void watchFiles();

    ViewerState& state_;
    Prompt& prompt_;
    std::function<void()> redraw_;
    FolderWatcher watcher_;
    LaterFiles later_;
    std::function<void()> installationChanged_;
    bool refreshing_ = false;
    bool again_ = false;
};

} // namespace kurvato
