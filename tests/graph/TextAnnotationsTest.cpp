#include "graph/TextAnnotations.h"

#include "graph/TGrafU.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

class TextBoxesTest : public ::testing::Test {
protected:
    ViewerState state;
    TextAnnotations boxes{state};
};

TEST_F(TextBoxesTest, AnAnnotationFollowsThenDropsThenFixes)
{
    EXPECT_FALSE(boxes.MesBox("Pumpe stop")); // shows at the next movement
    ASSERT_EQ(state.TextBoxCount, 1);
    const TekstBox& box = boxes.TextBoxes[1];
    EXPECT_EQ(box.Text, "Pumpe stop");
    EXPECT_TRUE(box.Shown && box.Following);
    EXPECT_FALSE(box.Dropped || box.Fixed);

    EXPECT_TRUE(boxes.MouseMove(40, 70));
    EXPECT_EQ(box.X, 40);
    EXPECT_EQ(box.Y, 70);

    EXPECT_TRUE(boxes.MouseDown()); // dropped: the press steps nothing
    EXPECT_TRUE(box.Dropped);
    EXPECT_FALSE(box.Following);
    EXPECT_FALSE(boxes.MouseMove(90, 90));
    EXPECT_EQ(box.X, 40);

    EXPECT_TRUE(boxes.MouseDown()); // fixed
    EXPECT_TRUE(box.Fixed);
    EXPECT_FALSE(boxes.MouseDown()); // presses step the time window again
}

TEST_F(TextBoxesTest, WithoutAnnotationsPressesAndMovesAreNotTaken)
{
    EXPECT_FALSE(boxes.MouseDown());
    EXPECT_FALSE(boxes.MouseMove(1, 2));
}

TEST_F(TextBoxesTest, ASixthTextIsDropped)
{
    for (int i = 1; i <= 6; ++i)
        boxes.MesBox("T" + std::to_string(i));
    EXPECT_EQ(state.TextBoxCount, 5);
    EXPECT_EQ(boxes.TextBoxes[5].Text, "T5");
    EXPECT_TRUE(boxes.TextBoxes[0].Text.empty());
}

TEST_F(TextBoxesTest, AnEmptyAnswerRemovesTheNewestAndRedraws)
{
    // None in use: the count stays 0, the graph is redrawn.
    EXPECT_TRUE(boxes.MesBox(""));
    EXPECT_EQ(state.TextBoxCount, 0);

    boxes.MesBox("first"); // left following
    boxes.MesBox("second");
    boxes.MouseDown();
    boxes.MouseDown();
    EXPECT_TRUE(boxes.MesBox(""));
    EXPECT_EQ(state.TextBoxCount, 1);
    EXPECT_FALSE(boxes.TextBoxes[2].Shown);
    EXPECT_TRUE(boxes.TextBoxes[2].Fixed);
    // The one before is the newest again, still following the pointer.
    EXPECT_TRUE(boxes.MouseMove(5, 6));
    EXPECT_EQ(boxes.TextBoxes[1].X, 5);
}

TEST_F(TextBoxesTest, ShownAnnotationsAreDrawnBoldWithTheirBottomRowOnY)
{
    boxes.MesBox("A");
    boxes.MouseMove(100, 200);
    boxes.MesBox("Bø");
    boxes.MouseMove(300, 50);
    boxes.MesBox("gone");
    boxes.MesBox(""); // removed: not drawn

    TGrafU grafU;
    test::RecordingCanvas canvas;
    canvas.lineHeight = 16;
    grafU.SetScale(1, 1);
    boxes.DrawTextBoxes(grafU, canvas, 1, 1);
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[0].text, "A");
    EXPECT_EQ(canvas.texts[0].at, (DevicePoint{100, 200 - 16 + 1}));
    EXPECT_TRUE(canvas.texts[0].bold);
    EXPECT_EQ(canvas.texts[0].pointSize, 15);
    EXPECT_EQ(canvas.texts[0].colour, 0u);
    EXPECT_EQ(canvas.texts[1].at, (DevicePoint{300, 50 - 16 + 1}));
    EXPECT_FALSE(canvas.fontBold());

    // On a page at factors 3 and 2 the position scales with the graph; the
    // height measured on the page is brought back to window pixels first.
    canvas.clear();
    grafU.SetScale(3, 2);
    boxes.DrawTextBoxes(grafU, canvas, 3, 2);
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[0].at, (DevicePoint{300, (200 - 8 + 1) * 2}));
}

} // namespace
} // namespace kurvato
