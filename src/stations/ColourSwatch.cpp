/*
 * The swatch's colour lives only in its palette's Window role, which showColour() sets and
 * swatchColour() reads back.
 */
#include "stations/ColourSwatch.h"

#include "platform/QtColour.h"

namespace kurvato {

QLabel* makeColourSwatch(QWidget* parent, const QString& blanks, QRect geometry, Colour colour)
{
    auto* swatch = new QLabel(blanks, parent);
    swatch->setGeometry(geometry);
    // A plain label leaves its background unpainted; without this the Window colour would not
    // show.
    swatch->setAutoFillBackground(true);
    showColour(*swatch, colour);
    return swatch;
}

void showColour(QLabel& swatch, Colour colour)
{
    QPalette palette = swatch.palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    swatch.setPalette(palette);
}

Colour swatchColour(const QLabel& swatch) { return fromQColor(swatch.palette().color(QPalette::Window)); }

} // namespace kurvato
