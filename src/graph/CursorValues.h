#pragma once
// The values under the mouse pointer: the time at a point of the plot area
// of the last drawing and, for each curve drawn, its value at that time as
// the curve draws it. The window shows them beside the pointer; nothing of
// this is ever drawn into the graph.

#include "graph/CurveSteps.h"
#include "model/ViewerState.h"
#include "platform/Canvas.h"
#include "platform/DateTime.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace kurvato {

class TGrafU;

// What the read-out keeps from one pointer position to the next while the
// graph stays as drawn: the state of each accumulated flow every kStride
// rows from its first row. A move then sums at most kStride rows per flow
// instead of every row from the window's start. Clear it after every
// drawing (the rows or the window may have changed).
class CursorValuesMemo {
public:
    static constexpr std::size_t kStride = 1024;

    struct FlowState {
        AccumulatedFlow acc;
        Continuity continuity;
    };

    // Element k: the flow's state before row startRow + k * kStride.
    std::vector<FlowState>& checkpoints(const StationRows& rows, std::size_t startRow, int channel)
    {
        return flows_[{&rows, rows.size(), startRow, channel}];
    }
    void clear() { flows_.clear(); }

private:
    using Key = std::tuple<const StationRows*, std::size_t, std::size_t, int>;
    std::map<Key, std::vector<FlowState>> flows_;
};

// The words of a digital input's state, and of a curve without a row at
// or before the time.
inline constexpr const char* kInputOnText = "til";
inline constexpr const char* kInputOffText = "fra";
inline constexpr const char* kNoValueText = "-";

enum class ReadoutKind {
    Time,    // the time at the point
    Station, // a station's title
    Analog,  // an analog channel, plain or as its running mean
    AccFlow, // the accumulated flow of a channel
    Digital, // a digital input
};

struct ReadoutLine {
    ReadoutKind kind = ReadoutKind::Time;
    std::string name; // the time itself in the time line
    std::string value;
    std::string unit;
    Colour colour = 0;

    // "name", "name: value" or "name: value unit".
    std::string text() const;
};

struct CursorValues {
    DateTime time = 0; // whole seconds
    std::vector<ReadoutLine> lines;
};

// A drawing has placed the time window in the plot area.
bool PlotPlaced(const ViewerState& state, const TGrafU& grafU);

// (x, y) lies in the plot area of the picture `grafU` drew last, and a
// drawing has placed the time window there.
bool InPlotArea(const ViewerState& state, const TGrafU& grafU, int x, int y);

// The values at logical point (x, y) of the picture `grafU` drew last for
// `state`; nothing outside the plot area or before any window was drawn.
// Each curve takes the last row of its station whose time is at or before
// the time at the point; a curve without one (or whose row cannot be read)
// shows kNoValueText, and so does a curve whose row is its station's
// newest and lies before the point, or is followed by a gap of more than
// three of its row intervals that the point lies more than one interval
// into.
std::optional<CursorValues> ValuesAt(const ViewerState& state, const TGrafU& grafU, int x, int y);
// The same, resuming the accumulated flows from what `memo` kept.
std::optional<CursorValues> ValuesAt(const ViewerState& state, const TGrafU& grafU, int x, int y,
                                     CursorValuesMemo& memo);

// A value as the read-out writes it: at most 7 significant digits, no
// trailing zeros.
std::string ReadoutNumber(long double v);

} // namespace kurvato
