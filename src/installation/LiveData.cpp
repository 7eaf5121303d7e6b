#include "installation/LiveData.h"

#include "installation/RowFields.h"
#include "model/TimeStepping.h"
#include "platform/FileSearch.h"

#include <algorithm>
#include <new>
#include <optional>

namespace kurvato {

namespace {

// A row the logger left damaged at the end is no reason to stop following;
// rows further back than this are not looked at.
constexpr std::size_t kNewestRowSearch = 64;

std::optional<DateTime> newestRowTime(const StationRows* rows, const RowYear& year)
{
    if (!rows)
        return std::nullopt;
    const std::size_t stop = rows->size() > kNewestRowSearch ? rows->size() - kNewestRowSearch : 0;
    for (std::size_t i = rows->size(); i > stop; --i)
        if (const std::optional<DateTime> t = TryRowTime((*rows)[i - 1], year))
            return t;
    return std::nullopt;
}

enum class FileChange { None, LastGrew, Other };

// Compares the files that are there now with those read before.
FileChange changeOf(const DataFilesRead& read, const std::vector<std::string>& present)
{
    if (read.files.size() != present.size())
        return FileChange::Other;
    for (std::size_t i = 0; i < present.size(); ++i) {
        const DataFileRead& file = read.files[i];
        if (file.path != present[i])
            return FileChange::Other;
        const std::optional<FileStamp> now = stampOf(file.path);
        if (!now)
            return FileChange::Other;
        const bool last = i + 1 == present.size();
        // A last line waiting for its line end is looked at again even when
        // the file is as it was: it may have waited long enough.
        if (*now == file.stamp && !(last && read.heldBack && !file.failed))
            continue;
        // Only the file read last may grow; a line of it taken without its
        // line end may have been continued since, so it is read again.
        if (!last || file.failed || read.lastLineOpen || !now->sameFileAs(file.stamp) || now->size < file.takenTo)
            return FileChange::Other;
        return FileChange::LastGrew;
    }
    return FileChange::None;
}

// Appends the new lines of the file read last; false when it turns out not
// to have only grown.
bool appendNewLines(StationRows& rows, DataFilesRead& read, const DataReadOptions& options)
{
    DataFileRead& last = read.files.back();
    TailRead how;
    how.from = last.takenTo;
    how.sameFileAs = last.stamp;
    how.before = last.before;
    how.holdOpenLineAfterNs = options.holdOpenLineAfterNs;
    how.headroom = true;
    TailResult r;
    try {
        r = rows.appendFileTail(last.path, options.limits, BlankLines::Drop, how);
    } catch (const std::bad_alloc&) {
        return false; // read again, which reports it
    }
    if (r.error.status != ReadStatus::Ok || !r.continued)
        return false;
    last.stamp = r.stamp;
    last.takenTo = r.takenTo;
    last.before = std::move(r.before);
    read.heldBack = r.heldBack;
    read.lastLineOpen = r.lastLineOpen;
    return true;
}

void reportGone(Prompt& prompt, const ViewerState& state, const MSOpl& station)
{
    prompt.show({"Datafiler forsvundet",
                 "Datafiler for " + station.StationName + " (" + station.StationId + ") for " + state.YearText
                     + " er forsvundet.\r\nKurverne viser de målinger, der blev læst, før filerne forsvandt.",
                 MessageIcon::Warning, MessageButtons::Ok});
}

// Reads the station again. When files read before are gone and fewer rows
// would be left, the station keeps what it has and the user is told once.
bool readAgain(ViewerState& state, int station, Prompt& prompt, const DataReadOptions& options,
               const std::vector<std::string>& present)
{
    DataFilesRead& read = state.FilesRead(station);
    std::unique_ptr<StationRows>& slot = state.StationData(station);
    const bool lost = std::any_of(read.files.begin(), read.files.end(), [&](const DataFileRead& file) {
        return std::find(present.begin(), present.end(), file.path) == present.end();
    });
    // Unless rows may have to be kept, the old rows go first: a station is
    // never held twice.
    const std::size_t held = slot->size();
    if (!lost)
        *slot = StationRows{};
    DataFilesRead fresh;
    bool reported = false;
    std::unique_ptr<StationRows> rows = ReadStationFiles(state, state.Stations(station), prompt, options, fresh,
                                                         reported);
    if (lost && rows->size() < held) {
        if (!read.goneReported) {
            read.goneReported = true;
            reportGone(prompt, state, state.Stations(station));
        }
        return false;
    }
    read = std::move(fresh);
    slot = std::move(rows);
    return true;
}

bool refreshStation(ViewerState& state, int station, Prompt& prompt, const DataReadOptions& options)
{
    const std::vector<std::string> present = ExistingDataFiles(state, state.Stations(station));
    DataFilesRead& read = state.FilesRead(station);
    switch (changeOf(read, present)) {
    case FileChange::None: return false;
    case FileChange::LastGrew: {
        StationRows& rows = *state.StationData(station);
        const std::size_t before = rows.size();
        if (appendNewLines(rows, read, options))
            return rows.size() != before;
        break;
    }
    case FileChange::Other: break;
    }
    return readAgain(state, station, prompt, options, present);
}

} // namespace

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

DataReadOptions LiveReadOptions(std::int64_t nowNs, std::chrono::milliseconds settle)
{
    DataReadOptions options;
    options.holdOpenLineAfterNs = nowNs - std::chrono::duration_cast<std::chrono::nanoseconds>(settle).count();
    return options;
}

RefreshResult RefreshStationData(ViewerState& state, Prompt& prompt, const DataReadOptions& options)
{
    RefreshResult result;
    const RowYear year = RowYear::fromYearShort(state.YearShort);
    const DateTime viewStart = state.ViewStart;
    const DateTime viewEnd = state.ViewEnd;
    DateTime followed = viewStart;
    for (int s = 1; s <= state.stationCount(); ++s) {
        if (!state.StationData(s))
            continue;
        const std::optional<DateTime> oldNewest = newestRowTime(state.StationData(s).get(), year);
        if (refreshStation(state, s, prompt, options)) {
            result.changed = true;
            const std::optional<DateTime> newNewest = newestRowTime(state.StationData(s).get(), year);
            if (oldNewest && newNewest && viewStart != 0)
                followed = std::max(followed, FollowNewestRow(viewStart, viewEnd, state.YearEnd, state.TimeSpanIndex,
                                                              *oldNewest, *newNewest));
            if (state.ViewStart == 0)
                PlaceFirstWindow(state, *state.StationData(s));
        }
        result.holding = result.holding || state.FilesRead(s).heldBack;
    }
    if (followed != viewStart) {
        state.ViewStart = followed;
        // The time axis sets the end when it draws; until then the next
        // change is measured against the window as moved.
        state.ViewEnd = std::min(followed + SpanStep(state.TimeSpanIndex).lengthDays, state.YearEnd);
    }
    return result;
}

std::vector<std::string> WatchedPaths(const ViewerState& state)
{
    std::vector<std::string> paths;
    if (state.DataDir.empty())
        return paths;
    // The root tells when the year's folder comes back after it was gone.
    paths.push_back(state.DataDir);
    if (!state.RootDir.empty())
        paths.push_back(state.RootDir);
    for (int s = 1; s <= state.stationCount(); ++s)
        if (state.StationData(s))
            for (const DataFileRead& file : state.FilesRead(s).files)
                paths.push_back(file.path);
    return paths;
}

LiveData::LiveData(ViewerState& state, Prompt& prompt, std::function<void()> redraw, FolderWatcher::Timing timing)
    : state_(state), prompt_(prompt), redraw_(std::move(redraw)), watcher_([this] { refresh(); }, timing), later_(state)
{
    watchFiles();
}

void LiveData::watchFiles()
{
    std::vector<std::string> paths = WatchedPaths(state_);
    for (std::string& path : later_.watchedPaths(state_))
        paths.push_back(std::move(path));
    watcher_.watch(paths);
}

DataReadOptions LiveData::readOptions() const { return LiveReadOptions(NowNs(), watcher_.timing().settle); }

void LiveData::stationLoaded()
{
    watchFiles();
    for (int s = 1; s <= state_.stationCount(); ++s)
        if (state_.StationData(s) && state_.FilesRead(s).heldBack)
            watcher_.armSettle();
}

void LiveData::refresh()
{
    // A message box runs the event loop, where the watcher may ask again:
    // that refresh waits until this one has ended.
    if (refreshing_) {
        again_ = true;
        return;
    }
    refreshing_ = true;
    do {
        again_ = false;
        // The messages wait until every station's rows are whole again, so
        // a drawing behind their boxes never sees a station half read.
        MessageQueue messages;
        const RefreshResult result = RefreshStationData(state_, messages, readOptions());
        const LaterFilesFound later = later_.look(state_, messages, readOptions());
        watchFiles();
        // The next year's first rows may wait for their line end too.
        if (result.holding || later.movedOn)
            watcher_.armSettle();
        if (later.any() && installationChanged_)
            installationChanged_();
        if (result.changed || later.movedOn)
            redraw_();
        messages.passNotices(prompt_);
        for (const Message& message : messages.take())
            prompt_.show(message);
    } while (again_);
    refreshing_ = false;
}

} // namespace kurvato
