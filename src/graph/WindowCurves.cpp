#include "graph/WindowCurves.h"

#include "graph/CurveSteps.h"
#include "graph/DrawGraph.h"
#include "installation/DataRows.h"
#include "installation/RowFields.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace kurvato {

namespace {

// What every curve reads of one row: its time and record number, none
// where they cannot be read.
struct RowPlace {
    std::optional<DateTime> time;
    std::optional<std::int64_t> recordNo;
    bool placed() const { return time && recordNo; }
};

std::optional<long double> analogValue(std::string_view row, int channel)
{
    try {
        return ReadAnalogValue(row, channel);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// One curve going through the rows as its painter does, from the first row
// its painter draws.
class CurveStep {
public:
    CurveStep(const WindowCurve& curve, const MSOpl& record, bool mean, const DigitalField& field)
        : kind_(curve.kind), channel_(curve.channel), mean_(mean), field_(field),
          bit_(std::uint8_t(curve.kind == WindowCurveKind::Digital ? 1u << (curve.channel - 1) : 0))
    {
        if (kind_ == WindowCurveKind::Analog) {
            op_ = record.AOp[channel_];
            factor_ = record.AFactor[channel_];
        } else if (kind_ == WindowCurveKind::AccFlow) {
            op_ = record.AccOp[channel_];
            factor_ = record.AccFactor[channel_];
        }
    }

    // The value drawn at the row; `counted`: the row is one the band counts.
    std::optional<long double> next(std::size_t i, std::string_view row, const RowPlace& place, bool counted)
    {
        switch (kind_) {
        case WindowCurveKind::Analog: return analog(i, row, place);
        case WindowCurveKind::AccFlow: return accFlow(row, place);
        case WindowCurveKind::Digital: return digital(row, place, counted);
        }
        return std::nullopt;
    }

    void finish(WindowCurve& curve) const
    {
        curve.starts = count_.starts();
        curve.onTime = count_.onTime();
    }

private:
    std::optional<long double> analog(std::size_t i, std::string_view row, const RowPlace& place)
    {
        const std::optional<long double> read = place.placed() ? analogValue(row, channel_) : std::nullopt;
        if (!read) {
            window_.clear();
            continuity_ = Continuity{};
            unreadUntil_ = i + MeanWindow::kSize;
            return std::nullopt;
        }
        if (!mean_)
            return AdjustedValue(op_, factor_, read.value());
        if (!continuity_.continues(*place.recordNo))
            window_.clear();
        window_.add(read.value());
        continuity_.remember(*place.recordNo);
        if (i < unreadUntil_)
            return std::nullopt;
        return AdjustedValue(op_, factor_, window_.mean());
    }

    std::optional<long double> accFlow(std::string_view row, const RowPlace& place)
    {
        const std::optional<long double> read = unread_ || !place.placed() ? std::nullopt : analogValue(row, channel_);
        if (!read) {
            unread_ = true; // from here on the sum is not known
            return std::nullopt;
        }
        acc_.add(*place.time, read.value(), continuity_.continues(*place.recordNo));
        continuity_.remember(*place.recordNo);
        return acc_.drawnValue(op_, factor_);
    }

    std::optional<long double> digital(std::string_view row, const RowPlace& place, bool counted)
    {
        if (!place.placed())
            return std::nullopt;
        const bool on = (field_.inputs(row) & bit_) != 0;
        if (counted)
            count_.add(*place.time, on);
        return on ? 1 : 0;
    }

    WindowCurveKind kind_;
    int channel_;
    bool mean_;
    DigitalField field_;
    std::uint8_t bit_;
    char op_ = ' ';
    long double factor_ = 0;
    MeanWindow window_;
    Continuity continuity_;
    std::size_t unreadUntil_ = 0; // the mean of a row before this one takes in a row not read
    AccumulatedFlow acc_;
    bool unread_ = false;
    InputCount count_;
};

// The painters' first row; where their search meets a row it cannot read,
// the first row from the window's start found row by row.
std::size_t firstRowOf(const StationRows& rows, const RowYear& year, DateTime viewStart)
{
    try {
        return FindFirstRow(rows, year, viewStart);
    } catch (const ConversionError&) {
        const long double start = WholeSeconds(viewStart);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (const std::optional<DateTime> t = TryRowTime(rows[i], year); t && WholeSeconds(*t) >= start)
                return i;
        return rows.size();
    }
}

void visitStation(const ViewerState& state, WindowStation& station, const WindowRowVisitor& visit)
{
    const StationRows* rows = state.StationData(station.station).get();
    if (!rows || rows->empty())
        return;
    const RowYear year = RowYear::fromYearShort(state.YearShort);
    const MSOpl& record = state.Stations(station.station);
    const DigitalField field = DigitalField::fromRow0((*rows)[0]);
    std::vector<CurveStep> steps;
    for (const WindowCurve& curve : station.curves)
        steps.emplace_back(curve, record, state.AnalogMean(station.station)[curve.channel], field);
    std::vector<std::optional<long double>> values(steps.size());

    // From the first row the analog curves draw (one before the window) to
    // the first row past it, where the painters stop.
    const std::size_t firstRow = firstRowOf(*rows, year, state.ViewStart);
    const long double start = WholeSeconds(state.ViewStart);
    const long double end = WholeSeconds(state.ViewEnd);
    RowTimeReader readTime(year);
    bool inside = false;
    for (std::size_t i = AnalogStartRow(int(firstRow)); i < rows->size(); ++i) {
        const std::string_view row = (*rows)[i];
        RowPlace place;
        try {
            place.time = readTime(row);
        } catch (const ConversionError&) {
            place.time.reset();
        }
        if (const std::optional<int> recordNo = ReadRecordNo(row))
            place.recordNo = *recordNo;
        // A row whose time cannot be read lies where the rows around it do.
        const long double seconds = place.time ? WholeSeconds(*place.time) : 0;
        if (place.time)
            inside = seconds >= start && seconds <= end;
        for (std::size_t c = 0; c < steps.size(); ++c)
            values[c] = steps[c].next(i, row, place, i >= firstRow);
        if (inside)
            visit(station, place.time, values);
        if (place.time && seconds > end)
            break;
    }
    for (std::size_t c = 0; c < steps.size(); ++c)
        steps[c].finish(station.curves[c]);
}

// The curves a drawing shows for the station, in the legend's order.
std::vector<WindowCurve> drawnCurves(const ViewerState& state, int s, const StationRows* rows)
{
    const MSOpl& record = state.Stations(s);
    std::vector<WindowCurve> curves;
    for (int j = 1; j <= kAnalogChannels; ++j) {
        if (!DrawsAnalogChannel(state, s, j))
            continue;
        const bool mean = state.AnalogMean(s)[j];
        curves.push_back({WindowCurveKind::Analog, j, record.AName[j] + (mean ? " M" : ""), record.AUnit[j],
                          record.AColor[j], 0, 0});
        if (state.AccFlowSelected(s)[j]) {
            // Without a colour of its own the flow is drawn in the channel's.
            const Colour colour = record.AccColor[j] != 0 ? record.AccColor[j] : record.AColor[j];
            curves.push_back({WindowCurveKind::AccFlow, j, "ACC FLOW " + record.AName[j], "m3", colour, 0, 0});
        }
    }
    // A station whose rows hold no digital field draws no band.
    if (rows && !rows->empty() && !DigitalField::fromRow0((*rows)[0]).valid)
        return curves;
    for (int k = 1; k <= kDigitalInputs; ++k)
        if (DrawsDigitalInput(state, s, k))
            curves.push_back({WindowCurveKind::Digital, k, record.DName[k], {}, record.DColor[k], 0, 0});
    return curves;
}

} // namespace

WindowCurves DrawnWindowCurves(const ViewerState& state)
{
    WindowCurves window;
    window.start = state.ViewStart;
    window.end = state.ViewEnd;
    for (int s = 1; s <= state.stationCount(); ++s) {
        if (state.StationButtons(s).Tag != 1)
            continue;
        std::vector<WindowCurve> curves = drawnCurves(state, s, state.StationData(s).get());
        if (!curves.empty())
            window.stations.push_back({s, state.Stations(s).StationName, std::move(curves)});
    }
    return window;
}

void VisitWindowRows(const ViewerState& state, WindowCurves& curves, const WindowRowVisitor& visit)
{
    for (WindowStation& station : curves.stations)
        visitStation(state, station, visit);
}

} // namespace kurvato
