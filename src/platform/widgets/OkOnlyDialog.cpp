/*
 * A dialog base that ignores close events unless closeByOk() is running, and helpers that keep a
 * window inside the primary screen's available area.
 */
#include "platform/widgets/OkOnlyDialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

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

void OkOnlyDialog::closeByOk()
{
    // Raised only around done(), so that a close event sent meanwhile is accepted; lowered again
    // because the dialog can be shown anew.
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

// A window 200 wide, asked for at 900 in an area from 0 to 1000, lands at 800.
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
    // Offsets count from the area's corner, which placeOnScreen() adds: 376 in a width of 800
    // gives 212.
    placeOnScreen(window, (area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

} // namespace kurvato
