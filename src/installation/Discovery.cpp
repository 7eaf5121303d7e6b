#include "installation/Discovery.h"

#include "installation/DataLoading.h"
#include "installation/StationCfg.h"
#include "platform/FileSearch.h"
#include "platform/TextFile.h"
#include "platform/TextFormats.h"

#include <algorithm>
#include <filesystem>

namespace kurvato {

namespace {

// System and configuration files are a few lines long; anything far larger
// is not one of them.
constexpr ReadLimits kSmallFileLimits{1u << 20, 64u << 10};

constexpr std::size_t kSystemLineCount = 7;
const std::string kInfoCaption = "Information";

bool isYear(std::string_view text) { return text.size() == 4 && std::all_of(text.begin(), text.end(), isDigit); }

// "DATA" and four characters at `at` of the upper-case copy, ending the
// text or followed by "/", with digits when `digitsOnly`.
bool dataFolderAt(const std::string& upper, std::size_t at, bool digitsOnly)
{
    if (upper.compare(at, 4, "DATA") != 0 || at + 8 > upper.size())
        return false;
    if (digitsOnly
        && (!isYear(std::string_view(upper).substr(at + 4, 4)) || (at + 8 < upper.size() && upper[at + 8] != '/')))
        return false;
    return true;
}

// An absolute folder ending with "/" with the letter case found on disk.
std::string absoluteFolder(const std::string& folder, const std::string& base)
{
    std::string path = folder;
    if (path.empty() || path.front() != '/')
        path = base + path;
    path = std::filesystem::path(path).lexically_normal().string();
    path = resolvePath(path);
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

void reportReadError(Prompt& prompt, const ReadError& error)
{
    prompt.show({"Fejl i konfigurationsfil", error.message, MessageIcon::Warning, MessageButtons::Ok});
}

// Line 0 of a configuration file: the station identifier.
std::string stationIdOf(const std::string& cfgPath, Prompt& prompt)
{
    std::vector<std::string> lines;
    const ReadError e = readTextLines(cfgPath, lines, kSmallFileLimits);
    if (e.status != ReadStatus::Ok && e.status != ReadStatus::Missing)
        reportReadError(prompt, e);
    return lines.empty() ? std::string() : lines.front();
}

// The year dialog's choice: with one year that year, with several the
// dialog's, with none the year line 0 gave.
void chooseYear(ViewerState& state, const ChoiceDialog& yearDialog)
{
    const std::vector<std::string> years = ReadAar(state.RootDir);
    if (years.size() == 1) {
        state.YearText = years.front();
    } else if (years.size() >= 2) {
        int chosen = yearDialog ? yearDialog(years, 0) : 0;
        if (chosen < 0 || std::size_t(chosen) >= years.size())
            chosen = 0;
        state.YearText = years[chosen];
    }
}

// The folders a system file names, or the outcome that ends the program.
struct FoldersFound {
    DiscoveryOutcome outcome = DiscoveryOutcome::Ok;
    SystemFolders folders;
};

FoldersFound systemFileError(ViewerState& state, Prompt& prompt, const std::string& text)
{
    prompt.show({"Fejl i " + state.SystemName + ".bib", text + "\r\n**** Program afsluttes ****", MessageIcon::Warning,
                 MessageButtons::Ok});
    return {DiscoveryOutcome::BadSystemFile, {}};
}

// Reads the system file into SystemLines and finds the folders its line 0
// names.
FoldersFound readSystemFile(ViewerState& state, Prompt& prompt, const std::string& here)
{
    const ReadError e = readTextLines(here + state.SystemName + ".bib", state.SystemLines, kSmallFileLimits);
    if (e.status != ReadStatus::Ok)
        return systemFileError(state, prompt, e.message);
    // A short file reads as if its missing lines were empty (no map).
    if (state.SystemLines.size() < kSystemLineCount)
        state.SystemLines.resize(kSystemLineCount);
    const std::string& line0 = state.SystemLines.front();
    std::optional<SystemFolders> folders = FoldersFromSystemLine(line0);
    if (!folders)
        return systemFileError(
            state, prompt, "Første linje i " + state.SystemName + ".bib angiver ingen mappe med data (DATA og årstal)");
    // A line written for a Windows drive names the same folders under
    // the working folder, as far as they are there.
    if (const auto windowsFolders = withoutWindowsRoot(trimBlanks(line0))) {
        const auto tail = findFolderTail(*windowsFolders, here);
        folders = tail ? FoldersFromSystemLine(*tail) : std::nullopt;
        if (!folders)
            return systemFileError(state, prompt,
                                   "Første linje i " + state.SystemName + ".bib angiver mappen "
                                       + std::string(trimBlanks(line0)) + ", som ikke findes i arbejdsmappen " + here
                                       + " eller under den");
    }
    return {DiscoveryOutcome::Ok, *folders};
}

// Without a system file, a data folder in the working folder stands in for
// it.
FoldersFound findDataFolder(ViewerState& state, Prompt& prompt, const std::string& here)
{
    const std::vector<std::string> found = findEntries(here, "DATA????", EntryKind::FilesAndFolders);
    if (found.empty()) {
        // The old text, and a line for whoever started the program in the
        // wrong folder.
        prompt.inform(kInfoCaption, "Der findes ingen mappe med data !! \r\n**** Program afsluttes ****\r\n"
                                    "Start kurvato i mappen med målesystemets filer (.bib) eller datamapper "
                                    "(DATA og årstal), eller angiv mappen: kurvato --mappe MAPPE");
        return {DiscoveryOutcome::NoDataFolder, {}};
    }
    state.SystemLines.assign(kSystemLineCount, std::string());
    state.SystemLines.front() = here + toUpperAscii(found.front()) + "/";
    // The folder found lies in the working folder whatever its path holds.
    return {DiscoveryOutcome::Ok, SystemFolders{std::string(), found.front().substr(4)}};
}

// The year's data folder, caption and first and last day.
DiscoveryOutcome settleYear(ViewerState& state, Prompt& prompt, const std::string& here)
{
    // A year must be four digits: every row's date is read in it.
    if (!isYear(state.YearText)) {
        prompt.show({"Fejl i årstal",
                     "Årstallet \"" + state.YearText + "\" er ikke gyldigt\r\n**** Program afsluttes ****",
                     MessageIcon::Warning, MessageButtons::Ok});
        return DiscoveryOutcome::BadSystemFile;
    }

    state.DataDir = absoluteFolder(state.RootDir + "Data" + state.YearText, here);
    state.Caption += InstallationCaption(state.RootDir, state.YearText);
    SetYearSpan(state);
    return DiscoveryOutcome::Ok;
}

// The stations are the configuration files in the root, in name order.
DiscoveryOutcome listStations(const std::string& rootDir, std::vector<std::string>& names, Prompt& prompt)
{
    const std::vector<std::string> cfgFiles = findEntries(rootDir, "*.cfg", EntryKind::Files);
    if (cfgFiles.empty()) {
        prompt.inform(kInfoCaption,
                      "Der findes ingen konfigurationsfiler for målestationer\r\n   Program afsluttes !  ");
        return DiscoveryOutcome::NoConfiguration;
    }
    names.clear();
    for (const std::string& name : cfgFiles)
        names.push_back(name.substr(0, name.size() - 4));
    // Without ".cfg" the order can differ ("a-b.cfg" sorts before "a.cfg").
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lessIgnoringCase(a, b); });
    return DiscoveryOutcome::Ok;
}

// The stations with data for the year. The last station is never examined,
// so one always stays; its HasData tells whether it has data. Built anew
// rather than erased from, which would be quadratic.
std::vector<std::string> stationsWithData(const std::string& rootDir, std::vector<std::string> names,
                                          const DataFileIndex& dataFiles, Prompt& prompt)
{
    std::vector<std::string> kept;
    for (std::size_t p = 0; p < names.size(); ++p) {
        const bool last = p + 1 == names.size();
        if (last || dataFiles.hasDataFiles(stationIdOf(rootDir + names[p] + ".cfg", prompt)))
            kept.push_back(std::move(names[p]));
    }
    return kept;
}

// Each station's configuration and whether it has data.
void readStations(ViewerState& state, const DataFileIndex& dataFiles, Prompt& prompt)
{
    for (int i = 1; i <= state.stationCount(); ++i) {
        const std::string& base = state.StationButtons(i).Caption;
        std::vector<std::string>& cfgLines = state.CfgLines(i);
        const ReadError e = readTextLines(state.RootDir + base + ".cfg", cfgLines, kSmallFileLimits);
        if (e.status != ReadStatus::Ok && e.status != ReadStatus::Missing)
            reportReadError(prompt, e);
        PrepareCfgLines(cfgLines, base);
        MSOpl& record = state.Stations(i);
        ParseStationCfg(cfgLines, record, prompt);
        record.HasData = dataFiles.hasDataFiles(record.StationId);
    }
}

} // namespace

std::optional<SystemFolders> FoldersFromSystemLine(std::string_view line0)
{
    // The system ends a path at a NUL byte, so the line would name another
    // folder than it shows.
    if (line0.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::string line = normaliseSeparators(trimBlanks(line0));
    const std::string upper = toUpperAscii(line);
    for (const bool digitsOnly : {true, false}) {
        for (std::size_t p = upper.find("/DATA"); p != std::string::npos; p = upper.find("/DATA", p + 1))
            if (dataFolderAt(upper, p + 1, digitsOnly))
                return SystemFolders{line.substr(0, p + 1), line.substr(p + 5, 4)};
        // A line naming the data folder alone: the root is the working folder.
        if (dataFolderAt(upper, 0, digitsOnly))
            return SystemFolders{std::string(), line.substr(4, 4)};
    }
    return std::nullopt;
}

std::string InstallationCaption(const std::string& rootDir, const std::string& yearText)
{
    return "  " + rootDir + "            Data for : " + yearText;
}

void SetYearSpan(ViewerState& state)
{
    state.YearShort = state.YearText.substr(2, 2);
    const auto yearStart = parseDate("01-01-" + state.YearShort);
    const CivilDate first = decodeDate(yearStart.value_or(0));
    state.YearStart = yearStart.value_or(0);
    state.YearEnd = encodeDate(first.year + 1, 1, 1).value_or(0);
}

std::vector<std::string> ReadBib(const std::string& workingFolder)
{
    std::vector<std::string> names = findEntries(workingFolder, "*.bib", EntryKind::Files);
    for (std::string& name : names)
        name.resize(name.size() - 4);
    return names;
}

std::string ChooseSystem(const std::string& workingFolder, const std::string& systemName, const ChoiceDialog& dialog)
{
    const std::vector<std::string> entries = ReadBib(workingFolder);
    if (entries.empty())
        return systemName;
    if (entries.size() == 1 || !dialog)
        return entries.front();
    const int chosen = dialog(entries, 0);
    if (chosen < 0 || std::size_t(chosen) >= entries.size())
        return entries.front();
    return entries[chosen];
}

std::vector<std::string> ReadAar(const std::string& rootDir)
{
    std::vector<std::string> years;
    std::string root = rootDir;
    if (!root.empty() && root.back() != '/')
        root += '/';
    for (const std::string& folder : findEntries(root, "Data????", EntryKind::Folders)) {
        // Only a folder named by a year can hold a year's data.
        const std::string year = folder.substr(4);
        if (!isYear(year))
            continue;
        if (!findEntries(root + folder, "*.dat", EntryKind::Files).empty())
            years.push_back(year);
    }
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    return years;
}

DiscoveryOutcome DiscoverInstallation(ViewerState& state, Prompt& prompt, const ChoiceDialog& yearDialog)
{
    const std::string here = workingFolder();
    const FoldersFound found = fileExists(here + state.SystemName + ".bib") ? readSystemFile(state, prompt, here)
                                                                            : findDataFolder(state, prompt, here);
    if (found.outcome != DiscoveryOutcome::Ok)
        return found.outcome;

    state.RootDir = absoluteFolder(found.folders.rootDir, here);
    state.InfoDir = state.RootDir + "MSinfo/";
    state.YearText = found.folders.yearText;
    if (!state.AutoRun)
        chooseYear(state, yearDialog);
    if (const DiscoveryOutcome outcome = settleYear(state, prompt, here); outcome != DiscoveryOutcome::Ok)
        return outcome;

    std::vector<std::string> names;
    if (const DiscoveryOutcome outcome = listStations(state.RootDir, names, prompt); outcome != DiscoveryOutcome::Ok)
        return outcome;
    const DataFileIndex dataFiles(state);
    state.setStationList(stationsWithData(state.RootDir, std::move(names), dataFiles, prompt));
    readStations(state, dataFiles, prompt);
    return DiscoveryOutcome::Ok;
}

} // namespace kurvato
