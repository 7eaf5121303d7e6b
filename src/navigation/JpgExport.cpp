#include "navigation/JpgExport.h"

#include "graph/SaveGraphJpeg.h"
#include "platform/FileSearch.h"
#include "platform/QtText.h"

#include <QFileDialog>
#include <QString>

#include <memory>

namespace kurvato {

QFileDialog* makeSaveFileDialog(QWidget* parent, const std::string& folder, const std::string& suggestedName,
                                const QStringList& nameFilters, const QString& defaultSuffix)
{
    auto* dialog = new QFileDialog(parent);
    // Qt's own dialog: a desktop's dialog would speak the session's language
    // and may drop the filter or the question before replacing a file.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(defaultSuffix);
    dialog->setNameFilters(nameFilters);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setOption(QFileDialog::ReadOnly, false);
    dialog->setSizeGripEnabled(true);
    if (!folder.empty())
        dialog->setDirectory(toQString(folder));
    dialog->selectFile(toQString(suggestedName));
    return dialog;
}

QFileDialog* makeSaveJpgDialog(QWidget* parent, const std::string& folder, const std::string& suggestedName)
{
    return makeSaveFileDialog(parent, folder, suggestedName, {QStringLiteral("Jpeg (*.jpg)")}, QStringLiteral("jpg"));
}

std::optional<std::string> RunSaveJpgDialog(QWidget* parent, const std::string& folder,
                                            const std::string& suggestedName)
{
    std::unique_ptr<QFileDialog> dialog(makeSaveJpgDialog(parent, folder, suggestedName));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().front().toStdString();
}

std::string SuggestedJpgName(const ViewerState& state)
{
    if (!state.isStation(state.CurrentStation))
        return "graf";
    // Station names may hold Danish letters; Qt lowers them too.
    const std::string& name = state.Stations(state.CurrentStation).StationName;
    return toQString(name).toLower().toStdString() + "graf";
}

GraphSaveOutcome SaveGraphJpegAs(ViewerState& state, TGrafU& grafU, Prompt& prompt, const SaveFileDialogRunner& dialog,
                                 QWidget* parent)
{
    // The root without its trailing separator: the dialog always starts
    // there, never in the folder used last.
    state.OutputDir = state.RootDir;
    if (!state.OutputDir.empty())
        state.OutputDir.pop_back();
    if (!dialog)
        return GraphSaveOutcome::Cancelled;
    const std::optional<std::string> chosen = dialog(parent, state.OutputDir, SuggestedJpgName(state));
    if (!chosen || chosen->empty())
        return GraphSaveOutcome::Cancelled;

    const std::string path = normaliseSeparators(*chosen);
    state.OutputDir = folderPart(path);
    state.JpgFileName = fileNamePart(path);
    return SaveGraphJpeg(state, grafU, prompt);
}

} // namespace kurvato
