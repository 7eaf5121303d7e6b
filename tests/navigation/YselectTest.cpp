/*
 * Covers the Y-range check first on its own, as plain text in and an answer out, and then through
 * the dialog that uses it. The check reads the top, then the bottom, then compares them, and its
 * answer carries either two numbers or a rejection with a caption and text. The dialog tests click
 * OK and confirm that an accepted answer reaches the state while a refused one only reaches the
 * prompt.
 */
#include "navigation/Yselect.h"

#include "navigation/YRangeEntry.h"
#include "support/ScriptedPrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kurvato {
namespace {

TEST(YRangeEntryTest, AcceptsOnlyTwoNumbersWithTheBottomBelowTheTop)
{
    struct Case {
        const char* top;
        const char* bottom;
        bool accepted;
        long double expectedTop;
        long double expectedBottom;
        // A text that is no number gives an empty caption, so those entries begin with the bar.
        const char* message; // caption | text of a refusal
    };
    // Blanks around a number and exponents are accepted, a decimal comma is not. 1e5000 is well
    // formed but too large for a long double, and counts as no number. The comparison message
    // repeats the fields as typed, so 3.0 stays 3.0.
    const Case cases[] = {
        {"10", "-2.5", true, 10, -2.5L, ""},
        {" 1e3", "0.001 ", true, 1000, 0.001L, ""},
        {"5", "5", false, 0, 0, "Fejl i input|Ymax= 5  skal være større end Ymin= 5"},
        {"2", "3.0", false, 0, 0, "Fejl i input|Ymax= 2  skal være større end Ymin= 3.0"},
        {"1,5", "0", false, 0, 0, "|'1,5' er ikke et gyldigt tal"},
        {"12", "x", false, 0, 0, "|'x' er ikke et gyldigt tal"},
        {"abc", "x", false, 0, 0, "|'abc' er ikke et gyldigt tal"}, // the top is read first
        {"", "0", false, 0, 0, "|'' er ikke et gyldigt tal"},
        {"1e5000", "0", false, 0, 0, "|'1e5000' er ikke et gyldigt tal"},
    };
    for (const Case& c : cases) {
        // The two numbers are looked at only when there is no rejection.
        const YRangeAnswer a = CheckYRange(c.top, c.bottom);
        EXPECT_EQ(!a.rejection, c.accepted) << c.top << " " << c.bottom;
        if (a.rejection) {
            EXPECT_EQ(a.rejection->caption + "|" + a.rejection->text, c.message);
            EXPECT_EQ(a.rejection->buttons, MessageButtons::Ok);
        } else {
            EXPECT_EQ(a.top, c.expectedTop);
            EXPECT_EQ(a.bottom, c.expectedBottom);
        }
    }
}

// Starts from the range 0 to 1, which differs from the ranges typed in the tests, so a value
// stored by mistake shows up.
class YselectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.YMax = 1;
        state.YMin = 0;
    }

    void type(const char* top, const char* bottom)
    {
        dialog.Edit1->setText(QString::fromUtf8(top));
        dialog.Edit2->setText(QString::fromUtf8(bottom));
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    }

    ViewerState state;
    ScriptedPrompt prompt;
    int redraws = 0;
    // The prompt records messages instead of opening a box, which would otherwise wait for an
    // answer and stall the test.
    TYselect dialog{state, prompt, [this] { ++redraws; }};
};

TEST_F(YselectTest, LaidOutAsAFixedToolWithItsCaption)
{
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Vælg værdier på Y-aksen"));
    EXPECT_EQ(dialog.size(), QSize(266, 145)) << "wide enough for the title";
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Y MAX"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("Y MIN"));
    EXPECT_EQ(dialog.Edit1->geometry(), QRect(60, 16, 73, 21));
    EXPECT_EQ(dialog.Edit2->geometry(), QRect(60, 46, 73, 21));
    EXPECT_EQ(dialog.Button1->geometry(), QRect(60, 108, 75, 25));
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral("OK"));
}

TEST_F(YselectTest, AValidRangeIsAppliedAndTheDialogCloses)
{
    dialog.ShowRange("1", "0");
    // Leaves a stale text behind to prove that ShowRange fills the fields each time, also while
    // the dialog is already visible.
    dialog.Edit1->setText(QStringLiteral("99")); // typed, not confirmed
    dialog.ShowRange("1", "0");
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog.isVisible());

    type("10", "-2.5");
    EXPECT_EQ(state.YMax, 10);
    EXPECT_EQ(state.YMin, -2.5L);
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(YselectTest, ARefusedRangeChangesNothingAndTheDialogStays)
{
    dialog.ShowRange("1", "0");
    type("12", "x");
    // Equal limits are refused as well, since the top has to be strictly greater.
    type("5", "5");
    EXPECT_EQ(state.YMax, 1); // not even the valid top
    EXPECT_EQ(state.YMin, 0);
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(dialog.isVisible());
    // The refused text stays in the field so that it can be corrected.
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("5"));
    ASSERT_EQ(prompt.messages().size(), 2u);
    EXPECT_EQ(prompt.messages()[1].caption, "Fejl i input");
}

} // namespace
} // namespace kurvato
