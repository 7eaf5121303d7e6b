// The composition: footer, legend column, colour pool, digital bands across
// stations, and a row that cannot be read.
#include "GraphFixture.h"

#include "graph/Footer.h"
#include "model/ColourTable.h"

namespace kurvato::test {
namespace {

const std::string kFooter = std::string("BRONDAVIKS   ") + kMakerWebAddress;

class DrawGraphTest : public GraphTest {
protected:
    // Legend texts in the order written.
    std::vector<std::string> legend() const
    {
        std::vector<std::string> found;
        // A legend text is recognised only by its x, compared with the unscaled LegendX, so this
        // is called after draws at scale 1.
        for (const RecordedText& t : canvas.texts)
            if (t.at.x == grafU.LegendX)
                found.push_back(t.text);
        return found;
    }
};

TEST_F(DrawGraphTest, FooterWithAndWithoutUpdateStamp)
{
    draw();
    const RecordedText* footer = canvas.findText(kFooter);
    ASSERT_TRUE(footer);
    // Centred on x = 512 at 6 pixels a character, which moves the start 3 pixels left for each
    // one. The y leaves a 16-pixel line and a margin of 10 above the bottom at 768.
    EXPECT_EQ(footer->at, (DevicePoint{512 - 6 * int(kFooter.size()) / 2, 768 - 16 - 10}));

    state.AutoRun = true;
    draw();
    // The stamp adds 32 characters and the whole text is centred again, so it starts 96 pixels
    // further left than the plain footer.
    const std::string stamped = kFooter + "  Opdateret : 05-03-13 14:20 UTC";
    footer = canvas.findText(stamped);
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->at.x, 512 - 6 * int(stamped.size()) / 2);
}

TEST_F(DrawGraphTest, FooterOnAPrinterPage)
{
    // The font grows with the scales passed to draw: 36 is 6 * 6 across and 112 is 16 * 7 down.
    canvas.charWidth = 36;
    canvas.lineHeight = 112;
    draw(6, 7);
    const RecordedText* footer = canvas.findText(kFooter);
    ASSERT_TRUE(footer);
    // 10 logical units, 70 device units, between the text's bottom and the
    // picture's.
    EXPECT_EQ(768 * 7 - (footer->at.y + 112), 70);
    // Half the text is 18 device units a character, or 3 logical ones after dividing by 6, so the
    // logical x is the same as on the screen.
    EXPECT_EQ(footer->at.x, (512 - 36 * int(kFooter.size()) / 12) * 6);
}

TEST_F(DrawGraphTest, NoStationMarked)
{
    addRow(1, 1, at(3, 5));
    draw();
    EXPECT_TRUE(canvas.findText(kFooter));
    EXPECT_TRUE(canvas.findText("1.000"));
    EXPECT_TRUE(canvas.findText("Data den 05-03 2013") || canvas.findTextStartingWith("Data for perioden"));
    EXPECT_TRUE(legend().empty());
    EXPECT_TRUE(canvas.shapesOf(ShapeKind::Ellipse).empty());
    EXPECT_EQ(state.YDivisions, 5);
}

TEST_F(DrawGraphTest, LegendTexts)
{
    addRow(1, 1, at(3, 5), {}, "00000001");
    selectAnalog(1, 2);
    selectDigital(1, 1);
    MSOpl& record = state.Stations(1);
    record.StationName = "Nord";
    record.AName[2] = "Flow";
    record.AOp[2] = '*';
    record.AFactor[2] = 1000;
    state.AnalogMean(1)[2] = true;
    state.AccFlowSelected(1)[2] = true;
    record.AccOp[2] = '/';
    record.AccFactor[2] = 60;
    record.DName[1] = "Pumpe";
    draw();
    // The single row has input 1 (the last digit) on. That counts as one start although no off row
    // precedes it, and it lasts 00:00:00 because no later row extends it.
    EXPECT_EQ(legend(), (std::vector<std::string>{"Nord:", "Flow (l/s) * 1000 M", "ACC FLOW (m3) / 60", "Pumpe",
                                                  "Starter : 1", "( 00:00:00 )"}));
    // One line below the other.
    EXPECT_EQ(canvas.findText("Pumpe")->at.y, 38 + 3 * 16);

    // Factors are whole numbers of at most seven digits; an offset adds no text.
    record.AFactor[2] = 2.4L;
    // AccFactor is still 60 here; the blank operator alone keeps it out of the legend.
    record.AccOp[2] = ' ';
    state.AnalogMean(1)[2] = false;
    draw();
    EXPECT_EQ(legend()[1], "Flow (l/s) * 2");
    EXPECT_EQ(legend()[2], "ACC FLOW (m3)");
    // Halfway between two whole numbers: to the even one.
    record.AFactor[2] = 2.5L;
    record.AccOp[2] = '/';
    // The two halves together pin the rule: rounding up would turn 2.5 into 3, and cutting off
    // would turn 3.5 into 3.
    record.AccFactor[2] = 3.5L;
    draw();
    EXPECT_EQ(legend()[1], "Flow (l/s) * 2");
    EXPECT_EQ(legend()[2], "ACC FLOW (m3) / 4");
}

TEST_F(DrawGraphTest, ColourPoolHandsOutColoursOnce)
{
    setStations(2);
    addRow(1, 1, at(3, 5), {}, "00000001");
    addRow(2, 1, at(3, 5), {}, "00000001");
    selectAnalog(1, 2);
    selectDigital(1, 1);
    draw();
    EXPECT_EQ(state.Stations(1).AColor[2], ColourTable[1]);
    EXPECT_EQ(state.Stations(1).DColor[1], ColourTable[2]);
    // Drawn again: the same colours. Another station starts at blue.
    selectAnalog(2, 1);
    // Had this drawing taken new colours for station 1's two curves, they would have used entries
    // 3 and 4 and station 2 would begin at 5.
    draw();
    EXPECT_EQ(state.Stations(1).AColor[2], ColourTable[1]);
    EXPECT_EQ(state.Stations(1).DColor[1], ColourTable[2]);
    EXPECT_EQ(state.Stations(2).AColor[1], ColourTable[3]);
    // The accumulated flow gets no colour of its own: black legend, and the
    // curve in the channel's colour.
    state.AccFlowSelected(2)[1] = true;
    draw();
    EXPECT_EQ(state.Stations(2).AccColor[1], 0u);
    EXPECT_EQ(canvas.findText("ACC FLOW (m3)")->colour, Black);
    EXPECT_EQ(state.CurrentStation, 2);
}

TEST_F(DrawGraphTest, ColourPoolAfterThirtyTwoColours)
{
    std::vector<Colour> handed;
    handed.reserve(34);
    // Two rounds through entries 1 to 16 use up 32 colours. From then on entry 1 is given each
    // time: the last element would be entry 2 if a third round began.
    for (int i = 0; i < 34; ++i)
        handed.push_back(grafU.NextCurveColour());
    EXPECT_EQ(handed[0], ColourTable[1]);
    EXPECT_EQ(handed[15], ColourTable[16]);
    EXPECT_EQ(handed[16], ColourTable[1]);
    EXPECT_EQ(handed[31], ColourTable[16]);
    EXPECT_EQ(handed[32], ColourTable[1]);
    EXPECT_EQ(handed[33], ColourTable[1]);
}

TEST_F(DrawGraphTest, DigitalBandsAcrossStations)
{
    setStations(2);
    for (const int s : {1, 2}) {
        addRow(s, 1, at(3, 5, 1), {}, "00000011");
        addRow(s, 2, at(3, 5, 2), {}, "00000011");
    }
    selectDigital(1, 1);
    selectDigital(1, 2);
    selectDigital(2, 1);
    draw();
    // Each input's band: its off level at PlotTop + 25 r, on 20 above.
    const Colour colours[] = {state.Stations(1).DColor[1], state.Stations(1).DColor[2], state.Stations(2).DColor[1]};
    // The band number r runs on across stations, so station 2's first input is r = 3, not 1.
    // Picking lines by colour works because the pool gave the three inputs different colours.
    for (int r = 1; r <= 3; ++r) {
        const auto lines = canvas.linesOf(colours[r - 1]);
        ASSERT_FALSE(lines.empty()) << r;
        // Both rows have the inputs on, so a curve's last line ends at the on level. y grows
        // downwards: band 3 has its off level at 113 and its on level at 93.
        EXPECT_EQ(lines.back().to.y, 38 + 25 * r - 20) << r;
    }
}

TEST_F(DrawGraphTest, ARowThatCannotBeReadEndsTheDrawing)
{
    setStations(2);
    for (int i = 0; i < 6; ++i)
        addRow(1, i + 1, at(3, 5, i), {0.5, 0.5});
    // Seven characters replace seven, so only channel 1's field changes and the columns after it
    // stay in place. The comma makes the number unreadable.
    rowsOf(1).append(makeRow(7, at(3, 5, 6)).replace(23, 7, "  1,5  "));
    addRow(1, 8, at(3, 5, 7), {0.5, 0.5});
    addRow(2, 1, at(3, 5, 1));
    selectAnalog(1, 1);
    selectAnalog(1, 2);
    selectAnalog(2, 1);
    draw();
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, "Fejl i datafil");
    EXPECT_EQ(prompt.messages()[0].buttons, MessageButtons::Ok);
    EXPECT_NE(prompt.messages()[0].text.find("1,5"), std::string::npos);
    // The rows before the bad one are drawn; nothing after.
    const auto red = canvas.linesOf(ColourTable[1]);
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(red.front().from.x, 78);
    // An hour is 16 pixels (3600 s at 225 s a pixel). The last good row is at 05:00, so the curve
    // stops at 158, although a readable row follows the bad one.
    EXPECT_EQ(red.back().to.x, 78 + 16 * 5);
    // Channel 2 and station 2 come after the failing curve, so not even their legends are written.
    EXPECT_FALSE(canvas.findText("A2 (l/s)"));
    EXPECT_FALSE(canvas.findText("S2:"));
    // The early end must still put the clip back to the whole frame, or later drawing on this
    // canvas would stay cut to a smaller region.
    EXPECT_EQ(canvas.clip(), grafU.FrameRegion);

    // The next drawing starts afresh.
    rowsOf(1);
    state.StationData(1) = std::make_unique<StationRows>();
    addRow(1, 1, at(3, 5, 1), {0.5, 0.5});
    draw();
    // Messages accumulate over drawings, so a count of still 1 means the second one reported
    // nothing.
    EXPECT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(canvas.findText("S2:"));
}

TEST_F(DrawGraphTest, TextBoxesAreDrawnLast)
{
    int calls = 0;
    grafU.DrawTextBoxes = [&](Canvas& c, int sx, int sy) {
        // The count is checked after the drawing, since the expectations in here would pass
        // unnoticed if the callback were never run.
        ++calls;
        EXPECT_EQ(&c, &canvas);
        EXPECT_EQ(sx, 6);
        EXPECT_EQ(sy, 7);
        // The footer is already recorded when the callback runs, which is what shows the order.
        // The unequal scales 6 and 7 would reveal swapped arguments.
        EXPECT_TRUE(canvas.findText(kFooter));
    };
    draw(6, 7);
    EXPECT_EQ(calls, 1);
}

TEST_F(DrawGraphTest, AbsurdPictureSizesDrawWithoutOverflow)
{
    for (const auto& [w, h] :
         {std::pair{0, 0}, std::pair{-5, -5}, std::pair{1, 1}, std::pair{2147483647, 2147483647}}) {
        state.ScreenWidth = w;
        state.ScreenHeight = h;
        // Rows pile up over the passes: by the last size station 1 holds four with the same record
        // number and time, so curves with no time between rows are drawn too.
        addRow(1, 1, at(3, 5, 1), {0.5});
        selectAnalog(1, 1);
        // At the largest size, 2147483647 times the scale of 1000 is far beyond a 32-bit int, so
        // device coordinates can't be formed by plain int multiplication.
        draw(1000, 1000);
        EXPECT_TRUE(prompt.messages().empty());
    }
}

} // namespace
} // namespace kurvato::test
