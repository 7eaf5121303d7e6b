#pragma once
// The viewer state: everything the windows, the installation reader and the
// graph share. One instance lives as long as the main window. Stations are
// numbered 1..N in StationList order; everything kept per station lives in
// one StationEntry, so every station has all of it, and is reached through
// the accessors below, named after the state's per-station arrays
// (`Stations(i)` is station i's record, `StationData(i)` its rows).

#include "model/DataFilesRead.h"
#include "model/MSOpl.h"
#include "model/SpanTable.h"
#include "platform/DateTime.h"
#include "platform/LineBuffer.h"

#include <memory>
#include <string>
#include <vector>

namespace kurvato {

// What the core knows of a station button: the window layer shows it.
struct StationButtonState {
    std::string Caption;
    int Tag = 0;       // 1 while the station takes part in the graph
    bool Bold = false; // caption bold exactly while marked
    bool Enabled = true;
};

// A station's data rows, once loaded (absent until then).
using StationRows = LineBuffer;

// Everything the viewer keeps for one station.
struct StationEntry {
    StationButtonState Button;
    std::vector<std::string> CfgLines; // its .cfg file as parsed
    AnalogArray<bool> AnalogSelected{};
    AnalogArray<bool> AnalogMean{};
    AnalogArray<bool> AccFlowSelected{};
    AnalogArray<bool> AnalogBold{};
    AnalogArray<bool> AccFlowBold{};
    DigitalArray<bool> DigitalSelected{};
    MSOpl Record;
    std::unique_ptr<StationRows> Data;
    DataFilesRead FilesRead; // what Data was read from
};

struct ViewerState {
    int StationPage = 0;
    int ButtonsPerPage = 0;
    std::vector<std::string> SystemLines;
    std::vector<std::string> RunLines;
    std::string MapFileName;
    std::string JpgFileName;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    // The station the window acts on (loading, the saved files' names): the
    // one last picked, and after a drawing's preparation the last marked one.
    int CurrentStation = 0;
    int TimeSpanIndex = kDefaultSpanIndex;
    int YDivisions = 5;
    int ButtonColumnX = 0;
    int SpanSeconds = 0;
    int LabelStepSeconds = 0;
    int TextBoxCount = 0;
    bool MarkOn = false;
    bool AutoRun = false;
    bool YRangeFromRun = false;
    // Until channels or a job set it, the range with no channel chosen.
    long double YMax = 1;
    long double YMin = 0;

    // Folders end with "/".
    std::string RootDir;
    std::string InfoDir;
    std::string SystemName;
    std::string OutputDir;
    std::string YearText;
    std::string DataDir;
    std::string YearShort;

    DateTime ViewStart = 0;
    DateTime ViewEnd = 0;
    DateTime YearStart = 0;
    DateTime YearEnd = 0;

    // The window caption; discovery appends the root and the year.
    std::string Caption;

    // The stations' base names, sorted case-insensitively; station i is
    // item i - 1. Setting the list gives every station a fresh entry whose
    // button carries its name.
    const std::vector<std::string>& StationList() const { return stationList_; }
    void setStationList(std::vector<std::string> names);

    // Number of stations N.
    int stationCount() const { return int(stations_.size()); }
    bool isStation(int i) const { return i >= 1 && i <= stationCount(); }

    // Station i's parts, i in 1..N (isStation(i)): the one way to them.
    StationButtonState& StationButtons(int i) { return station(i).Button; }
    const StationButtonState& StationButtons(int i) const { return station(i).Button; }
    std::vector<std::string>& CfgLines(int i) { return station(i).CfgLines; }
    const std::vector<std::string>& CfgLines(int i) const { return station(i).CfgLines; }
    AnalogArray<bool>& AnalogSelected(int i) { return station(i).AnalogSelected; }
    const AnalogArray<bool>& AnalogSelected(int i) const { return station(i).AnalogSelected; }
    AnalogArray<bool>& AnalogMean(int i) { return station(i).AnalogMean; }
    const AnalogArray<bool>& AnalogMean(int i) const { return station(i).AnalogMean; }
    AnalogArray<bool>& AccFlowSelected(int i) { return station(i).AccFlowSelected; }
    const AnalogArray<bool>& AccFlowSelected(int i) const { return station(i).AccFlowSelected; }
    AnalogArray<bool>& AnalogBold(int i) { return station(i).AnalogBold; }
    const AnalogArray<bool>& AnalogBold(int i) const { return station(i).AnalogBold; }
    AnalogArray<bool>& AccFlowBold(int i) { return station(i).AccFlowBold; }
    const AnalogArray<bool>& AccFlowBold(int i) const { return station(i).AccFlowBold; }
    DigitalArray<bool>& DigitalSelected(int i) { return station(i).DigitalSelected; }
    const DigitalArray<bool>& DigitalSelected(int i) const { return station(i).DigitalSelected; }
    MSOpl& Stations(int i) { return station(i).Record; }
    const MSOpl& Stations(int i) const { return station(i).Record; }
    std::unique_ptr<StationRows>& StationData(int i) { return station(i).Data; }
    const std::unique_ptr<StationRows>& StationData(int i) const { return station(i).Data; }
    DataFilesRead& FilesRead(int i) { return station(i).FilesRead; }
    const DataFilesRead& FilesRead(int i) const { return station(i).FilesRead; }

private:
    StationEntry& station(int i) { return stations_[std::size_t(i - 1)]; }
    const StationEntry& station(int i) const { return stations_[std::size_t(i - 1)]; }

    std::vector<std::string> stationList_;
    std::vector<StationEntry> stations_;
};

} // namespace kurvato
