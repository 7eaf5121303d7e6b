/*
 * Looks for data that came after the start: first files of stations that had none, and the next
 * year's data. Each look enables such stations whatever year is shown, but only a viewer started
 * on the newest year goes further. There the window decides: on the newest row the state moves on,
 * elsewhere a notice is given, remembered between looks in toldOf_.
 */
#include "installation/LaterFiles.h"

#include "installation/NewestRow.h"
#include "installation/YearChange.h"

namespace kurvato {

namespace {

const std::string kMovedCaption = "Nyt år";
// Also the key by which the notice is withdrawn, so both uses need the same text.
const std::string kNewerCaption = "Nyere data";

} // namespace

std::vector<int> StationsGivenData(ViewerState& state)
{
    std::vector<int> given;
    for (int s = 1; s <= state.stationCount(); ++s)
        if (!state.Stations(s).HasData)
            given.push_back(s);
    if (given.empty())
        return given;
    // One listing of the data folder serves every station.
    const DataFileIndex dataFiles(state);
    // Stations dropped here keep HasData false, so the next look tries them again.
    std::erase_if(given, [&](int s) { return !dataFiles.hasDataFiles(state.Stations(s).StationId); });
    for (const int s : given) {
        state.Stations(s).HasData = true;
        state.StationButtons(s).Enabled = true;
    }
    return given;
}

Message MovedToYearNotice(const std::string& yearText)
{
    return {kMovedCaption, "Kurverne viser nu " + yearText + ".", MessageIcon::Information, MessageButtons::Ok};
}

Message NewerYearNotice(const std::string& newerYear, const std::string& yearShown)
{
    return {kNewerCaption,
            "Der findes data for " + newerYear + ".\r\nKurverne viser fortsat " + yearShown
                + ". Start programmet igen og vælg " + newerYear + " for at se dem.",
            MessageIcon::Information, MessageButtons::Ok};
}

// Stays as set here after a move, so a later look can move on by another year.
LaterFiles::LaterFiles(const ViewerState& state) : newestYear_(ShowsNewestYear(state)) {}

LaterFilesFound LaterFiles::look(ViewerState& state, Prompt& prompt, const DataReadOptions& options)
{
    LaterFilesFound found;
    found.stationsGivenData = StationsGivenData(state);
    if (!newestYear_)
        return found;
    const std::optional<NextYear> next = NextYearWithData(state);
    if (!next)
        return found;
    if (WindowShowsNewestRow(state)) {
        MoveToYear(state, *next, prompt, options);
        found.movedOn = true;
        if (!toldOf_.empty())
            prompt.withdraw(kNewerCaption);
        toldOf_.clear();
        prompt.notify(MovedToYearNotice(next->yearText));
    } else if (toldOf_ != next->yearText) {
        // Repeated looks stay silent: once told of 2025, only a different year's text gives a new
        // notice.
        toldOf_ = next->yearText;
        prompt.notify(NewerYearNotice(next->yearText, state.YearText));
    }
    return found;
}

std::vector<std::string> LaterFiles::watchedPaths(const ViewerState& state) const
{
    if (!newestYear_)
        return {};
    if (std::optional<std::string> folder = NextYearFolder(state))
        return {std::move(*folder)};
    return {};
}

} // namespace kurvato
