// Reading the rows a drawing's curves will reach before the painters run:
// each station's rows on a thread of its own, so that a first drawing of a
// long window (a batch run, a window just loaded) parses on every core.
#include "graph/CurveSteps.h"
#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "installation/DataRows.h"
#include "platform/SideBySide.h"

#include <algorithm>

namespace kurvato {

namespace {

// Fewer unread rows than this are read by the painters themselves: a
// thread would cost more than it saves.
constexpr std::size_t kRowsWorthAThread = 16384;

struct RowsToRead {
    ParsedRows* parsed;
    std::size_t from;
    std::size_t to; // one past the last
};

bool drawsAnything(const ViewerState& state, int s)
{
    for (int j = 1; j <= kAnalogChannels; ++j)
        if (DrawsAnalogChannel(state, s, j))
            return true;
    for (int k = 1; k <= kDigitalInputs; ++k)
        if (DrawsDigitalInput(state, s, k))
            return true;
    return false;
}

} // namespace

void TGrafU::ReadWindowRowsAhead(const ViewerState& state, unsigned threads)
{
    if (threads < 2)
        return;
    const RowYear year = RowYear::fromYearShort(state.YearShort);
    std::vector<RowsToRead> work;
    for (int s = 1; s <= state.stationCount(); ++s) {
        if (state.StationButtons(s).Tag != 1 || !drawsAnything(state, s))
            continue;
        const StationRows* rows = state.StationData(s).get();
        if (!rows || rows->empty())
            continue;
        std::size_t from = 0;
        std::size_t to = 0;
        try {
            // The painters start where RowCacheFor does and stop at the
            // first row after the window.
            from = AnalogStartRow(int(FindFirstRow(*rows, year, state.ViewStart)));
            to = std::min(rows->size(), FindFirstRow(*rows, year, state.ViewEnd) + 2);
        } catch (const ConversionError&) {
            // The painters raise it when they search.
            continue;
        }
        if (to <= from)
            continue;
        ParsedRows& parsed = parsedRows_[s];
        parsed.attach(*rows, year);
        for (int j = 1; j <= kAnalogChannels; ++j)
            if (DrawsAnalogChannel(state, s, j) && !state.AnalogMean(s)[j])
                parsed.keyChannel(j);
        std::size_t held = 0;
        if (parsed.holds(from))
            held = std::min(parsed.end(), to) - from;
        if (to - from - held < kRowsWorthAThread)
            continue;
        work.push_back({&parsed, from, to});
    }
    if (work.size() < 2)
        return;

    // Every ParsedRows is its own and the rows are only read. A row that
    // fails is kept with its message by the ParsedRows and raised when a
    // painter reaches it.
    RunSideBySide(work.size(), threads, [&](std::size_t i) {
        try {
            work[i].parsed->row(work[i].from);
            work[i].parsed->readThrough(work[i].to - 1);
        } catch (...) {
            // Kept with the rows, or read again by the painters.
        }
    });
}

} // namespace kurvato
