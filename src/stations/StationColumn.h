#pragma once
// The station buttons on the main window: one push button per station,
// paged with ">>", each mirroring its entry of ViewerState::StationButtons
// (caption, mark, bold caption, enabled). A press opens a fresh channel
// dialog, marks the station, loads its data and redraws.

#include "model/ViewerState.h"
#include "platform/Prompt.h"
#include "widgets/ColourPicker.h"

#include <QObject>

#include <functional>
#include <vector>

class QPushButton;
class QWidget;

namespace kurvato {

class TAccFParam;
class TShowIE;

class StationColumn : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int station)> loadStation; // the station's data, read once
        std::function<void()> redraw;                 // the graph on the main window
    };

    StationColumn(QWidget& window, ViewerState& state, Prompt& prompt, ColourPicker& picker, TAccFParam& accFlowDialog,
                  TShowIE& showIE, Actions actions);

    // Creates the button of station `index` (1, 2, ... in order) with its
    // caption, and the ">>" button when the first station does not fit on
    // the first page.
    void AddStationButton(int index, const std::string& caption);
    // Buttons for every station the state holds, 1..N.
    void AddAllStationButtons();

    // Shows the mark, weight and enabled state of station n's entry.
    void ShowStationState(int n);

    // Places the column again after the window's inside changed size: the
    // button column and the buttons a page holds follow the state.
    void Relayout();

    QPushButton* buttonWidget(int n) const;
    QPushButton* PageButton = nullptr;

public Q_SLOTS:
    void NextStationPage();
    void StationButtonClick(int n);

private:
    void placeButton(int index, int perPage);
    void placePageButton(int perPage);
    void showPage();

    QWidget& window_;
    ViewerState& state_;
    Prompt& prompt_;
    ColourPicker& picker_;
    TAccFParam& accFlowDialog_;
    TShowIE& showIE_;
    Actions actions_;
    std::vector<QPushButton*> buttons_; // 1..N; entry 0 unused
};

} // namespace kurvato
