// The three curve painters: rows taken in, breaks, values, and the digital
// band with its count lines.
#include "GraphFixture.h"

#include "model/ColourTable.h"

#include <limits>

namespace kurvato::test {
namespace {

// Puts rows into station 1, lets prepareCurves set up the plot, runs a painter on a recording
// canvas and reads back the lines, markers and texts. State, grafU, curve and canvas are shared
// within a test, so settings stay in force from one drawing to the next. Expected heights come
// from grafU.ValueToY and are therefore worked out after prepareCurves. Two days hold 192 steps of
// 900 seconds, which over 768 pixels puts row i at x = 78 + 4 * i.
constexpr int kStep = 900; // seconds between rows: 4 pixels on two days over 768

// Times count in days, so a step is 900 / 86400 = 1/96 of a day and row 4 stands at 01:00.
DateTime rowTime(int i) { return at(3, 5) + i * kStep / 86400.0; }

// Replaces analog channel j's seven characters.
std::string withField(std::string row, int channel, const std::string& field)
{
    // The field must be exactly seven characters long, or the channels after it would shift.
    row.replace(std::size_t(7 * channel + 16), 7, field);
    return row;
}

// Markers are on by default because they show which rows a painter took in and at what height;
// tests that count lines turn them off.
class CurveTest : public GraphTest {
protected:
    CurveTest()
    {
        selectAnalog(1, 1);
        state.MarkOn = true;
    }
    // Record numbers run on without a gap, so the values form one unbroken curve. A test that
    // wants a break adds the next row itself with a number further on.
    void addValues(std::initializer_list<double> values, int firstRecord = 1)
    {
        int i = 0;
        for (const double v : values) {
            addRow(1, firstRecord + i, rowTime(i), {v});
            ++i;
        }
    }
    std::vector<int> markerYs() const
    {
        std::vector<int> ys;
        for (const DevicePoint& p : markerCentres())
            ys.push_back(p.y);
        return ys;
    }
    // Uses the axis grafU has at the moment of the call, so a changed YMax must have gone through
    // prepareCurves first.
    std::vector<int> expectedYs(std::initializer_list<long double> values) const
    {
        std::vector<int> ys;
        for (const long double v : values)
            ys.push_back(grafU.ValueToY(v));
        return ys;
    }
};

TEST_F(CurveTest, StartRowFollowsFirstRow)
{
    for (int i = 0; i < 10; ++i)
        addRow(1, i + 1, rowTime(i), {0.5}, "00000001");
    struct Case {
        int firstRow;
        int analogStartX;
        int digitalStartX;
    };
    // With FirstRow 5 the analog curve starts one row earlier, at row 4 (78 + 16 = 94), and the
    // digital one at row 5 itself (98). With 0 and 1 both start at FirstRow.
    for (const Case c : {Case{0, 78, 78}, Case{1, 82, 82}, Case{5, 94, 98}}) {
        prepareCurves();
        curve.stationStarted = true; // FirstRow is taken as found earlier
        grafU.FirstRow = c.firstRow;
        grafU.DrawAnalogCurve(canvas, state, curve, 1);
        ASSERT_FALSE(markerCentres().empty());
        EXPECT_EQ(markerCentres().front().x, c.analogStartX) << c.firstRow;
        // Without this the first marker found below would still be the analog curve's.
        canvas.clear();
        grafU.DrawDigitalCurve(canvas, state, curve, 1, ColourTable[2], 1);
        ASSERT_FALSE(markerCentres().empty());
        EXPECT_EQ(markerCentres().front().x, c.digitalStartX) << c.firstRow;
    }
}

// Six hours are 96 pixels. The window from 5 March 00:00 to 7 March 00:00 holds nine rows, both
// ends included, and one more on each side makes the eleven markers.
TEST_F(CurveTest, OneRowBeforeTheWindowAndTheFirstRowAfterIt)
{
    // Every six hours from a day before the window to a day after it.
    for (int i = 0; i < 17; ++i)
        addRow(1, i + 1, at(3, 4) + i * 0.25, {0.5});
    prepareCurves();
    grafU.DrawAnalogCurve(canvas, state, curve, 1);
    const auto centres = markerCentres();
    ASSERT_FALSE(centres.empty());
    EXPECT_EQ(centres.front().x, 78 - 96);
    EXPECT_EQ(centres.back().x, 846 + 96);
    EXPECT_EQ(centres.size(), 11u);
    // Clipped to the plot while drawing, the whole picture afterwards.
    for (const RecordedLine& l : canvas.lines)
        EXPECT_EQ(l.clip, grafU.PlotRegion);
    EXPECT_EQ(canvas.clip(), grafU.FrameRegion);
}

// Only 7 to 8 is a step of one and gives a line. A gap (8 to 10), a jump (10 to 9999) and the fall
// from 9999 to 0 all count as breaks.
TEST_F(CurveTest, RecordNumberBreaksLiftThePen)
{
    state.MarkOn = false;
    addRow(1, 7, rowTime(0), {0.2});
    addRow(1, 8, rowTime(1), {0.4});
    addRow(1, 10, rowTime(2), {0.6});
    addRow(1, 9999, rowTime(3), {0.6});
    addRow(1, 0, rowTime(4), {0.6});
    prepareCurves();
    grafU.DrawAnalogCurve(canvas, state, curve, 1);
    ASSERT_EQ(canvas.lines.size(), 1u);
    EXPECT_EQ(canvas.lines[0].from, (DevicePoint{78, grafU.ValueToY(0.2L)}));
    EXPECT_EQ(canvas.lines[0].to, (DevicePoint{82, grafU.ValueToY(0.4L)}));
}

TEST_F(CurveTest, MeanOfTheLastTwentyValuesRestartingAtABreak)
{
    state.YMax = 40;
    state.AnalogMean(1)[1] = true;
    addValues({1, 2, 3});
    addRow(1, 10, rowTime(3), {30}); // a break: the mean starts afresh
    // Record numbers go on from 10, so row 4 is number 11 and there is no second break.
    for (int i = 4; i < 30; ++i)
        addRow(1, 7 + i, rowTime(i), {double(i)});
    prepareCurves();
    grafU.DrawAnalogCurve(canvas, state, curve, 1);
    const auto ys = markerYs();
    ASSERT_EQ(ys.size(), 30u);
    // The first three are 1, (1 + 2) / 2 and (1 + 2 + 3) / 3. After the break 30 stands alone, and
    // row 4 gives (30 + 4) / 2 = 17.
    EXPECT_EQ(std::vector<int>(ys.begin(), ys.begin() + 5), expectedYs({1, 1.5L, 2, 30, 17}));
    // Row 29 holds the mean of the values of rows 10..29.
    EXPECT_EQ(ys[29], grafU.ValueToY(19.5L));
}

TEST_F(CurveTest, AdjustmentOfTheChannel)
{
    state.YMax = 10;
    addValues({1});
    struct Case {
        char op;
        long double drawnValue;
    };
    // On the value 1 with factor 5, a blank adds (6), "*" multiplies (5) and "/" divides (0.2). A
    // zero character acts as a blank.
    for (const Case c : {Case{' ', 6}, Case{'*', 5}, Case{'/', 0.2L}, Case{'\0', 6}}) {
        state.Stations(1).AOp[1] = c.op;
        state.Stations(1).AFactor[1] = 5;
        prepareCurves();
        grafU.DrawAnalogCurve(canvas, state, curve, 1);
        EXPECT_EQ(markerYs(), std::vector<int>{grafU.ValueToY(c.drawnValue)}) << c.op;
    }
}

// Each interval adds value * seconds / 1000, here 2 * 60 / 1000 = 0.12. Eleven rows have ten
// intervals, so the curve climbs from 0 to 1.2; the last row's value adds nothing, having no row
// after it.
TEST_F(CurveTest, AccumulatedFlowWithLeftRectangles)
{
    state.YMax = 2;
    state.Stations(1).AOp[1] = '*'; // the channel's own adjustment does not act
    state.Stations(1).AFactor[1] = 1000;
    for (int i = 0; i < 11; ++i)
        addRow(1, i + 1, at(3, 5) + i * 60 / 86400.0, {2.0});
    prepareCurves();
    grafU.DrawAccFlowCurve(canvas, state, curve, 1);
    const auto ys = markerYs();
    ASSERT_EQ(ys.size(), 11u);
    EXPECT_EQ(ys.front(), grafU.ValueToY(0));
    EXPECT_EQ(ys.back(), grafU.ValueToY(1.2L));

    // Its own factor acts; an offset does not.
    for (const auto& [op, factor, last] :
         {std::tuple{'/', 2.0L, 0.6L}, std::tuple{'*', 0.5L, 0.6L}, std::tuple{' ', 7.0L, 1.2L}}) {
        // Dividing by 2 and multiplying by 0.5 both turn 1.2 into 0.6. The blank, which adds on
        // the analog curve, leaves 1.2 as it is.
        state.Stations(1).AccOp[1] = op;
        state.Stations(1).AccFactor[1] = factor;
        prepareCurves();
        grafU.DrawAccFlowCurve(canvas, state, curve, 1);
        EXPECT_EQ(markerYs().back(), grafU.ValueToY(last)) << op;
    }
}

// The minute between records 8 and 10 adds nothing, but the sum so far is kept: the curve goes on
// from 0.12, unlike the mean, which starts afresh at a break.
TEST_F(CurveTest, AccumulatedFlowGainsNothingAcrossABreak)
{
    state.MarkOn = true;
    addRow(1, 7, at(3, 5), {2});
    addRow(1, 8, at(3, 5) + 60 / 86400.0, {2});
    addRow(1, 10, at(3, 5) + 120 / 86400.0, {2});
    addRow(1, 11, at(3, 5) + 180 / 86400.0, {2});
    prepareCurves();
    grafU.DrawAccFlowCurve(canvas, state, curve, 1);
    EXPECT_EQ(markerYs(), expectedYs({0, 0.12L, 0.12L, 0.24L}));
}

TEST_F(CurveTest, PenWidthsAndMarkersOnAPrinterPage)
{
    addValues({0.5, 0.5});
    state.AnalogBold(1)[1] = true;
    state.AccFlowBold(1)[1] = false;
    prepareCurves(6, 6);
    grafU.DrawAnalogCurve(canvas, state, curve, 1);
    EXPECT_EQ(canvas.lines.back().pen.width, 6);
    const RecordedShape marker = canvas.shapesOf(ShapeKind::Ellipse).front();
    // A marker is 8 units across, so 48 at scale 6. The bold line is 6 wide and the others 3.
    EXPECT_EQ(marker.box.right - marker.box.left, 48);
    EXPECT_EQ(marker.brush, White);
    EXPECT_EQ(marker.pen.colour, curveColour);
    canvas.clear();
    grafU.DrawAccFlowCurve(canvas, state, curve, 1);
    EXPECT_EQ(canvas.lines.back().pen.width, 3);
    canvas.clear();
    grafU.DrawDigitalCurve(canvas, state, curve, 1, ColourTable[1], 1);
    EXPECT_EQ(canvas.lines.back().pen.width, 3);
}

TEST_F(CurveTest, ValuesThatAreNoFiniteNumberStayInsideTheCoordinates)
{
    state.MarkOn = false;
    // Needed for the line count: five rows in unbroken sequence must give four lines, whatever
    // their values.
    grafU.DrawEveryRow = true;
    const std::string fields[] = {"  1e300", "-1e4000", " 1e9999", "      0", "    -.5"};
    int record = 1;
    for (const std::string& f : fields) {
        // The field goes in as text because addRow takes numbers, and a double cannot hold
        // -1e4000.
        rowsOf(1).append(withField(makeRow(record, rowTime(record)), 1, f));
        ++record;
    }
    // These factors also produce values that are not numbers, such as 0 / 0 for the fourth row,
    // besides infinities of both signs.
    for (const auto& [op, factor] : {std::pair{'/', 0.0L}, std::pair{'*', 0.0L}, std::pair{'*', 1e4000L},
                                     std::pair{' ', -std::numeric_limits<long double>::infinity()}}) {
        state.Stations(1).AOp[1] = op;
        state.Stations(1).AFactor[1] = factor;
        prepareCurves();
        grafU.DrawAnalogCurve(canvas, state, curve, 1);
        EXPECT_EQ(canvas.lines.size(), 4u);
        for (const RecordedLine& l : canvas.lines)
            EXPECT_LE(std::abs(l.to.y), 1 << 30);
    }
    // An axis of no height.
    state.YMin = state.YMax = 1;
    // With YMin equal to YMax the span to scale by is zero. The offset of minus infinity from the
    // last case is still set.
    prepareCurves();
    grafU.DrawAnalogCurve(canvas, state, curve, 1);
    EXPECT_EQ(canvas.lines.size(), 4u);
}

TEST_F(CurveTest, NoRowsNoCurve)
{
    prepareCurves();
    // Reset after prepareCurves, so the first drawing meets a station with no data at all and the
    // later ones meet data without rows.
    state.StationData(1).reset();
    grafU.DrawAnalogCurve(canvas, state, curve, 1);
    rowsOf(1); // loaded, but empty
    grafU.DrawAnalogCurve(canvas, state, curve, 1);
    grafU.DrawAccFlowCurve(canvas, state, curve, 1);
    grafU.DrawDigitalCurve(canvas, state, curve, 1, ColourTable[3], 1);
    EXPECT_TRUE(canvas.lines.empty());
    EXPECT_TRUE(canvas.shapes.empty());
    // Both texts come from the single digital drawing: no rows still give a count of zero, whereas
    // an invalid digital field gives no texts.
    EXPECT_EQ(canvas.textStrings(), (std::vector<std::string>{"Starter : 0", "( 00:00:00 )"}));
    EXPECT_EQ(canvas.clip(), grafU.FrameRegion);
}

class DigitalTest : public CurveTest {
protected:
    std::vector<std::string> countLines() const { return canvas.textStrings(); }
};

TEST_F(DigitalTest, StartsAndOnTime)
{
    struct Case {
        std::vector<std::pair<DateTime, const char*>> rows;
        std::vector<std::string> lines;
    };
    const DateTime t0 = at(3, 5, 1);
    const Case cases[] = {
        {{{t0, "00000001"}, {t0 + 1 / 24.0, "00000000"}}, {"Starter : 1", "( 01:00:00 )"}},
        {{{t0, "00000001"}, {t0 + 1 / 24.0, "00000001"}}, {"Starter : 1", "( 00:00:00 )"}},
        {{{t0, "00000001"}, {t0 + 1 + (2 * 3600 + 3 * 60 + 4) / 86400.0, "00000000"}}, {"Starter : 1", "( 26:03:04 )"}},
        {{{t0, "00000000"},
          {t0 + 0.01, "00000001"},
          {t0 + 0.02, "00000000"},
          {t0 + 0.03, "00000001"},
          {t0 + 0.04, "00000000"}},
         {"Starter : 2", "( 00:28:48 )"}},
    };
    for (const Case& c : cases) {
        // Rows of the case before would otherwise be counted too.
        state.StationData(1).reset();
        int record = 1;
        for (const auto& [t, digital] : c.rows)
            addRow(1, record++, t, {}, digital);
        prepareCurves();
        grafU.DrawDigitalCurve(canvas, state, curve, 1, ColourTable[4], 1);
        EXPECT_EQ(countLines(), c.lines);
        ASSERT_EQ(canvas.texts.size(), 2u);
        EXPECT_EQ(canvas.texts[0].colour, ColourTable[4]);
    }
}

// Inputs count from the right of the digital field. A level holds until the next row and changes
// there with an upright line, 20 pixels up for on. The break before record 5 lifts the pen, so
// nothing is drawn from x = 86 to 90.
TEST_F(DigitalTest, StepsOfTheBand)
{
    state.MarkOn = false;
    grafU.DrawEveryRow = true;
    addRow(1, 1, rowTime(0), {}, "00000000");
    addRow(1, 2, rowTime(1), {}, "00000010"); // input 2 on
    addRow(1, 3, rowTime(2), {}, "00000010");
    addRow(1, 5, rowTime(3), {}, "00000000"); // a break
    prepareCurves();
    grafU.DrawDigitalCurve(canvas, state, curve, 2, ColourTable[1], 2);
    const int off = 38 + 50;
    const int on = off - 20;
    std::vector<std::pair<DevicePoint, DevicePoint>> segments;
    for (const RecordedLine& l : canvas.lines)
        segments.push_back({l.from, l.to});
    const std::vector<std::pair<DevicePoint, DevicePoint>> expected = {
        {{78, off}, {82, off}}, {{82, off}, {82, on}}, {{82, on}, {86, on}}};
    EXPECT_EQ(segments, expected);
}

// The bad first row alone stops the band, although the second row is valid.
TEST_F(DigitalTest, NoBandWithoutAValidDigitalField)
{
    addRow(1, 1, rowTime(0), {}, "0000000x");
    addRow(1, 2, rowTime(1), {}, "00000001");
    prepareCurves();
    grafU.DrawDigitalCurve(canvas, state, curve, 1, ColourTable[1], 1);
    EXPECT_TRUE(canvas.lines.empty());
    EXPECT_TRUE(canvas.texts.empty());
    // Valid field, but no such input.
    state.StationData(1).reset();
    addRow(1, 1, rowTime(0), {}, "00000001");
    // The field has eight inputs, so 0 and 9 lie just outside it.
    for (const int input : {0, 9, -4}) {
        grafU.DrawDigitalCurve(canvas, state, curve, input, ColourTable[1], 1);
        EXPECT_TRUE(canvas.lines.empty());
        EXPECT_TRUE(canvas.shapes.empty());
    }
    // Giving up early must also leave the clip at the whole frame, or later drawing would be cut
    // off.
    EXPECT_EQ(canvas.clip(), grafU.FrameRegion);
}

} // namespace
} // namespace kurvato::test
