#pragma once
// Exporting the data of the window as CSV where the user chooses, with a
// save dialog made as the JPG button's is, starting in the installation
// folder.

#include "model/ViewerState.h"
#include "navigation/JpgExport.h"
#include "platform/Prompt.h"

#include <optional>
#include <string>

class QFileDialog;
class QWidget;

namespace kurvato {

// The JPG button's dialog with "csv" added to a name without suffix and the
// one filter "CSV".
QFileDialog* makeSaveCsvDialog(QWidget* parent, const std::string& folder, const std::string& suggestedName);
std::optional<std::string> RunSaveCsvDialog(QWidget* parent, const std::string& folder,
                                            const std::string& suggestedName);

// The current station's name in lower case followed by "data.csv".
std::string SuggestedCsvName(const ViewerState& state);

enum class CsvExportOutcome { Written, Cancelled, Failed };

// Ctrl+E: the dialog asks in the installation folder, and the data of the
// last drawing's window are written to the file chosen. A failed write is
// shown through `prompt`. The JPG button's folder and file name stay.
CsvExportOutcome ExportWindowCsvAs(const ViewerState& state, Prompt& prompt, const SaveFileDialogRunner& dialog,
                                   QWidget* parent);

} // namespace kurvato
