// The three curve painters: an analog channel (optionally as its running
// mean), its accumulated flow, and a digital input as an on/off band.
#include "graph/TGrafU.h"

#include "graph/AnalogColumn.h"
#include "graph/CurveMath.h"
#include "graph/CurvePen.h"
#include "graph/CurveSteps.h"
#include "graph/DrawGraph.h"
#include "installation/RowFields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace kurvato {

// A non-null result leaves the canvas clipped to PlotRegion, and the caller has to set FrameRegion
// again when its curve is done. On nullptr that has already happened, so the caller can simply
// return. The rows handed out are not empty, which lets DrawDigitalBand read rows[0].
const StationRows* TGrafU::BeginCurve(Canvas& canvas, const ViewerState& state, int station) const
{
    canvas.setClipRect(PlotRegion);
    // A station without rows, loaded or not, has no curve to draw.
    if (state.isStation(station)) {
        const StationRows* rows = state.StationData(station).get();
        if (rows && !rows->empty())
            return rows;
    }
    canvas.setClipRect(FrameRegion);
    return nullptr;
}

// Keeps the clip rules of BeginCurve. The painters call it before they index per-channel arrays
// such as AOp or AccFactor, so the range check has to come first.
const StationRows* TGrafU::BeginChannelCurve(Canvas& canvas, const ViewerState& state, int station, int channel) const
{
    const StationRows* rows = BeginCurve(canvas, state, station);
    if (rows && (channel < 1 || channel > kAnalogChannels)) {
        canvas.setClipRect(FrameRegion);
        return nullptr;
    }
    return rows;
}

void TGrafU::SetCurvePenWidth(Canvas& canvas, bool bold) const
{
    const int width = ScaleX > 1 ? ScaleX / 2 : 1;
    canvas.setPenWidth(bold ? 2 * width : width);
}

// FirstRow and rowCache_ are shared by the curves of one station: the first curve searches the
// window's start and fills the cache, later ones reuse both. With stationStarted set, FirstRow is
// taken as it stands, so a station's curves must follow each other without another station in
// between.
StationRowCache& TGrafU::RowCacheFor(const ViewerState& state, const CurveContext& curve, const StationRows& rows)
{
    const RowYear year = RowYear::fromYearShort(state.YearShort);
    if (!curve.stationStarted)
        FirstRow = int(FindFirstRow(rows, year, state.ViewStart));
    // The painters turn FirstRow into a std::size_t, where a negative value would become a huge
    // index.
    if (FirstRow < 0)
        FirstRow = 0;
    const std::size_t base = AnalogStartRow(FirstRow);
    const TimeMapping mapping{PixelsPerDay(), state.ViewStart, PlotLeft};
    if (!curve.stationStarted || !rowCache_.isFor(rows, base, mapping, state.ViewEnd)) {
        // The values of the station's chosen channels are read with the
        // rows, while each row is at hand.
        const int station = curve.station;
        StationRowCache::KeyedChannels keyed{};
        for (int j = 1; j <= kAnalogChannels; ++j)
            keyed[j] = DrawsAnalogChannel(state, station, j) && !state.AnalogMean(station)[j];
        ParsedRows& parsed = parsedRows_[station];
        parsed.attach(rows, year);
        rowCache_.reset(parsed, rows, base, mapping, state.ViewEnd, keyed);
    }
    return rowCache_;
}

void TGrafU::DrawAnalogCurve(Canvas& canvas, const ViewerState& state, const CurveContext& curve, int channel)
{
    const int station = curve.station;
    const StationRows* rows = BeginChannelCurve(canvas, state, station, channel);
    if (!rows)
        return;
    const MSOpl& record = state.Stations(station);
    SetCurvePenWidth(canvas, state.AnalogBold(station)[channel]);
    const bool mean = state.AnalogMean(station)[channel];
    StationRowCache& times = RowCacheFor(state, curve, *rows);

    // Reading a column from a few of its rows needs values that keep their
    // order through the adjustment and the Y axis: finite numbers, and no
    // division by zero.
    const char op = record.AOp[channel];
    const long double factor = record.AFactor[channel];
    const bool orderKept = std::isfinite(PixelsPerUnit()) && std::isfinite(AxisYMin) && std::isfinite(factor)
                           && !(op == '/' && factor == 0);
    // Columns serve a plain line only. Markers need a point for every row, a running mean depends
    // on the values before it, and DrawEveryRow asks for all points, so these go row by row.
    if (!state.MarkOn && !DrawEveryRow && !mean && orderKept)
        DrawAnalogColumns(canvas, state, record, *rows, times, channel);
    else
        DrawAnalogRows(canvas, state, record, *rows, times, channel, mean);
    canvas.setClipRect(FrameRegion);
}

void TGrafU::DrawAnalogRows(Canvas& canvas, const ViewerState& state, const MSOpl& record, const StationRows& rows,
                            StationRowCache& times, int channel, bool mean)
{
    const char op = record.AOp[channel];
    const long double factor = record.AFactor[channel];
    const ValueMapping toY{ValueLimit(AxisYMax, AxisYMin), AxisYMin, PixelsPerUnit(), PlotBottom};
    MeanWindow window;
    Continuity continuity;
    CurvePen pen(*this, canvas, !state.MarkOn && !DrawEveryRow);
    for (std::size_t row = AnalogStartRow(FirstRow); row < rows.size(); ++row) {
        const StationRowCache::Place& place = times.place(row);
        const DateTime t = place.time;
        const int x = place.x;
        long double v = ReadAnalogValue(rows[row], channel);
        if (mean) {
            // When the record numbers break, the window is emptied before the new value goes in,
            // so no mean mixes values from both sides of a gap. The previous row is still the one
            // remembered here, since remember() comes at the end of the loop.
            if (!continuity.continues(times.recordNo(row)))
                window.clear();
            window.add(v);
            v = window.mean();
        }
        // The mean is taken of the values as read; operator and factor are applied to the result.
        const int y = toY.y(AdjustedValue(op, factor, v));
        if (state.MarkOn)
            DrawMarker(canvas, x, y, 8 * ScaleX);
        const std::int64_t recordNo = times.recordNo(row);
        if (continuity.continues(recordNo))
            pen.lineTo(x, y);
        else
            pen.moveTo(x, y);
        continuity.remember(recordNo);
        // Tested after the point is drawn, so the first row past ViewEnd still gets its line and
        // the curve runs on to the window's edge, where the clip region cuts it.
        if (t > state.ViewEnd)
            break;
    }
}

// Walks the rows a pixel column at a time. A column whose rows are all usual is handed over as a
// block of integer keys; otherwise rows are added singly, as keys or as finished y values. This
// relies on the orderKept test in DrawAnalogCurve.
void TGrafU::DrawAnalogColumns(Canvas& canvas, const ViewerState& state, const MSOpl& record, const StationRows& rows,
                               StationRowCache& times, int channel)
{
    const char op = record.AOp[channel];
    const long double factor = record.AFactor[channel];
    const ValueMapping toY{ValueLimit(AxisYMax, AxisYMin), AxisYMin, PixelsPerUnit(), PlotBottom};
    const auto yOfValue = [&](long double v) { return toY.y(AdjustedValue(op, factor, v)); };
    Continuity continuity;
    CurvePen pen(*this, canvas, true);
    // A key is the value in millionths: 2500000 stands for 2.5, which is then adjusted and mapped
    // to y. The column is declared after the pen it draws through, so it is destroyed first.
    AnalogColumn column(pen, [&](std::int64_t key) { return yOfValue(static_cast<long double>(key) / 1e6L); });
    std::size_t row = AnalogStartRow(FirstRow);
    while (row < rows.size()) {
        // A whole pixel column at once where every row of it reads the
        // usual way; row by row (reading, or failing, as each row comes)
        // where one does not.
        const StationRowCache::ColumnSpan span = times.column(row, channel);
        if (span.usual && span.end > row) {
            // Only the first row is tested against what came before, and only the last row's
            // number is remembered, so the next column continues from the end of this one.
            const bool continues = continuity.continues(times.fields(row).recordNo);
            column.openKeys(span.x, continues, times.keys(row, channel), span.end - row,
                            times.parsed().blockKeys(channel), row);
            continuity.remember(times.fields(span.end - 1).recordNo);
            row = span.end;
            if (span.stops)
                break;
            continue;
        }
        // At least one row is taken even when the span is empty, or the outer loop would never
        // advance: with row and span.end both 40, end becomes 41.
        const std::size_t end = std::max(span.end, row + 1);
        bool stopped = false;
        for (; row < end && !stopped; ++row) {
            const StationRowCache::Place& place = times.place(row);
            const DateTime t = place.time;
            const int x = place.x;
            std::int64_t key = 0;
            const bool usual = times.key(row, channel, key);
            // Anything else is read (or fails) now, as its row comes.
            const int y = usual ? 0 : yOfValue(ReadAnalogValue(rows[row], channel));
            const std::int64_t recordNo = times.recordNo(row);
            const bool continues = continuity.continues(recordNo);
            if (!column.accepts(x, continues))
                column.open(x, continues);
            if (usual)
                column.addKey(key);
            else
                column.addY(y);
            continuity.remember(recordNo);
            stopped = t > state.ViewEnd;
        }
        if (stopped)
            break;
    }
}

// The sum starts afresh in each call at AnalogStartRow(FirstRow), so its height depends on where
// the window begins. Rows are read one by one, without the column shortcut, because every value
// counts towards the sum.
void TGrafU::DrawAccFlowCurve(Canvas& canvas, const ViewerState& state, const CurveContext& curve, int channel)
{
    const int station = curve.station;
    const StationRows* rows = BeginChannelCurve(canvas, state, station, channel);
    if (!rows)
        return;
    const MSOpl& record = state.Stations(station);
    SetCurvePenWidth(canvas, state.AccFlowBold(station)[channel]);
    const char op = record.AccOp[channel];
    const long double factor = record.AccFactor[channel];
    const ValueMapping toY{ValueLimit(AxisYMax, AxisYMin), AxisYMin, PixelsPerUnit(), PlotBottom};
    StationRowCache& times = RowCacheFor(state, curve, *rows);

    AccumulatedFlow acc;
    Continuity continuity;
    {
        // The braces end the pen's life before FrameRegion is set again, so anything it still
        // draws when destroyed stays within PlotRegion.
        CurvePen pen(*this, canvas, !state.MarkOn && !DrawEveryRow);
        for (std::size_t row = AnalogStartRow(FirstRow); row < rows->size(); ++row) {
            const StationRowCache::Place& place = times.place(row);
            const DateTime t = place.time;
            const int x = place.x;
            const long double v = ReadAnalogValue((*rows)[row], channel);
            const std::int64_t recordNo = times.recordNo(row);
            const bool continues = continuity.continues(recordNo);
            acc.add(t, v, continues);
            const int y = toY.y(acc.drawnValue(op, factor));
            if (state.MarkOn)
                DrawMarker(canvas, x, y, 8 * ScaleX);
            if (continues)
                pen.lineTo(x, y);
            else
                pen.moveTo(x, y);
            continuity.remember(recordNo);
            if (t > state.ViewEnd)
                break;
        }
    }
    canvas.setClipRect(FrameRegion);
}

namespace {

// One row's point of a digital band: a step where the level changes, a gap
// where the record numbers do not continue.
void bandPoint(CurvePen& pen, Continuity& continuity, std::int64_t recordNo, int x, int& level, int newLevel)
{
    if (continuity.continues(recordNo)) {
        // On a change the old level is first carried to x, which makes the edge vertical: from 100
        // to 80 at x 50 the line goes to (50, 100) and then to (50, 80).
        if (newLevel != level)
            pen.lineTo(x, level);
        pen.lineTo(x, newLevel);
    } else {
        pen.moveTo(x, newLevel);
    }
    continuity.remember(recordNo);
    level = newLevel;
}

} // namespace

void TGrafU::DrawDigitalCurve(Canvas& canvas, const ViewerState& state, const CurveContext& curve, int input,
                              Colour colour, int band)
{
    InputCount count;
    if (const StationRows* rows = BeginCurve(canvas, state, curve.station)) {
        SetCurvePenWidth(canvas, false);
        const bool drawn = DrawDigitalBand(canvas, state, curve, *rows, input, band, count);
        canvas.setClipRect(FrameRegion);
        // Rows without a digital field, or an input outside 1..8: no band
        // and no legend.
        if (!drawn)
            return;
    }
    LegendLine(canvas, "Starter : " + std::to_string(count.starts()), colour);
    LegendLine(canvas, "( " + OnTimeText(count.onTime()) + " )", colour);
}

bool TGrafU::DrawDigitalBand(Canvas& canvas, const ViewerState& state, const CurveContext& curve,
                             const StationRows& rows, int input, int band, InputCount& count)
{
    // Comes before the checks below, so FirstRow and the cache are set for the station's later
    // curves even when this band is refused.
    StationRowCache& times = RowCacheFor(state, curve, rows);
    const DigitalField field = DigitalField::fromRow0(rows[0]);
    if (!field.valid || input < 1 || input > kDigitalInputs)
        return false;
    // Computed in 64 bits and then clamped, so a large band number cannot overflow. With PlotTop
    // 30 and band 2 the off level lies at 80 and the on level at 60.
    const long long bandBase = static_cast<long long>(PlotTop) + 25LL * band;
    const int base = int(std::clamp<long long>(bandBase, -kCoordinateLimit, kCoordinateLimit));
    int level = base;
    Continuity continuity;
    const bool reduce = !state.MarkOn && !DrawEveryRow;
    CurvePen pen(*this, canvas, reduce);
    const std::uint8_t bit = std::uint8_t(1u << (input - 1));
    std::size_t steadyUntil = 0; // rows before this one repeat the row before them
    for (std::size_t row = std::size_t(FirstRow); row < rows.size(); ++row) {
        const StationRowCache::Place& place = times.place(row);
        const DateTime t = place.time;
        const int x = place.x;
        const bool on = (place.inputs & bit) != 0;
        const int newLevel = on ? base - 20 : base;
        count.add(t, on);
        if (state.MarkOn)
            DrawMarker(canvas, x, newLevel, 8 * ScaleX);
        bandPoint(pen, continuity, times.recordNo(row), x, level, newLevel);
        if (t > state.ViewEnd)
            break;
        // Only the first row of a pixel column may try the shortcut, and not with markers or
        // DrawEveryRow, which want each row. Rows before steadyUntil belong to a span already
        // looked up.
        if (!reduce || !place.startsColumn || row < steadyUntil)
            continue;
        // A pixel column in which the input stays as it is adds one more
        // point at most: the rest of it is passed at once.
        const StationRowCache::ColumnSpan span = times.column(row, 0);
        steadyUntil = span.end;
        if (!span.numbered || !(span.steadyInputs & bit) || span.end <= row + 1)
            continue;
        const std::size_t last = span.end - 1;
        pen.lineTo(x, newLevel);
        // The last row's number is remembered because the next row drawn is compared with it. For
        // a span of rows 200 to 239, end is 240, row becomes 239 and the loop goes on at 240.
        continuity.remember(times.place(last).recordNo);
        row = last;
        if (span.stops)
            break;
    }
    return true;
}

} // namespace kurvato
