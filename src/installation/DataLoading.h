#pragma once
// The per-station data cache: a station's thirteen data files of the year,
// read once into one row list, and the first time window.

#include "model/ViewerState.h"
#include "platform/DateTime.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace kurvato {

// Whether a station has data files: a file matching DataDir + StationId +
// YearShort + "???.dat" exists (any letter case). An identifier that is empty
// or holds "/", a backslash, "*" or "?" never names data files: it would
// match other stations' files or leave the data folder. One listing of the
// data folder serves every station (a listing per station makes discovery of
// many stations quadratic).
class DataFileIndex {
public:
    explicit DataFileIndex(const ViewerState& state);
    // The data files of the year `yearShort` in `dataDir`.
    DataFileIndex(const std::string& dataDir, const std::string& yearShort);
    bool hasDataFiles(const std::string& stationId) const;

private:
    std::string yearShort_;
    // Case-folded names of the data files without their last seven
    // characters ("???.dat").
    std::unordered_set<std::u32string> prefixes_;
};

// Ensures StationData[s] is loaded (reads nothing when it already is),
// recomputes the automatic Y range on a first load unless the job file set
// it, and places the first time window when ViewStart is 0. Files that
// cannot be read are reported through `prompt` and skipped; missing files
// are skipped silently; blank lines are left out of the list. Files that
// give no row at all are reported. The window is placed from the first and
// the last row whose time reads; when no row's time reads ViewStart stays
// 0, so the next station loaded places it and until then the graph shows
// no period and no curve.
struct DataReadOptions {
    // The largest file and line accepted; larger ones are refused with a
    // message.
    ReadLimits limits;
    // A last line without its line end, in the file read last, is left out
    // while that file was modified after this instant (ns since the epoch):
    // the logger may still be writing it. 0 leaves nothing out.
    std::int64_t holdOpenLineAfterNs = 0;
    // The month files before this one (1..12, 13 for all) no longer change
    // and are mapped rather than read; -1 takes the months before the
    // current one by the clock (all of an earlier year). The "000" file and
    // the months from the current one on are always read. The window reads
    // every file whole (0): a first drawing from mapped pages costs more
    // than the reading saves, and a share's pages may go and come back over
    // the network; a batch run maps, for its memory and its start after an
    // idle pause.
    int mapMonthsBefore = 0;
    // Smaller files are read: a mapping is not worth it for them.
    std::uint64_t mapFromBytes = 64u << 10;
    // Mapped files' pages are given back once their lines are found (a
    // batch run draws one window of the year and needs no more).
    bool releaseMapped = false;
};

// The month files (orders below the result) that no longer change in the
// year `yearShort` at the time `now` (seconds since the epoch, local time).
int MonthsPast(const std::string& yearShort, std::int64_t now);
void LoadStationData(ViewerState& state, int station, Prompt& prompt, const DataReadOptions& options = {});

// What LoadStationData does with the station's rows once they are read
// (`reported`: a file was refused with a message).
void LoadReadStation(ViewerState& state, int station, Prompt& prompt, std::unique_ptr<StationRows> rows, bool reported);

// The station's data files that exist, in reading order.
std::vector<std::string> ExistingDataFiles(const ViewerState& state, const MSOpl& station);

// Rows of an earlier reading to keep for files that are gone: the entries
// of `read` marked gone, whose rows in `rows` are put in their place among
// the files read (unless the file is back, then it is read).
struct KeptRows {
    const StationRows* rows = nullptr;
    const DataFilesRead* read = nullptr;
};

// Reads the station's files into a new list and records in `read` what was
// read. Unreadable files are reported and skipped; `reported` tells whether
// one was.
std::unique_ptr<StationRows> ReadStationFiles(const ViewerState& state, const MSOpl& station, Prompt& prompt,
                                              const DataReadOptions& options, DataFilesRead& read, bool& reported,
                                              const KeptRows& kept = {});

// Places the first time window on `rows` (ViewStart stays 0 when no row's
// time reads).
void PlaceFirstWindow(ViewerState& state, const StationRows& rows);

// Where the first time window starts for rows from `first` to `last`: at
// the first row when they cover two days or less, otherwise from the end
// back by the span (whole hours for spans up to two days, midnights for
// weeks). Times are taken to the millisecond.
DateTime FirstWindowStart(DateTime first, DateTime last, int spanIndex);

} // namespace kurvato
