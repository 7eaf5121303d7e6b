// The main window's navigation keys against the buttons they stand for,
// on the window and on the time-axis dialog, and the keys the Y dialog's
// entries keep for themselves.
#include "app/WindowNavigationFixture.h"

#include "model/StationPaging.h"
#include "navigation/TTidsAkse.h"
#include "navigation/TYselect.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>
#include <iomanip>
#include <ostream>

namespace kurvato {
namespace {

// What a key or a button leaves behind.
struct Outcome {
    DateTime viewStart;
    int timeSpanIndex;
    int checkedSpan; // the radio button the time-axis dialog shows
    int beeps;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "start " << std::setprecision(12) << o.viewStart << " span " << o.timeSpanIndex << " shown "
               << o.checkedSpan << " beeps " << o.beeps;
}

class WindowKeysTest : public WindowNavigationTest {
protected:
    TTidsAkse& tidsAkse() { return window->Navigation().TidsAkse(); }

    int checkedSpan()
    {
        for (int i = kFirstSpanIndex; i <= kLastSpanIndex; ++i)
            if (tidsAkse().SpanButton(i)->isChecked())
                return i;
        return 0;
    }

    // From `span` and a window start, as drawn, do `act` and draw again.
    template <typename Act>
    Outcome after(int span, DateTime viewStart, Act act)
    {
        state().TimeSpanIndex = span;
        tidsAkse().SpanButton(span)->setChecked(true);
        state().ViewStart = viewStart;
        redrawNow(); // sets the length of the big steps
        beeps = 0;
        act();
        window->repaint();
        return {state().ViewStart, state().TimeSpanIndex, checkedSpan(), beeps};
    }

    // A tool window counts as active while its owner is, so this waits
    // for the application's active window itself. A window manager may
    // refuse a window that has only just been mapped: ask again.
    static void activate(QWidget& w)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            if (QApplication::activeWindow() != &w)
                w.activateWindow();
            return QApplication::activeWindow() == &w;
        }));
    }
};

// Each key does what its button does, in the middle of the year and at
// its bounds, on the main window and on the time-axis dialog with the
// focus on one of its radio buttons (which would otherwise take the
// arrows).
TEST_F(WindowKeysTest, EveryKeyAgainstItsButton)
{
    const DateTime mid = *encodeDate(2013, 6, 15) + 0.25;
    const DateTime nearStart = state().YearStart + 0.1;
    const DateTime nearEnd = state().YearEnd - 2.1;
    // The button is a step button, or else the radio button of a span.
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int span;
        DateTime from;
        QPushButton* TTidsAkse::*step;
        int spanButton;
    };
    const Case cases[] = {
        {"Left", Qt::Key_Left, {}, 8, mid, &TTidsAkse::Button2, 0},
        {"Left at the start", Qt::Key_Left, {}, 3, state().YearStart, &TTidsAkse::Button2, 0},
        {"Right", Qt::Key_Right, {}, 1, mid, &TTidsAkse::Button3, 0},
        {"Right at the end", Qt::Key_Right, {}, 8, nearEnd + 0.05, &TTidsAkse::Button3, 0},
        {"PageUp", Qt::Key_PageUp, {}, 9, mid, &TTidsAkse::Button1, 0},
        {"PageUp past the start", Qt::Key_PageUp, {}, 7, nearStart, &TTidsAkse::Button1, 0},
        {"PageDown", Qt::Key_PageDown, {}, 5, mid, &TTidsAkse::Button4, 0},
        {"PageDown past the end", Qt::Key_PageDown, {}, 8, nearEnd, &TTidsAkse::Button4, 0},
        {"+", Qt::Key_Plus, {}, 8, mid, nullptr, 7},
        {"+ on the keypad", Qt::Key_Plus, Qt::KeypadModifier, 2, mid, nullptr, 1},
        {"-", Qt::Key_Minus, {}, 8, mid, nullptr, 9},
        {"- near the end", Qt::Key_Minus, {}, 11, state().YearEnd - 29, nullptr, 12},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 7, mid, &TTidsAkse::Nu, 0},
    };
    const auto byButton = [&](const Case& c) {
        if (c.step)
            (tidsAkse().*c.step)->click();
        else
            tidsAkse().SpanButton(c.spanButton)->click();
    };
    const auto onMainWindow = [&](const Case& c) {
        activate(*window);
        QTest::keyClick(window.get(), c.key, c.modifiers);
    };
    const auto onDialog = [&](const Case& c) {
        tidsAkse().show();
        activate(tidsAkse());
        QRadioButton* focused = tidsAkse().SpanButton(c.span);
        focused->setFocus();
        QTest::keyClick(focused, c.key, c.modifiers);
    };
    for (const Case& c : cases) {
        const Outcome expected = after(c.span, c.from, [&] { byButton(c); });
        EXPECT_EQ(after(c.span, c.from, [&] { onMainWindow(c); }), expected) << c.what;
        EXPECT_EQ(after(c.span, c.from, [&] { onDialog(c); }), expected) << c.what << " on the dialog";
        tidsAkse().hide();
    }
}

// The keys without a button: the ends of the year, silently, and no span
// beyond the shortest and the longest, with a beep.
TEST_F(WindowKeysTest, HomeEndAndTheSpanBounds)
{
    activate(*window);
    const DateTime mid = *encodeDate(2013, 6, 15) + 0.25;
    const auto key = [&](Qt::Key k) { return [&, k] { QTest::keyClick(window.get(), k); }; };
    EXPECT_EQ(after(8, mid, key(Qt::Key_Home)), (Outcome{state().YearStart, 8, 8, 0}));
    EXPECT_EQ(after(8, state().YearStart, key(Qt::Key_Home)), (Outcome{state().YearStart, 8, 8, 0}));
    EXPECT_EQ(after(12, mid, key(Qt::Key_End)), (Outcome{state().YearEnd - 84, 12, 12, 0}));
    EXPECT_EQ(after(1, mid, key(Qt::Key_Plus)), (Outcome{mid, 1, 1, 1}));
    const DateTime march = *encodeDate(2013, 3, 1);
    EXPECT_EQ(after(12, march, key(Qt::Key_Minus)), (Outcome{march, 12, 12, 1}));
    // Without the dialog ever shown.
    EXPECT_FALSE(tidsAkse().isVisible());
}

// Ctrl+End and "Nu" put the newest row of the stations drawn at the
// window's right end, from wherever the window is, and the live follow
// keeps it there; End stays the year's last window.
TEST_F(WindowKeysTest, CtrlEndAndNuGoBackToTheNewestRowAndFollowFromThere)
{
    activate(*window);
    QPushButton* nu = tidsAkse().findChild<QPushButton*>(QStringLiteral("Nu"));
    ASSERT_NE(nu, nullptr);
    EXPECT_EQ(nu->text(), QStringLiteral("Nu"));
    const DateTime mid = *encodeDate(2013, 6, 15) + 0.25;
    // One day in steps of three hours; the newest row is 23:50 on 11 March.
    const Outcome onNewest{*encodeDate(2013, 3, 11), 7, 7, 0};
    EXPECT_EQ(after(7, mid, [&] { QTest::keyClick(window.get(), Qt::Key_End, Qt::ControlModifier); }), onNewest);
    EXPECT_EQ(after(7, state().YearStart, [&] { nu->click(); }), onNewest);
    EXPECT_EQ(after(7, mid, [&] { QTest::keyClick(window.get(), Qt::Key_End); }),
              (Outcome{state().YearEnd - 1, 7, 7, 0}));

    EXPECT_EQ(after(7, mid, [&] { nu->click(); }), onNewest);
    std::ofstream(folder.path() + "Data2013/STA1303m.dat", std::ios::binary | std::ios::app)
        << test::dataRow(289, 12, 3, 0, 10, 0) << "\r\n";
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().ViewStart == *encodeDate(2013, 3, 11) + 0.125; }, 5000));

    // Without a station drawn there is no newest row: a beep, no move.
    SetStationMark(state(), 1, false);
    EXPECT_EQ(after(7, mid, [&] { QTest::keyClick(window.get(), Qt::Key_End, Qt::ControlModifier); }),
              (Outcome{mid, 7, 7, 1}));
}

// In the Y dialog the keys are its own: text in its entries, nothing on
// its button; the time window stays where it is.
TEST_F(WindowKeysTest, TheYDialogsEntriesKeepTheirKeys)
{
    QTest::mouseClick(window->Yvalg, Qt::LeftButton);
    TYselect& y = window->Navigation().Yselect();
    activate(y);
    y.Edit1->setFocus();
    y.Edit1->setText(QStringLiteral("15"));
    const DateTime start = state().ViewStart;
    const int span = state().TimeSpanIndex;
    QTest::keyClick(y.Edit1, Qt::Key_Home);
    QTest::keyClicks(y.Edit1, QStringLiteral("-"));
    QTest::keyClick(y.Edit1, Qt::Key_End);
    QTest::keyClick(y.Edit1, Qt::Key_Left);
    QTest::keyClicks(y.Edit1, QStringLiteral("+"));
    QTest::keyClick(y.Edit1, Qt::Key_PageUp);
    QTest::keyClick(y.Edit1, Qt::Key_PageUp);
    EXPECT_EQ(y.Edit1->text(), QStringLiteral("-1+5"));
    y.Button1->setFocus();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Plus})
        QTest::keyClick(y.Button1, key);
    EXPECT_EQ(state().ViewStart, start);
    EXPECT_EQ(state().TimeSpanIndex, span);
    EXPECT_EQ(beeps, 0);
}

} // namespace
} // namespace kurvato
