#include "platform/RememberedFolder.h"

#include <QSettings>
#include <QString>

namespace kurvato {

// The organisation and application are named here rather than taken from
// the application object, so that every caller (and a test) reads the one
// file.

std::string RememberedInstallationFolder()
{
    const QSettings settings(QStringLiteral("Brondaviks"), QStringLiteral("Kurvato"));
    return settings.value(QStringLiteral("start/installationFolder")).toString().toStdString();
}

void RememberInstallationFolder(const std::string& folder)
{
    QSettings settings(QStringLiteral("Brondaviks"), QStringLiteral("Kurvato"));
    settings.setValue(QStringLiteral("start/installationFolder"), QString::fromStdString(folder));
}

} // namespace kurvato
