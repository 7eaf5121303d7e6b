// The batch job file: its header lines (picture size, span and Y range) and
// the station lines with their channel-selection strings, applied to a
// small installation held in memory and drawn.
#include "FuzzSupport.h"

#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "installation/JobFile.h"
#include "model/SpanTable.h"
#include "platform/TextFile.h"
#include "platform/TextFormats.h"
#include "support/ScriptedPrompt.h"

#include <cmath>
#include <cstdint>

namespace {

using namespace kurvato;
using namespace kurvato::fuzz;

void checkState(const ViewerState& state)
{
    if (state.ScreenWidth < 1 || state.ScreenWidth > kMaxJobPictureSide || state.ScreenHeight < 1
        || state.ScreenHeight > kMaxJobPictureSide)
        fail("picture size outside its bounds");
    if (!isValidSpanIndex(state.TimeSpanIndex))
        fail("span index outside the table");
    if (state.YRangeFromRun && !(std::isfinite(state.YMin) && std::isfinite(state.YMax) && state.YMax > state.YMin))
        fail("the job's Y range is not a finite range");
    for (int i = 1; i <= state.stationCount(); ++i) {
        const MSOpl& st = state.Stations(i);
        for (const Colour c : st.AColor)
            if (c > 0xFFFFFF)
                fail("analog colour beyond 24 bits");
        for (const Colour c : st.DColor)
            if (c > 0xFFFFFF)
                fail("digital colour beyond 24 bits");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = writeScratch("job.run", std::string_view(reinterpret_cast<const char*>(data), size));
    ScriptedPrompt prompt;
    ViewerState state;
    // ST1 has rows, ST2 has data files that hold nothing, st3 can never
    // match (identifiers are compared in upper case), ST4 has no data.
    setStations(state, {"ST1", "ST2", "st3", "ST4"});
    state.Stations(4).HasData = false;
    state.StationData(1) = sampleRows();
    state.AutoRun = true;
    state.ScreenWidth = kBatchPictureWidth;
    state.ScreenHeight = kBatchPictureHeight;

    if (readTextLines(path, state.RunLines).status != ReadStatus::Ok)
        return 0;
    if (state.RunLines.size() >= std::size_t(kRunHeaderLines)) {
        state.SystemName = cutComment(state.RunLines[0]);
        state.JpgFileName = cutComment(toLowerAscii(state.RunLines[2])) + ".jpg";
        ReadRunSize(state, state.RunLines[3]);
        ReadRunAxes(state, state.RunLines[4]);
        checkState(state);
        ApplyRunStations(state, prompt);
    }
    // Every line once more as a selection string of ST2, headers included.
    for (const std::string& line : state.RunLines)
        ApplyChannelSelection(state, 2, line);
    checkState(state);

    TGrafU grafU;
    grafU.Clock = [] { return 41338.5; };
    NullCanvas canvas;
    DrawGraph(state, PrepareDrawing(state, grafU), grafU, canvas, 1, 1, prompt);
    return 0;
}
