/*
 * Drives the time-axis dialog through simulated mouse clicks and compares the shared viewer state,
 * a redraw count and a beep count afterwards. The dialog works on the fixture's state directly, so
 * a test can move the view between clicks and the next click starts from there. Choosing a span
 * pulls the view back inside the year without a sound, whereas a step button that would leave the
 * year moves nothing and beeps. Both kinds of click ask for a redraw, even when the view stayed
 * where it was.
 */
#include "navigation/TTidsAkse.h"

#include "platform/Beep.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kurvato {
namespace {

class TidsAkseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog member is already constructed when this runs, so it must read these values at
        // click time and not copy them in its constructor.
        state.YearStart = *encodeDate(2013, 1, 1);
        state.YearEnd = *encodeDate(2014, 1, 1);
        state.ViewStart = *encodeDate(2013, 6, 1);
        // Two days in seconds, in step with the span that starts out checked, number 8.
        state.SpanSeconds = 172800;
        // The handler belongs to the process and captures this fixture, so TearDown has to put the
        // old one back before the fixture is gone.
        previousBeep = setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override { setBeepHandler(previousBeep); }

    ViewerState state;
    int beeps = 0;
    int redraws = 0;
    std::function<void()> previousBeep;
    TTidsAkse dialog{state, [this] { ++redraws; }};
};

TEST_F(TidsAkseTest, TwelveSpansInThreeColumnsAndFourBoldStepButtons)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("TidsAkse"));
    EXPECT_FALSE(dialog.isModal());
    EXPECT_FALSE(dialog.isVisible()); // created hidden
    const char* captions[] = {"",       "10 min", "30 min", "1 time", "2 timer", "5 timer", "10 timer",
                              "1 døgn", "2 døgn", "1 uge",  "2 uger", "4 uger",  "12 uger"};
    const QPoint places[] = {{},       {15, 1},  {15, 26}, {15, 51},  {15, 76},  {85, 1},  {85, 26},
                             {85, 51}, {85, 76}, {145, 3}, {145, 28}, {145, 51}, {145, 76}};
    // Slot 0 of the tables is a filler, because spans are numbered from 1.
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(dialog.SpanButton(i)->text(), QString::fromUtf8(captions[i])) << i;
        EXPECT_EQ(dialog.SpanButton(i)->geometry(), QRect(places[i], QSize(60, 20))) << i;
        EXPECT_EQ(dialog.SpanButton(i)->isChecked(), i == 8) << i;
    }
    const char* names[] = {"", "m10", "m30", "T1", "T2", "T5", "T10", "D1", "D2", "U1", "U2", "M1", "M3"};
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(dialog.findChild<QRadioButton*>(QString::fromLatin1(names[i])), dialog.SpanButton(i)) << i;
    const std::pair<QPushButton*, const char*> steps[] = {
        {dialog.Button1, "<<"}, {dialog.Button2, "<"}, {dialog.Button3, ">"}, {dialog.Button4, ">>"}};
    const int xs[] = {15, 66, 116, 160};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(steps[i].first->text(), QString::fromLatin1(steps[i].second));
        EXPECT_TRUE(steps[i].first->font().bold());
        EXPECT_EQ(steps[i].first->geometry(), QRect(xs[i], 110, 30, 20));
    }
}

TEST_F(TidsAkseTest, ASpanChoiceKeepsTheWindowInTheYearSilentlyAndRedraws)
{
    dialog.show();
    // Twelve weeks from here would end 74 days into the next year, so the start has to move back
    // to 84 days before the year's end.
    state.ViewStart = state.YearEnd - 10;
    QTest::mouseClick(dialog.SpanButton(12), Qt::LeftButton);
    EXPECT_EQ(state.TimeSpanIndex, 12);
    EXPECT_EQ(state.ViewStart, state.YearEnd - 84);
    EXPECT_TRUE(dialog.SpanButton(12)->isChecked());
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(beeps, 0);

    QTest::mouseClick(dialog.SpanButton(2), Qt::LeftButton);
    EXPECT_EQ(state.TimeSpanIndex, 2);
    EXPECT_EQ(state.ViewStart, state.YearEnd - 84); // fits as it is
    EXPECT_EQ(redraws, 2);
}

TEST_F(TidsAkseTest, EverySpanButtonChoosesItsOwnSpan)
{
    dialog.show();
    for (int i = 12; i >= 1; --i) {
        QTest::mouseClick(dialog.SpanButton(i), Qt::LeftButton);
        EXPECT_EQ(state.TimeSpanIndex, i);
        EXPECT_TRUE(dialog.SpanButton(i)->isChecked()) << i;
    }
}

TEST_F(TidsAkseTest, TheFourButtonsStepBeepAtTheBoundsAndRedrawEveryTime)
{
    dialog.show();
    const DateTime start = state.ViewStart;
    // An eighth of the two-day span, 0.25 day. The tolerance of 1e-9 day is below a tenth of a
    // millisecond.
    QTest::mouseClick(dialog.Button3, Qt::LeftButton); // "2 døgn": six hours
    EXPECT_NEAR(state.ViewStart, start + 0.25, 1e-9);
    QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    EXPECT_NEAR(state.ViewStart, start, 1e-9);
    QTest::mouseClick(dialog.Button4, Qt::LeftButton); // SpanSeconds: two days
    EXPECT_NEAR(state.ViewStart, start + 2, 1e-9);
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    EXPECT_NEAR(state.ViewStart, start, 1e-9);
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(redraws, 4);

    // At the lower bound both backward buttons are refused, each with its own beep.
    state.ViewStart = state.YearStart;
    QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    EXPECT_EQ(state.ViewStart, state.YearStart);
    EXPECT_EQ(beeps, 2);

    // A two-day view from here ends exactly at YearEnd, which is still allowed, but there is no
    // room for even the six-hour step. The view is not moved part of the way.
    state.ViewStart = state.YearEnd - 2;
    QTest::mouseClick(dialog.Button3, Qt::LeftButton);
    QTest::mouseClick(dialog.Button4, Qt::LeftButton);
    EXPECT_EQ(state.ViewStart, state.YearEnd - 2);
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(redraws, 8);
}

} // namespace
} // namespace kurvato
