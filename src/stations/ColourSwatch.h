#pragma once
// A colour swatch: a label of blanks whose background shows a colour.

#include "platform/Canvas.h"

#include <QLabel>

namespace kurvato {

QLabel* makeColourSwatch(QWidget* parent, const QString& blanks, QRect geometry, Colour colour);
void showColour(QLabel& swatch, Colour colour);
// The colour a swatch shows (for tests and screenshots).
Colour swatchColour(const QLabel& swatch);

} // namespace kurvato
