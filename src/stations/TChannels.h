#pragma once
// TChannels: the choice of one station's analog channels and digital
// inputs, with mean, bold, accumulated-flow, colour and offset settings.
// Made afresh for every press of a station button; OK stores the choices
// straight into the viewer state and the station record.

#include "model/ViewerState.h"
#include "platform/Prompt.h"
#include "widgets/ColourPicker.h"
#include "widgets/OkOnlyDialog.h"

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kurvato {

class TAccFParam;
class TShowIE;

// What the dialog shows for one station: the choices it starts from, one
// flag per analog channel (1..kAnalogChannels) or digital input
// (1..kDigitalInputs).
struct ChannelChoices {
    std::string caption;                  // the station's name, in the title
    int station = 0;                      // where OK stores the choices
    AnalogArray<bool> selected{};         // the channel is drawn
    AnalogArray<bool> bold{};             // ... with a thick pen
    AnalogArray<bool> accFlow{};          // its accumulated flow is drawn (FLOW channels)
    AnalogArray<bool> mean{};             // it is drawn as mean values
    DigitalArray<bool> digitalSelected{}; // the input is drawn
};

// The choices the state holds for `station`, with its name as the caption.
ChannelChoices ChannelChoicesOf(const ViewerState& state, int station);

class TChannels : public OkOnlyDialog {
    Q_OBJECT
public:
    TChannels(ViewerState& state, Prompt& prompt, ColourPicker& picker, TAccFParam& accFlowDialog, TShowIE& showIE,
              QWidget* parent = nullptr);

    // Fills the dialog for `station`, shows it modally and returns once OK
    // has stored the choices.
    void VisAD(const ChannelChoices& choices);

    // The filling part of VisAD, without showing; a second call replaces the
    // rows of the first.
    void Fill(const ChannelChoices& choices);

    int StationIndex = 0;
    std::string InfoFile;

    QLabel* Label1 = nullptr; // "Analoge indgange"
    QLabel* Label2 = nullptr; // "Digitale indgange"
    QLabel* Label3 = nullptr; // "Vis som middelværdi"
    QLabel* Label4 = nullptr; // "Offset"
    QLabel* Label6 = nullptr; // "Fed Graf"
    QLabel* Label7 = nullptr; // "Vælg"
    QPushButton* Info = nullptr;
    QPushButton* SletAD = nullptr;
    QPushButton* Button1 = nullptr; // "OK"

    AnalogArray<QCheckBox*> SelBox{};
    AnalogArray<QCheckBox*> AccBox{}; // null unless the channel's name holds "FLOW"
    AnalogArray<QCheckBox*> MeanBox{};
    AnalogArray<QCheckBox*> BoldBox{};
    AnalogArray<QPushButton*> AColorBtn{};
    AnalogArray<QLabel*> AColorMark{};
    AnalogArray<QLineEdit*> OffsetEdit{};
    AnalogArray<Colour> AColorValue{};
    DigitalArray<QCheckBox*> DSelBox{};
    DigitalArray<QPushButton*> DColorBtn{};
    DigitalArray<QLabel*> DColorMark{};
    DigitalArray<Colour> DColorValue{};

public Q_SLOTS:
    void Button1Click();
    void InfoClick();
    void SletADClick();

private:
    void removeRows();
    void AddAnalogRow(int i, bool selected, bool bold, bool accFlow, bool mean, const std::string& name);
    void AddDigitalRow(int i, bool selected, const std::string& name);
    void AColorClick(int row);
    void DColorClick(int row);
    void AccFlowValg(int row, bool ticked);

    ViewerState& state_;
    Prompt& prompt_;
    ColourPicker& picker_;
    TAccFParam& accFlowDialog_;
    TShowIE& showIE_;
    Colour lastConfirmed_ = 0; // the picker starts here; black in a new dialog
};

// A channel name that earns an "Acc Flow" box: "FLOW" in any letter case.
bool nameHoldsFlow(const std::string& name);

// InfoDir + StationId + ".html"; empty for an identifier that would lead
// out of the information folder.
std::string infoPagePath(const ViewerState& state, const MSOpl& station);

} // namespace kurvato
