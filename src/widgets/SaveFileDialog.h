#pragma once
// The save dialog every "save as" of the program shows (graph JPEG, graph
// picture, CSV, map), and its one cancel contract: the chosen path, or
// nullopt when the user cancelled. Callers take an empty path as a cancel too,
// since a dialog stand-in may answer with one.

#include <QStringList>

#include <optional>
#include <string>

class QFileDialog;
class QWidget;

namespace kurvato {

// Qt's own dialog (a desktop's would speak the session's language and may
// drop the filter or the question before replacing a file), starting in
// `folder` with `suggestedName`, the given name filters, the suffix
// `defaultSuffix` added to a name without one, a question before
// overwriting a file, resizable.
QFileDialog* makeSaveFileDialog(QWidget* parent, const std::string& folder, const std::string& suggestedName,
                                const QStringList& nameFilters, const QString& defaultSuffix);

// Runs the dialog: the file chosen, or nullopt when it was cancelled or
// nothing was chosen.
std::optional<std::string> runSaveFileDialog(QFileDialog& dialog);

} // namespace kurvato
