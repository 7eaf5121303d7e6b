/*
 * Swaps Qt's Danish catalogue into the running application, touching the earlier translator only
 * once the new one has loaded.
 */
#include "widgets/DanishTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace kurvato {

QtTranslationLoad installDanishQtTranslation(const QString& folder)
{
    const QString dir = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    const QString file = QDir(dir).filePath(QStringLiteral("qtbase_da.qm"));
    // One translator for the whole run, owned by the application.
    static QPointer<QTranslator> installed;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file)) {
        delete translator;
        return {QtTranslationLoad::Outcome::Missing, file};
    }
    // The QPointer turns null when the application deletes its child translator, so a later call
    // never removes or deletes one that is already gone.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed.data();
    }
    installed = translator;
    QCoreApplication::installTranslator(translator);
    return {QtTranslationLoad::Outcome::Loaded, file};
}

} // namespace kurvato
