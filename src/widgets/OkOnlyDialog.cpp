#include "widgets/OkOnlyDialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace kurvato {

OkOnlyDialog::OkOnlyDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
}

void OkOnlyDialog::closeEvent(QCloseEvent* event)
{
    if (closingByOk_)
        event->accept();
    else
        event->ignore();
}

void OkOnlyDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Window managers offer minimising in their window menu whatever the
    // title bar shows; a minimised dialog whose OK is the only way out
    // would leave its owner blocked behind nothing. It comes straight back.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); });
}

void OkOnlyDialog::closeByOk()
{
    closingByOk_ = true;
    done(QDialog::Accepted);
    closingByOk_ = false;
}

namespace {

QRect screenArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

int within(int position, int size, int start, int length)
{
    // Too large: keep the top-left corner visible.
    return std::max(start, std::min(position, start + length - size));
}

} // namespace

void placeOnScreen(QWidget& window, int x, int y)
{
    const QRect area = screenArea();
    const QSize size = window.frameGeometry().size().expandedTo(window.size());
    window.move(within(area.left() + x, size.width(), area.left(), area.width()),
                within(area.top() + y, size.height(), area.top(), area.height()));
}

void centreOnScreen(QWidget& window)
{
    const QRect area = screenArea();
    const QSize size = window.frameGeometry().size().expandedTo(window.size());
    placeOnScreen(window, (area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

} // namespace kurvato
