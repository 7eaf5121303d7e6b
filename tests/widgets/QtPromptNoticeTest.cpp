/*
 * Checks the notices of QtPrompt against real message boxes: they appear without blocking, one
 * caption has one box at a time, and both withdraw and the OK button remove the box. Each box is
 * held through a QPointer, which turns null when the box is destroyed.
 */
#include "widgets/QtPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kurvato {
namespace {

TEST(QtPromptNotice, ShowsWithoutWaitingReplacesAndIsWithdrawn)
{
    QWidget window;
    window.show();
    QtPrompt prompt(&window);
    prompt.notify({"Nye data", "Data for 2027 er kommet.", MessageIcon::Information, MessageButtons::Ok});
    // notify returned: nothing waited for the box.
    QPointer<QMessageBox> first = prompt.Notice("Nye data");
    // An assertion, not an expectation, because the lines below dereference the pointer.
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());

    // The same caption again takes the first one's place.
    prompt.notify({"Nye data", "Data for 2028 er kommet.", MessageIcon::Information, MessageButtons::Ok});
    // qWaitFor runs the event loop, so a deletion put off until then can happen; it gives up after
    // 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 5000));
    QPointer<QMessageBox> second = prompt.Notice("Nye data");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text(), QStringLiteral("Data for 2028 er kommet."));

    prompt.withdraw("Nye data");
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, 5000));
    // The prompt must have forgotten the box too, not only destroyed it.
    EXPECT_EQ(prompt.Notice("Nye data"), nullptr);
    prompt.withdraw("Nye data"); // nothing left to take back
}

TEST(QtPromptNotice, OkClosesIt)
{
    QtPrompt prompt;
    prompt.notify({"Datafiler forsvundet", "tekst", MessageIcon::Warning, MessageButtons::Ok});
    QPointer<QMessageBox> box = prompt.Notice("Datafiler forsvundet");
    ASSERT_TRUE(box);
    // The click goes through the button itself, as a user's would, with no call to withdraw.
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, 5000));
    EXPECT_EQ(prompt.Notice("Datafiler forsvundet"), nullptr);
}

} // namespace
} // namespace kurvato
