#pragma once
// A dialog whose only way out is its own OK button: no title-bar buttons,
// Escape and the window manager's close do nothing, and it cannot be
// minimised.

#include <QDialog>

namespace kurvato {

class OkOnlyDialog : public QDialog {
    Q_OBJECT
public:
    explicit OkOnlyDialog(QWidget* parent = nullptr);

    // Escape lands here.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The OK handlers call this to leave: hides a shown dialog and ends a
    // modal one.
    void closeByOk();

private:
    bool closingByOk_ = false;
};

// Centres `window` on the primary screen, kept inside it when the screen
// is smaller than the window.
void centreOnScreen(QWidget& window);
// Moves `window` to (x, y) of the primary screen, pulled back inside it
// where it would stand out.
void placeOnScreen(QWidget& window, int x, int y);

} // namespace kurvato
