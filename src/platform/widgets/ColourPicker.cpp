#include "platform/widgets/ColourPicker.h"

#include <QColorDialog>

namespace kurvato {

std::optional<Colour> QtColourPicker::pick(QWidget* parent, Colour start)
{
    // Qt's own dialog: a desktop's dialog would speak the session's language.
    const QColor chosen = QColorDialog::getColor(QColor(redOf(start), greenOf(start), blueOf(start)), parent, QString(),
                                                 QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return std::nullopt;
    return rgb(chosen.red(), chosen.green(), chosen.blue());
}

} // namespace kurvato
