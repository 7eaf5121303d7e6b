/*
 * Finds the year that follows the one shown and moves the viewer state over to it.
 * NextYearWithData builds on NextYearFolder and yields the year text and folder that MoveToYear
 * needs. MoveToYear works in a fixed order: caption, year and folder, which stations have data,
 * their rows, and last the time window, as each step uses what the earlier ones set.
 */
#include "installation/YearChange.h"

#include "installation/Discovery.h"
#include "installation/NewestRow.h"
#include "model/NavigationKeys.h"
#include "platform/FileSearch.h"

#include <algorithm>

namespace kurvato {

namespace {

std::optional<std::string> nextYearText(const std::string& yearText)
{
    // The check for four digits also keeps std::stoi from throwing. "2024" gives "2025", while
    // "9999" has no successor.
    if (yearText.size() != 4
        || !std::all_of(yearText.begin(), yearText.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int next = std::stoi(yearText) + 1;
    if (next > 9999)
        return std::nullopt;
    return std::to_string(next);
}

} // namespace

std::optional<std::string> NextYearFolder(const ViewerState& state)
{
    const std::optional<std::string> year = nextYearText(state.YearText);
    if (!year || state.RootDir.empty())
        return std::nullopt;
    const std::vector<std::string> found = findEntries(state.RootDir, "Data" + *year, EntryKind::Folders);
    if (found.empty())
        return std::nullopt;
    // The folder name is used as it was found, so the path keeps the letter case on disk.
    return state.RootDir + found.front() + "/";
}

std::optional<NextYear> NextYearWithData(const ViewerState& state)
{
    const std::optional<std::string> folder = NextYearFolder(state);
    if (!folder)
        return std::nullopt;
    // The year text can be dereferenced untested: NextYearFolder gives a folder only when the same
    // call succeeded, and the state has not changed since.
    NextYear next{*nextYearText(state.YearText), *folder};
    const DataFileIndex dataFiles(next.dataDir, next.yearText.substr(2, 2));
    for (int s = 1; s <= state.stationCount(); ++s)
        if (state.StationData(s) && dataFiles.hasDataFiles(state.Stations(s).StationId))
            return next;
    return std::nullopt;
}

bool ShowsNewestYear(const ViewerState& state)
{
    const std::vector<std::string> years = ReadAar(state.RootDir);
    // Comparing as text orders the years correctly as long as they have the same number of digits.
    // An empty list counts as showing the newest year.
    return std::none_of(years.begin(), years.end(), [&](const std::string& y) { return y > state.YearText; });
}

void MoveToYear(ViewerState& state, const NextYear& next, Prompt& prompt, const DataReadOptions& options)
{
    // This has to be built before YearText changes. Only a matching tail of the caption is
    // exchanged; a caption that ends otherwise stays as it is.
    const std::string oldCaption = InstallationCaption(state.RootDir, state.YearText);
    if (state.Caption.ends_with(oldCaption)) {
        state.Caption.resize(state.Caption.size() - oldCaption.size());
        state.Caption += InstallationCaption(state.RootDir, next.yearText);
    }
    // Year and folder must be in place before the index and the file reading below, which get them
    // through the state.
    state.YearText = next.yearText;
    state.DataDir = next.dataDir;
    SetYearSpan(state);

    const DataFileIndex dataFiles(state);
    for (int s = 1; s <= state.stationCount(); ++s) {
        MSOpl& station = state.Stations(s);
        station.HasData = dataFiles.hasDataFiles(station.StationId);
        if (station.HasData)
            state.StationButtons(s).Enabled = true;
    }
    for (int s = 1; s <= state.stationCount(); ++s) {
        // An empty slot is a station that was not loaded, and it stays that way.
        std::unique_ptr<StationRows>& slot = state.StationData(s);
        if (!slot)
            continue;
        // The old year's rows go first: a station is never held twice.
        *slot = StationRows{};
        bool reported = false;
        slot = ReadStationFiles(state, state.Stations(s), prompt, options, state.FilesRead(s), reported);
    }

    // The newest row is sought only after all slots are refilled; earlier it would come from the
    // old year's rows.
    const std::optional<DateTime> newest = NewestDrawnRow(state);
    state.ViewStart = newest ? WindowOnNewestRow(state.YearStart, state.YearEnd, state.TimeSpanIndex, *newest)
                             : FirstWindowOfYear(state.YearStart, state.YearEnd, state.TimeSpanIndex);
    // A window that would run past the end of the year is cut off there.
    state.ViewEnd = std::min(state.ViewStart + SpanStep(state.TimeSpanIndex).lengthDays, state.YearEnd);
}

} // namespace kurvato
