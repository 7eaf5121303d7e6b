#include "installation/DataLoading.h"

#include "installation/DataRows.h"
#include "model/AutoYRange.h"
#include "model/SpanTable.h"
#include "platform/FileSearch.h"
#include "platform/LineBuffer.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <new>
#include <optional>

namespace kurvato {

namespace {

constexpr int kDataFileCount = 13;
constexpr long long kMsPerHour = 1000LL * kHourSeconds;

bool isPlainName(std::string_view id) { return !id.empty() && id.find_first_of("/\\*?") == std::string_view::npos; }

std::string dataFileName(const ViewerState& state, const MSOpl& station, int order)
{
    std::string name = station.StationId + state.YearShort;
    if (order <= 12) {
        name += char('0' + order / 10);
        name += char('0' + order % 10);
        name += "m.dat";
    } else {
        name += "000.dat";
    }
    return name;
}

long long floorDiv(long long a, long long b)
{
    const long long q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

long long toMs(DateTime t) { return std::llround(t * double(kMillisecondsPerDay)); }

// Built as a date plus a time of day, as rows are, so equal instants give
// equal values.
DateTime fromMs(long long ms)
{
    const long long days = floorDiv(ms, kMillisecondsPerDay);
    return DateTime(days) + DateTime(ms - days * kMillisecondsPerDay) / double(kMillisecondsPerDay);
}

DateTime hourAtOrBefore(long long ms) { return fromMs(floorDiv(ms, kMsPerHour) * kMsPerHour); }
DateTime midnightAtOrBefore(long long ms) { return fromMs(floorDiv(ms, kMillisecondsPerDay) * kMillisecondsPerDay); }

struct PlannedFile {
    std::string path;
    std::uint64_t size = 0;
    int order = 0;
};

// The station's files that exist, in reading order, with their sizes. One
// listing of the data folder serves all thirteen names.
std::vector<PlannedFile> planFiles(const ViewerState& state, const MSOpl& station)
{
    std::vector<PlannedFile> plan;
    if (!isPlainName(station.StationId) || state.DataDir.empty())
        return plan;
    const std::vector<std::string> present = findEntries(state.DataDir, station.StationId + state.YearShort + "???.dat",
                                                         EntryKind::Files);
    for (int order = 1; order <= kDataFileCount; ++order) {
        const std::string wanted = dataFileName(state, station, order);
        auto it = std::find(present.begin(), present.end(), wanted);
        if (it == present.end())
            it = std::find_if(present.begin(), present.end(),
                              [&](const std::string& name) { return sameNameIgnoringCase(name, wanted); });
        if (it == present.end())
            continue;
        PlannedFile file{state.DataDir + *it, 0, order};
        std::error_code ec;
        const auto size = std::filesystem::file_size(file.path, ec);
        if (!ec)
            file.size = size;
        plan.push_back(std::move(file));
    }
    return plan;
}

void reportSkipped(Prompt& prompt, const std::string& why)
{
    prompt.show({"Fejl i datafil", why + "\r\nFilen springes over.", MessageIcon::Warning, MessageButtons::Ok});
}

} // namespace

namespace {

// A file gone whose rows are kept: where they lie in the list read before.
struct KeptFile {
    const DataFileRead* file = nullptr;
    std::size_t firstRow = 0;
};

std::vector<KeptFile> keptFiles(const KeptRows& kept, const std::vector<PlannedFile>& plan)
{
    std::vector<KeptFile> files;
    if (!kept.rows || !kept.read)
        return files;
    std::size_t row = 0;
    for (const DataFileRead& file : kept.read->files) {
        // A file that is back is read as it is now.
        const bool back = std::any_of(plan.begin(), plan.end(),
                                      [&](const PlannedFile& p) { return p.order == file.order; });
        if (file.gone && !back && row + file.rows <= kept.rows->size())
            files.push_back({&file, row});
        row += file.rows;
    }
    return files;
}

void appendKept(StationRows& rows, const StationRows& from, const KeptFile& kept, DataFilesRead& read)
{
    for (std::size_t i = kept.firstRow; i < kept.firstRow + kept.file->rows; ++i)
        rows.append(from[i]);
    read.files.push_back(*kept.file);
}

} // namespace

std::unique_ptr<StationRows> ReadStationFiles(const ViewerState& state, const MSOpl& station, Prompt& prompt,
                                              const DataReadOptions& options, DataFilesRead& read, bool& reported,
                                              const KeptRows& kept)
{
    auto rows = std::make_unique<StationRows>();
    const std::vector<PlannedFile> plan = planFiles(state, station);
    const std::vector<KeptFile> keep = keptFiles(kept, plan);
    const ReadLimits& limits = options.limits;
    read = {};

    // One reservation for all files, so the text is never moved while it
    // grows; files the limits refuse take no room.
    std::uint64_t total = 0;
    for (const PlannedFile& file : plan)
        if (file.size <= limits.maxFileBytes)
            total += file.size;
    for (const KeptFile& file : keep)
        for (std::size_t i = file.firstRow; i < file.firstRow + file.file->rows; ++i)
            total += (*kept.rows)[i].size() + 1;
    try {
        rows->reserveText(std::size_t(std::min(total, LineBuffer::kMaxTextBytes)));
    } catch (const std::bad_alloc&) {
        // Read what fits; each file then reports its own failure.
    }

    const int mapBefore = options.mapMonthsBefore >= 0 ? options.mapMonthsBefore
                                                       : MonthsPast(state.YearShort, std::int64_t(std::time(nullptr)));
    auto nextKept = keep.begin();
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlannedFile& file = plan[i];
        for (; nextKept != keep.end() && nextKept->file->order < file.order; ++nextKept)
            appendKept(*rows, *kept.rows, *nextKept, read);
        // Only the file read last may be in the middle of a line.
        const bool last = i + 1 == plan.size() && nextKept == keep.end();
        TailRead how;
        how.holdOpenLineAfterNs = last ? options.holdOpenLineAfterNs : 0;
        how.mapFromBytes = file.order <= 12 && file.order < mapBefore ? options.mapFromBytes : 0;
        TailResult r;
        const std::size_t before = rows->size();
        try {
            // A blank line (a file ending in an extra line end) holds no
            // reading; kept, it would stop every drawing that reaches it.
            r = rows->appendFileTail(file.path, limits, BlankLines::Drop, how);
        } catch (const std::bad_alloc&) {
            r.error = {ReadStatus::TooLarge, "Kan ikke læse filen " + file.path + "\r\nDer er ikke hukommelse nok"};
        }
        // A file gone since the listing is as if it had never been there.
        if (r.error.status == ReadStatus::Missing)
            continue;
        if (r.mapped && options.releaseMapped)
            rows->releaseMappedLines(before, rows->size());
        DataFileRead entry{
            file.path, r.stamp, r.takenTo, std::move(r.before), false, file.order, rows->size() - before};
        if (r.error.status != ReadStatus::Ok) {
            reportSkipped(prompt, r.error.message);
            reported = true;
            entry = {file.path, stampOf(file.path).value_or(FileStamp{}), 0, {}, true, file.order};
        }
        read.files.push_back(std::move(entry));
        if (last) {
            read.heldBack = r.heldBack;
            read.lastLineOpen = r.lastLineOpen;
        }
    }
    for (; nextKept != keep.end(); ++nextKept)
        appendKept(*rows, *kept.rows, *nextKept, read);
    rows->shrinkToFit();
    return rows;
}

int MonthsPast(const std::string& yearShort, std::int64_t now)
{
    const auto t = std::time_t(now);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return 0;
    const int year = local.tm_year + 1900;
    const int dataYear = RowYear::fromYearShort(yearShort).year;
    if (dataYear <= 0)
        return 0;
    if (dataYear < year)
        return 13;
    return dataYear == year ? local.tm_mon + 1 : 0;
}

std::vector<std::string> ExistingDataFiles(const ViewerState& state, const MSOpl& station)
{
    std::vector<std::string> paths;
    for (PlannedFile& file : planFiles(state, station))
        paths.push_back(std::move(file.path));
    return paths;
}

namespace {

// The files exist, yet not one row came from them: the station is drawn
// without rows, and the user is told why its curves stay empty.
void reportNoRows(Prompt& prompt, const ViewerState& state, const MSOpl& station)
{
    prompt.show({"Ingen målinger",
                 "Datafilerne for " + station.StationName + " (" + station.StationId + ") for " + state.YearText
                     + " indeholder ingen målinger\r\nStationen vises uden kurver.",
                 MessageIcon::Warning, MessageButtons::Ok});
}

} // namespace

void PlaceFirstWindow(ViewerState& state, const StationRows& rows)
{
    // The first and last rows whose time reads: a row the logger is still
    // writing, or one damaged at either end, must not leave the graph
    // without a window. The drawing reports such rows when it reaches them.
    const RowYear year = RowYear::fromYearShort(state.YearShort);
    std::optional<DateTime> first;
    std::size_t front = 0;
    for (; front < rows.size() && !first; ++front)
        first = TryRowTime(rows[front], year);
    if (!first)
        return;
    std::optional<DateTime> last;
    for (std::size_t back = rows.size(); back > front - 1 && !last; --back)
        last = TryRowTime(rows[back - 1], year);
    state.ViewStart = FirstWindowStart(*first, *last, state.TimeSpanIndex);
    state.ViewEnd = *last;
}

DataFileIndex::DataFileIndex(const ViewerState& state) : DataFileIndex(state.DataDir, state.YearShort) {}

DataFileIndex::DataFileIndex(const std::string& dataDir, const std::string& yearShort) : yearShort_(yearShort)
{
    if (dataDir.empty())
        return;
    // A name matches Id + YearShort + "???.dat" exactly when its folded
    // form is the folded Id + YearShort and seven characters more, the
    // last four ".dat".
    static const std::u32string kSuffix = U".dat";
    for (const std::string& name : findEntries(dataDir, "*.dat", EntryKind::Files)) {
        std::u32string folded = caseFoldedName(name);
        if (folded.size() >= 7 && folded.compare(folded.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
            folded.resize(folded.size() - 7);
            prefixes_.insert(std::move(folded));
        }
    }
}

bool DataFileIndex::hasDataFiles(const std::string& stationId) const
{
    return isPlainName(stationId) && prefixes_.count(caseFoldedName(stationId + yearShort_)) > 0;
}

DateTime FirstWindowStart(DateTime first, DateTime last, int spanIndex)
{
    const long long firstMs = toMs(first);
    const long long lastMs = toMs(last);
    if (lastMs - firstMs <= 2 * kMillisecondsPerDay || !isValidSpanIndex(spanIndex))
        return first;
    const TimeSpan& span = SpanTable[std::size_t(spanIndex)];
    const long long from = lastMs - 1000LL * span.firstWindowBackSeconds;
    switch (span.firstWindowAnchor) {
    case FirstWindowAnchor::WholeHour: return hourAtOrBefore(from);
    case FirstWindowAnchor::Midnight: return midnightAtOrBefore(from);
    case FirstWindowAnchor::FirstRow: break;
    }
    return first;
}

void LoadStationData(ViewerState& state, int station, Prompt& prompt, const DataReadOptions& options)
{
    if (!state.isStation(station))
        return;
    std::unique_ptr<StationRows>& slot = state.StationData(station);
    if (!slot) {
        bool reported = false;
        auto rows = ReadStationFiles(state, state.Stations(station), prompt, options, state.FilesRead(station),
                                     reported);
        LoadReadStation(state, station, prompt, std::move(rows), reported);
        return;
    }
    if (state.ViewStart == 0)
        PlaceFirstWindow(state, *slot);
}

void LoadReadStation(ViewerState& state, int station, Prompt& prompt, std::unique_ptr<StationRows> rows, bool reported)
{
    std::unique_ptr<StationRows>& slot = state.StationData(station);
    slot = std::move(rows);
    const MSOpl& record = state.Stations(station);
    if (slot->empty() && record.HasData && !reported)
        reportNoRows(prompt, state, record);
    if (!state.YRangeFromRun)
        AutoYRange(state);
    if (state.ViewStart == 0)
        PlaceFirstWindow(state, *slot);
}

} // namespace kurvato
