#pragma once
// The curves of the last drawing over its time window, row by row: each
// drawn curve of each drawn station with its value at every row of the
// station inside the window, as the curve draws it. The data export and the
// window statistics are made from these, so every number out is a number
// drawn. The rows are handed over one at a time rather than kept: the
// 12-week window of a few stations holds millions of values.

#include "model/ViewerState.h"
#include "platform/Canvas.h"
#include "platform/DateTime.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kurvato {

enum class WindowCurveKind {
    Analog,  // an analog channel, plain or as its running mean
    AccFlow, // the accumulated flow of a channel
    Digital, // a digital input: 1 on, 0 off
};

struct WindowCurve {
    WindowCurveKind kind = WindowCurveKind::Analog;
    int channel = 0;  // the analog channel (1..6) or digital input (1..8)
    std::string name; // as in the legend ("A1", "A1 M", "ACC FLOW A1", "Pumpe")
    std::string unit; // "m3" for a flow; empty for a digital input
    Colour colour = 0;
    // A digital input, once its rows have been visited: the starts and the
    // on-time its band counts.
    int starts = 0;
    DateTime onTime = 0;
};

struct WindowStation {
    int station = 0;
    std::string name;
    std::vector<WindowCurve> curves;
};

struct WindowCurves {
    DateTime start = 0; // the window, as the last drawing placed it
    DateTime end = 0;
    std::vector<WindowStation> stations; // marked stations with a curve drawn, in order
};

// The drawn curves, in the legend's order; no rows read.
WindowCurves DrawnWindowCurves(const ViewerState& state);

// One row of a station in the window: its time (none where it cannot be
// read) and each curve's value in the station's order (none where the row,
// or for a running mean or a flow a row the value is made of, cannot be
// read).
using WindowRowVisitor = std::function<void(const WindowStation& station, std::optional<DateTime> time,
                                            std::span<const std::optional<long double>> values)>;

// Hands every row of every station of `curves` in the window to `visit`,
// station after station, and counts the digital inputs' starts and on-time.
// The rows of the window are those of the station whose time lies from
// ViewStart to ViewEnd, and a row between them whose time cannot be read.
// A row whose time or record number cannot be read has no values; a value
// that cannot be read leaves its own curve's value out there, the running
// mean's over the 20 rows it is part of, and the flow's from there on (the
// drawing would have ended at that row).
void VisitWindowRows(const ViewerState& state, WindowCurves& curves, const WindowRowVisitor& visit);

} // namespace kurvato
