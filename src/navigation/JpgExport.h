#pragma once
// Saving the graph as a JPEG picture where the user chooses, with a save
// dialog that always starts in the installation root.

#include "graph/SaveGraphJpeg.h"
#include "model/ViewerState.h"
#include "platform/Prompt.h"

#include <functional>
#include <optional>
#include <string>

class QFileDialog;
class QWidget;

namespace kurvato {

class TGrafU;

// Asks for the file to save: starts in `folder` with `suggestedName`; the
// chosen path, or nullopt when cancelled (widgets/SaveFileDialog.h
// runs the dialogs so). Tests answer through one of these instead.
using SaveFileDialogRunner = std::function<std::optional<std::string>(QWidget* parent, const std::string& folder,
                                                                      const std::string& suggestedName)>;

// The JPG button's dialog: "jpg" added to a name without suffix, the one
// filter "Jpeg".
QFileDialog* makeSaveJpgDialog(QWidget* parent, const std::string& folder, const std::string& suggestedName);
std::optional<std::string> RunSaveJpgDialog(QWidget* parent, const std::string& folder,
                                            const std::string& suggestedName);

// The current station's name in lower case followed by "graf".
std::string SuggestedJpgName(const ViewerState& state);

// The JPG button: OutputDir becomes the root folder, the dialog asks, and
// the chosen folder and file name are kept in OutputDir (with its trailing
// "/") and JpgFileName before the graph is saved there. A failed write is
// shown through `prompt`.
GraphSaveOutcome SaveGraphJpegAs(ViewerState& state, TGrafU& grafU, Prompt& prompt, const SaveFileDialogRunner& dialog,
                                 QWidget* parent);

} // namespace kurvato
