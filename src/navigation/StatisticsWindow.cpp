/*
 * Shows the statistics of the time window as labels in one grid, built anew at each refresh.
 * Refresh makes two passes over the curves: the first finds the columns that hold a figure, the
 * second adds labels for those columns only, so headings and figures stay in line. The window
 * stores no figures, just a reference to the viewer state, which must outlive it. RowTexts and
 * CurveLabel read their answers back from the labels.
 */
#include "navigation/StatisticsWindow.h"

#include "graph/WindowStatistics.h"
#include "platform/QtColour.h"
#include "platform/QtText.h"
#include "platform/TextFormats.h"
#include "widgets/DialogFont.h"

#include <QGridLayout>
#include <QLabel>
#include <QPalette>

#include <array>
#include <vector>

namespace kurvato {

namespace {

// The label belongs to the parent from the start; the grid only places it. Colour and weight are
// changed on copies of the label's palette and font and then set back, so the rest of both is
// kept.
QLabel* cell(QWidget* parent, const std::string& text, Colour colour, bool bold = false)
{
    auto* label = new QLabel(toQString(text), parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(colour));
    label->setPalette(palette);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

StatisticsWindow::StatisticsWindow(const ViewerState& state, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state)
{
    setObjectName(QStringLiteral("Statistik"));
    setWindowTitle(QStringLiteral("Statistik"));
    setFont(dialogFont());
    grid_ = new QGridLayout(this);
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(2);
}

void StatisticsWindow::refresh()
{
    // Taking item 0 moves the others down, and an empty grid gives null, which ends the loop. A
    // layout item does not own its widget, so the label is deleted separately; otherwise the old
    // text would stay on the window.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int row = 0;
    // A ViewStart of 0 counts as no graph drawn, and then no dates are formatted.
    const std::string period = state_.ViewStart == 0 ? "Der er ikke tegnet nogen graf"
                                                     : "Fra " + formatDateTimeSeconds(state_.ViewStart) + " til "
                                                           + formatDateTimeSeconds(state_.ViewEnd);
    // The period spans all the columns, so its long text does not have to fit in the first one.
    grid_->addWidget(cell(this, period, 0), row++, 0, 1, int(kStatisticsColumns));
    const std::vector<StationStatistics> statistics = WindowStatistics(state_);
    // A figure no curve shown has (a volume without a flow) takes no room.
    std::array<bool, kStatisticsColumns> used{};
    for (const StationStatistics& station : statistics)
        for (const CurveStatistics& curve : station.curves) {
            const StatisticsRow cells = StatisticsCells(curve);
            // One filled cell in one curve is enough to keep the column for all the curves.
            for (std::size_t c = 0; c < kStatisticsColumns; ++c)
                used[c] = used[c] || !cells[c].empty();
        }
    const StatisticsRow& headings = StatisticsHeadings();
    // The first heading stays even when there are no curves. A skipped column is not closed up:
    // heading c and figure c both sit in grid column c.
    for (std::size_t c = 0; c < kStatisticsColumns; ++c)
        if (used[c] || c == 0)
            grid_->addWidget(cell(this, headings[c], 0, true), row, int(c));
    ++row;
    for (const StationStatistics& station : statistics) {
        grid_->addWidget(cell(this, station.name + ":", 0, true), row++, 0, 1, int(kStatisticsColumns));
        for (const CurveStatistics& curve : station.curves) {
            const StatisticsRow cells = StatisticsCells(curve);
            for (std::size_t c = 0; c < kStatisticsColumns; ++c) {
                if (!used[c])
                    continue;
                QLabel* label = cell(this, cells[c], curve.colour);
                if (c > 0)
                    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid_->addWidget(label, row, int(c));
            }
            ++row;
        }
    }
    // The size is fitted after the last label is in, so the window can shrink as well as grow from
    // one refresh to the next.
    adjustSize();
}

std::vector<std::vector<QString>> StatisticsWindow::RowTexts() const
{
    // QGridLayout keeps its row count when items are taken out, so after a refresh to a shorter
    // table the result can end in empty rows.
    std::vector<std::vector<QString>> rows(std::size_t(grid_->rowCount()));
    for (int i = 0; i < grid_->count(); ++i) {
        int r = 0;
        int c = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid_->getItemPosition(i, &r, &c, &rowSpan, &columnSpan);
        if (const auto* label = qobject_cast<QLabel*>(grid_->itemAt(i)->widget())) {
            std::vector<QString>& texts = rows[std::size_t(r)];
            // The row grows only as far as the column needs. With labels in columns 0 and 3 it
            // gets four texts, the middle two empty. A label that spans columns is entered once,
            // under its first.
            if (texts.size() <= std::size_t(c))
                texts.resize(std::size_t(c) + 1);
            texts[std::size_t(c)] = label->text();
        }
    }
    return rows;
}

// The whole text must match, and the first match is returned, or null when there is none. The
// pointer lasts only until the next refresh, which deletes the labels.
QLabel* StatisticsWindow::CurveLabel(const QString& name) const
{
    for (QLabel* label : findChildren<QLabel*>())
        if (label->text() == name)
            return label;
    return nullptr;
}

} // namespace kurvato
