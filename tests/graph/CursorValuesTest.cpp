// The values under the pointer, against the row readers and against the
// curves as they are drawn.
#include "GraphFixture.h"

#include "graph/CursorValues.h"
#include "installation/RowFields.h"
#include "model/ColourTable.h"
#include "platform/TextFormats.h"

#include <gmock/gmock.h>

namespace kurvato::test {
namespace {

using ::testing::ElementsAre;

// Two days over 768 pixels: 225 seconds a pixel from x = 78 (00:00).
constexpr int kLeft = 78;
constexpr int kInPlot = 300;

std::vector<std::string> texts(const CursorValues& values)
{
    std::vector<std::string> out;
    for (const ReadoutLine& line : values.lines)
        out.push_back(line.text());
    return out;
}

class CursorValuesTest : public GraphTest {
protected:
    // Rows every 15 minutes from 01:00: row i lies at x = 94 + 4i.
    static DateTime rowTime(int i) { return at(3, 5, 1) + i * 900 / 86400.0; }
    static int xOfRow(int i) { return kLeft + 16 + 4 * i; }

    CursorValues valuesAt(int x, int y = kInPlot)
    {
        const std::optional<CursorValues> values = ValuesAt(state, grafU, x, y);
        EXPECT_TRUE(values) << x << "," << y;
        return values.value_or(CursorValues{});
    }
};

TEST_F(CursorValuesTest, EachCurveTakesTheRowAtOrBeforeThePointer)
{
    for (int i = 0; i < 10; ++i)
        addRow(1, i + 1, rowTime(i), {0.5 + i, 10.0 + i, 3.0 * i, -1.25 * i}, i % 2 ? "00000001" : "00000000");
    MSOpl& r = state.Stations(1);
    for (int j = 1; j <= 4; ++j)
        selectAnalog(1, j);
    r.AOp[2] = '*';
    r.AFactor[2] = 2.5;
    r.AOp[3] = '/';
    r.AFactor[3] = 4;
    r.AFactor[4] = 1.5; // an offset
    selectDigital(1, 1);
    r.DName[1] = "Pumpe";
    draw();

    // The lines of row i, worked out here from the row readers.
    const auto expected = [&](int i) {
        const std::string row(rowsOf(1)[std::size_t(i)]);
        const auto value = [&](int j) { return RowAnalogValue(row, j); };
        return std::vector<std::string>{
            "S1:",
            "A1: " + ReadoutNumber(value(1)) + " l/s",
            "A2: " + ReadoutNumber(value(2) * 2.5L) + " l/s",
            "A3: " + ReadoutNumber(value(3) / 4) + " l/s",
            "A4: " + ReadoutNumber(value(4) + 1.5L) + " l/s",
            std::string("Pumpe: ") + (DigitalField::fromRow0(row).isOn(row, 1) ? "til" : "fra"),
        };
    };
    struct Case {
        const char* what;
        int x;
        const char* time;
        int row; // -1: none at or before the time
    };
    const Case cases[] = {
        {"the window's left edge, before the first row", kLeft, "05-03-13 00:00:00", -1},
        {"just before the first row", xOfRow(0) - 1, "05-03-13 00:56:15", -1},
        {"on the first row", xOfRow(0), "05-03-13 01:00:00", 0},
        {"between rows", xOfRow(2) + 3, "05-03-13 01:41:15", 2},
        {"on a row", xOfRow(3), "05-03-13 01:45:00", 3},
        {"on the last row", xOfRow(9), "05-03-13 03:15:00", 9},
        // Past the newest row nothing was reported yet.
        {"after the last row", xOfRow(9) + 1, "05-03-13 03:18:45", -1},
        {"long after the last row", xOfRow(40), "05-03-13 11:00:00", -1},
    };
    for (const Case& c : cases) {
        const CursorValues values = valuesAt(c.x);
        std::vector<std::string> lines = texts(values);
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(lines.front(), c.time) << c.what;
        lines.erase(lines.begin());
        if (c.row >= 0)
            EXPECT_EQ(lines, expected(c.row)) << c.what;
        else
            EXPECT_THAT(lines, ElementsAre("S1:", "A1: - l/s", "A2: - l/s", "A3: - l/s", "A4: - l/s", "Pumpe: -"))
                << c.what;
    }
    // Row 3 as numbers: 3.5, 13 * 2.5, 9 / 4, -3.75 + 1.5, input 1 on.
    EXPECT_THAT(texts(valuesAt(xOfRow(3))), ElementsAre("05-03-13 01:45:00", "S1:", "A1: 3.5 l/s", "A2: 32.5 l/s",
                                                        "A3: 2.25 l/s", "A4: -2.25 l/s", "Pumpe: til"));

    // Each line in its curve's colour, with its kind.
    const CursorValues values = valuesAt(xOfRow(3));
    ASSERT_EQ(values.lines.size(), 7u);
    EXPECT_EQ(values.lines[0].kind, ReadoutKind::Time);
    EXPECT_EQ(values.lines[1].colour, Black);
    EXPECT_EQ(values.lines[2].colour, r.AColor[1]);
    EXPECT_EQ(values.lines[2].kind, ReadoutKind::Analog);
    EXPECT_EQ(values.lines[6].colour, r.DColor[1]);
    EXPECT_EQ(values.lines[6].kind, ReadoutKind::Digital);
    EXPECT_NE(r.DColor[1], r.AColor[1]);
}

TEST_F(CursorValuesTest, AGapOfTheLoggerReadsAsNoValue)
{
    // Rows every 15 minutes, then 30 minutes (a slow row), then three
    // hours (the logger was silent), then on again.
    const int minutes[] = {0, 15, 30, 60, 240, 255};
    for (int i = 0; i < 6; ++i)
        addRow(1, i + 1, at(3, 5, 1) + minutes[i] * 60 / 86400.0, {1.0 + i});
    selectAnalog(1, 1);
    draw();
    // A minute is 4/15 of a pixel: a row lies at x = 94 + 4 * minutes / 15.
    const auto x = [](int minute) { return kLeft + 16 + 4 * minute / 15; };
    const std::pair<int, const char*> cases[] = {
        {x(45), "A1: 3 l/s"},                         // in the slow row's 30 minutes
        {x(75), "A1: 4 l/s"},                         // within one interval (30 minutes) after the row before the gap
        {x(105), "A1: - l/s"},                        // further into the gap
        {x(239), "A1: - l/s"}, {x(240), "A1: 5 l/s"}, // the logger is back
        {x(255), "A1: 6 l/s"}, {x(300), "A1: - l/s"}, // after the newest row
    };
    for (const auto& [px, line] : cases)
        EXPECT_EQ(texts(valuesAt(px)).back(), line) << px;
}

TEST_F(CursorValuesTest, NothingOutsideThePlotAreaOrBeforeADrawing)
{
    addRow(1, 1, rowTime(0), {1});
    selectAnalog(1, 1);
    EXPECT_FALSE(ValuesAt(state, grafU, kInPlot, kInPlot)); // nothing drawn yet
    draw();
    EXPECT_TRUE(ValuesAt(state, grafU, grafU.PlotLeft, grafU.PlotTop));
    EXPECT_TRUE(ValuesAt(state, grafU, grafU.AxisRight, grafU.PlotBottom));
    for (const auto& [x, y] : {std::pair{grafU.PlotLeft - 1, kInPlot}, std::pair{grafU.AxisRight + 1, kInPlot},
                               std::pair{kInPlot, grafU.PlotTop - 1}, std::pair{kInPlot, grafU.PlotBottom + 1}})
        EXPECT_FALSE(ValuesAt(state, grafU, x, y)) << x << "," << y;
}

// The mean and the accumulated flow are those the painters draw: each row's
// value read out lies where its marker is drawn, with a break in the
// record numbers and a window that starts after the first rows.
TEST_F(CursorValuesTest, MeanAndAccumulatedFlowAsDrawn)
{
    state.YMax = 40;
    state.MarkOn = true;
    // Half a row after row 4: every row lies on a whole pixel, x = 60 + 4i.
    state.ViewStart = rowTime(4) + 450 / 86400.0;
    for (int i = 0; i < 40; ++i)
        addRow(1, i < 12 ? i + 1 : i + 6, rowTime(i), {double(i % 7), 1.5});
    selectAnalog(1, 1);
    selectAnalog(1, 2);
    state.AnalogMean(1)[1] = true;
    state.AccFlowSelected(1)[2] = true;
    state.Stations(1).AccOp[2] = '*';
    state.Stations(1).AccFactor[2] = 20;
    draw();

    // Markers: the mean's rows, then the channel's, then the flow's.
    const std::vector<DevicePoint> markers = markerCentres();
    ASSERT_EQ(markers.size() % 3, 0u);
    const std::size_t drawnRows = markers.size() / 3;
    ASSERT_GT(drawnRows, 20u);
    const auto valueOf = [](const ReadoutLine& line) { return *parseNumber(line.value); };
    for (std::size_t m = 0; m < drawnRows; ++m) {
        const int x = markers[m].x;
        if (x < grafU.PlotLeft || x > grafU.AxisRight)
            continue;
        const CursorValues values = valuesAt(x);
        ASSERT_EQ(values.lines.size(), 5u);
        EXPECT_EQ(values.lines[2].name, "A1 M");
        EXPECT_EQ(grafU.ValueToY(valueOf(values.lines[2])), markers[m].y) << "mean at x " << x;
        EXPECT_EQ(values.lines[4].kind, ReadoutKind::AccFlow);
        EXPECT_EQ(grafU.ValueToY(valueOf(values.lines[4])), markers[2 * drawnRows + m].y) << "flow at x " << x;
    }
    // The mean starts afresh at the break. The flow starts one row before
    // the first row found (row 4, the search's last step) and gains
    // nothing across the break: rows 3..11 give 8 intervals of 900 s at
    // 1.5, times 20, in thousands.
    const std::vector<std::string> row12 = texts(valuesAt(60 + 4 * 12));
    EXPECT_EQ(row12[2], "A1 M: 5 l/s");
    EXPECT_EQ(row12[4], "ACC FLOW: 216 m3");
}

// The flows resumed from what the read-out kept give what summing every
// row gives, wherever the pointer goes next: forward, back, across the
// kept states and a break in the record numbers.
TEST_F(CursorValuesTest, KeptFlowStatesGiveTheSameValues)
{
    // Rows every 30 s from 01:00 for 25 hours: 7.5 rows a pixel.
    for (int i = 0; i < 3000; ++i)
        addRow(1, i < 1500 ? i + 1 : i + 9, at(3, 5, 1) + i * 30 / 86400.0, {double(i % 11), 0.25 * (i % 5)});
    selectAnalog(1, 2);
    state.AccFlowSelected(1)[2] = true;
    draw();

    CursorValuesMemo memo;
    for (const int x : {400, 120, 470, 300, 95, 278, 279, 600, 200, 401}) {
        const std::optional<CursorValues> kept = ValuesAt(state, grafU, x, kInPlot, memo);
        ASSERT_TRUE(kept);
        EXPECT_EQ(texts(*kept), texts(valuesAt(x))) << "x " << x;
    }
}

TEST(ReadoutNumber, SevenSignificantDigitsWithoutTrailingZeros)
{
    EXPECT_EQ(ReadoutNumber(0), "0");
    EXPECT_EQ(ReadoutNumber(-0.0L), "0");
    EXPECT_EQ(ReadoutNumber(12.5L), "12.5");
    EXPECT_EQ(ReadoutNumber(1000), "1000");
    EXPECT_EQ(ReadoutNumber(1.0L / 3), "0.3333333");
    EXPECT_EQ(ReadoutNumber(-2.0L / 3), "-0.6666667");
    EXPECT_EQ(ReadoutNumber(1234.5678L), "1234.568");
    EXPECT_EQ(ReadoutNumber(0.000125L), "0.000125");
    EXPECT_EQ(ReadoutNumber(1.0L / 0.0L), "INF");
}

} // namespace
} // namespace kurvato::test
