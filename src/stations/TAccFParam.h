#pragma once
// TAccFParam: bold flag, colour and offset of the accumulated-flow curve of
// one channel of one station. Not modal; one instance for the whole run,
// re-filled by every Vis. Owned by the channel dialog while that is open
// and by the main window otherwise, so the window manager keeps it above
// both.

#include "model/ViewerState.h"
#include "platform/Prompt.h"
#include "widgets/ColourPicker.h"
#include "widgets/DialogOwner.h"
#include "widgets/OkOnlyDialog.h"

#include <QPointer>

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

    // Keeps the dialog usable and on top while `modalDialog`, a modal
    // dialog of the same owner, is open (a modal dialog otherwise blocks
    // every window of its owner, and a click in it would raise it over this
    // one): the modal dialog owns this one until it is hidden, then the
    // main window does again.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ViewerState& state_;
    Prompt& prompt_;
    ColourPicker& picker_;
    Colour lastConfirmed_ = 0;       // the picker starts here
    QPointer<QWidget> besideDialog_; // the modal dialog that owns this one
    DialogOwner owner_{*this};
};

} // namespace kurvato
