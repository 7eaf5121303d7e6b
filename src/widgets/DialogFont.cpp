/*
 * Builds the font from two narrow families in order of preference, with sans-serif as the fallback
 * hint.
 */
#include "widgets/DialogFont.h"

#include <QStringList>

namespace kurvato {

QFont dialogFont()
{
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace kurvato
