/*
 * Moves the time window held in the shared viewer state and changes its span. Span buttons, step
 * buttons and the main window's commands meet in a few private methods, which write TimeSpanIndex
 * or ViewStart first and call redraw last, so the drawing sees the new values. The calculations
 * are left to free functions that get the year's bounds and the span from the state. Key commands
 * go through the button slots or a radio button's click where there is one, which keeps the dialog
 * in step with the state.
 */
#include "navigation/TTidsAkse.h"

#include "installation/NewestRow.h"
#include "model/SpanTable.h"
#include "platform/Beep.h"
#include "platform/QtText.h"
#include "widgets/DialogFont.h"
#include "widgets/KeepPlace.h"

#include <QFont>

#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>

namespace kurvato {

namespace {

// The radio button of each span of the span table (same index): its
// object name and its place, three columns of four in span order.
struct SpanButtonPlace {
    const char* name;
    int x;
    int y;
};

// Entry 0 is a placeholder that lets a span's index serve both tables; the constructor starts at
// kFirstSpanIndex and does not use it. A span added to SpanTable without a row here would still
// compile, but its button would have no name and lie at 0, 0.
constexpr std::array<SpanButtonPlace, SpanTable.size()> kSpanButtons = {{
    {"", 0, 0},
    {"m10", 15, 1},
    {"m30", 15, 26},
    {"T1", 15, 51},
    {"T2", 15, 76},
    {"T5", 85, 1},
    {"T10", 85, 26},
    {"D1", 85, 51},
    {"D2", 85, 76},
    {"U1", 145, 3},
    {"U2", 145, 28},
    {"M1", 145, 51},
    {"M3", 145, 76},
}};

// What lies inside the window's small tool frame: the spans, the steps,
// and below ">>" the way back to now.
constexpr int kClientWidth = 218;
// The lowest button, "Nu", starts at 138 and is 20 high, so it ends at 158 and leaves 8 pixels
// below.
constexpr int kClientHeight = 166;

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
// of the steps; setAutoDefault(false) prevents that.
QPushButton* stepButton(QWidget* parent, const char* name, const char* caption, int x, int y = 110, int width = 30)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    QFont font = b->font();
    font.setBold(true);
    b->setFont(font);
    b->setGeometry(x, y, width, 20);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TTidsAkse::TTidsAkse(ViewerState& state, std::function<void()> redraw, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state), redraw_(std::move(redraw))
{
    setObjectName(QStringLiteral("TidsAkse"));
    setWindowTitle(QStringLiteral("TidsAkse"));
    setFont(dialogFont());
    setModal(false);
    // The children are placed by fixed coordinates without a layout, so they would not follow a
    // change of size.
    setFixedSize(kClientWidth, kClientHeight);
    keepPlaceWhenShownAgain(*this);

    for (int i = kFirstSpanIndex; i <= kLastSpanIndex; ++i) {
        const SpanButtonPlace& place = kSpanButtons[std::size_t(i)];
        auto* radio = new QRadioButton(toQString(SpanTable[std::size_t(i)].caption), this);
        radio->setObjectName(QString::fromLatin1(place.name));
        radio->setGeometry(place.x, place.y, 60, 20);
        // The index is captured by value, as the loop variable moves on. The signal is clicked,
        // not toggled: checking a button from code, as done for the start value, neither writes
        // the state nor redraws.
        connect(radio, &QRadioButton::clicked, this, [this, i] { ChooseSpan(i); });
        spanButtons_[std::size_t(i)] = radio;
    }
    // The start value of the span.
    SpanButton(kDefaultSpanIndex)->setChecked(true);

    Button1 = stepButton(this, "Button1", "<<", 15);
    Button2 = stepButton(this, "Button2", "<", 66);
    Button3 = stepButton(this, "Button3", ">", 116);
    Button4 = stepButton(this, "Button4", ">>", 160);
    connect(Button1, &QPushButton::clicked, this, &TTidsAkse::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TTidsAkse::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TTidsAkse::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TTidsAkse::Button4Click);
    Nu = stepButton(this, "Nu", "Nu", 160, 138, 45);
    connect(Nu, &QPushButton::clicked, this, &TTidsAkse::NuClick);
}

// An index outside the valid range gives null, so a caller that uses the result directly must have
// a valid index.
QRadioButton* TTidsAkse::SpanButton(int timeSpanIndex) const
{
    return isValidSpanIndex(timeSpanIndex) ? spanButtons_[std::size_t(timeSpanIndex)] : nullptr;
}

// The index is stored first because ApplySpan reads it back from the state.
void TTidsAkse::ChooseSpan(int timeSpanIndex)
{
    state_.TimeSpanIndex = timeSpanIndex;
    ApplySpan();
}

// The start is fitted again for the new span, because a start that suited a short span can make a
// longer one run past the end of the year.
void TTidsAkse::ApplySpan()
{
    state_.ViewStart = KeepSpanInYear(state_.ViewStart, state_.YearStart, state_.YearEnd, state_.TimeSpanIndex);
    redraw_();
}

void TTidsAkse::Step(TimeStep step)
{
    const StepResult r = StepTimeWindow(state_.ViewStart, state_.YearStart, state_.YearEnd, state_.TimeSpanIndex,
                                        state_.SpanSeconds, step);
    // The start is stored and the graph redrawn even when the step beeps, unlike ChangeSpan and
    // NuClick, which return after the beep without a change.
    state_.ViewStart = r.viewStart;
    if (r.beep)
        beep();
    redraw_();
}

// The steps and the newest row call the same slots as the buttons, so a key and a click cannot
// come to differ. The first and last window have no button and go through MoveWindowTo.
void TTidsAkse::Perform(NavigationCommand command)
{
    switch (command) {
    case NavigationCommand::BigBack: Button1Click(); break;
    case NavigationCommand::SmallBack: Button2Click(); break;
    case NavigationCommand::SmallForward: Button3Click(); break;
    case NavigationCommand::BigForward: Button4Click(); break;
    case NavigationCommand::FirstWindow:
        MoveWindowTo(FirstWindowOfYear(state_.YearStart, state_.YearEnd, state_.TimeSpanIndex));
        break;
    case NavigationCommand::LastWindow:
        MoveWindowTo(LastWindowOfYear(state_.YearStart, state_.YearEnd, state_.TimeSpanIndex));
        break;
    case NavigationCommand::ShorterSpan: ChangeSpan(false); break;
    case NavigationCommand::LongerSpan: ChangeSpan(true); break;
    case NavigationCommand::NewestRow: NuClick(); break;
    }
}

// The start is taken as given, without a check against the year, so callers must pass one already
// worked out from the year's bounds.
void TTidsAkse::MoveWindowTo(DateTime viewStart)
{
    state_.ViewStart = viewStart;
    redraw_();
}

// The click also sets off ChooseSpan through the button's connection. That stores the index and
// redraws, so doing either here would repeat it. The button is used without a null check, which
// relies on NextSpan giving a valid index when it does not beep.
void TTidsAkse::ChangeSpan(bool longer)
{
    const SpanChangeResult next = NextSpan(state_.TimeSpanIndex, longer);
    if (next.beep) {
        beep();
        return;
    }
    // The click checks the radio button, so the dialog shows the new span.
    SpanButton(next.timeSpanIndex)->click();
}

void TTidsAkse::Button1Click() { Step(TimeStep::BigBack); }
void TTidsAkse::Button2Click() { Step(TimeStep::SmallBack); }
void TTidsAkse::Button3Click() { Step(TimeStep::SmallForward); }
void TTidsAkse::Button4Click() { Step(TimeStep::BigForward); }

void TTidsAkse::NuClick()
{
    const std::optional<DateTime> newest = NewestDrawnRow(state_);
    if (!newest) {
        beep();
        return;
    }
    // The start must be set before the end is worked out from it. The end is cut at the year's
    // end: with a start of 360, a length of 7 days and a year ending at 366, ViewEnd becomes 366,
    // not 367.
    state_.ViewStart = WindowOnNewestRow(state_.YearStart, state_.YearEnd, state_.TimeSpanIndex, *newest);
    // The live follow measures the next row against this window, even
    // before the time axis has drawn it.
    state_.ViewEnd = std::min(state_.ViewStart + SpanStep(state_.TimeSpanIndex).lengthDays, state_.YearEnd);
    redraw_();
}

} // namespace kurvato
