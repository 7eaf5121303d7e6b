// A station configuration file: read as discovery reads it, parsed into the
// station record, and the record used as the graph and the data search use
// it (legend texts, limits, adjustments, colours, the identifier).
#include "FuzzSupport.h"

#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "installation/DataLoading.h"
#include "installation/StationCfg.h"
#include "model/AutoYRange.h"
#include "model/ColourTable.h"
#include "platform/FileSearch.h"
#include "platform/TextFile.h"
#include "support/ScriptedPrompt.h"

#include <cstdint>

namespace {

using namespace kurvato;
using namespace kurvato::fuzz;

void checkRecord(const MSOpl& st)
{
    if (st.StationName != "Station")
        fail("the station name is not the file's base name");
    for (int j = 1; j <= kAnalogChannels; ++j) {
        if (st.AColor[j] > 0xFFFFFF)
            fail("analog colour beyond 24 bits");
        // The zero character: a channel whose limits failed before the
        // adjustment line was reached.
        if (st.AOp[j] != ' ' && st.AOp[j] != '*' && st.AOp[j] != '/' && st.AOp[j] != '\0')
            fail("unknown adjustment operator");
        if (!st.AEnabled[j] && (st.AMax[j] != 1.0L || st.AMin[j] != 0 || st.AFactor[j] != 0 || !st.AUnit[j].empty()))
            fail("a channel not in use keeps values");
    }
    for (int k = 1; k <= kDigitalInputs; ++k)
        if (st.DColor[k] > 0xFFFFFF)
            fail("digital colour beyond 24 bits");
}

// The data test as one search of the data folder per station: the
// reference the index of all stations must agree with.
bool hasDataFilesBySearch(const ViewerState& state, const std::string& stationId)
{
    if (stationId.empty() || stationId.find_first_of("/\\*?") != std::string::npos || state.DataDir.empty())
        return false;
    return !findEntries(state.DataDir, stationId + state.YearShort + "???.dat", EntryKind::Files).empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = writeScratch("Station.cfg", std::string_view(reinterpret_cast<const char*>(data), size));
    // Discovery's bounds for system and configuration files.
    std::vector<std::string> lines;
    if (readTextLines(path, lines, ReadLimits{1u << 20, 64u << 10}).status != ReadStatus::Ok)
        return 0;
    PrepareCfgLines(lines, "Station");
    if (lines.size() < kCfgLineCount + 1 || lines.back() != "Station")
        fail("prepared lines are not filled up");

    ScriptedPrompt prompt;
    ViewerState state;
    setStations(state, {"ST1"});
    MSOpl& st = state.Stations(1);
    ParseStationCfg(lines, st, prompt);
    checkRecord(st);

    // The identifier names data files; one lies in the data folder.
    state.DataDir = scratchFolder() + "data/";
    static const bool dataFile = (writeScratch("data/ST11303m.dat", "x\n"),
                                  writeScratch("data/\xc6\xd8\xc5"
                                               "1303m.dat",
                                               "x\n"),
                                  writeScratch("data/\xc3\xa6\xc3\xb8\xc3\xa5"
                                               "1303M.DAT",
                                               "x\n"),
                                  true);
    (void)dataFile;
    if (hasDataFilesBySearch(state, st.StationId) != DataFileIndex(state).hasDataFiles(st.StationId))
        fail("the data test of one station and of the index differ");

    // Every channel and input the file enables, drawn over fixed rows.
    state.StationButtons(1).Tag = 1;
    for (int j = 1; j <= kAnalogChannels; ++j) {
        state.AnalogSelected(1)[j] = true;
        state.AccFlowSelected(1)[j] = j % 2 == 0;
        st.AccOp[j] = st.AOp[j];
        st.AccFactor[j] = st.AFactor[j];
    }
    for (int k = 1; k <= kDigitalInputs; ++k)
        state.DigitalSelected(1)[k] = true;
    state.StationData(1) = sampleRows();
    AutoYRange(state);
    state.ViewStart = state.YearStart + 63; // 5 March

    TGrafU grafU;
    grafU.Clock = [] { return 41338.5; };
    NullCanvas canvas;
    DrawGraph(state, PrepareDrawing(state, grafU), grafU, canvas, 1, 1, prompt);
    return 0;
}
