#include "map/SaveMapDialog.h"

#include "platform/FileSearch.h"
#include "platform/QtText.h"

#include <QFileDialog>

namespace kurvato {

std::string askWithFileDialog(QWidget* parent, const SaveMapRequest& request)
{
    QFileDialog dialog(parent, toQString(request.title));
    // Qt's own dialog, in Danish whatever the desktop and its language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Jpeg (*.jpg)"));
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    dialog.setDirectory(QFile::decodeName(resolvePath(request.folder).c_str()));
    dialog.selectFile(toQString(request.suggestedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

} // namespace kurvato
