/*
 * Builds the column of station buttons and runs what a press sets off. Widgets sit in buttons_
 * under their station number, while captions, marks, the enabled flag and the current page live in
 * the shared ViewerState. Changes therefore go into the state first, and ShowStationState() or
 * showPage() then brings the widgets into line. A press passes through the channel dialog, the
 * station's mark, loading and redrawing, in that order.
 */
#include "stations/StationColumn.h"

#include "model/StationPaging.h"
#include "platform/QtText.h"
#include "stations/TChannels.h"

#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace kurvato {

StationColumn::StationColumn(QWidget& window, ViewerState& state, Prompt& prompt, ColourPicker& picker,
                             TAccFParam& accFlowDialog, TShowIE& showIE, Actions actions)
    : QObject(&window), window_(window), state_(state), prompt_(prompt), picker_(picker), accFlowDialog_(accFlowDialog),
      showIE_(showIE), actions_(std::move(actions))
{
}

void StationColumn::AddStationButton(int index, const std::string& caption)
{
    if (index < 1)
        return;
    const int perPage = std::max(1, state_.ButtonsPerPage);
    // With 10 buttons to a page, station 11 is the first that does not fit and brings the page
    // button.
    if (index == perPage + 1 && !PageButton)
        placePageButton(perPage);
    auto* button = new QPushButton(toQString(caption), &window_);
    button->setObjectName(QStringLiteral("Station%1").arg(index));
    // The whole name, where the 50-pixel button cuts a long one.
    button->setToolTip(toQString(caption));
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, index] { StationButtonClick(index); });
    // Station 3 put into an empty vector makes four entries; 0 to 2 stay null until filled, and
    // buttonWidget() hands out null for them.
    if (buttons_.size() <= std::size_t(index))
        buttons_.resize(std::size_t(index) + 1, nullptr);
    // A second call for the same station replaces its button; for a new one this deletes null,
    // which does nothing.
    delete buttons_[index];
    buttons_[index] = button;
    placeButton(index, perPage);
    button->setVisible(index <= perPage);
    ShowStationState(index);
}

void StationColumn::placeButton(int index, int perPage)
{
    if (QPushButton* button = buttonWidget(index))
        button->setGeometry(state_.ButtonColumnX, StationButtonTop(index, perPage), kStationButtonWidth,
                            kStationButtonHeight);
}

void StationColumn::placePageButton(int perPage)
{
    if (!PageButton) {
        PageButton = new QPushButton(QStringLiteral(">>"), &window_);
        PageButton->setObjectName(QStringLiteral("PageButton"));
        PageButton->setFocusPolicy(Qt::NoFocus);
        connect(PageButton, &QPushButton::clicked, this, &StationColumn::NextStationPage);
    }
    PageButton->setGeometry(state_.ButtonColumnX, PageButtonTop(perPage), kStationButtonWidth, kStationButtonHeight);
    PageButton->show();
}

void StationColumn::Relayout()
{
    // Entry 0 is no station. With no buttons added yet this gives -1, and the loop below does not
    // run.
    const int n = int(buttons_.size()) - 1;
    const int perPage = std::max(1, state_.ButtonsPerPage);
    if (n > perPage)
        placePageButton(perPage);
    else if (PageButton)
        PageButton->hide();
    for (int i = 1; i <= n; ++i)
        placeButton(i, perPage);
    showPage();
}

void StationColumn::showPage()
{
    const int n = int(buttons_.size()) - 1;
    const int perPage = std::max(1, state_.ButtonsPerPage);
    for (int i = 1; i <= n; ++i)
        if (QPushButton* b = buttonWidget(i))
            b->setVisible(PageOfStation(i, perPage) == state_.StationPage);
}

void StationColumn::AddAllStationButtons()
{
    for (int i = 1; i <= state_.stationCount(); ++i)
        AddStationButton(i, state_.StationButtons(i).Caption);
}

// Null for a number out of range as well as for a gap, so callers must check the result.
QPushButton* StationColumn::buttonWidget(int n) const
{
    return n >= 1 && std::size_t(n) < buttons_.size() ? buttons_[n] : nullptr;
}

void StationColumn::ShowStationState(int n)
{
    QPushButton* button = buttonWidget(n);
    if (!button || !state_.isStation(n))
        return;
    const kurvato::StationButtonState& entry = state_.StationButtons(n);
    // Starting from the window's font lets the weight go back to normal when the mark is cleared.
    QFont font = window_.font();
    font.setBold(entry.Tag == 1);
    button->setFont(font);
    button->setEnabled(entry.Enabled);
}

void StationColumn::NextStationPage()
{
    const int n = int(buttons_.size()) - 1;
    const int perPage = std::max(1, state_.ButtonsPerPage);
    state_.StationPage = NextPage(state_.StationPage, n, perPage);
    showPage();
}

void StationColumn::StationButtonClick(int n)
{
    if (!state_.isStation(n))
        return;
    MSOpl& station = state_.Stations(n);
    // Without data the entry is disabled in the state and then shown so. This returns before
    // CurrentStation changes, so the station chosen earlier stays current.
    if (!station.HasData) {
        prompt_.show({"Datafil(er) findes IKKE", "Der findes ingen data fra : " + station.StationName,
                      MessageIcon::None, MessageButtons::OkCancel});
        state_.StationButtons(n).Enabled = false;
        ShowStationState(n);
        return;
    }
    state_.CurrentStation = n;
    {
        // The block ends the dialog's life before the mark is worked out from the selection now in
        // the state.
        TChannels dialog(state_, prompt_, picker_, accFlowDialog_, showIE_, &window_);
        dialog.VisAD(ChannelChoicesOf(state_, n));
    }
    SetStationMark(state_, n, StationHasSelection(state_, n));
    ShowStationState(n);
    // Loading goes before redrawing, so that the graph can draw on the new data. Either action may
    // be left empty.
    if (actions_.loadStation)
        actions_.loadStation(n);
    if (actions_.redraw)
        actions_.redraw();
}

} // namespace kurvato
