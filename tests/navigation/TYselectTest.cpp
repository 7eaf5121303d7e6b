/*
 * Types ranges into the Y-axis dialog, clicks OK and looks at the state, the redraw count and the
 * messages a scripted prompt has collected. A valid pair is stored, redraws once and hides the
 * dialog. A refused pair leaves the state and the dialog as they were and adds one message.
 */
#include "navigation/TYselect.h"

#include "support/ScriptedPrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kurvato {
namespace {

class YselectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.YMax = 1;
        state.YMin = 0;
    }

    // Takes the path of a user: fill both fields, then click OK. The state changes only through
    // that click, never through the text alone.
    void type(const char* top, const char* bottom)
    {
        dialog.Edit1->setText(QString::fromUtf8(top));
        dialog.Edit2->setText(QString::fromUtf8(bottom));
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    }

    ViewerState state;
    ScriptedPrompt prompt;
    int redraws = 0;
    // Declared last, so the state, prompt and counter it is given exist before it and outlive it.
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
    dialog.Edit1->setText(QStringLiteral("99")); // typed, not confirmed
    // Showing the range again overwrites what was typed but not confirmed.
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
    // The top is a number but the bottom is not, so neither may be stored.
    type("12", "x");
    type("5", "5");
    EXPECT_EQ(state.YMax, 1); // not even the valid top
    EXPECT_EQ(state.YMin, 0);
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("5"));
    // One message for each refusal. The size must hold before the second is indexed.
    ASSERT_EQ(prompt.messages().size(), 2u);
    EXPECT_EQ(prompt.messages()[1].caption, "Fejl i input");
}

} // namespace
} // namespace kurvato
