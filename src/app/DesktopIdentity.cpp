#include "app/DesktopIdentity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QSize>
#include <QString>

namespace kurvato {

void applyDesktopIdentity()
{
    const QString appId = QStringLiteral("dk.brondaviks.Kurvato");
    QGuiApplication::setDesktopFileName(appId);
    // The icon installed in the icon theme; without it (a build tree, a
    // program copied by hand) the renders built into the program.
    QIcon builtIn;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/kurvato/icons/%1x%1/apps/%2.png").arg(size).arg(appId), QSize(size, size));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(appId, builtIn));
}

} // namespace kurvato
