#include "graph/WindowCurves.h"

#include "graph/CurveSteps.h"
#include "graph/DrawGraph.h"
#include "installation/DataRows.h"
#include "installation/RowFields.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kurvato {

namespace {

// What every curve of one station reads of its rows: from the first row
// its analog curves draw to the first row past the window (where the
// painters stop).
class StationPass {
public:
    StationPass(const ViewerState& state, const StationRows& rows)
        : rows_(rows), year_(RowYear::fromYearShort(state.YearShort))
    {
        firstRow_ = firstRowOf(state.ViewStart);
        startRow_ = AnalogStartRow(int(firstRow_));
        const long double start = WholeSeconds(state.ViewStart);
        const long double end = WholeSeconds(state.ViewEnd);
        bool inside = false;
        for (std::size_t i = startRow_; i < rows_.size(); ++i) {
            const std::optional<DateTime> t = TryRowTime(rows_[i], year_);
            if (t)
                inside = WholeSeconds(*t) >= start && WholeSeconds(*t) <= end;
            times_.push_back(t);
            const std::optional<int> recordNo = ReadRecordNo(rows_[i]);
            recordNos_.push_back(recordNo ? std::optional<std::int64_t>(*recordNo) : std::nullopt);
            inside_.push_back(inside);
            if (t && WholeSeconds(*t) > end)
                break;
        }
    }

    std::size_t startRow() const { return startRow_; }
    std::size_t firstRow() const { return firstRow_; }
    std::size_t endRow() const { return startRow_ + times_.size(); } // one past the last row read
    std::string_view row(std::size_t i) const { return rows_[i]; }
    const std::optional<DateTime>& time(std::size_t i) const { return times_[i - startRow_]; }
    const std::optional<std::int64_t>& recordNo(std::size_t i) const { return recordNos_[i - startRow_]; }
    bool inside(std::size_t i) const { return inside_[i - startRow_]; }
    // Time and record number read: the row can be placed.
    bool placed(std::size_t i) const { return time(i) && recordNo(i); }

    std::vector<std::optional<DateTime>> windowTimes() const
    {
        std::vector<std::optional<DateTime>> out;
        for (std::size_t i = startRow_; i < endRow(); ++i)
            if (inside(i))
                out.push_back(time(i));
        return out;
    }

    std::optional<long double> value(std::size_t i, int channel) const
    {
        try {
            return ReadAnalogValue(rows_[i], channel);
        } catch (const ConversionError&) {
            return std::nullopt;
        }
    }

private:
    // The painters' first row; where their search meets a row it cannot
    // read, the first row from the window's start found row by row.
    std::size_t firstRowOf(DateTime viewStart) const
    {
        try {
            return FindFirstRow(rows_, year_, viewStart);
        } catch (const ConversionError&) {
            const long double start = WholeSeconds(viewStart);
            for (std::size_t i = 0; i < rows_.size(); ++i)
                if (const std::optional<DateTime> t = TryRowTime(rows_[i], year_); t && WholeSeconds(*t) >= start)
                    return i;
            return rows_.size();
        }
    }

    const StationRows& rows_;
    RowYear year_;
    std::size_t firstRow_ = 0;
    std::size_t startRow_ = 0;
    std::vector<std::optional<DateTime>> times_;
    std::vector<std::optional<std::int64_t>> recordNos_;
    std::vector<bool> inside_;
};

void analogValues(const StationPass& pass, const MSOpl& record, WindowCurve& curve, bool mean)
{
    const char op = record.AOp[curve.channel];
    const long double factor = record.AFactor[curve.channel];
    MeanWindow window;
    Continuity continuity;
    std::size_t unreadUntil = 0; // the mean of a row before this one takes in a row not read
    for (std::size_t i = pass.startRow(); i < pass.endRow(); ++i) {
        const std::optional<long double> read = pass.placed(i) ? pass.value(i, curve.channel) : std::nullopt;
        std::optional<long double> drawn;
        if (!read) {
            window.clear();
            continuity = Continuity{};
            unreadUntil = i + MeanWindow::kSize;
        } else if (!mean) {
            drawn = AdjustedValue(op, factor, read.value());
        } else {
            if (!continuity.continues(*pass.recordNo(i)))
                window.clear();
            window.add(read.value());
            continuity.remember(*pass.recordNo(i));
            if (i >= unreadUntil)
                drawn = AdjustedValue(op, factor, window.mean());
        }
        if (pass.inside(i))
            curve.values.push_back(drawn);
    }
}

void accFlowValues(const StationPass& pass, const MSOpl& record, WindowCurve& curve)
{
    const char op = record.AccOp[curve.channel];
    const long double factor = record.AccFactor[curve.channel];
    AccumulatedFlow acc;
    Continuity continuity;
    bool unread = false; // from a row not read on, the sum is not known
    for (std::size_t i = pass.startRow(); i < pass.endRow(); ++i) {
        const std::optional<long double> v = unread || !pass.placed(i) ? std::nullopt : pass.value(i, curve.channel);
        unread = !v;
        if (v) {
            acc.add(*pass.time(i), *v, continuity.continues(*pass.recordNo(i)));
            continuity.remember(*pass.recordNo(i));
        }
        if (pass.inside(i))
            curve.values.push_back(v ? std::optional<long double>(acc.drawnValue(op, factor)) : std::nullopt);
    }
}

void digitalValues(const StationPass& pass, const DigitalField& field, WindowCurve& curve)
{
    const auto bit = std::uint8_t(1u << (curve.channel - 1));
    InputCount count;
    for (std::size_t i = pass.startRow(); i < pass.endRow(); ++i) {
        std::optional<long double> v;
        if (pass.placed(i)) {
            const bool on = (field.inputs(pass.row(i)) & bit) != 0;
            // The band starts at the painters' first row.
            if (i >= pass.firstRow())
                count.add(*pass.time(i), on);
            v = on ? 1 : 0;
        }
        if (pass.inside(i))
            curve.values.push_back(v);
    }
    curve.starts = count.starts();
    curve.onTime = count.onTime();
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
        curves.push_back({WindowCurveKind::Analog,
                          j,
                          record.AName[j] + (mean ? " M" : ""),
                          record.AUnit[j],
                          record.AColor[j],
                          {},
                          0,
                          0});
        if (state.AccFlowSelected(s)[j]) {
            // Without a colour of its own the flow is drawn in the channel's.
            const Colour colour = record.AccColor[j] != 0 ? record.AccColor[j] : record.AColor[j];
            curves.push_back({WindowCurveKind::AccFlow, j, "ACC FLOW " + record.AName[j], "m3", colour, {}, 0, 0});
        }
    }
    // A station whose rows hold no digital field draws no band.
    if (rows && !rows->empty() && !DigitalField::fromRow0((*rows)[0]).valid)
        return curves;
    for (int k = 1; k <= kDigitalInputs; ++k)
        if (DrawsDigitalInput(state, s, k))
            curves.push_back({WindowCurveKind::Digital, k, record.DName[k], {}, record.DColor[k], {}, 0, 0});
    return curves;
}

WindowStation windowStation(const ViewerState& state, int s)
{
    WindowStation station;
    station.station = s;
    station.name = state.Stations(s).StationName;
    const StationRows* rows = state.StationData(s).get();
    station.curves = drawnCurves(state, s, rows);
    if (!rows || rows->empty() || station.curves.empty())
        return station;
    const StationPass pass(state, *rows);
    station.times = pass.windowTimes();
    const DigitalField field = DigitalField::fromRow0((*rows)[0]);
    for (WindowCurve& curve : station.curves) {
        switch (curve.kind) {
        case WindowCurveKind::Analog:
            analogValues(pass, state.Stations(s), curve, state.AnalogMean(s)[curve.channel]);
            break;
        case WindowCurveKind::AccFlow: accFlowValues(pass, state.Stations(s), curve); break;
        case WindowCurveKind::Digital: digitalValues(pass, field, curve); break;
        }
    }
    return station;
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
        WindowStation station = windowStation(state, s);
        if (!station.curves.empty())
            window.stations.push_back(std::move(station));
    }
    return window;
}

} // namespace kurvato
