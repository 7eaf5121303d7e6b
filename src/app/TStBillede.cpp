/*
 * Paints the start-up picture and shows it as a frameless modal dialog that a timer ends.
 * VisBillede starts the timer and blocks in exec() until Timer1Timer calls done(). The event
 * filter turns left clicks on the picture or its labels into PanelClick, which stops the timer
 * while the about box is open.
 */
#include "app/TStBillede.h"

#include "installation/StartupLogic.h"
#include "platform/ProgramInfo.h"
#include "widgets/OkOnlyDialog.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cmath>

namespace kurvato {

// QPixmap needs the application object to exist before this is called.
QPixmap SplashPicture()
{
    QPixmap picture(420, 240);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, QColor(30, 60, 150));
    sky.setColorAt(0.6, QColor(90, 150, 210));
    // Two stops this close make a sharp horizon: 0.6 and 0.61 of 240 are 144 and 146.4 pixels
    // down.
    sky.setColorAt(0.61, QColor(40, 130, 60));
    sky.setColorAt(1, QColor(20, 90, 40));
    p.fillRect(picture.rect(), sky);
    // A few curves, as the program draws them.
    const QColor colours[] = {QColor(255, 80, 80), QColor(255, 255, 120), QColor(255, 255, 255)};
    for (int c = 0; c < 3; ++c) {
        p.setPen(QPen(colours[c], 2));
        QPointF last(0, 90 + 25 * c);
        for (int x = 4; x <= 420; x += 4) {
            // Curve c swings 22 pixels about the height 90 + 25 * c, and each is stretched more
            // than the last: for c = 1 that is 93 to 137, with a wave of about 264 pixels (2 * pi
            // * 42).
            const QPointF next(x, 90 + 25 * c + 22 * std::sin(x / (30.0 + 12 * c) + c));
            p.drawLine(last, next);
            last = next;
        }
    }
    return picture;
}

TStBillede::TStBillede(Prompt& prompt, int intervalMs)
    : QDialog(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), prompt_(prompt)
{
    setObjectName(QStringLiteral("StBillede"));
    Panel = new QLabel(this);
    Panel->setPixmap(SplashPicture());
    Panel->move(10, 10);
    Panel->adjustSize();
    Panel->installEventFilter(this);

    Label1 = new QLabel(this);
    Label1->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: blue; font-weight: bold; "
                                         "font-size: 16px; padding: 2px 6px; }"));
    Label1->move(30, 24);

    Label2 = new QLabel(QStringLiteral("KURVATO Loading"), this);
    Label2->setAttribute(Qt::WA_TranslucentBackground);
    Label2->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 255, 200); background: transparent; "
                                         "font-weight: bold; font-size: 14px; }"));
    Label2->adjustSize();
    Label2->move(30, 210);
    // Clicks on the labels count as clicks on the picture.
    Label1->installEventFilter(this);
    Label2->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setInterval(intervalMs);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TStBillede::Timer1Timer);
}

void TStBillede::VisBillede()
{
    // The picture lies at (10, 10), so 20 extra pixels leave an even margin of 10: 420 x 240 gives
    // 440 x 260.
    setFixedSize(Panel->width() + 20, Panel->height() + 20);
    Label1->setText(QString::fromUtf8(kProgramTitle));
    Label1->adjustSize();
    centreOnScreen(*this);
    // Has to come before exec(), which returns only when the dialog is finished.
    Timer1->start();
    exec();
}

void TStBillede::Timer1Timer()
{
    Timer1->stop();
    // done() ends exec() directly; reject() is overridden to do nothing, so Escape cannot close
    // the picture.
    done(QDialog::Accepted);
}

void TStBillede::PanelClick()
{
    // A timer left running could end the picture while the box is open. start() afterwards counts
    // the whole interval again.
    Timer1->stop();
    prompt_.show({"", AboutText(), MessageIcon::Information, MessageButtons::Ok});
    Timer1->start();
}

bool TStBillede::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast is valid only for a mouse event.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && (watched == Panel || watched == Label1 || watched == Label2)) {
        PanelClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kurvato
