/*
 * Tests the two choice dialogs and the splash picture of the program's start. The choosing
 * functions block while their dialog is open, so a handler set up beforehand selects an entry and
 * presses OK, and the call then returns the entry's index. The splash blocks likewise in
 * `VisBillede` until its timer closes it.
 */
#include "app/ChoiceDialogs.h"
#include "app/TStBillede.h"

#include "support/ScriptedPrompt.h"
#include "support/WidgetDriving.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kurvato {
namespace {

TEST(ChoiceDialogs, CaptionsAndNoWayOutButOk)
{
    TSysValg system;
    TVaelgAar year;
    EXPECT_EQ(system.windowTitle(), QStringLiteral(" Valg af målesystem "));
    EXPECT_EQ(year.windowTitle(), QStringLiteral("         Vælg årstal"));
    EXPECT_NE(system.findChild<QListWidget*>(QStringLiteral("SysList")), nullptr);
    EXPECT_NE(year.findChild<QListWidget*>(QStringLiteral("List_Aar")), nullptr);
    bool hasChooseLabel = false;
    for (QLabel* l : system.findChildren<QLabel*>())
        hasChooseLabel = hasChooseLabel || l->text() == QStringLiteral("Vælg system");
    EXPECT_TRUE(hasChooseLabel);

    // Shown without a modal call, so control comes back after each attempt: Escape and `close`
    // must both leave the dialog open until OK is pressed.
    year.Fill({"2012", "2013"}, 0);
    year.show();
    QTest::keyClick(&year, Qt::Key_Escape);
    year.close();
    EXPECT_TRUE(year.isVisible());
    EXPECT_FALSE(year.windowFlags() & Qt::WindowCloseButtonHint);
    QTest::mouseClick(year.OK, Qt::LeftButton);
    EXPECT_FALSE(year.isVisible());
}

TEST(ChoiceDialogs, OkTakesTheSelectedEntry)
{
    test::whenModalOpens<TVaelgAar>([](TVaelgAar& d) {
        EXPECT_EQ(d.List->currentRow(), 0);
        d.List->setCurrentRow(2);
        QTest::mouseClick(d.OK, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseYearWithDialog({"2011", "2012", "2013"}, 0), 2);

    // Nothing selected: the first entry.
    test::whenModalOpens<TSysValg>([](TSysValg& d) {
        // Clearing the selection leaves Qt's current row as it was, at 1, so the 0 returned shows
        // that the selection counts and not the current row.
        d.List->clearSelection();
        QTest::mouseClick(d.OK, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseSystemWithDialog({"Vand", "Spildevand"}, 1), 0);
}

TEST(Splash, ShowsItsLabelsAndClosesOnItsTimer)
{
    ScriptedPrompt prompt;
    TStBillede splash(prompt, 50);
    EXPECT_EQ(TStBillede(prompt).Timer1->interval(), 2000);
    EXPECT_EQ(splash.Label2->text(), QStringLiteral("KURVATO Loading"));
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);

    QElapsedTimer clock;
    clock.start();
    splash.VisBillede();
    // 45 and not 50 because Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), 45);
    EXPECT_EQ(splash.Label1->text(), QStringLiteral("BRONDAVIKS KURVATO ver 1.23"));
    EXPECT_EQ(splash.size(), splash.Panel->size() + QSize(20, 20));
    EXPECT_TRUE(prompt.messages().empty());
}

TEST(Splash, ClickShowsTheAboutBoxAndRestartsTheTimer)
{
    ScriptedPrompt prompt;
    TStBillede splash(prompt, 200);
    // Queued first, since `VisBillede` blocks; the click comes about 20 ms into its wait.
    QTimer::singleShot(20, [&] {
        QTest::mouseClick(splash.Panel, Qt::LeftButton);
        EXPECT_TRUE(splash.Timer1->isActive());
        EXPECT_GT(splash.Timer1->remainingTime(), 150);
    });
    splash.VisBillede();
    ASSERT_EQ(prompt.messages().size(), 1u);
    // `rfind` from position 0 giving 0 means the text starts with this line.
    EXPECT_EQ(prompt.messages()[0].text.rfind("Kurvato ver 1.22 \r\n", 0), 0u);
}

} // namespace
} // namespace kurvato
