/*
 * Checks the dialog for choosing a station's channels: which rows it shows, and how ticks,
 * adjustment texts and colours reach the ViewerState on OK. The fixture's open() fills a new
 * TChannels from the state's flags and shows it; a test then drives the widgets and presses
 * Button1. Flags, names and page files a test depends on are therefore set up before open(). The
 * accumulated-flow dialog and the page opener belong to the fixture, so tests can see what was
 * handed on to them.
 */
#include "stations/TChannels.h"

#include "map/TShowIE.h"
#include "model/OffsetEntry.h"
#include "stations/ColourSwatch.h"
#include "stations/TAccFParam.h"
#include "support/OpenerScript.h"
#include "support/ScriptedPrompt.h"
#include "support/StationFixture.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kurvato {
namespace {

using test::makeStations;
using test::ScriptedColourPicker;

class ChannelDialogTest : public ::testing::Test {
protected:
    // Nord has two flow names in different letter case with a plain one between them, and two
    // inputs. Tom has no channels, for the empty layout.
    ChannelDialogTest()
        : state(makeStations({{"Nord", {"Flow", "Tryk", "overFLOW"}, {"Pumpe 1", "Pumpe 2"}}, {"Tom", {}, {}}}))
    {
        // Paths are joined by plain appending, so the folder's path must already end in a slash.
        state.InfoDir = folder.path() + "MSinfo/";
        showIE = std::make_unique<TShowIE>(prompt, QString::fromStdString(desktop.program()));
        accFlow = std::make_unique<TAccFParam>(state, prompt, picker);
    }

    // A dialog filled from the state's flags of station n, shown.
    std::unique_ptr<TChannels> open(int n)
    {
        // The dialog is given the fixture's own accFlow and showIE. Each test holds it in a local
        // variable, so it is gone before they are.
        auto d = std::make_unique<TChannels>(state, prompt, picker, *accFlow, *showIE);
        d->Fill(ChannelChoicesOf(state, n));
        d->show();
        return d;
    }

    // The order matters: accFlow and showIE come last and are destroyed first, before the state,
    // prompt and picker they were built from.
    test::TempFolder folder;
    ViewerState state;
    ScriptedPrompt prompt;
    ScriptedColourPicker picker;
    test::OpenerScript desktop;
    std::unique_ptr<TShowIE> showIE;
    std::unique_ptr<TAccFParam> accFlow;
};

TEST_F(ChannelDialogTest, ShowsPresentRowsWithTheirHeadingsAndSettings)
{
    state.Stations(1).AOp[2] = '*';
    state.Stations(1).AFactor[2] = 2.5L;
    state.AnalogSelected(1)[2] = true;
    state.DigitalSelected(1)[2] = true;
    auto d = open(1);

    EXPECT_EQ(d->windowTitle(), QStringLiteral("Vis måleværdier for Nord"));
    EXPECT_EQ(d->size(), QSize(678, 246));
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const bool present = i <= 3;
        EXPECT_EQ(d->SelBox[i]->isVisible(), present);
        EXPECT_EQ(d->OffsetEdit[i]->isVisible(), present);
        EXPECT_EQ(d->AColorMark[i]->isVisible(), present);
        // Rows are 22 pixels apart: row 3 starts at 15 + 2 * 22 = 59, the same height as its "Acc
        // Flow" box.
        EXPECT_EQ(d->SelBox[i]->geometry(), QRect(25, 15 + 22 * (i - 1), 90, 20));
    }
    // "FLOW" in any letter case earns an "Acc Flow" box.
    EXPECT_NE(d->AccBox[1], nullptr);
    EXPECT_EQ(d->AccBox[2], nullptr);
    EXPECT_NE(d->AccBox[3], nullptr);
    EXPECT_EQ(d->AccBox[1]->text(), QStringLiteral("Acc Flow"));
    EXPECT_EQ(d->AccBox[3]->geometry(), QRect(115, 59, 90, 20));
    EXPECT_EQ(d->DColorMark[2]->geometry(), QRect(660, 41, 15, 15));

    EXPECT_TRUE(d->SelBox[2]->isChecked());
    EXPECT_EQ(d->SelBox[2]->text(), QStringLiteral("Tryk"));
    // Channel 1 keeps the fixture's blank operator, which is shown in front of the factor; channel
    // 2 shows '*' and 2.5 as "*2.5".
    EXPECT_EQ(d->OffsetEdit[1]->text(), QStringLiteral(" 0"));
    EXPECT_EQ(d->OffsetEdit[2]->text(), QStringLiteral("*2.5"));
    EXPECT_EQ(swatchColour(*d->AColorMark[2]), ColourTable[2]);
    EXPECT_TRUE(d->DSelBox[2]->isChecked());
    EXPECT_FALSE(d->DSelBox[3]->isVisible());

    for (QLabel* l : {d->Label1, d->Label2, d->Label3, d->Label4, d->Label6, d->Label7})
        EXPECT_TRUE(l->isVisible()) << l->text().toStdString();
    EXPECT_EQ(d->Label4->pos(), QPoint(425, 0));
    EXPECT_EQ(d->Label2->text(), QStringLiteral("Digitale indgange"));
    // No page was written to the info folder for this station, so the button stays hidden.
    EXPECT_FALSE(d->Info->isVisible());
}

TEST_F(ChannelDialogTest, StationWithoutChannelsShowsOnlyTheChooseHeading)
{
    auto d = open(2);
    for (QLabel* l : {d->Label1, d->Label2, d->Label3, d->Label4, d->Label6})
        EXPECT_FALSE(l->isVisible()) << l->text().toStdString();
    EXPECT_TRUE(d->Label7->isVisible());
    for (int i = 1; i <= 8; ++i)
        EXPECT_FALSE(d->DSelBox[i]->isVisible());
}

TEST_F(ChannelDialogTest, OkStoresTheChoicesByTheRules)
{
    state.AccFlowSelected(1)[2] = true; // no "Acc Flow" box: must stay
    state.AnalogSelected(1)[5] = true;  // channel not present: must stay
    auto d = open(1);

    // Both ticks are set while SelBox[1] stays empty, to show that they are dropped on OK.
    test::tick(d->MeanBox[1]); // mean without the channel
    test::tick(d->BoldBox[1]);
    test::tick(d->SelBox[2]);
    test::tick(d->MeanBox[2]);
    test::tick(d->BoldBox[2]);
    d->AccBox[3]->setChecked(true); // acc flow without the channel
    test::tick(d->DSelBox[1]);
    // The field already holds " 0", so it is emptied before typing.
    d->OffsetEdit[2]->clear();
    QTest::keyClicks(d->OffsetEdit[2], "/ 4");

    // A colour is kept in the dialog until OK.
    picker.answers = {rgb(10, 20, 30), rgb(40, 50, 60)};
    QTest::mouseClick(d->AColorBtn[2], Qt::LeftButton);
    // The digital button starts from the colour just picked for analog channel 2: both kinds of
    // button share one starting point.
    QTest::mouseClick(d->DColorBtn[1], Qt::LeftButton);
    EXPECT_EQ(state.Stations(1).AColor[2], ColourTable[2]);
    EXPECT_EQ(swatchColour(*d->AColorMark[2]), rgb(10, 20, 30));
    // The picker starts from the last colour confirmed in this dialog.
    EXPECT_EQ(picker.starts, (std::vector<Colour>{0, rgb(10, 20, 30)}));

    QTest::mouseClick(d->Button1, Qt::LeftButton);

    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(prompt.messages().empty());
    EXPECT_FALSE(state.AnalogSelected(1)[1]);
    // Mean and bold count only together with the channel's own box. Channel 1 had both ticks but
    // stores neither; channel 2 has its box ticked and stores all three.
    EXPECT_FALSE(state.AnalogMean(1)[1]);
    EXPECT_FALSE(state.AnalogBold(1)[1]);
    EXPECT_TRUE(state.AnalogSelected(1)[2]);
    EXPECT_TRUE(state.AnalogMean(1)[2]);
    EXPECT_TRUE(state.AnalogBold(1)[2]);
    EXPECT_TRUE(state.AccFlowSelected(1)[2]);
    // Accumulated flow does not depend on the channel's box: channel 3 stores it while its own
    // selection stays false.
    EXPECT_TRUE(state.AccFlowSelected(1)[3]);
    EXPECT_FALSE(state.AnalogSelected(1)[3]);
    EXPECT_TRUE(state.AnalogSelected(1)[5]);
    // The blank inside "/ 4" is accepted: the operator is '/' and the factor 4.
    EXPECT_EQ(state.Stations(1).AOp[2], '/');
    EXPECT_EQ(state.Stations(1).AFactor[2], 4);
    EXPECT_EQ(state.Stations(1).AColor[2], rgb(10, 20, 30));
    EXPECT_TRUE(state.DigitalSelected(1)[1]);
    EXPECT_EQ(state.Stations(1).DColor[1], rgb(40, 50, 60));
    // The accumulated-flow dialog opened for the ticked box.
    EXPECT_TRUE(accFlow->isVisible());
    EXPECT_EQ(accFlow->ChannelIndex, 3);
}

TEST_F(ChannelDialogTest, RefusedEntriesKeepTheDialogOpenButStoreTheRest)
{
    auto d = open(1);
    test::tick(d->SelBox[1]);
    // The three entries fail in different ways: a decimal comma, a zero factor and plain letters.
    d->OffsetEdit[1]->setText("1,5");
    d->OffsetEdit[2]->setText("*0");
    d->OffsetEdit[3]->setText("abc");

    QTest::mouseClick(d->Button1, Qt::LeftButton);

    // One message per row, in row order: a refused row does not stop the rows after it from being
    // read.
    ASSERT_EQ(prompt.messages().size(), 3u);
    EXPECT_EQ(prompt.messages()[0].text, kOffsetErrorText);
    EXPECT_EQ(prompt.messages()[1].text, kZeroFactorText);
    EXPECT_EQ(prompt.messages()[2].text, kOffsetErrorText);
    EXPECT_TRUE(d->isVisible());
    // The tick is stored although the adjustment in the same row was refused.
    EXPECT_TRUE(state.AnalogSelected(1)[1]);
    EXPECT_EQ(d->OffsetEdit[1]->text(), QStringLiteral("1,5"));

    // Corrected, OK lets the dialog go; a zero factor alone does not hold it.
    d->OffsetEdit[1]->setText("1.5");
    d->OffsetEdit[3]->setText("");
    prompt.clear();
    QTest::mouseClick(d->Button1, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    // Row 2 still holds "*0", so its message comes once more, this time without keeping the dialog
    // open.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].text, kZeroFactorText);
    EXPECT_EQ(state.Stations(1).AFactor[1], 1.5L);
    EXPECT_EQ(state.Stations(1).AOp[2], ' ');
}

TEST_F(ChannelDialogTest, ClearAllUnticksEverythingWithoutOpeningTheAccFlowDialog)
{
    // Slot 0 is unused, so the three true values stand for channels 1 to 3.
    state.AnalogSelected(1) = {false, true, true, true, false, false, false};
    state.AccFlowSelected(1)[1] = true;
    state.AnalogMean(1)[1] = true;
    state.DigitalSelected(1)[1] = true;
    auto d = open(1);
    // The initial ticks did not open it either.
    EXPECT_FALSE(accFlow->isVisible());

    QTest::mouseClick(d->SletAD, Qt::LeftButton);
    EXPECT_FALSE(accFlow->isVisible());
    QTest::mouseClick(d->Button1, Qt::LeftButton);

    // Compares with a value-initialised array, so all slots must be false, including those of
    // channels that are not present.
    EXPECT_EQ(state.AnalogSelected(1), AnalogArray<bool>{});
    EXPECT_EQ(state.AccFlowSelected(1), AnalogArray<bool>{});
    EXPECT_EQ(state.AnalogMean(1), AnalogArray<bool>{});
    EXPECT_EQ(state.DigitalSelected(1), DigitalArray<bool>{});
}

TEST_F(ChannelDialogTest, OkIsTheOnlyWayOut)
{
    auto d = open(1);
    // Escape, close() and reject() are tried in turn, as each is a separate way for a dialog to
    // end.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    d->close();
    EXPECT_TRUE(d->isVisible());
    d->reject();
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
    QTest::mouseClick(d->Button1, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(ChannelDialogTest, InfoButtonOpensTheStationsPage)
{
    folder.write("MSinfo/IDNord.html", "<html></html>");
    auto d = open(1);
    ASSERT_TRUE(d->Info->isVisible());
    QTest::mouseClick(d->Info, Qt::LeftButton);
    // The page is opened by a separate program, so the test waits up to 10 seconds until no opener
    // is pending before it reads what was opened.
    EXPECT_TRUE(QTest::qWaitFor([&] { return showIE->PendingOpeners() == 0; }, 10000));
    EXPECT_EQ(desktop.opened(), std::vector<std::string>{folder.path() + "MSinfo/IDNord.html"});
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(ChannelDialogTest, IdentifiersThatLeaveTheInfoFolderHaveNoPage)
{
    for (const char* id : {"../Nord", "a/b", "..", ""}) {
        // infoPagePath needs just the state and a record, so no dialog is opened here.
        MSOpl r;
        r.StationId = id;
        EXPECT_EQ(infoPagePath(state, r), "") << id;
    }
}

TEST_F(ChannelDialogTest, LatinOneNamesAreShownLetterForLetter)
{
    // The bytes E6 F8 E5 are not valid UTF-8 yet must show as three letters. C3 A6 is valid and
    // must show as one letter, not as the two it would be in Latin-1.
    state.Stations(1).AName[2] = "Tryk \xE6\xF8\xE5"; // Latin-1 æøå
    state.Stations(1).DName[1] = "Pumpe \xC3\xA6";    // UTF-8 æ
    auto d = open(1);
    EXPECT_EQ(d->SelBox[2]->text(), QStringLiteral("Tryk æøå"));
    EXPECT_EQ(d->DSelBox[1]->text(), QStringLiteral("Pumpe æ"));
}

} // namespace
} // namespace kurvato
