#include "app/InteractiveStart.h"

#include "app/QtApplication.h"
#include "app/TWGraf.h"
#include "platform/DisplayPlatform.h"
#include "platform/ExitStatus.h"
#include "platform/widgets/DanishTranslation.h"
#include "platform/widgets/SystemBeep.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kurvato {

namespace {

constexpr const char* kNoWindowsLine =
    "kurvato: kan ikke åbne vinduer (ingen skærm); kørsel uden skærm: kurvato AUTORUN JOB\n";

} // namespace

int runInteractive(int argc, char** argv)
{
    const std::vector<std::string> parameters(argc > 1 ? argv + 1 : argv, argc > 1 ? argv + argc : argv);
    static char fallbackName[] = "kurvato";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    std::unique_ptr<QGuiApplication> app;
    if (!QApplication::instance()) {
        const DisplayPlatformForQtStart platform; // XWayland where a Wayland session offers it
        app = MakeQtApplication(QtApplicationKind::Widgets, qtArgc, qtArgv, kNoWindowsLine);
    }
    QApplication::setApplicationName(QStringLiteral("Kurvato"));
    installSystemBeep();
    const QtTranslationLoad translation = installDanishQtTranslation();
    if (translation.outcome == QtTranslationLoad::Outcome::Missing)
        std::fprintf(stderr,
                     "kurvato: Qts danske tekster mangler (%s): standardknapper og -dialoger vises på engelsk. "
                     "Installer pakken qt6-translations-l10n.\n",
                     qPrintable(translation.file));

    TWGraf window;
    // Closing the main window ends the program even while a dialog of its
    // own is still open.
    QObject::connect(&window, &TWGraf::closed, qApp, &QCoreApplication::quit);
    if (!window.FormCreate(parameters))
        return int(ExitStatus::Success);
    window.show();
    return QApplication::exec();
}

} // namespace kurvato
