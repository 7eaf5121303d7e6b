#pragma once
// The viewer state: everything the windows, the installation reader and the
// graph share. One instance lives as long as the main window. Per-station
// arrays have N + 1 entries; entry 0 is never used.

#include "model/SpanTable.h"
#include "model/StationRecord.h"
#include "platform/DateTime.h"
#include "platform/TextFile.h"

#include <memory>
#include <string>
#include <vector>

namespace kurvato {

// What the core knows of a station button: the window layer shows it.
struct StationButton {
    std::string Caption;
    int Tag = 0;        // 1 while the station takes part in the graph
    bool Bold = false;  // caption bold exactly while marked
    bool Enabled = true;
};

// A station's data rows, once loaded (absent until then).
using StationRows = LineBuffer;

struct ViewerState {
    int StationPage = 0;
    int ButtonsPerPage = 0;
    std::vector<std::string> StationList; // sorted case-insensitively
    std::vector<std::string> SystemLines;
    std::vector<std::string> RunLines;
    std::string MapFileName;
    std::string JpgFileName;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    int CurrentStation = 0;
    int TimeSpanIndex = kDefaultSpanIndex;
    int YDivisions = 5;
    int ButtonColumnX = 0;
    int SpanSeconds = 0;
    int LabelStepSeconds = 0;
    int TextBoxCount = 0;
    bool MarkOn = false;
    bool AnyChannelDrawn = false;
    bool AutoRun = false;
    bool BatchMode = false;
    bool YRangeFromRun = false;
    // Until channels or a job set it, the range with no channel chosen.
    long double YMax = 1;
    long double YMin = 0;

    std::vector<StationButton> StationButtons;
    std::vector<std::vector<std::string>> CfgLines;
    std::vector<AnalogArray<bool>> AnalogSelected;
    std::vector<AnalogArray<bool>> AnalogMean;
    std::vector<AnalogArray<bool>> AccFlowSelected;
    std::vector<AnalogArray<bool>> AnalogBold;
    std::vector<AnalogArray<bool>> AccFlowBold;
    std::vector<DigitalArray<bool>> DigitalSelected;
    std::vector<MSOpl> Stations;
    std::vector<std::unique_ptr<StationRows>> StationData;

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
    DateTime LastSampleTime = 0;
    DateTime YearStart = 0;
    DateTime YearEnd = 0;

    // The window caption; discovery appends the root and the year.
    std::string Caption;

    // Number of stations N.
    int stationCount() const { return int(StationList.size()); }
    bool isStation(int i) const { return i >= 1 && i <= stationCount() && i < int(Stations.size()); }

    // Sizes every per-station array to N + 1 empty entries.
    void sizeStationArrays(int n);
};

} // namespace kurvato
