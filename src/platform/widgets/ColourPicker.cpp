#include "platform/widgets/ColourPicker.h"

#include <QColorDialog>

namespace kurvato {

std::optional<Colour> QtColourPicker::pick(QWidget* parent, Colour start)
{
    const QColor chosen = QColorDialog::getColor(QColor(redOf(start), greenOf(start), blueOf(start)), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return rgb(chosen.red(), chosen.green(), chosen.blue());
}

} // namespace kurvato
