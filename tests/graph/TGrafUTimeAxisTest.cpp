// The time axis: span table, label places and texts, ViewEnd and the
// period caption.
#include "GraphFixture.h"

#include "platform/TextFormats.h"

namespace kurvato::test {
namespace {

// Station 1 gets a single row, because the axis writes neither time labels nor a caption while
// there are no rows.
class TimeAxisTest : public GraphTest {
protected:
    TimeAxisTest() { addRow(1, 1, at(3, 5)); }

    // Texts written below the time axis.
    std::vector<const RecordedText*> timeLabels() const
    {
        // The pointers lead into canvas.texts, so they must be used before the canvas is cleared
        // or draws again.
        std::vector<const RecordedText*> found;
        for (const RecordedText& t : canvas.texts)
            if (t.at.y > grafU.PlotBottom)
                found.push_back(&t);
        return found;
    }
    std::string caption() const
    {
        for (const RecordedText& t : canvas.texts)
            if (t.at.y == 3)
                return t.text;
        return {};
    }
};

TEST_F(TimeAxisTest, TwoDaysOn1024)
{
    prepareCurves();
    // Two days are 172800 s, which at 225 s per pixel take 768 pixels: the axis runs from 78 to
    // 846, and each of its eight steps of 21600 s is 96 pixels wide.
    EXPECT_EQ(grafU.SecondsPerPixel, 225.0);
    EXPECT_EQ(grafU.LabelCount, 8);
    EXPECT_EQ(grafU.LabelPitch, 96.0L);
    EXPECT_EQ(grafU.AxisRight, 846);
    EXPECT_EQ(state.SpanSeconds, 172800);
    EXPECT_EQ(state.LabelStepSeconds, 21600);
    EXPECT_EQ(grafU.PlotRegion, (DeviceRect{76, 38, 846, 663}));
    EXPECT_EQ(grafU.LegendX, 851);
    EXPECT_EQ(grafU.LegendY, 38);
}

TEST_F(TimeAxisTest, LabelsAreCentredUnderTheirGridLines)
{
    canvas.charWidth = 8; // "22-22" is 40 wide: half a label is 20
    state.ViewStart = at(3, 5, 10, 0);
    grafU.DrawFrame(canvas, 1024, 768, 1, 1);
    grafU.SetYRange(0, 1);
    grafU.DrawAxes(canvas, state, PlaceTimeWindow(state, 8), 5);
    const auto labels = timeLabels();
    ASSERT_EQ(labels.size(), 9u);
    // Eight steps have nine grid lines, as both ends count; the last label is centred on 78 + 8 *
    // 96 = 846, the right end of the axis.
    for (int k = 0; k <= 8; ++k) {
        EXPECT_EQ(labels[k]->at, (DevicePoint{78 + 96 * k - 20, 663 + 2}));
    }
    EXPECT_EQ(labels[0]->text, "10:00");
    EXPECT_EQ(labels[1]->text, "16:00");
    EXPECT_EQ(labels[8]->text, "10:00");
}

TEST_F(TimeAxisTest, TenMinutesOn1366)
{
    canvas.charWidth = 8;
    state.ScreenWidth = 1366;
    state.TimeSpanIndex = 1;
    prepareCurves();
    // 600 s at this scale take 1024 pixels, and ten steps share them, so the pitch is not a whole
    // number.
    EXPECT_EQ(grafU.SecondsPerPixel, 0.5859375);
    EXPECT_EQ(grafU.LabelPitch, 102.4L);
    canvas.clear();
    grafU.DrawAxes(canvas, state, PlaceTimeWindow(state, 1), 5);
    const auto labels = timeLabels();
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels[1]->at.x + 20, 207);
    // From label 1 to label 5 is 4 * 102.4 = 409.6 pixels, drawn as 410. A pitch rounded to 102
    // before multiplying would give 408.
    EXPECT_EQ(labels[5]->at.x + 20, 617);
}

TEST_F(TimeAxisTest, LongSpansStartAtMidnightAndShowDates)
{
    state.ViewStart = at(3, 5, 14, 37);
    state.TimeSpanIndex = 9;
    prepareCurves();
    canvas.clear();
    grafU.DrawAxes(canvas, state, PlaceTimeWindow(state, 9), 5);
    // The start is moved in the state itself, from 14:37 back to 00:00. The seven steps are then
    // whole days, 5 to 12 March.
    EXPECT_EQ(state.ViewStart, at(3, 5));
    const auto labels = timeLabels();
    ASSERT_EQ(labels.size(), 8u);
    EXPECT_EQ(labels[0]->text, "05-03");
    EXPECT_EQ(labels[7]->text, "12-03");
    EXPECT_EQ(labels[0]->at.y, grafU.PlotBottom + 4);
}

TEST_F(TimeAxisTest, PeriodCaptions)
{
    struct Case {
        int span;
        DateTime start;
        const char* caption;
    };
    // Span 4 is two hours: from 10:00 it stays within one date, from 23:00 it ends on the next.
    // The last two periods end at the turn of the year, so both dates carry their own year.
    const Case cases[] = {
        {4, at(3, 5, 10, 0), "Data den 05-03 2013"},
        {4, at(3, 5, 23, 0), "Data for perioden fra :  05-03  til  06-03 2013"},
        {12, at(11, 20), "Data for perioden fra :  20-11 2013  til  01-01 2014"},
        {9, at(12, 25), "Data for perioden fra :  25-12 2013  til  01-01 2014"},
    };
    for (const Case& c : cases) {
        canvas.clear();
        state.ViewStart = c.start;
        grafU.DrawFrame(canvas, 1024, 768, 1, 1);
        grafU.DrawAxes(canvas, state, PlaceTimeWindow(state, c.span), 5);
        EXPECT_EQ(caption(), c.caption);
        const RecordedText* text = canvas.findText(c.caption);
        ASSERT_TRUE(text);
        // Centred on the middle of the 1024 pixels: 19 characters of 6 pixels are 114 wide, so the
        // first caption starts at 512 - 57 = 455.
        EXPECT_EQ(text->at.x, 512 - 6 * int(std::string(c.caption).size()) / 2);
    }
}

TEST_F(TimeAxisTest, ViewEndIsClippedToTheYearEnd)
{
    state.ViewStart = at(11, 20);
    grafU.DrawFrame(canvas, 1024, 768, 1, 1);
    grafU.DrawAxes(canvas, state, PlaceTimeWindow(state, 12), 5);
    EXPECT_EQ(state.ViewEnd, state.YearEnd);
    state.ViewStart = at(3, 5, 10, 0);
    // ViewEnd is worked out again at each drawing: two hours from 10:00 replace the year end left
    // by the first one.
    grafU.DrawAxes(canvas, state, PlaceTimeWindow(state, 4), 5);
    EXPECT_EQ(state.ViewEnd, at(3, 5, 12, 0));
}

TEST_F(TimeAxisTest, WithoutRowsNoLabelsNoCaptionAndViewEndKept)
{
    state.StationData(1).reset();
    // An arbitrary mark, to show that drawing without rows leaves ViewEnd alone.
    state.ViewEnd = 123;
    prepareCurves();
    canvas.clear();
    grafU.DrawAxes(canvas, state, PlaceTimeWindow(state, 8), 5);
    EXPECT_TRUE(timeLabels().empty());
    EXPECT_EQ(caption(), "");
    EXPECT_EQ(state.ViewEnd, 123);
    EXPECT_FALSE(canvas.findText("0.000") == nullptr);
}

TEST_F(TimeAxisTest, SpanIndexOutsideTheTableIsDrawnAsTheDefaultSpan)
{
    // 0 and 13 lie just outside the table at either end.
    for (const int index : {0, 13, -1, 1000}) {
        state.TimeSpanIndex = index;
        // Cleared so that the values checked below must come from this drawing and not from the
        // previous index.
        state.SpanSeconds = 0;
        state.LabelStepSeconds = 0;
        draw();
        EXPECT_EQ(state.TimeSpanIndex, index);
        EXPECT_EQ(state.SpanSeconds, 172800);
        EXPECT_EQ(grafU.LabelCount, 8);
        EXPECT_EQ(grafU.AxisRight, 846);
    }
    // Setting the span alone from outside the table changes nothing.
    SetSpanSeconds(state, 0);
    EXPECT_EQ(state.SpanSeconds, 172800);
}

} // namespace
} // namespace kurvato::test
