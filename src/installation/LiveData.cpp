#include "installation/LiveData.h"

#include "installation/NewestRow.h"
#include "installation/RowFields.h"
#include "model/TimeStepping.h"
#include "platform/FileSearch.h"
#include "platform/LineBuffer.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace kurvato {

namespace {

std::optional<DateTime> newestRowTime(const StationRows* rows, const RowYear& year)
{
    return rows ? NewestRowTime(*rows, year) : std::nullopt;
}

enum class FileChange { None, LastGrew, Other };

bool contains(const std::vector<std::string>& paths, const std::string& path)
{
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// Compares the files that are there now with those followed before (files
// gone, whose rows are kept, count only when they are back).
FileChange changeOf(const DataFilesRead& read, const std::vector<std::string>& present)
{
    std::size_t at = 0;
    for (const DataFileRead& file : read.files) {
        if (file.gone) {
            if (contains(present, file.path))
                return FileChange::Other;
            continue;
        }
        if (at == present.size() || file.path != present[at])
            return FileChange::Other;
        ++at;
        const std::optional<FileStamp> now = stampOf(file.path);
        if (!now)
            return FileChange::Other;
        const bool last = &file == &read.files.back();
        // A last line waiting for its line end is looked at again even when
        // the file is as it was: it may have waited long enough.
        if (*now == file.stamp && !(last && read.heldBack && !file.failed))
            continue;
        // Only the file read last may grow; a line of it taken without its
        // line end may have been continued since, so it is read again. A
        // file written to at the same size had a value corrected in place.
        const bool rewrittenInPlace = now->size == file.stamp.size && now->modifiedNs != file.stamp.modifiedNs;
        if (!last || file.failed || read.lastLineOpen || !now->sameFileAs(file.stamp) || now->size < file.takenTo
            || rewrittenInPlace)
            return FileChange::Other;
        return FileChange::LastGrew;
    }
    return at == present.size() ? FileChange::None : FileChange::Other;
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
    const std::size_t before = rows.size();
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
    last.rows += rows.size() - before;
    read.heldBack = r.heldBack;
    read.lastLineOpen = r.lastLineOpen;
    return true;
}

std::size_t firstRowOf(const DataFilesRead& read, std::size_t file)
{
    std::size_t row = 0;
    for (std::size_t i = 0; i < file; ++i)
        row += read.files[i].rows;
    return row;
}

// Every row of `from[first, first + count)` is among `rows`: a rotation that
// copies the current file into the month's file and then deletes it loses
// nothing.
bool rowsHeldIn(const StationRows& from, std::size_t first, std::size_t count, const StationRows& rows)
{
    std::unordered_set<std::string_view> missing;
    for (std::size_t i = first; i < first + count && i < from.size(); ++i)
        missing.insert(from[i]);
    for (std::size_t i = 0; i < rows.size() && !missing.empty(); ++i)
        missing.erase(rows[i]);
    return missing.empty();
}

struct StationLook {
    bool changed = false;   // the rows were replaced or grew
    bool newlyGone = false; // files are now gone that were not before
    bool lookAgain = false; // files are missing, not yet for the confirm time
};

bool confirmedGone(DataFilesRead& read, const GoneCheck& gone)
{
    if (read.lossSeenNs == 0)
        read.lossSeenNs = gone.nowNs;
    return gone.nowNs - read.lossSeenNs >= std::chrono::duration_cast<std::chrono::nanoseconds>(gone.confirm).count();
}

// Reads the station again. Files that are missing now (`lost`: indexes of
// the entries of files followed until now) keep their rows in the list
// unless the files left hold them all (a month's end that renames the
// current file, or copies it and deletes it, loses nothing); such a file
// counts as gone only once it has been missing for the confirm time, until
// then the station stays as it is. Files gone before keep their rows until
// they are back.
StationLook readAgain(ViewerState& state, int station, Prompt& prompt, const DataReadOptions& options,
                      const std::vector<std::size_t>& lost, const GoneCheck& gone)
{
    DataFilesRead& read = state.FilesRead(station);
    std::unique_ptr<StationRows>& slot = state.StationData(station);
    const MSOpl& record = state.Stations(station);
    const bool keptBefore = std::any_of(read.files.begin(), read.files.end(),
                                        [](const DataFileRead& file) { return file.gone; });
    DataFilesRead fresh;
    bool reported = false;
    StationLook look;
    if (lost.empty() && !keptBefore) {
        // Nothing to keep: the old rows go first, a station is never held
        // twice.
        *slot = StationRows{};
        slot = ReadStationFiles(state, record, prompt, options, fresh, reported);
        read = std::move(fresh);
        look.changed = true;
        return look;
    }
    MessageQueue firstLook;
    std::unique_ptr<StationRows> rows = ReadStationFiles(state, record, firstLook, options, fresh, reported);
    DataFilesRead keep = read;
    bool lossLeft = false;
    for (const std::size_t i : lost)
        if (!rowsHeldIn(*slot, firstRowOf(read, i), read.files[i].rows, *rows)) {
            keep.files[i].gone = true;
            lossLeft = true;
        }
    if (lossLeft && !confirmedGone(read, gone)) {
        look.lookAgain = true;
        return look;
    }
    if (lossLeft || keptBefore) {
        rows.reset();
        rows = ReadStationFiles(state, record, prompt, options, fresh, reported, KeptRows{slot.get(), &keep});
    } else {
        for (const Message& message : firstLook.take())
            prompt.show(message);
    }
    fresh.goneReported = read.goneReported;
    read = std::move(fresh);
    slot = std::move(rows);
    look.changed = true;
    look.newlyGone = lossLeft;
    return look;
}

StationLook refreshStation(ViewerState& state, int station, Prompt& prompt, const DataReadOptions& options,
                           const GoneCheck& gone)
{
    const std::vector<std::string> present = ExistingDataFiles(state, state.Stations(station));
    DataFilesRead& read = state.FilesRead(station);
    StationLook look;
    switch (changeOf(read, present)) {
    case FileChange::None: read.lossSeenNs = 0; return look;
    case FileChange::LastGrew: {
        StationRows& rows = *state.StationData(station);
        const std::size_t before = rows.size();
        if (appendNewLines(rows, read, options)) {
            read.lossSeenNs = 0;
            look.changed = rows.size() != before;
            return look;
        }
        break;
    }
    case FileChange::Other: break;
    }
    std::vector<std::size_t> lost;
    for (std::size_t i = 0; i < read.files.size(); ++i)
        if (!read.files[i].gone && !contains(present, read.files[i].path))
            lost.push_back(i);
    return readAgain(state, station, prompt, options, lost, gone);
}

std::string joined(const std::vector<std::string>& parts, const std::string& between)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : between) + part;
    return text;
}

// One notice names every station's files that are gone; it is given when
// more are gone and taken back once every one is back.
void reportGone(ViewerState& state, Prompt& prompt, bool reportedBefore, bool newlyGone)
{
    std::string text;
    for (int s = 1; s <= state.stationCount(); ++s) {
        if (!state.StationData(s))
            continue;
        DataFilesRead& read = state.FilesRead(s);
        std::vector<std::string> names;
        for (const DataFileRead& file : read.files)
            if (file.gone)
                names.push_back(fileNamePart(file.path));
        read.goneReported = !names.empty() && (read.goneReported || newlyGone);
        if (names.empty())
            continue;
        const MSOpl& station = state.Stations(s);
        text += "Datafiler for " + station.StationName + " (" + station.StationId + ") for " + state.YearText
                + " er forsvundet: " + joined(names, ", ") + ".\r\n";
    }
    if (newlyGone)
        prompt.notify({kFilesGoneCaption,
                       text
                           + "Kurverne viser stadig de målinger, der blev læst fra dem, og følger de filer, der er "
                             "tilbage.",
                       MessageIcon::Warning, MessageButtons::Ok});
    else if (reportedBefore && text.empty())
        prompt.withdraw(kFilesGoneCaption);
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

RefreshResult RefreshStationData(ViewerState& state, Prompt& prompt, const DataReadOptions& options,
                                 const GoneCheck& gone)
{
    RefreshResult result;
    bool anyLoaded = false;
    bool reportedBefore = false;
    for (int s = 1; s <= state.stationCount(); ++s)
        if (state.StationData(s)) {
            anyLoaded = true;
            reportedBefore = reportedBefore || state.FilesRead(s).goneReported;
        }
    // Every station's files would look gone: the folder is told of once,
    // by the caller, and the stations keep what they have.
    if (anyLoaded && !state.DataDir.empty() && !folderExists(state.DataDir)) {
        result.folderGone = true;
        return result;
    }
    const RowYear year = RowYear::fromYearShort(state.YearShort);
    const DateTime viewStart = state.ViewStart;
    const DateTime viewEnd = state.ViewEnd;
    DateTime followed = viewStart;
    bool newlyGone = false;
    for (int s = 1; s <= state.stationCount(); ++s) {
        if (!state.StationData(s))
            continue;
        const std::optional<DateTime> oldNewest = newestRowTime(state.StationData(s).get(), year);
        const StationLook look = refreshStation(state, s, prompt, options, gone);
        newlyGone = newlyGone || look.newlyGone;
        result.lookAgain = result.lookAgain || look.lookAgain;
        if (look.changed) {
            result.changed = true;
            const std::optional<DateTime> newNewest = newestRowTime(state.StationData(s).get(), year);
            // Only a station in the graph moves the window the user sees.
            const bool drawn = state.StationButtons(s).Tag == 1;
            if (drawn && oldNewest && newNewest && viewStart != 0)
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
    reportGone(state, prompt, reportedBefore, newlyGone);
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

LiveData::LiveData(ViewerState& state, Prompt& prompt, std::function<void()> redraw, FolderWatcher::Timing timing,
                   std::chrono::milliseconds confirmGone)
    : state_(state), prompt_(prompt), redraw_(std::move(redraw)), watcher_([this] { refresh(); }, timing),
      later_(state), confirmGone_(confirmGone)
{
    lookAgain_.setSingleShot(true);
    // Early, it would find the files missing for less than the confirm
    // time and have to wait a whole time more.
    lookAgain_.setTimerType(Qt::PreciseTimer);
    lookAgain_.setInterval(confirmGone_);
    QObject::connect(&lookAgain_, &QTimer::timeout, [this] { refresh(); });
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
    // A redraw may run the event loop, where the watcher may ask again:
    // that refresh waits until this one has ended.
    if (refreshing_) {
        again_ = true;
        return;
    }
    refreshing_ = true;
    do {
        again_ = false;
        // The messages wait until every station's rows are whole again, so
        // a drawing behind them never sees a station half read.
        MessageQueue messages;
        const std::int64_t now = NowNs();
        const DataReadOptions options = LiveReadOptions(now, watcher_.timing().settle);
        const RefreshResult result = RefreshStationData(state_, messages, options, {now, confirmGone_});
        const LaterFilesFound later = later_.look(state_, messages, options);
        watchFiles();
        // The next year's first rows may wait for their line end too.
        if (result.holding || later.movedOn)
            watcher_.armSettle();
        followFolder(result.folderGone, now);
        if (result.lookAgain && !lookAgain_.isActive())
            lookAgain_.start();
        if (later.any() && installationChanged_)
            installationChanged_();
        if (result.changed || later.movedOn)
            redraw_();
        notifyAll(messages);
    } while (again_);
    refreshing_ = false;
}

void LiveData::followFolder(bool gone, std::int64_t nowNs)
{
    if (!gone) {
        folderGoneSinceNs_ = 0;
        if (std::exchange(folderReported_, false))
            prompt_.withdraw(kFolderGoneCaption);
        return;
    }
    if (folderReported_)
        return;
    if (folderGoneSinceNs_ == 0)
        folderGoneSinceNs_ = nowNs;
    if (nowNs - folderGoneSinceNs_ < std::chrono::duration_cast<std::chrono::nanoseconds>(confirmGone_).count()) {
        if (!lookAgain_.isActive())
            lookAgain_.start();
        return;
    }
    folderReported_ = true;
    prompt_.notify({kFolderGoneCaption,
                    "Datamappen " + state_.DataDir
                        + " er forsvundet.\r\nKurverne viser de målinger, der blev læst, "
                          "og følger filerne igen, når mappen er tilbage.",
                    MessageIcon::Warning, MessageButtons::Ok});
}

void LiveData::notifyAll(MessageQueue& messages)
{
    // Nothing of following waits for the user. Messages of one caption
    // (files refused) make one notice, as a later one would replace it.
    std::vector<Message> notices;
    for (Message& message : messages.take()) {
        const auto same = std::find_if(notices.begin(), notices.end(),
                                       [&](const Message& m) { return m.caption == message.caption; });
        if (same == notices.end())
            notices.push_back(std::move(message));
        else
            same->text += "\r\n\r\n" + message.text;
    }
    for (const Message& notice : notices)
        prompt_.notify(notice);
    messages.passNotices(prompt_);
}

} // namespace kurvato
