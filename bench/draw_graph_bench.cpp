// DrawGraph on the longest span: three stations with a year of one-minute
// rows each, six analog channels and three digital inputs per station, on a
// 1920 x 1080 picture; and the window's redraw after one step to the right.
#include "BenchMain.h"
#include "StationYears.h"
#include "graph/CursorValues.h"
#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "model/TimeStepping.h"
#include "platform/QPainterCanvas.h"
#include "support/ScriptedPrompt.h"
#include "writer/InstallationWriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using namespace kurvato;

using bench::kStations;
using bench::makeState;

ViewerState& benchState()
{
    static ViewerState state = makeState(false);
    return state;
}

ViewerState& noisyState()
{
    static ViewerState state = makeState(true);
    return state;
}

// On a machine shared with other work the fastest repetition shows what
// the drawing itself costs; the median is the figure to judge.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

void drawOnPicture(benchmark::State& run, ViewerState& state)
{
    TGrafU grafU;
    ScriptedPrompt prompt;
    QImage picture = makePicture(state.ScreenWidth, state.ScreenHeight);
    QPainter painter(&picture);
    QPainterCanvas canvas(painter);
    for (auto _ : run) {
        // Every repetition is a first drawing: nothing read before is kept.
        grafU.ForgetParsedRows();
        DrawGraph(state, PrepareDrawing(state, grafU), grafU, canvas, 1, 1, prompt);
        benchmark::ClobberMemory();
    }
    if (!prompt.messages().empty())
        run.SkipWithError(prompt.messages()[0].text.c_str());
}
void DrawGraphOnPicture(benchmark::State& run) { drawOnPicture(run, benchState()); }
BENCHMARK(DrawGraphOnPicture)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

void DrawGraphNoisyOnPicture(benchmark::State& run) { drawOnPicture(run, noisyState()); }
BENCHMARK(DrawGraphNoisyOnPicture)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

// What the ">" button and the Right key cost: the 12-week window with six
// channels and one input a station drawn, one small step to the right, and
// the window's redraw of that on the same picture (its background filled,
// then the graph). Only the redraw after the step is timed; each
// repetition starts from the first window again.
void StepTwelveWeeks1920(benchmark::State& run)
{
    ViewerState& state = benchState();
    const DateTime firstWindow = state.ViewStart;
    for (int s = 1; s <= kStations; ++s)
        for (int k = 2; k <= 3; ++k)
            state.DigitalSelected(s)[k] = false;
    TGrafU grafU;
    ScriptedPrompt prompt;
    QImage picture = makePicture(state.ScreenWidth, state.ScreenHeight);
    const auto redraw = [&] {
        picture.fill(Qt::white);
        QPainter painter(&picture);
        QPainterCanvas canvas(painter);
        DrawGraph(state, PrepareDrawing(state, grafU), grafU, canvas, 1, 1, prompt);
    };
    for (auto _ : run) {
        run.PauseTiming();
        state.ViewStart = firstWindow;
        redraw();
        run.ResumeTiming();
        state.ViewStart = StepTimeWindow(state.ViewStart, state.YearStart, state.YearEnd, state.TimeSpanIndex,
                                         state.SpanSeconds, TimeStep::SmallForward)
                              .viewStart;
        redraw();
        benchmark::ClobberMemory();
    }
    state.ViewStart = firstWindow;
    for (int s = 1; s <= kStations; ++s)
        for (int k = 2; k <= 3; ++k)
            state.DigitalSelected(s)[k] = true;
    if (!prompt.messages().empty())
        run.SkipWithError(prompt.messages()[0].text.c_str());
}
BENCHMARK(StepTwelveWeeks1920)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

// The same with a canvas that draws nothing: reading rows and placing points.
class NullCanvas : public Canvas {
public:
    void setPenColour(Colour) override {}
    void setPenWidth(int w) override { width_ = w; }
    int penWidth() const override { return width_; }
    void setPenStyle(PenStyle) override {}
    void setBrushColour(Colour c) override { brush_ = c; }
    Colour brushColour() const override { return brush_; }
    void setFont(const std::string&, int) override {}
    void setFontColour(Colour) override {}
    void setFontBold(bool) override {}
    void moveTo(int x, int y) override
    {
        sum_ += x + y;
        at_ = {x, y};
    }
    void lineTo(int x, int y) override
    {
        sum_ += x - y;
        ++lines_;
        // Up or left: the direction a canvas may find dearer to draw.
        if (std::abs(x - at_.x) >= std::abs(y - at_.y) ? x < at_.x : y < at_.y)
            ++backward_;
        at_ = {x, y};
    }
    void rectangle(const DeviceRect&) override {}
    void ellipse(const DeviceRect&) override {}
    void polygon(const DevicePoint*, int) override {}
    void textOut(int, int, const std::string&) override {}
    int textWidth(const std::string& text) override { return 6 * int(text.size()); }
    int textHeight(const std::string&) override { return 16; }
    void setClipRect(const DeviceRect&) override {}
    void clearClip() override {}
    long long sum() const { return sum_; }
    long long lines() const { return lines_; }
    long long backward() const { return backward_; }

private:
    DevicePoint at_;
    long long lines_ = 0;
    long long backward_ = 0;
    int width_ = 1;
    Colour brush_ = 0xFFFFFF;
    long long sum_ = 0;
};

void DrawGraphWithoutPainting(benchmark::State& run)
{
    ViewerState& state = benchState();
    TGrafU grafU;
    ScriptedPrompt prompt;
    NullCanvas canvas;
    for (auto _ : run) {
        // Rows are read as in a first drawing.
        grafU.ForgetParsedRows();
        DrawGraph(state, PrepareDrawing(state, grafU), grafU, canvas, 1, 1, prompt);
        benchmark::DoNotOptimize(canvas.sum());
    }
    run.counters["lines"] = benchmark::Counter(double(canvas.lines()), benchmark::Counter::kAvgIterations);
    run.counters["backward"] = benchmark::Counter(double(canvas.backward()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(DrawGraphWithoutPainting)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

// The bench graph as drawn, with an accumulated flow on every channel of
// every station while it lives (the drawing itself has none).
class FlowsOnEveryChannel {
public:
    FlowsOnEveryChannel()
    {
        ScriptedPrompt prompt;
        NullCanvas canvas;
        DrawGraph(state, PrepareDrawing(state, grafU), grafU, canvas, 1, 1, prompt);
        selectFlows(true);
    }
    ~FlowsOnEveryChannel() { selectFlows(false); }
    FlowsOnEveryChannel(const FlowsOnEveryChannel&) = delete;
    FlowsOnEveryChannel& operator=(const FlowsOnEveryChannel&) = delete;

    ViewerState& state = benchState();
    TGrafU grafU;

private:
    void selectFlows(bool on)
    {
        for (int s = 1; s <= kStations; ++s)
            state.AccFlowSelected(s).fill(on);
    }
};

// The values under the pointer at the right end of the plot, where the
// accumulated flows sum the most rows: the first position after a drawing.
void ValuesAtTheEndOfTheWindow(benchmark::State& run)
{
    const FlowsOnEveryChannel graph;
    for (auto _ : run) {
        const auto values = ValuesAt(graph.state, graph.grafU, graph.grafU.AxisRight, graph.grafU.PlotTop);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(ValuesAtTheEndOfTheWindow)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

// The same while the pointer moves along the plot, as the box follows it:
// the flows resume from the states the read-out keeps.
void ValuesFollowingThePointer(benchmark::State& run)
{
    const FlowsOnEveryChannel graph;
    const TGrafU& grafU = graph.grafU;
    CursorValuesMemo memo;
    int x = grafU.PlotLeft;
    for (auto _ : run) {
        const auto values = ValuesAt(graph.state, grafU, x, grafU.PlotTop, memo);
        benchmark::DoNotOptimize(values);
        x = x < grafU.AxisRight ? x + 7 : grafU.PlotLeft;
    }
}
BENCHMARK(ValuesFollowingThePointer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

} // namespace

int main(int argc, char** argv)
{
    return kurvato::bench::RunBenchmarks(argc, argv, [] {
        // Rows are built before timing.
        benchState();
        noisyState();
    });
}
