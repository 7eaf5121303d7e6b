/*
 * Sets a handler that calls Qt's beep.
 */
#include "widgets/SystemBeep.h"

#include "platform/Beep.h"

#include <QApplication>

namespace kurvato {

void installSystemBeep()
{
    setBeepHandler([] { QApplication::beep(); });
}

} // namespace kurvato
