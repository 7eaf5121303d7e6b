/*
 * Shows a station's name as a coloured label and turns mouse events into a single clicked signal,
 * with one flag shared between the double-click and release handlers.
 */
#include "map/MapLabel.h"

#include <QMouseEvent>

#include <utility>

namespace kurvato {

MapLabel::MapLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    // A station's name is shown as written, never read as markup.
    setTextFormat(Qt::PlainText);
    setText(text);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 0));
    colours.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(colours);
    setAutoFillBackground(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setCursor(Qt::PointingHandCursor);
    adjustSize();
}

// Accepting the press keeps it from the parent and brings the matching release to this label.
void MapLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void MapLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Qt sends press, release, double-click, release: the first release emits clicked, the second
    // only clears the flag.
    if (std::exchange(releaseEndsDoubleClick_, false))
        return;
    // Letting go outside the label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(this);
}

void MapLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    releaseEndsDoubleClick_ = true;
}

} // namespace kurvato
