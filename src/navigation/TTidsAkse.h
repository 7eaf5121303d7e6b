#pragma once
// TTidsAkse: the time-axis tool window. Chooses one of the twelve spans and
// steps the time window through the year; shown without being modal, so it
// can stay open beside the graph.

#include "model/NavigationKeys.h"
#include "model/TimeStepping.h"
#include "model/ViewerState.h"

#include <QDialog>

#include <array>
#include <functional>

class QPushButton;
class QRadioButton;

namespace kurvato {

class TTidsAkse : public QDialog {
    Q_OBJECT
public:
    // `redraw` draws the graph afresh; it is called after every change.
    TTidsAkse(ViewerState& state, std::function<void()> redraw, QWidget* parent = nullptr);

    // The radio button of span 1..12 (object names "m10", "m30", "T1", "T2",
    // "T5", "T10", "D1", "D2", "U1", "U2", "M1", "M3"); a click chooses its span.
    QRadioButton* SpanButton(int timeSpanIndex) const;

    // What a key of the main window does: the four steps as
    // their buttons make them, the first or last window of the year
    // (silent), the window on the newest row of the stations drawn (a beep
    // when they have none), or the next shorter or longer span as if its radio button
    // were clicked (a beep, and no change, when there is none).
    void Perform(NavigationCommand command);

    QPushButton* Button1 = nullptr; // "<<"
    QPushButton* Button2 = nullptr; // "<"
    QPushButton* Button3 = nullptr; // ">"
    QPushButton* Button4 = nullptr; // ">>"
    QPushButton* Nu = nullptr;      // back to now: the newest row

public Q_SLOTS:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void NuClick();

private:
    // Sets the span and keeps the window inside the year.
    void ChooseSpan(int timeSpanIndex);
    void ApplySpan();
    void Step(TimeStep step);
    void MoveWindowTo(DateTime viewStart);
    void ChangeSpan(bool longer);

    ViewerState& state_;
    std::function<void()> redraw_;
    std::array<QRadioButton*, SpanTable.size()> spanButtons_{};
};

} // namespace kurvato
