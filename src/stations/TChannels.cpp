/*
 * Runs the dialog that edits one station's channel settings as a working copy. ChannelChoicesOf
 * reads the flags out of the viewer state, VisAD passes them to Fill, and Fill builds a row of
 * widgets per channel, taking names, colours and offsets from the station record. Until OK, ticks
 * and offset texts live in the widgets and colours in AColorValue and DColorValue; Button1Click
 * then copies the rows that are not hidden back. Row numbers start at 1 throughout.
 */
#include "stations/TChannels.h"

#include "map/TShowIE.h"
#include "model/OffsetEntry.h"
#include "platform/FileSearch.h"
#include "platform/QtText.h"
#include "platform/TextFormats.h"
#include "stations/ColourSwatch.h"
#include "stations/TAccFParam.h"
#include "widgets/DialogFont.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kurvato {

namespace {

// Rows count from 1 and stand 22 pixels apart: row 1 is at 15, row 2 at 37, row 3 at 59.
int rowTop(int i) { return 15 + 22 * (i - 1); }

QLabel* headerLabel(QWidget* parent, const char* name, const char* text, int left, bool bold = false)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->adjustSize();
    l->move(left, 0);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->adjustSize();
    }
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* b = new QPushButton(text, parent);
    if (name)
        b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    // In a QDialog, Enter in a line edit presses an auto-default button, so typing an offset and
    // pressing Enter could otherwise set off Info or Slet alle.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const QString& text, QRect geometry, bool ticked)
{
    auto* box = new QCheckBox(text, parent);
    box->setGeometry(geometry);
    box->setChecked(ticked);
    return box;
}

} // namespace

bool nameHoldsFlow(const std::string& name) { return toUpperAscii(name).find("FLOW") != std::string::npos; }

// An empty result makes Fill hide the Info button. InfoDir is joined as it stands, so it has to
// end in its own separator.
std::string infoPagePath(const ViewerState& state, const MSOpl& station)
{
    const std::string& id = station.StationId;
    if (id.empty() || id.find_first_of("/\\") != std::string::npos || id == "." || id == "..")
        return {};
    return state.InfoDir + id + ".html";
}

// Makes only the parts that are the same for every station; the rows wait for Fill, which also
// moves the headings over their columns.
TChannels::TChannels(ViewerState& state, Prompt& prompt, ColourPicker& picker, TAccFParam& accFlowDialog,
                     TShowIE& showIE, QWidget* parent)
    : OkOnlyDialog(parent), state_(state), prompt_(prompt), picker_(picker), accFlowDialog_(accFlowDialog),
      showIE_(showIE)
{
    setObjectName(QStringLiteral("Channels"));
    setWindowTitle(QStringLiteral("måleværdier"));
    setFont(dialogFont());
    setFixedSize(678, 246);

    Label1 = headerLabel(this, "Label1", "Analoge indgange", 8);
    Label6 = headerLabel(this, "Label6", "Fed Graf", 112, true);
    Label7 = headerLabel(this, "Label7", "Vælg", 188);
    Label3 = headerLabel(this, "Label3", "Vis som middelværdi", 232);
    Label4 = headerLabel(this, "Label4", "Offset", 355);
    Label2 = headerLabel(this, "Label2", "Digitale indgange", 435);

    Info = button(this, "Info", QStringLiteral("Info"), QRect(10, 205, 75, 25));
    connect(Info, &QPushButton::clicked, this, &TChannels::InfoClick);
    SletAD = button(this, "SletAD", QStringLiteral("Slet alle"), QRect(100, 205, 75, 25));
    connect(SletAD, &QPushButton::clicked, this, &TChannels::SletADClick);
    Button1 = button(this, "Button1", QStringLiteral("OK"), QRect(628, 205, 41, 25));
    QFont bold = Button1->font();
    bold.setBold(true);
    Button1->setFont(bold);
    connect(Button1, &QPushButton::clicked, this, &TChannels::Button1Click);

    centreOnScreen(*this);
}

void TChannels::AddAnalogRow(int i, bool selected, bool bold, bool accFlow, bool mean, const std::string& name)
{
    const int y = rowTop(i);
    SelBox[i] = checkBox(this, toQString(name), QRect(25, y, 90, 20), selected);
    if (nameHoldsFlow(name)) {
        AccBox[i] = checkBox(this, QStringLiteral("Acc Flow"), QRect(115, y, 90, 20), accFlow);
        // Connected after checkBox has set the tick, so filling a row that starts ticked does not
        // open the accumulated-flow dialog; later changes do reach AccFlowValg.
        connect(AccBox[i], &QCheckBox::toggled, this, [this, i](bool ticked) { AccFlowValg(i, ticked); });
    }
    BoldBox[i] = checkBox(this, QString(), QRect(200, y, 30, 20), bold);
    AColorBtn[i] = button(this, nullptr, QStringLiteral("Farve"), QRect(255, y + 2, 32, 18));
    connect(AColorBtn[i], &QPushButton::clicked, this, [this, i] { AColorClick(i); });
    AColorMark[i] = makeColourSwatch(this, QStringLiteral("   "), QRect(290, y + 4, 15, 15), 0);
    MeanBox[i] = checkBox(this, QString(), QRect(340, y, 30, 20), mean);
    OffsetEdit[i] = new QLineEdit(this);
    OffsetEdit[i]->setGeometry(415, y, 60, 20);
}

void TChannels::AddDigitalRow(int i, bool selected, const std::string& name)
{
    const int y = rowTop(i);
    DSelBox[i] = checkBox(this, toQString(name), QRect(520, y, 90, 20), selected);
    DColorBtn[i] = button(this, nullptr, QStringLiteral("Farve"), QRect(620, y + 2, 32, 18));
    connect(DColorBtn[i], &QPushButton::clicked, this, [this, i] { DColorClick(i); });
    DColorMark[i] = makeColourSwatch(this, QStringLiteral("   "), QRect(660, y + 4, 15, 15), 0);
}

// Deletes the rows of an earlier Fill and sets each slot to null. The null matters for AccBox:
// AddAnalogRow fills it only for a flow channel, so a slot left over from another station would
// point at a deleted box.
void TChannels::removeRows()
{
    auto drop = [](auto& row) {
        for (auto& w : row) {
            delete w;
            w = nullptr;
        }
    };
    drop(SelBox);
    drop(AccBox);
    drop(MeanBox);
    drop(BoldBox);
    drop(AColorBtn);
    drop(AColorMark);
    drop(OffsetEdit);
    drop(DSelBox);
    drop(DColorBtn);
    drop(DColorMark);
}

// For an index that names no station the flags stay false and the caption empty, but the index is
// kept; Button1Click tests it again and closes without storing.
ChannelChoices ChannelChoicesOf(const ViewerState& state, int station)
{
    ChannelChoices choices;
    choices.station = station;
    if (!state.isStation(station))
        return choices;
    choices.caption = state.Stations(station).StationName;
    choices.selected = state.AnalogSelected(station);
    choices.bold = state.AnalogBold(station);
    choices.accFlow = state.AccFlowSelected(station);
    choices.mean = state.AnalogMean(station);
    choices.digitalSelected = state.DigitalSelected(station);
    return choices;
}

void TChannels::Fill(const ChannelChoices& choices)
{
    Label1->move(10, 0);
    Label6->move(180, 0);
    Label7->move(260, 0);
    Label3->move(310, 0);
    Label4->move(425, 0);
    Label2->move(535, 0);
    // These headings start hidden and come back with the first channel or input that is present,
    // so a station without digital inputs shows no heading for them.
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label6})
        l->hide();

    removeRows();
    StationIndex = choices.station;
    static const MSOpl kNoStation{};
    const MSOpl& r = state_.isStation(choices.station) ? state_.Stations(choices.station) : kNoStation;

    for (int i = 1; i <= kAnalogChannels; ++i) {
        AddAnalogRow(i, choices.selected[i], choices.bold[i], choices.accFlow[i], choices.mean[i], r.AName[i]);
        const bool present = r.AEnabled[i];
        for (QWidget* w :
             {static_cast<QWidget*>(SelBox[i]), static_cast<QWidget*>(BoldBox[i]), static_cast<QWidget*>(MeanBox[i]),
              static_cast<QWidget*>(OffsetEdit[i]), static_cast<QWidget*>(AColorBtn[i])})
            w->setVisible(present);
        if (AccBox[i])
            AccBox[i]->setVisible(present);
        AColorValue[i] = r.AColor[i];
        showColour(*AColorMark[i], AColorValue[i]);
        AColorMark[i]->setVisible(present);
        if (present) {
            OffsetEdit[i]->setText(toQString(formatOffsetPair(r.AOp[i], r.AFactor[i])));
            for (QLabel* l : {Label1, Label3, Label4, Label6})
                l->show();
        }
    }

    for (int i = 1; i <= kDigitalInputs; ++i) {
        AddDigitalRow(i, choices.digitalSelected[i], r.DName[i]);
        const bool present = r.DEnabled[i];
        DSelBox[i]->setVisible(present);
        DColorBtn[i]->setVisible(present);
        DColorValue[i] = r.DColor[i];
        showColour(*DColorMark[i], DColorValue[i]);
        DColorMark[i]->setVisible(present);
        if (present)
            Label2->show();
    }

    InfoFile = infoPagePath(state_, r);
    Info->setVisible(!InfoFile.empty() && fileExists(resolvePath(InfoFile)));
    setWindowTitle(QStringLiteral("Vis måleværdier for ") + toQString(choices.caption));
}

void TChannels::VisAD(const ChannelChoices& choices)
{
    Fill(choices);
    // Modal to the main window only, so that the accumulated-flow dialog,
    // a window of its own, stays usable.
    if (parentWidget())
        setWindowModality(Qt::WindowModal);
    // This has to happen before exec, which does not return until the dialog is closed.
    if (accFlowDialog_.isVisible())
        accFlowDialog_.KeepUsableBeside(*this);
    exec();
}

// Stores row by row. A rejected offset neither stops the loop nor takes back what is already
// stored; it only keeps the dialog open, and the next OK stores the rows again.
void TChannels::Button1Click()
{
    const int s = StationIndex;
    if (!state_.isStation(s)) {
        closeByOk();
        return;
    }
    MSOpl& record = state_.Stations(s);
    bool rejected = false;
    for (int i = 1; i <= kAnalogChannels; ++i) {
        // isHidden looks at the box's own state, whereas isVisible would be false for every row
        // while the dialog itself is not shown. Rows hidden by Fill are skipped, so the settings
        // of absent channels stay as they were.
        if (!SelBox[i] || SelBox[i]->isHidden())
            continue;
        const bool selected = SelBox[i]->isChecked();
        state_.AnalogSelected(s)[i] = selected;
        // Mean and bold count only for a selected channel: a ticked Fed Graf box beside an
        // unticked channel is stored as false. Accumulated flow is stored as ticked, whether or
        // not the channel is selected.
        state_.AnalogMean(s)[i] = MeanBox[i]->isChecked() && selected;
        state_.AnalogBold(s)[i] = BoldBox[i]->isChecked() && selected;
        if (AccBox[i])
            state_.AccFlowSelected(s)[i] = AccBox[i]->isChecked();
        record.AColor[i] = AColorValue[i];
        if (ApplyOffsetEntry(OffsetEdit[i]->text().toStdString(), record.AOp[i], record.AFactor[i], prompt_)
            == OffsetEntryOutcome::Rejected)
            rejected = true;
    }
    for (int i = 1; i <= kDigitalInputs; ++i) {
        if (!DSelBox[i] || DSelBox[i]->isHidden())
            continue;
        state_.DigitalSelected(s)[i] = DSelBox[i]->isChecked();
        record.DColor[i] = DColorValue[i];
    }
    if (!rejected)
        closeByOk();
}

// Changes only the boxes; nothing is stored before OK, and colours and offsets stay. Unticking an
// AccBox does emit toggled, but AccFlowValg ignores false.
void TChannels::SletADClick()
{
    for (int i = 1; i <= kAnalogChannels; ++i) {
        for (QCheckBox* box : {SelBox[i], BoldBox[i], MeanBox[i], AccBox[i]})
            if (box)
                box->setChecked(false);
    }
    for (int i = 1; i <= kDigitalInputs; ++i)
        if (DSelBox[i])
            DSelBox[i]->setChecked(false);
}

void TChannels::InfoClick() { showIE_.OpenInfoPage(this, InfoFile); }

void TChannels::AColorClick(int row)
{
    // The picker opens at the colour last confirmed in this dialog, for an analog or a digital row
    // alike, not at the row's own colour. Cancelling leaves the row and that memory untouched.
    if (const auto colour = picker_.pick(this, lastConfirmed_)) {
        lastConfirmed_ = *colour;
        AColorValue[row] = *colour;
        showColour(*AColorMark[row], *colour);
    }
}

void TChannels::DColorClick(int row)
{
    if (const auto colour = picker_.pick(this, lastConfirmed_)) {
        lastConfirmed_ = *colour;
        DColorValue[row] = *colour;
        showColour(*DColorMark[row], *colour);
    }
}

// Unticking leaves an accumulated-flow dialog that is already open as it is.
void TChannels::AccFlowValg(int row, bool ticked)
{
    if (ticked)
        accFlowDialog_.Vis(StationIndex, row);
}

} // namespace kurvato
