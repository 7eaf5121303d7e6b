/*
 * Turns the values drawn in the window into figures for each curve, and those figures into the
 * text cells of a table. WindowStatistics lets VisitWindowRows push the rows through one CurveSums
 * per curve, so no rows are kept. The digital inputs' starts and on-time come back in the
 * WindowCurves passed to that visit, so the figures are put together only after it.
 * StatisticsCells then picks the cells that suit the curve's kind, in the column order of
 * StatisticsHeadings.
 */
#include "graph/WindowStatistics.h"

#include "graph/CursorValues.h"
#include "graph/CurveSteps.h"
#include "platform/TextFormats.h"

#include <span>
#include <utility>

namespace kurvato {

namespace {

// The sums of one curve while its rows come.
struct CurveSums {
    CurveStatistics figures;
    long double sum = 0;

    // The strict comparisons keep the earliest row among equals: values 3, 5, 3 leave the smallest
    // at 3 with the first row's time.
    void add(long double v, std::optional<DateTime> time)
    {
        ++figures.rows;
        sum += v;
        if (!figures.min || v < *figures.min) {
            figures.min = v;
            figures.minTime = time;
        }
        if (!figures.max || v > *figures.max) {
            figures.max = v;
            figures.maxTime = time;
        }
    }
};

std::string number(const std::optional<long double>& v) { return v ? ReadoutNumber(*v) : kNoValueText; }

std::string time(const std::optional<DateTime>& t) { return t ? formatDateTimeSeconds(*t) : kNoValueText; }

} // namespace

std::vector<StationStatistics> WindowStatistics(const ViewerState& state)
{
    WindowCurves window = DrawnWindowCurves(state);
    std::vector<std::vector<CurveSums>> sums;
    for (const WindowStation& station : window.stations)
        sums.emplace_back(station.curves.size());
    // The visitor gets a reference to an element of window.stations, so its distance from the
    // first element is the index into sums. The vector must not be resized or replaced during the
    // visit.
    const WindowStation* first = window.stations.empty() ? nullptr : &window.stations.front();
    VisitWindowRows(state, window,
                    [&](const WindowStation& station, std::optional<DateTime> time,
                        std::span<const std::optional<long double>> values) {
                        std::vector<CurveSums>& own = sums[std::size_t(&station - first)];
                        // The volume is assigned even when the value is missing, so an unreadable
                        // row clears what earlier rows left. The other sums skip such rows.
                        for (std::size_t c = 0; c < values.size(); ++c) {
                            // A flow's volume is its value at the window's last row.
                            if (station.curves[c].kind == WindowCurveKind::AccFlow)
                                own[c].figures.volume = values[c];
                            if (values[c])
                                own[c].add(*values[c], time);
                        }
                    });

    std::vector<StationStatistics> out;
    for (std::size_t s = 0; s < window.stations.size(); ++s) {
        const WindowStation& station = window.stations[s];
        StationStatistics figures{station.name, {}};
        for (std::size_t c = 0; c < station.curves.size(); ++c) {
            const WindowCurve& curve = station.curves[c];
            CurveStatistics& f = sums[s][c].figures;
            f.kind = curve.kind;
            f.name = curve.name + (curve.unit.empty() ? "" : " (" + curve.unit + ")");
            f.colour = curve.colour;
            // Without a value the mean stays unset, which also avoids dividing by zero. Values 2,
            // 3 and 7 give 12 / 3 = 4.
            if (f.rows > 0)
                f.mean = sums[s][c].sum / static_cast<long double>(f.rows);
            f.starts = curve.starts;
            f.onTime = curve.onTime;
            figures.curves.push_back(std::move(f));
        }
        out.push_back(std::move(figures));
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
    // Cells not assigned below stay empty strings, which marks a figure that does not apply to the
    // kind.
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
