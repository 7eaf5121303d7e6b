/*
 * Drives the dialog for accumulated-flow parameters with mouse and key events and checks what
 * reaches the ViewerState. A test calls Vis with a station and a channel, edits the widgets and
 * presses Button1, the OK button, which stores the values. Messages and colour choices go through
 * the scripted prompt and picker, so nothing waits for a user.
 */
#include "stations/TAccFParam.h"

#include "model/OffsetEntry.h"
#include "stations/ColourSwatch.h"
#include "support/ScriptedPrompt.h"
#include "support/StationFixture.h"
#include "support/WidgetDriving.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace kurvato {
namespace {

class AccFlowDialogTest : public ::testing::Test {
protected:
    AccFlowDialogTest()
        : state(test::makeStations({{"Nord", {"Flow", "Flow 2"}, {}}, {"Syd", {"Flow"}, {}}})),
          dialog(state, prompt, picker)
    {
    }

    // The dialog is built from the three members above it, so it must stay last: members are built
    // in this order and destroyed in reverse.
    ViewerState state;
    ScriptedPrompt prompt;
    test::ScriptedColourPicker picker;
    TAccFParam dialog;
};

TEST_F(AccFlowDialogTest, FirstOpeningShowsTheInitialValuesAndOkStoresThem)
{
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vælg parametre for akumuleret Flow"));
    dialog.Vis(1, 2);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_FALSE(dialog.AccFgraf->isChecked());
    EXPECT_EQ(swatchColour(*dialog.Label1), rgb(0, 0, 0));
    EXPECT_EQ(dialog.AccOff->text(), QString());

    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(state.AccFlowBold(1)[2]);
    EXPECT_EQ(state.Stations(1).AccColor[2], 0u);
    // An empty adjustment is stored as a blank operator with factor 0, which differs from the '\0'
    // of a channel that was never confirmed.
    EXPECT_EQ(state.Stations(1).AccOp[2], ' ');
    EXPECT_EQ(state.Stations(1).AccFactor[2], 0);
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(AccFlowDialogTest, StoredValuesComeBackAtTheNextOpening)
{
    state.AccFlowBold(2)[1] = true;
    state.Stations(2).AccColor[1] = rgb(1, 2, 3);
    state.Stations(2).AccOp[1] = '/';
    state.Stations(2).AccFactor[1] = 60;
    dialog.Vis(2, 1);
    EXPECT_TRUE(dialog.AccFgraf->isChecked());
    EXPECT_EQ(swatchColour(*dialog.Label1), rgb(1, 2, 3));
    EXPECT_EQ(dialog.AccOff->text(), QStringLiteral("/60"));
}

TEST_F(AccFlowDialogTest, RefusedEntryKeepsItOpenWithBoldAndColourStored)
{
    dialog.Vis(1, 1);
    test::tick(dialog.AccFgraf);
    picker.answers = {rgb(9, 9, 9)};
    QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    dialog.AccOff->setText("x");
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);

    // The refusal concerns only the adjustment text: the bold flag and the colour are stored by
    // the same click, and the bad text stays for correction.
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].text, kOffsetErrorText);
    EXPECT_TRUE(state.AccFlowBold(1)[1]);
    EXPECT_EQ(state.Stations(1).AccColor[1], rgb(9, 9, 9));
    EXPECT_EQ(dialog.AccOff->text(), QStringLiteral("x"));

    // A zero factor clears the adjustment and lets it close.
    dialog.AccOff->setText("* 0");
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Unlike a malformed entry, a zero factor gives a message but still counts as an answer,
    // stored as a blank operator.
    EXPECT_EQ(prompt.messages().back().text, kZeroFactorText);
    EXPECT_EQ(state.Stations(1).AccOp[1], ' ');
}

TEST_F(AccFlowDialogTest, AnotherVisRefillsAndDropsWhatWasNotConfirmed)
{
    dialog.Vis(1, 1);
    dialog.AccOff->setText("*3");
    test::tick(dialog.AccFgraf);
    dialog.Vis(1, 2);
    EXPECT_EQ(dialog.ChannelIndex, 2);
    EXPECT_FALSE(dialog.AccFgraf->isChecked());
    EXPECT_EQ(dialog.AccOff->text(), QString());
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    // Channel 1 was never confirmed, so its operator is still the '\0' of a fresh record and "*3"
    // is lost. Channel 2 was confirmed empty and holds a blank.
    EXPECT_EQ(state.Stations(1).AccOp[1], '\0');
    EXPECT_FALSE(state.AccFlowBold(1)[1]);
    EXPECT_EQ(state.Stations(1).AccOp[2], ' ');
}

TEST_F(AccFlowDialogTest, PickerStartsFromTheLastColourConfirmedSinceStart)
{
    picker.answers = {rgb(5, 5, 5), std::nullopt};
    dialog.Vis(1, 1);
    QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    state.Stations(2).AccColor[1] = rgb(200, 0, 0);
    dialog.Vis(2, 1);
    QTest::mouseClick(dialog.Button2, Qt::LeftButton); // cancelled: swatch kept
    // The first start is 0, as nothing was confirmed before. The second is the colour confirmed
    // for station 1, not the 200, 0, 0 already stored for station 2.
    EXPECT_EQ(picker.starts, (std::vector<Colour>{0, rgb(5, 5, 5)}));
    EXPECT_EQ(swatchColour(*dialog.Label1), rgb(200, 0, 0));
}

TEST_F(AccFlowDialogTest, StaysOnAScreenTooSmallForItsPlace)
{
    // Its place (520, 418) would put it partly off the 800 x 800 test screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Makes sure the case is a real one: on a screen 800 wide the dialog must be wider than 280 to
    // stick out from x = 520.
    ASSERT_LT(screen.width(), 520 + dialog.width());
    // QRect::right() is left + width - 1, so one is added to get the first coordinate past the
    // edge.
    EXPECT_LE(dialog.x() + dialog.width(), screen.right() + 1);
    EXPECT_LE(dialog.y() + dialog.height(), screen.bottom() + 1);

    QWidget huge;
    huge.resize(screen.width() + 300, 50);
    placeOnScreen(huge, 100, 10);
    EXPECT_EQ(huge.x(), screen.left()); // too wide: its left edge stays visible
}

TEST_F(AccFlowDialogTest, OkIsTheOnlyWayOutAndBadIndicesAreIgnored)
{
    dialog.Vis(1, 1);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    // Closes the dialog properly first, so that the last check shows whether one of the bad calls
    // opened it.
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);

    // The fixture has stations 1 and 2, so 0 and 3 miss on either side; channel 7 is one past the
    // last.
    dialog.Vis(0, 1);
    dialog.Vis(3, 1);
    dialog.Vis(1, 7);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace kurvato
