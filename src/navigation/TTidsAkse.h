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

    // The radio button of span 1..12.
    QRadioButton* SpanButton(int timeSpanIndex) const;

    // What a key of the main window does: the four steps as
    // their buttons make them, the first or last window of the year
    // (silent), the window on the newest row of the stations drawn (a beep
    // when they have none), or the next shorter or longer span as if its radio button
    // were clicked (a beep, and no change, when there is none).
    void Perform(NavigationCommand command);

    QRadioButton* m10 = nullptr;
    QRadioButton* m30 = nullptr;
    QRadioButton* T1 = nullptr;
    QRadioButton* T2 = nullptr;
    QRadioButton* T5 = nullptr;
    QRadioButton* T10 = nullptr;
    QRadioButton* D1 = nullptr;
    QRadioButton* D2 = nullptr;
    QRadioButton* U1 = nullptr;
    QRadioButton* U2 = nullptr;
    QRadioButton* M1 = nullptr;
    QRadioButton* M3 = nullptr;
    QPushButton* Button1 = nullptr; // "<<"
    QPushButton* Button2 = nullptr; // "<"
    QPushButton* Button3 = nullptr; // ">"
    QPushButton* Button4 = nullptr; // ">>"
    QPushButton* Nu = nullptr;      // back to now: the newest row

public Q_SLOTS:
    void m10Click();
    void m30Click();
    void T1Click();
    void T2Click();
    void T5Click();
    void T10Click();
    void D1Click();
    void D2Click();
    void U1Click();
    void U2click();
    void M1Click();
    void M3Click();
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
    std::array<QRadioButton*, 13> spanButtons_{};
};

} // namespace kurvato
