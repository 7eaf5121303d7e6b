#pragma once
// The one conversion between the program's colours and Qt's: a drawing, a
// swatch, a label and the colour dialog all show the same red, green and
// blue.

#include "platform/Canvas.h"

#include <QColor>
#include <QRgb>

namespace kurvato {

inline QColor toQColor(Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// The opaque pixel value of the colour in a 32-bit picture.
inline QRgb toQRgb(Colour c) { return qRgb(redOf(c), greenOf(c), blueOf(c)); }

// The colour of a Qt colour; its alpha is dropped.
inline Colour fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

} // namespace kurvato
