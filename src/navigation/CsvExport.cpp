/*
 * Asks for a file name and writes the window's data there as CSV. ExportWindowCsvAs takes the
 * dialog as a callable and passes it the start folder and suggested name. A missing callable, a
 * dismissed dialog and an empty name all count as cancelled, without a message; a write that fails
 * is reported through the prompt.
 */
#include "navigation/CsvExport.h"

#include "graph/WindowCsv.h"
#include "platform/FileSearch.h"
#include "platform/QtText.h"
#include "widgets/SaveFileDialog.h"

#include <QFileDialog>

#include <memory>

namespace kurvato {

QFileDialog* makeSaveCsvDialog(QWidget* parent, const std::string& folder, const std::string& suggestedName)
{
    return makeSaveFileDialog(parent, folder, suggestedName, {QStringLiteral("CSV (*.csv)")}, QStringLiteral("csv"));
}

std::optional<std::string> RunSaveCsvDialog(QWidget* parent, const std::string& folder,
                                            const std::string& suggestedName)
{
    // Owned here, so the dialog goes on return instead of staying with its parent.
    const std::unique_ptr<QFileDialog> dialog(makeSaveCsvDialog(parent, folder, suggestedName));
    return runSaveFileDialog(*dialog);
}

std::string SuggestedCsvName(const ViewerState& state)
{
    if (!state.isStation(state.CurrentStation))
        return "data.csv";
    const std::string& name = state.Stations(state.CurrentStation).StationName;
    // Lowered as Unicode text, so "Ærø" gives "ærødata.csv".
    return toQString(name).toLower().toStdString() + "data.csv";
}

CsvExportOutcome ExportWindowCsvAs(const ViewerState& state, Prompt& prompt, const SaveFileDialogRunner& dialog,
                                   QWidget* parent)
{
    if (!dialog)
        return CsvExportOutcome::Cancelled;
    // The root without its trailing separator, as the JPG button starts.
    std::string folder = state.RootDir;
    // pop_back on an empty string is undefined; "/data/" becomes "/data".
    if (!folder.empty())
        folder.pop_back();
    const std::optional<std::string> chosen = dialog(parent, folder, SuggestedCsvName(state));
    if (!chosen || chosen->empty())
        return CsvExportOutcome::Cancelled;
    const CsvWriteResult written = WriteWindowCsv(state, normaliseSeparators(*chosen));
    if (written.outcome != CsvWriteOutcome::Written) {
        prompt.inform(kCsvWriteFailedCaption, written.message, MessageIcon::Error);
        return CsvExportOutcome::Failed;
    }
    return CsvExportOutcome::Written;
}

} // namespace kurvato
