#pragma once
// TStBillede: the start-up picture, shown for two seconds while the
// program starts. A click on the picture shows the about box and the two
// seconds start again when it is closed.

#include "platform/Prompt.h"

#include <QDialog>

class QLabel;
class QTimer;

namespace kurvato {

class TStBillede : public QDialog {
    Q_OBJECT
public:
    explicit TStBillede(Prompt& prompt, int intervalMs = 2000);

    // Sizes the splash to the picture and shows it modally until the timer
    // fires.
    void VisBillede();

    QLabel* Panel = nullptr;  // the picture
    QLabel* Label1 = nullptr; // white bold on blue
    QLabel* Label2 = nullptr; // bold light text on green
    QTimer* Timer1 = nullptr;

public Q_SLOTS:
    void Timer1Timer();
    void PanelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override {}

private:
    Prompt& prompt_;
};

// The start-up picture, drawn rather than shipped as a file.
QPixmap SplashPicture();

} // namespace kurvato
