#include "stations/ColourSwatch.h"

namespace kurvato {

QLabel* makeColourSwatch(QWidget* parent, const QString& blanks, QRect geometry, Colour colour)
{
    auto* swatch = new QLabel(blanks, parent);
    swatch->setGeometry(geometry);
    swatch->setAutoFillBackground(true);
    showColour(*swatch, colour);
    return swatch;
}

void showColour(QLabel& swatch, Colour colour)
{
    QPalette palette = swatch.palette();
    palette.setColor(QPalette::Window, QColor(redOf(colour), greenOf(colour), blueOf(colour)));
    swatch.setPalette(palette);
}

Colour swatchColour(const QLabel& swatch)
{
    const QColor c = swatch.palette().color(QPalette::Window);
    return rgb(c.red(), c.green(), c.blue());
}

} // namespace kurvato
