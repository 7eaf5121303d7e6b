#pragma once
// TAccFParam: bold flag, colour and offset of the accumulated-flow curve of
// one channel of one station. Not modal; one instance for the whole run,
// re-filled by every Vis. Owned by the main window, so the window manager
// keeps it above that window while it is open.

#include "model/ViewerState.h"
#include "platform/Prompt.h"
#include "platform/widgets/ColourPicker.h"
#include "platform/widgets/OkOnlyDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kurvato {

class TAccFParam : public OkOnlyDialog {
    Q_OBJECT
public:
    TAccFParam(ViewerState& state, Prompt& prompt, ColourPicker& picker, QWidget* owner = nullptr);

    // Fills the dialog for the station and channel and shows it without
    // waiting. Indices that name no station or channel are ignored.
    void Vis(int station, int channel);

    // Keeps the dialog usable while `modalDialog`, a modal dialog of the
    // same owner, is open (a modal dialog otherwise blocks every window of
    // its owner).
    void KeepUsableBeside(QWidget& modalDialog);

    int StationIndex = 0;
    int ChannelIndex = 0;
    Colour PickedColor = 0;

    QCheckBox* AccFgraf = nullptr;
    QPushButton* Button2 = nullptr; // "Farve"
    QLabel* Label1 = nullptr;       // colour swatch
    QLineEdit* AccOff = nullptr;
    QPushButton* Button1 = nullptr; // "OK"

public Q_SLOTS:
    void Button1Click();
    void Button2Click();

private:
    ViewerState& state_;
    Prompt& prompt_;
    ColourPicker& picker_;
    Colour lastConfirmed_ = 0; // the picker starts here
};

} // namespace kurvato
