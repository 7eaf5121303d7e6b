/*
 * Runs a modal folder chooser and converts paths with QFile's file-name encoding in both
 * directions, so callers pass and receive the bytes the file system uses.
 */
#include "widgets/FolderDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace kurvato {

std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& start)
{
    const QString startFolder = QFile::decodeName(start.c_str());
    // Emptiness is tested separately because QDir takes an empty path as the current folder, which
    // exists.
    QFileDialog dialog(nullptr, QString::fromStdString(caption),
                       !start.empty() && QDir(startFolder).exists() ? startFolder : QDir::homePath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

} // namespace kurvato
