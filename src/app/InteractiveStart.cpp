#include "app/InteractiveStart.h"

#include "app/DesktopIdentity.h"
#include "app/QtApplication.h"
#include "app/TWGraf.h"
#include "installation/InstallationFolder.h"
#include "platform/DisplayPlatform.h"
#include "platform/ExitStatus.h"
#include "widgets/DanishTranslation.h"
#include "widgets/FolderDialog.h"
#include "widgets/QtPrompt.h"
#include "widgets/SystemBeep.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace kurvato {

namespace {

constexpr const char* kNoWindowsLine =
    "kurvato: kan ikke åbne vinduer (ingen skærm); kørsel uden skærm: kurvato AUTORUN JOB\n";

} // namespace

int runInteractive(char* programName, const CommandLine& line)
{
    static char fallbackName[] = "kurvato";
    int qtArgc = 1;
    char* qtArgv[] = {programName ? programName : fallbackName, nullptr};
    // Every dialog is Qt's own: a desktop's would speak the session's
    // language instead of Danish.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    std::unique_ptr<QGuiApplication> app;
    if (!QApplication::instance()) {
        const DisplayPlatformForQtStart platform; // XWayland where a Wayland session offers it
        app = MakeQtApplication(QtApplicationKind::Widgets, qtArgc, qtArgv, kNoWindowsLine);
    }
    QApplication::setApplicationName(QStringLiteral("Kurvato"));
    applyDesktopIdentity();
    installSystemBeep();
    const QtTranslationLoad translation = installDanishQtTranslation();
    if (translation.outcome == QtTranslationLoad::Outcome::Missing)
        std::fprintf(stderr,
                     "kurvato: Qts danske tekster mangler (%s): standardknapper og -dialoger vises på engelsk. "
                     "Installer pakken qt6-translations-l10n.\n",
                     qPrintable(translation.file));

    {
        QtPrompt prompt;
        if (EnterInstallationFolder(line, prompt, ChooseFolder) == FolderStart::Cancelled)
            return int(ExitStatus::Success);
    }

    TWGraf window;
    // Closing the main window ends the program even while a dialog of its
    // own is still open.
    QObject::connect(&window, &TWGraf::closed, qApp, &QCoreApplication::quit);
    if (!window.FormCreate(line))
        return int(ExitStatus::Success);
    window.show();
    return QApplication::exec();
}

} // namespace kurvato
