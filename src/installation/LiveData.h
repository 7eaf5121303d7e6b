#pragma once
// Live data: while the viewer runs, loggers keep appending rows to the
// station files of the current year. The loaded stations follow their
// files: new complete lines at the end of the file read last are appended,
// any other change reads the station again, and a time window that showed
// the newest row moves along with it.

#include "installation/DataLoading.h"
#include "installation/LaterFiles.h"
#include "model/ViewerState.h"
#include "platform/FolderWatcher.h"
#include "platform/Prompt.h"

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kurvato {

// How long a last line without its line end may wait for it: a logger on a
// modem or radio link may write a row in parts many seconds apart, so only
// a line left open this long is taken as it is (and reported when it cannot
// be read, as at any load).
constexpr std::chrono::minutes kOpenLineSettleTime{5};

// How long files seen missing are given before they count as gone: an
// archiving job or a month's rotation moves files in several steps.
constexpr std::chrono::seconds kGoneConfirmTime{2};

// How the viewer follows its files: looked at 150 ms after a burst of
// changes, an open last line taken after the settle time.
constexpr FolderWatcher::Timing kLiveTiming{std::chrono::milliseconds(150), kOpenLineSettleTime};

// Captions of the notices that following gives.
constexpr const char* kFilesGoneCaption = "Datafiler forsvundet";
constexpr const char* kFolderGoneCaption = "Datamappe forsvundet";

// The reading of a viewer that follows its files, at the instant `nowNs`
// (ns since the epoch): a last line written within the settle time and
// still without its line end is held back.
DataReadOptions LiveReadOptions(std::int64_t nowNs, std::chrono::milliseconds settle = kOpenLineSettleTime);
std::int64_t NowNs();

struct RefreshResult {
    bool changed = false;    // rows or the window changed: the graph is to be drawn again
    bool holding = false;    // a station holds back a line that waits for its line end
    bool lookAgain = false;  // files were seen missing: look again once the confirm time is up
    bool folderGone = false; // the data folder is not there: nothing was touched
};

// When files missing count as gone: seen missing at least `confirm` before
// `nowNs`.
struct GoneCheck {
    std::int64_t nowNs = NowNs();
    std::chrono::milliseconds confirm = kGoneConfirmTime;
};

// Brings every loaded station's rows up to date with its files (stations
// not loaded are left alone) and moves the time window along with the
// newest row of a station drawn. Files gone for the confirm time whose rows
// are not in the station's other files keep their rows in the list while
// the files left are followed; one notice names them all, until they are
// back. While the data folder is gone nothing is touched.
RefreshResult RefreshStationData(ViewerState& state, Prompt& prompt, const DataReadOptions& options,
                                 const GoneCheck& gone = {});

// The folders and files whose changes concern the loaded stations.
std::vector<std::string> WatchedPaths(const ViewerState& state);

// Ties a FolderWatcher to the viewer state: every quiet moment after a
// change of the watched files refreshes the loaded stations and calls
// `redraw` when something changed. Nothing of it waits for the user: its
// messages are notices, taken back when no longer true. Files or the data
// folder seen missing are looked at again after the confirm time before
// they are reported.
class LiveData {
public:
    LiveData(ViewerState& state, Prompt& prompt, std::function<void()> redraw,
             FolderWatcher::Timing timing = kLiveTiming, std::chrono::milliseconds confirmGone = kGoneConfirmTime);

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
    // Reports the data folder once it has been gone for the confirm time,
    // and takes the notice back when it is there again.
    void followFolder(bool gone, std::int64_t nowNs);
    void notifyAll(MessageQueue& messages);

    ViewerState& state_;
    Prompt& prompt_;
    std::function<void()> redraw_;
    FolderWatcher watcher_;
    LaterFiles later_;
    std::function<void()> installationChanged_;
    std::chrono::milliseconds confirmGone_;
    QTimer lookAgain_; // single-shot: only while something is seen missing
    std::int64_t folderGoneSinceNs_ = 0;
    bool folderReported_ = false;
    bool refreshing_ = false;
    bool again_ = false;
};

} // namespace kurvato
