#include "map/SaveMapDialog.h"

#include "platform/FileSearch.h"
#include "platform/QtText.h"
#include "widgets/SaveFileDialog.h"

#include <QFileDialog>

#include <memory>

namespace kurvato {

std::optional<std::string> askWithFileDialog(QWidget* parent, const SaveMapRequest& request)
{
    // The folder as it is on disk, whatever the letter case of OutputDir.
    const std::unique_ptr<QFileDialog> dialog(
        makeSaveFileDialog(parent, resolvePath(request.folder), request.suggestedName, {QStringLiteral("Jpeg (*.jpg)")},
                           QStringLiteral("jpg")));
    dialog->setWindowTitle(toQString(request.title));
    return runSaveFileDialog(*dialog);
}

} // namespace kurvato
