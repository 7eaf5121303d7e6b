#pragma once
// The statistics of the time window in a small window of its own, beside
// the graph and never in its way: the period, and a line of figures per
// drawn curve in the curve's colour under its station's name. It shows the
// window as last drawn, and the main window has it follow every drawing.

#include "model/ViewerState.h"

#include <QWidget>

#include <vector>

class QGridLayout;
class QLabel;

namespace kurvato {

class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    StatisticsWindow(const ViewerState& state, QWidget* owner);

    // Shows the figures of the last drawing's window.
    void refresh();

    // The texts shown, a row of the table at a time (the period first).
    std::vector<std::vector<QString>> RowTexts() const;
    // The label of a curve's first cell, by its text ("A1 (l/s)").
    QLabel* CurveLabel(const QString& name) const;

private:
    const ViewerState& state_;
    QGridLayout* grid_ = nullptr;
};

} // namespace kurvato
