/*
 * Edits the bold flag, colour and offset of one channel's accumulated flow in a dialog that is
 * reused from call to call. Vis() copies the values from the state into the widgets and
 * PickedColor, and Button1Click() writes them back to the station and channel remembered in
 * between. The dialog can stand beside a modal one: it then takes that one as its owner and
 * watches for its closing through an event filter.
 */
#include "stations/TAccFParam.h"

#include "model/OffsetEntry.h"
#include "platform/QtText.h"
#include "stations/ColourSwatch.h"
#include "widgets/DialogFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kurvato {

namespace {

QLabel* label(QWidget* parent, const char* text, QRect geometry, bool bold = false)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(geometry);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

TAccFParam::TAccFParam(ViewerState& state, Prompt& prompt, ColourPicker& picker, QWidget* owner)
    : OkOnlyDialog(owner), state_(state), prompt_(prompt), picker_(picker)
{
    setObjectName(QStringLiteral("AccFParam"));
    setWindowTitle(QStringLiteral("Vælg parametre for akumuleret Flow"));
    setFont(dialogFont());
    // 384 x 130 with its frame.
    setFixedSize(376, 103);
    // Closing this dialog must not count towards ending the program when the last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);

    label(this, "Fed graf", QRect(24, 5, 48, 13), true);
    label(this, "Vælg", QRect(104, 5, 25, 13));
    label(this, "Offset", QRect(200, 5, 28, 13));

    AccFgraf = new QCheckBox(this);
    AccFgraf->setObjectName(QStringLiteral("AccFgraf"));
    AccFgraf->setGeometry(32, 25, 25, 17);
    QFont bold = AccFgraf->font();
    bold.setBold(true);
    AccFgraf->setFont(bold);

    Button2 = new QPushButton(QStringLiteral("Farve"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(96, 25, 32, 18);
    connect(Button2, &QPushButton::clicked, this, &TAccFParam::Button2Click);

    Label1 = makeColourSwatch(this, QStringLiteral("     "), QRect(136, 25, 15, 13), rgb(0, 0, 255));

    AccOff = new QLineEdit(QStringLiteral("0"), this);
    AccOff->setObjectName(QStringLiteral("AccOff"));
    AccOff->setGeometry(192, 25, 60, 21);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(304, 56, 41, 25);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TAccFParam::Button1Click);

    placeOnScreen(*this, 520, 418);
}

void TAccFParam::Vis(int station, int channel)
{
    // Channels count from 1, and these numbers index the arrays below; a pair out of range leaves
    // the dialog as it was.
    if (!state_.isStation(station) || channel < 1 || channel > kAnalogChannels)
        return;
    StationIndex = station;
    ChannelIndex = channel;
    const MSOpl& record = state_.Stations(station);
    AccFgraf->setChecked(state_.AccFlowBold(station)[channel]);
    // A working copy: the record keeps its own colour until OK is pressed.
    PickedColor = record.AccColor[channel];
    showColour(*Label1, PickedColor);
    AccOff->setText(toQString(formatOffsetPair(record.AccOp[channel], record.AccFactor[channel])));
    // Owned by the modal channel dialog that opened it, else by the main
    // window; the window system learns the owner when the dialog is shown.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this)
        KeepUsableBeside(*modal);
    else if (isHidden() && parentWidget())
        owner_.set(*parentWidget());
    // When already visible, the dialog merely takes on the new channel's values and comes to the
    // front.
    if (isHidden())
        show();
    raise();
    activateWindow();
}

void TAccFParam::KeepUsableBeside(QWidget& modalDialog)
{
    owner_.set(modalDialog);
    // The same dialog again already has the filter. For another one the filter moves over, so a
    // single dialog is watched at a time.
    if (besideDialog_ == &modalDialog)
        return;
    if (besideDialog_)
        besideDialog_->removeEventFilter(this);
    besideDialog_ = &modalDialog;
    modalDialog.installEventFilter(this);
}

bool TAccFParam::eventFilter(QObject* watched, QEvent* event)
{
    // Minimising the modal dialog (a spontaneous hide) does not close it.
    if (watched == besideDialog_ && event->type() == QEvent::Hide && !event->spontaneous()) {
        // The modal dialog may be destroyed once it is hidden, so the pointer to it is dropped
        // here and ownership goes back to the parent window.
        besideDialog_->removeEventFilter(this);
        besideDialog_ = nullptr;
        if (parentWidget())
            owner_.set(*parentWidget());
    }
    return OkOnlyDialog::eventFilter(watched, event);
}

void TAccFParam::Button2Click()
{
    // The picker starts from the colour last confirmed here, not from the swatch: after red was
    // picked for one channel, it opens on red for the next. Cancelling changes nothing.
    if (const auto colour = picker_.pick(this, lastConfirmed_)) {
        lastConfirmed_ = *colour;
        PickedColor = *colour;
        showColour(*Label1, PickedColor);
    }
}

void TAccFParam::Button1Click()
{
    const int s = StationIndex;
    const int c = ChannelIndex;
    // Checked again because the state may have changed since Vis(), or Vis() may never have
    // accepted a channel; the dialog then closes without storing anything.
    if (!state_.isStation(s) || c < 1 || c > kAnalogChannels) {
        closeByOk();
        return;
    }
    MSOpl& record = state_.Stations(s);
    state_.AccFlowBold(s)[c] = AccFgraf->isChecked();
    record.AccColor[c] = PickedColor;
    // A rejected offset keeps the dialog open for another try; the bold flag and colour are stored
    // by then.
    if (ApplyOffsetEntry(AccOff->text().toStdString(), record.AccOp[c], record.AccFactor[c], prompt_)
        != OffsetEntryOutcome::Rejected)
        closeByOk();
}

} // namespace kurvato
