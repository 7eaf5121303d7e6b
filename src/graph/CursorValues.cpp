#include "graph/CursorValues.h"

#include "graph/CurveSteps.h"
#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "installation/DataRows.h"
#include "installation/RowFields.h"
#include "model/ColourTable.h"
#include "platform/DateTime.h"
#include "platform/TextFormats.h"

#include <algorithm>
#include <cmath>

namespace kurvato {

namespace {

constexpr int kSignificantDigits = 7;
// A gap between two rows of more than this many of the station's row
// intervals is a silence of the logger, not a slow row.
constexpr long double kGapRowIntervals = 3;
// Below a millionth of a millionth a value reads as 0.
constexpr int kMostDecimals = 12;

// One past the last row whose time is at or before `seconds`.
std::size_t rowsUpTo(const StationRows& rows, const RowYear& year, long double seconds)
{
    std::size_t low = 0;
    std::size_t high = rows.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (WholeSeconds(RowTime(rows[mid], year)) <= seconds)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// What the curves of one station need: its rows, the row under the
// pointer and the first row its analog curves draw.
struct StationAt {
    const StationRows* rows = nullptr;
    RowYear year;
    std::optional<std::size_t> row;
    std::size_t startRow = 0;
    DigitalField digital;
};

// Whether `seconds` lies beyond what `row` stands for: after the station's
// newest row, or in a long gap more than one row interval past the row. A
// value read there would pass for one the logger never reported (on a wall
// screen, for the value now).
bool beyondTheRow(const StationRows& rows, const RowYear& year, std::size_t row, long double seconds)
{
    const std::optional<DateTime> time = TryRowTime(rows[row], year);
    if (!time || seconds <= WholeSeconds(*time))
        return false;
    if (row + 1 >= rows.size())
        return true;
    const std::optional<DateTime> next = TryRowTime(rows[row + 1], year);
    const std::optional<DateTime> previous = row > 0 ? TryRowTime(rows[row - 1], year) : next;
    if (!next || !previous)
        return false;
    const long double t = WholeSeconds(*time);
    const long double interval = row > 0 ? t - WholeSeconds(*previous) : WholeSeconds(*next) - t;
    if (interval <= 0 || WholeSeconds(*next) - t <= kGapRowIntervals * interval)
        return false;
    return seconds > t + interval;
}

StationAt stationAt(const ViewerState& state, int s, long double seconds)
{
    StationAt at;
    at.rows = state.StationData(s).get();
    if (!at.rows || at.rows->empty())
        return at;
    at.year = RowYear::fromYearShort(state.YearShort);
    at.digital = DigitalField::fromRow0((*at.rows)[0]);
    try {
        const std::size_t n = rowsUpTo(*at.rows, at.year, seconds);
        at.startRow = AnalogStartRow(int(FindFirstRow(*at.rows, at.year, state.ViewStart)));
        if (n > 0 && !beyondTheRow(*at.rows, at.year, n - 1, seconds))
            at.row = n - 1;
    } catch (const ConversionError&) {
        at.row.reset();
    }
    return at;
}

// The rows a curve has taken in up to the row under the pointer: from its
// first row, or the row itself when that lies before it.
std::size_t firstRowTakenIn(const StationAt& at) { return std::min(at.startRow, *at.row); }

long double analogValue(const StationAt& at, int channel, bool mean)
{
    const StationRows& rows = *at.rows;
    const std::size_t row = *at.row;
    if (!mean)
        return ReadAnalogValue(rows[row], channel);
    // The window holds at most the last 20 rows, so the rows before those
    // change nothing.
    const std::size_t from = std::max(firstRowTakenIn(at),
                                      row + 1 >= MeanWindow::kSize ? row + 1 - MeanWindow::kSize : 0);
    MeanWindow window;
    Continuity continuity;
    for (std::size_t i = from; i <= row; ++i) {
        const long double v = ReadAnalogValue(rows[i], channel);
        const std::int64_t recordNo = CurveRecordNo(rows[i]);
        if (!continuity.continues(recordNo))
            window.clear();
        window.add(v);
        continuity.remember(recordNo);
    }
    return window.mean();
}

long double accFlowValue(const StationAt& at, int channel, char op, long double factor, CursorValuesMemo* memo)
{
    const StationRows& rows = *at.rows;
    RowTimeReader readTime(at.year);
    CursorValuesMemo::FlowState state;
    const std::size_t first = firstRowTakenIn(at);
    std::size_t from = first;
    std::vector<CursorValuesMemo::FlowState>* kept = nullptr;
    if (memo && first == at.startRow) {
        // Resume from the last state kept at or before the row.
        kept = &memo->checkpoints(rows, first, channel);
        if (kept->empty())
            kept->emplace_back();
        const std::size_t k = std::min((*at.row - first) / CursorValuesMemo::kStride, kept->size() - 1);
        state = (*kept)[k];
        from = first + k * CursorValuesMemo::kStride;
    }
    for (std::size_t i = from; i <= *at.row; ++i) {
        if (kept && (i - first) == kept->size() * CursorValuesMemo::kStride)
            kept->push_back(state);
        const DateTime t = readTime(rows[i]);
        const long double v = ReadAnalogValue(rows[i], channel);
        const std::int64_t recordNo = CurveRecordNo(rows[i]);
        state.acc.add(t, v, state.continuity.continues(recordNo));
        state.continuity.remember(recordNo);
    }
    return state.acc.drawnValue(op, factor);
}

// The value's text, or the dash without a row or for a row that cannot be
// read.
template <typename Value>
std::string valueText(const StationAt& at, Value value)
{
    if (!at.row)
        return kNoValueText;
    try {
        return ReadoutNumber(value());
    } catch (const ConversionError&) {
        return kNoValueText;
    }
}

void addStation(const ViewerState& state, int s, long double seconds, std::vector<ReadoutLine>& lines,
                CursorValuesMemo* memo)
{
    const MSOpl& record = state.Stations(s);
    lines.push_back({ReadoutKind::Station, record.StationName + ":", {}, {}, Black});
    const StationAt at = stationAt(state, s, seconds);
    for (int j = 1; j <= kAnalogChannels; ++j) {
        if (!DrawsAnalogChannel(state, s, j))
            continue;
        const bool mean = state.AnalogMean(s)[j];
        const std::string value = valueText(
            at, [&] { return AdjustedValue(record.AOp[j], record.AFactor[j], analogValue(at, j, mean)); });
        lines.push_back(
            {ReadoutKind::Analog, record.AName[j] + (mean ? " M" : ""), value, record.AUnit[j], record.AColor[j]});
        if (state.AccFlowSelected(s)[j]) {
            // Without a colour of its own the flow is drawn in the channel's.
            const Colour colour = record.AccColor[j] != 0 ? record.AccColor[j] : record.AColor[j];
            const std::string flow = valueText(
                at, [&] { return accFlowValue(at, j, record.AccOp[j], record.AccFactor[j], memo); });
            lines.push_back({ReadoutKind::AccFlow, "ACC FLOW", flow, "m3", colour});
        }
    }
    // A station whose rows hold no digital field draws no band.
    if (at.rows && !at.rows->empty() && !at.digital.valid)
        return;
    for (int k = 1; k <= kDigitalInputs; ++k) {
        if (!DrawsDigitalInput(state, s, k))
            continue;
        std::string value = kNoValueText;
        if (at.row)
            value = at.digital.isOn((*at.rows)[*at.row], k) ? kInputOnText : kInputOffText;
        lines.push_back({ReadoutKind::Digital, record.DName[k], value, {}, record.DColor[k]});
    }
}

} // namespace

std::string ReadoutLine::text() const
{
    if (kind == ReadoutKind::Time || kind == ReadoutKind::Station)
        return name;
    return name + ": " + value + (unit.empty() ? "" : " " + unit);
}

std::string ReadoutNumber(long double v)
{
    if (!std::isfinite(v) || v == 0)
        return formatGeneral(v);
    const int integerDigits = int(std::floor(std::log10(std::fabs(v)))) + 1;
    std::string text = formatFixed(v, kSignificantDigits,
                                   std::clamp(kSignificantDigits - integerDigits, 0, kMostDecimals));
    if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

bool PlotPlaced(const ViewerState& state, const TGrafU& grafU)
{
    // No window is placed before a drawing has found one.
    return grafU.SecondsPerPixel > 0 && state.ViewStart != 0;
}

bool InPlotArea(const ViewerState& state, const TGrafU& grafU, int x, int y)
{
    return PlotPlaced(state, grafU) && x >= grafU.PlotLeft && x <= grafU.AxisRight && y >= grafU.PlotTop
           && y <= grafU.PlotBottom;
}

namespace {

std::optional<CursorValues> valuesAt(const ViewerState& state, const TGrafU& grafU, int x, int y,
                                     CursorValuesMemo* memo)
{
    if (!InPlotArea(state, grafU, x, y))
        return std::nullopt;
    // The inverse of the drawing's time-to-x mapping, to the whole second.
    const long double seconds = std::nearbyint(static_cast<long double>(state.ViewStart) * kSecondsPerDay
                                               + static_cast<long double>(x - grafU.PlotLeft) * grafU.SecondsPerPixel);
    CursorValues values;
    values.time = static_cast<DateTime>(seconds / kSecondsPerDay);
    values.lines.push_back({ReadoutKind::Time, formatDate(values.time) + " " + formatTime(values.time), {}, {}, Black});
    for (int s = 1; s <= state.stationCount(); ++s)
        if (state.StationButtons(s).Tag == 1)
            addStation(state, s, seconds, values.lines, memo);
    return values;
}

} // namespace

std::optional<CursorValues> ValuesAt(const ViewerState& state, const TGrafU& grafU, int x, int y)
{
    return valuesAt(state, grafU, x, y, nullptr);
}

std::optional<CursorValues> ValuesAt(const ViewerState& state, const TGrafU& grafU, int x, int y,
                                     CursorValuesMemo& memo)
{
    return valuesAt(state, grafU, x, y, &memo);
}

} // namespace kurvato
