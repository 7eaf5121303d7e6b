#pragma once
// TYselect: the Y-axis dialog. Shown without being modal, filled with the
// current range; OK applies a valid range typed by hand and hides it.

#include "model/ViewerState.h"
#include "platform/Prompt.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kurvato {

class TYselect : public QDialog {
    Q_OBJECT
public:
    // `redraw` draws the graph afresh after a range is applied.
    TYselect(ViewerState& state, Prompt& prompt, std::function<void()> redraw, QWidget* parent = nullptr);

    // Puts the texts of the top and the bottom in the entries, replacing
    // whatever was typed, and shows the dialog.
    void ShowRange(const std::string& top, const std::string& bottom);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button1 = nullptr;

public Q_SLOTS:
    void Button1Click();

private:
    ViewerState& state_;
    Prompt& prompt_;
    std::function<void()> redraw_;
};

} // namespace kurvato
