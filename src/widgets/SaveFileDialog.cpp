/*
 * Builds a save dialog and runs it in separate steps, so a caller can still adjust the dialog in
 * between. Running it blocks until the user decides and does not delete it.
 */
#include "widgets/SaveFileDialog.h"

#include "platform/QtText.h"

#include <QFileDialog>

namespace kurvato {

QFileDialog* makeSaveFileDialog(QWidget* parent, const std::string& folder, const std::string& suggestedName,
                                const QStringList& nameFilters, const QString& defaultSuffix)
{
    // The caller receives the raw pointer: a parent deletes the dialog at the latest with itself,
    // but without a parent the caller must do so.
    auto* dialog = new QFileDialog(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(defaultSuffix);
    dialog->setNameFilters(nameFilters);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setOption(QFileDialog::ReadOnly, false);
    dialog->setSizeGripEnabled(true);
    // With no folder given, the dialog keeps its own starting folder.
    if (!folder.empty())
        dialog->setDirectory(toQString(folder));
    dialog->selectFile(toQString(suggestedName));
    return dialog;
}

std::optional<std::string> runSaveFileDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

} // namespace kurvato
