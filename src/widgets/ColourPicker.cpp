#include "widgets/ColourPicker.h"

#include "platform/QtColour.h"

#include <QColorDialog>

namespace kurvato {

std::optional<Colour> QtColourPicker::pick(QWidget* parent, Colour start)
{
    // Qt's own dialog: a desktop's dialog would speak the session's language.
    const QColor chosen = QColorDialog::getColor(toQColor(start), parent, QString(), QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return std::nullopt;
    return fromQColor(chosen);
}

} // namespace kurvato
