#include "graph/WindowStatistics.h"

#include "graph/CursorValues.h"
#include "graph/CurveSteps.h"
#include "platform/TextFormats.h"

#include <utility>

namespace kurvato {

namespace {

CurveStatistics curveStatistics(const WindowStation& station, const WindowCurve& curve)
{
    CurveStatistics out;
    out.kind = curve.kind;
    out.name = curve.name + (curve.unit.empty() ? "" : " (" + curve.unit + ")");
    out.colour = curve.colour;
    long double sum = 0;
    for (std::size_t row = 0; row < curve.values.size(); ++row) {
        if (!curve.values[row])
            continue;
        const long double v = *curve.values[row];
        ++out.rows;
        sum += v;
        if (!out.min || v < *out.min) {
            out.min = v;
            out.minTime = station.times[row];
        }
        if (!out.max || v > *out.max) {
            out.max = v;
            out.maxTime = station.times[row];
        }
    }
    if (out.rows > 0)
        out.mean = sum / static_cast<long double>(out.rows);
    if (curve.kind == WindowCurveKind::AccFlow && !curve.values.empty())
        out.volume = curve.values.back();
    out.starts = curve.starts;
    out.onTime = curve.onTime;
    return out;
}

std::string number(const std::optional<long double>& v) { return v ? ReadoutNumber(*v) : kNoValueText; }

std::string time(const std::optional<DateTime>& t) { return t ? formatDateTimeSeconds(*t) : kNoValueText; }

} // namespace

std::vector<StationStatistics> WindowStatistics(const WindowCurves& window)
{
    std::vector<StationStatistics> out;
    for (const WindowStation& station : window.stations) {
        StationStatistics s{station.name, {}};
        for (const WindowCurve& curve : station.curves)
            s.curves.push_back(curveStatistics(station, curve));
        out.push_back(std::move(s));
    }
    return out;
}

const StatisticsRow& StatisticsHeadings()
{
    static const StatisticsRow headings{"Kurve", "Rækker", "Mindst",       "Tid",     "Størst",
                                        "Tid",   "Middel", "Volumen (m3)", "Starter", "Tid til"};
    return headings;
}

StatisticsRow StatisticsCells(const CurveStatistics& curve)
{
    StatisticsRow cells;
    cells[0] = curve.name;
    cells[1] = std::to_string(curve.rows);
    switch (curve.kind) {
    case WindowCurveKind::Analog:
        cells[2] = number(curve.min);
        cells[3] = time(curve.minTime);
        cells[4] = number(curve.max);
        cells[5] = time(curve.maxTime);
        cells[6] = number(curve.mean);
        break;
    case WindowCurveKind::AccFlow: cells[7] = number(curve.volume); break;
    case WindowCurveKind::Digital:
        cells[8] = std::to_string(curve.starts);
        cells[9] = OnTimeText(curve.onTime);
        break;
    }
    return cells;
}

} // namespace kurvato
