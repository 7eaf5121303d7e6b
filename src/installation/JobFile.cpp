#include "installation/JobFile.h"

#include "installation/DataLoading.h"
#include "installation/Discovery.h"
#include "installation/StationReadAhead.h"
#include "model/ColourTable.h"
#include "model/SpanTable.h"
#include "model/StationPaging.h"
#include "platform/FileSearch.h"
#include "platform/QtText.h"
#include "platform/TextFile.h"
#include "platform/TextFormats.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>

namespace kurvato {

namespace {

// Job files are often written on Windows in its 8-bit code page: names are
// read as the station captions are (UTF-8, or else Windows-1252), so the
// picture and its folder get the names the job meant, in UTF-8.
QString jobText(std::string_view line) { return toQString(cutComment(line)); }

// Folders given in a job are relative to the working folder and always end
// with "/", so the picture name lands inside the folder that is created.
std::string outputFolder(std::string_view line)
{
    std::string folder = normaliseSeparators(jobText(line).toStdString());
    // A folder on a Windows drive is the same folders under the working
    // folder: the part of them found there, else all of them, to be made.
    // No folder is ever named after the drive.
    if (const auto windowsFolders = withoutWindowsRoot(folder))
        folder = findFolderTail(*windowsFolders, workingFolder()).value_or(*windowsFolders);
    if (folder.empty() || folder.front() != '/')
        folder = workingFolder() + folder;
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

// The one-digit channel number after the token's letter, within 1..count.
std::optional<int> channelNumber(std::string_view token, int count)
{
    if (token.size() < 2 || token[1] < '1' || token[1] > '9')
        return std::nullopt;
    const int n = token[1] - '0';
    if (n > count)
        return std::nullopt;
    return n;
}

// "_" + number up to the closing comma: 0..16 pick a table entry, larger
// numbers are the colour value itself. Anything else gives no colour.
std::optional<Colour> tokenColour(std::string_view token)
{
    const std::size_t underscore = token.find('_');
    if (underscore == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = token.substr(underscore + 1, token.size() - underscore - 2);
    const auto number = parseInt32(digits);
    if (!number || *number < 0 || *number > 0xFFFFFF)
        return std::nullopt;
    if (*number < int(ColourTable.size()))
        return ColourTable[*number];
    return Colour(*number);
}

bool contains(std::string_view token, char c) { return token.find(c) != std::string_view::npos; }

// One comma-ended token.
void applyToken(ViewerState& state, int station, std::string_view token)
{
    MSOpl& record = state.Stations(station);
    if (contains(token, 'A')) {
        const auto n = channelNumber(token, kAnalogChannels);
        if (!n)
            return;
        const bool bold = contains(token, 'F');
        state.AnalogSelected(station)[*n] = true;
        state.AnalogMean(station)[*n] = contains(token, 'M');
        record.ABold[*n] = bold;
        state.AnalogBold(station)[*n] = bold;
        if (const auto colour = tokenColour(token))
            record.AColor[*n] = *colour;
    } else if (contains(token, 'D')) {
        const auto n = channelNumber(token, kDigitalInputs);
        if (!n)
            return;
        state.DigitalSelected(station)[*n] = true;
        if (const auto colour = tokenColour(token))
            record.DColor[*n] = *colour;
    }
}

int findStation(const ViewerState& state, std::string_view identifier)
{
    for (int j = 1; j <= state.stationCount(); ++j) {
        if (state.Stations(j).StationId == identifier)
            return j;
    }
    return 0;
}

} // namespace

std::string JobFilePath(std::string_view jobName)
{
    std::string path = normaliseSeparators(jobName) + ".run";
    if (path.front() != '/')
        path = workingFolder() + path;
    return resolvePath(path);
}

RunFileOutcome ReadRunFile(ViewerState& state, std::string_view jobName, Prompt& prompt)
{
    state.ScreenHeight = kBatchPictureHeight;
    state.ScreenWidth = kBatchPictureWidth;

    const std::string shownName = std::string(jobName) + ".run";
    const std::string path = JobFilePath(jobName);
    if (!fileExists(path)) {
        // Going on would leave an interactive start with no station chosen.
        prompt.show(
            {"Jobfil mangler", "Jobfilen " + shownName + " findes ikke", MessageIcon::Error, MessageButtons::Ok});
        return RunFileOutcome::Missing;
    }

    state.RunLines.clear();
    const ReadError error = readTextLines(path, state.RunLines);
    if (error.status != ReadStatus::Ok) {
        prompt.show({"Fejl i " + shownName, error.message, MessageIcon::Error, MessageButtons::Ok});
        return RunFileOutcome::Unreadable;
    }
    if (state.RunLines.size() < std::size_t(kRunHeaderLines)) {
        prompt.show(
            {"Fejl i " + shownName, shownName + " indeholder ikke nok info", MessageIcon::None, MessageButtons::Ok});
        return RunFileOutcome::TooShort;
    }

    state.SystemName = cutComment(state.RunLines[0]);
    state.OutputDir = outputFolder(state.RunLines[1]);
    state.JpgFileName = jobText(state.RunLines[2]).toLower().toStdString() + ".jpg";
    ReadRunSize(state, state.RunLines[3]);
    ReadRunAxes(state, state.RunLines[4]);

    // AutoRun is set, so the year dialog is never asked for.
    const ChoiceDialog noDialog = [](const std::vector<std::string>&, int selected) { return selected; };
    if (DiscoverInstallation(state, prompt, noDialog) != DiscoveryOutcome::Ok)
        return RunFileOutcome::DiscoveryFailed;
    return RunFileOutcome::Ok;
}

RunLineOutcome ReadRunSize(ViewerState& state, std::string_view line)
{
    const std::string text = toUpperAscii(cutComment(line));
    if (text == "AUTO")
        return RunLineOutcome::LeftAsItWas;
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return RunLineOutcome::LeftAsItWas;
    const auto width = parseInt32(std::string_view(text).substr(0, comma));
    const auto height = parseInt32(std::string_view(text).substr(comma + 1));
    if (!width || !height)
        return RunLineOutcome::LeftAsItWas;
    if (*width < 1 || *height < 1 || *width > kMaxJobPictureSide || *height > kMaxJobPictureSide)
        return RunLineOutcome::LeftAsItWas;
    state.ScreenWidth = *width;
    state.ScreenHeight = *height;
    return RunLineOutcome::Taken;
}

RunLineOutcome ReadRunAxes(ViewerState& state, std::string_view line)
{
    const std::string text = toUpperAscii(cutComment(line));
    const std::string_view all = text;
    const std::size_t first = all.find(',');
    if (first == std::string_view::npos)
        return RunLineOutcome::LeftAsItWas;
    const std::string_view rest = all.substr(first + 1);
    const std::size_t second = rest.find(',');
    if (second == std::string_view::npos)
        return RunLineOutcome::LeftAsItWas;
    const auto span = parseInt32(all.substr(0, first));
    const auto bottom = parseNumber(rest.substr(0, second));
    const auto top = parseNumber(rest.substr(second + 1));
    if (!span || !bottom || !top || !isValidSpanIndex(*span))
        return RunLineOutcome::LeftAsItWas;
    // An empty or upside-down range has no scale; the automatic one stays.
    if (!std::isfinite(*bottom) || !std::isfinite(*top) || !(*top > *bottom) || !std::isfinite(*top - *bottom))
        return RunLineOutcome::LeftAsItWas;
    state.TimeSpanIndex = *span;
    state.YMin = *bottom;
    state.YMax = *top;
    state.YRangeFromRun = true;
    return RunLineOutcome::Taken;
}

namespace {

// The station a station line names, or 0.
int runLineStation(const ViewerState& state, std::string_view line)
{
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos || comma == 0)
        return 0;
    return findStation(state, toUpperAscii(line.substr(0, comma)));
}

} // namespace

void ApplyRunStations(ViewerState& state, Prompt& prompt)
{
    // A batch run draws one window of the year: the months that no longer
    // change are mapped, and their pages are not kept once their lines are
    // found.
    DataReadOptions options;
    if (state.AutoRun) {
        options.mapMonthsBefore = -1;
        options.releaseMapped = true;
    }
    // The stations' files are read side by side first; each is then loaded
    // in the job's order as before.
    std::vector<int> stations;
    for (std::size_t k = kRunHeaderLines; k < state.RunLines.size(); ++k)
        if (const int j = runLineStation(state, state.RunLines[k]); j != 0 && state.Stations(j).HasData)
            stations.push_back(j);
    std::vector<StationReadAhead> ahead = ReadStationsAhead(state, stations, options,
                                                            std::max(1u, std::thread::hardware_concurrency()));

    for (std::size_t k = kRunHeaderLines; k < state.RunLines.size(); ++k) {
        const std::string_view line = state.RunLines[k];
        const std::size_t comma = line.find(',');
        const int j = runLineStation(state, line);
        if (j == 0)
            continue;
        SetStationMark(state, j, false);
        if (!state.Stations(j).HasData)
            continue;
        state.CurrentStation = j;
        SetStationMark(state, j, true);
        state.StationPage = 1;
        ApplyChannelSelection(state, j, line.substr(comma + 1));
        LoadStationData(state, j, prompt, options, ahead);
    }
}

void ApplyChannelSelection(ViewerState& state, int station, std::string_view text)
{
    if (!state.isStation(station))
        return;
    const std::string selection = cutComment(text);
    std::string_view rest = selection;
    // Text after the last comma is no token.
    for (std::size_t comma = rest.find(','); comma != std::string_view::npos; comma = rest.find(',')) {
        applyToken(state, station, rest.substr(0, comma + 1));
        rest.remove_prefix(comma + 1);
    }
}

} // namespace kurvato
