/*
 * Passes a URL to Qt's desktop services and returns their answer.
 */
#include "platform/widgets/DesktopOpener.h"

#include <QDesktopServices>

namespace kurvato {

bool openWithDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace kurvato
