/*
 * Drives a column of station buttons in a shown window with mouse clicks, then reads the outcome
 * from the widgets and from the ViewerState they share. Each test calls build() first, as the
 * fixture holds no column before that. A press opens a channel dialog whose choices end up in the
 * state, after which the column reports through two callbacks that the fixture records. The tests
 * cover paging and positions, refusal of a station without data, marking, and which windows the
 * dialog blocks.
 */
#include "stations/StationColumn.h"

#include "map/TShowIE.h"
#include "model/StationPaging.h"
#include "stations/TAccFParam.h"
#include "stations/TChannels.h"
#include "support/ScriptedPrompt.h"
#include "support/StationFixture.h"
#include "support/WidgetDriving.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace kurvato {
namespace {

// Names count from 1 as the station numbers do, so "S2" is station 2.
std::vector<test::FakeStation> stationsNamed(int n)
{
    std::vector<test::FakeStation> fakes;
    for (int i = 1; i <= n; ++i)
        fakes.push_back({"S" + std::to_string(i), {"Flow", "Niveau"}, {"Pumpe"}});
    return fakes;
}

class StationColumnTest : public ::testing::Test {
protected:
    // The page size, column position and page go into the state before the buttons are added,
    // since the column takes its layout from there. accFlow comes before the column, which is
    // given a reference to it.
    void build(int stations, int perPage)
    {
        state = test::makeStations(stationsNamed(stations));
        state.ButtonsPerPage = perPage;
        state.ButtonColumnX = 740;
        state.StationPage = 1;
        window.resize(800, 600);
        accFlow = std::make_unique<TAccFParam>(state, prompt, picker);
        column = std::make_unique<StationColumn>(
            window, state, prompt, picker, *accFlow, showIE,
            StationColumn::Actions{[this](int s) { loaded.push_back(s); }, [this] { ++redraws; }});
        column->AddAllStationButtons();
        // A child widget counts as visible only when its window is shown; without this
        // visibleStations() would be empty.
        window.show();
    }

    // Asks the widgets and not the page number in the state, so a page change that fails to reach
    // the buttons is noticed.
    std::vector<int> visibleStations() const
    {
        std::vector<int> v;
        for (int i = 1; i <= state.stationCount(); ++i)
            if (column->buttonWidget(i)->isVisible())
                v.push_back(i);
        return v;
    }

    // Presses station n and, in its channel dialog, runs `choose` and OK.
    void press(int n, const std::function<void(TChannels&)>& choose)
    {
        // Arranged before the click, because the click opens the modal dialog and returns once
        // that has closed.
        test::whenModalOpens<TChannels>([choose](TChannels& d) {
            choose(d);
            QTest::mouseClick(d.Button1, Qt::LeftButton);
        });
        QTest::mouseClick(column->buttonWidget(n), Qt::LeftButton);
    }

    // Members are destroyed in reverse order: the column goes before accFlow, and both before the
    // window, state and prompt they were given. Keep that order when adding members.
    QWidget window;
    ViewerState state;
    ScriptedPrompt prompt;
    test::ScriptedColourPicker picker;
    TShowIE showIE{prompt, QStringLiteral("true")};
    std::unique_ptr<TAccFParam> accFlow;
    std::unique_ptr<StationColumn> column;
    // Station numbers passed to the load callback, in the order of the calls.
    std::vector<int> loaded;
    int redraws = 0;
};

TEST_F(StationColumnTest, TheColumnFollowsANewWindowSize)
{
    build(5, 2);
    // Five stations at two a page make three pages, so this is the last and the next one is page
    // 1. Setting the field moves no button; the call below does.
    state.StationPage = 3;
    column->NextStationPage(); // back to page 1
    ASSERT_EQ(visibleStations(), (std::vector<int>{1, 2}));

    // A shorter window: one per page, in a column further left.
    state.ButtonsPerPage = 1;
    state.ButtonColumnX = 600;
    // Takes the new values from the state. Station 4 is now hidden on a page of its own, but its
    // button must already have its new place.
    column->Relayout();
    EXPECT_EQ(visibleStations(), (std::vector<int>{1}));
    EXPECT_EQ(column->buttonWidget(4)->geometry(), QRect(600, StationButtonTop(4, 1), 50, 20));
    EXPECT_EQ(column->PageButton->geometry(), QRect(600, PageButtonTop(1), 50, 20));

    // A taller one holds them all: no page button.
    state.ButtonsPerPage = 8;
    column->Relayout();
    EXPECT_EQ(visibleStations(), (std::vector<int>{1, 2, 3, 4, 5}));
    // The button was needed when the column was built, so it still exists and is hidden. A column
    // whose stations fit from the start has a null pointer instead.
    EXPECT_FALSE(column->PageButton->isVisible());
    EXPECT_EQ(column->buttonWidget(5)->geometry(), QRect(600, StationButtonTop(5, 8), 50, 20));
}

TEST_F(StationColumnTest, AllFitOnOnePageWithoutPageButton)
{
    build(3, 3);
    EXPECT_EQ(column->PageButton, nullptr);
    EXPECT_EQ(visibleStations(), (std::vector<int>{1, 2, 3}));
    // The first button is at 10 and the next ones follow 22 apart, 20 high with a gap of 2: the
    // third is at 10 + 2 * 22 = 54.
    EXPECT_EQ(column->buttonWidget(3)->geometry(), QRect(740, 54, 50, 20));
    EXPECT_EQ(column->buttonWidget(2)->text(), QStringLiteral("S2"));
    EXPECT_EQ(column->buttonWidget(2)->toolTip(), QStringLiteral("S2")) << "the whole name, however long";
}

TEST_F(StationColumnTest, OneStationMoreThanFitsGetsThePageButton)
{
    build(4, 3);
    ASSERT_NE(column->PageButton, nullptr);
    EXPECT_EQ(column->PageButton->text(), QStringLiteral(">>"));
    // The page button takes the place below a full page: 10 + 3 * 22 = 76.
    EXPECT_EQ(column->PageButton->geometry(), QRect(740, 76, 50, 20));
    EXPECT_EQ(visibleStations(), (std::vector<int>{1, 2, 3}));

    QTest::mouseClick(column->PageButton, Qt::LeftButton);
    EXPECT_EQ(state.StationPage, 2);
    EXPECT_EQ(visibleStations(), (std::vector<int>{4}));
    // Places are counted within the page, so the first station of page 2 is at the top again.
    EXPECT_EQ(column->buttonWidget(4)->geometry().top(), 10);

    QTest::mouseClick(column->PageButton, Qt::LeftButton);
    EXPECT_EQ(state.StationPage, 1);
    EXPECT_EQ(visibleStations(), (std::vector<int>{1, 2, 3}));
}

TEST_F(StationColumnTest, TwoFullPagesAlternate)
{
    // Six stations fill two pages of three exactly; an empty third page would show at the second
    // click.
    build(6, 3);
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(column->PageButton, Qt::LeftButton);
        EXPECT_EQ(visibleStations(), (std::vector<int>{4, 5, 6}));
        QTest::mouseClick(column->PageButton, Qt::LeftButton);
        EXPECT_EQ(visibleStations(), (std::vector<int>{1, 2, 3}));
    }
}

TEST_F(StationColumnTest, StationWithoutDataIsRefusedAndDisabled)
{
    build(2, 5);
    // Cleared after the button was made, so it is the click that discovers the missing data and
    // disables the button.
    state.Stations(2).HasData = false;
    // Set to another station, so that a refused press that still changed it would show.
    state.CurrentStation = 1;
    QTest::mouseClick(column->buttonWidget(2), Qt::LeftButton);

    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, "Datafil(er) findes IKKE");
    EXPECT_EQ(prompt.messages()[0].text, "Der findes ingen data fra : S2");
    EXPECT_EQ(prompt.messages()[0].buttons, MessageButtons::OkCancel);
    EXPECT_FALSE(column->buttonWidget(2)->isEnabled());
    EXPECT_FALSE(state.StationButtons(2).Enabled);
    EXPECT_EQ(state.CurrentStation, 1);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(redraws, 0);
}

TEST_F(StationColumnTest, PressMarksTheStationLoadsAndRedraws)
{
    build(3, 5);
    press(2, [](TChannels& d) { test::tick(d.SelBox[1]); });

    EXPECT_EQ(state.CurrentStation, 2);
    EXPECT_TRUE(state.AnalogSelected(2)[1]);
    // The tag is the mark itself and the bold caption shows it; the two must change together.
    EXPECT_EQ(state.StationButtons(2).Tag, 1);
    EXPECT_TRUE(column->buttonWidget(2)->font().bold());
    EXPECT_EQ(loaded, (std::vector<int>{2}));
    EXPECT_EQ(redraws, 1);

    // Another station marked leaves the first marked.
    press(3, [](TChannels& d) { test::tick(d.DSelBox[1]); });
    EXPECT_EQ(state.StationButtons(2).Tag, 1);
    EXPECT_EQ(state.StationButtons(3).Tag, 1);

    // Nothing chosen clears the mark and the bold caption.
    press(2, [](TChannels& d) { QTest::mouseClick(d.SletAD, Qt::LeftButton); });
    EXPECT_EQ(state.StationButtons(2).Tag, 0);
    EXPECT_FALSE(column->buttonWidget(2)->font().bold());
    // Three presses, one redraw for each, including the one that cleared the choice.
    EXPECT_EQ(redraws, 3);
}

TEST_F(StationColumnTest, MeanBoldOrAccFlowAloneDoNotMark)
{
    build(1, 5);
    press(1, [](TChannels& d) {
        test::tick(d.MeanBox[1]);
        test::tick(d.BoldBox[2]);
        // setChecked emits toggled but not clicked, so the state must follow without a mouse click
        // on the box.
        d.AccBox[1]->setChecked(true);
    });
    EXPECT_TRUE(state.AccFlowSelected(1)[1]);
    EXPECT_EQ(state.StationButtons(1).Tag, 0);
    EXPECT_FALSE(column->buttonWidget(1)->font().bold());
}

TEST_F(StationColumnTest, ChannelDialogBlocksTheColumnButNotTheAccFlowDialog)
{
    build(2, 1);
    // An ASSERT inside the handler leaves just the handler. Starting from false makes the test
    // fail then, and also if the handler does not run.
    bool accFlowWasUsable = false;
    press(1, [&](TChannels& d) {
        // This would turn to page 2 if the window took clicks. The position is relative to the
        // button's parent, so it fits as long as the button sits directly in the window.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, column->PageButton->geometry().center());
        EXPECT_EQ(state.StationPage, 1);
        test::tick(d.AccBox[1]);
        ASSERT_TRUE(accFlow->isVisible());
        // Through the window system, where a blocked window gets no clicks.
        QWindow* window = accFlow->windowHandle();
        // Aims near the top left corner, not at the centre as for Button1; AccFlowBold below shows
        // whether it took effect.
        QTest::mouseClick(window, Qt::LeftButton, {}, accFlow->AccFgraf->geometry().topLeft() + QPoint(6, 8));
        QTest::mouseClick(window, Qt::LeftButton, {}, accFlow->Button1->geometry().center());
        accFlowWasUsable = !accFlow->isVisible();
    });
    EXPECT_TRUE(accFlowWasUsable);
    EXPECT_TRUE(state.AccFlowBold(1)[1]);
    // The same click as in the handler now turns the page, which proves that it was the dialog,
    // and not a wrong position, that held it back.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, column->PageButton->geometry().center());
    EXPECT_EQ(state.StationPage, 2);
}

} // namespace
} // namespace kurvato
