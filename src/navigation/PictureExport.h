#pragma once
// The graph out of the window as a picture: "Gem graf som" (Ctrl+S) saves
// it as PNG, PDF or SVG where the user chooses, and Ctrl+C copies it to the
// clipboard. Both take the graph as drawn at the window's size, without
// the value box.

#include "graph/SaveGraphJpeg.h"
#include "model/ViewerState.h"
#include "platform/PictureFiles.h"
#include "platform/Prompt.h"

#include <functional>
#include <optional>
#include <string>

class QFileDialog;
class QString;
class QWidget;

namespace kurvato {

class TGrafU;

// The file chosen in the dialog, and the format of the filter chosen.
struct ChosenPictureFile {
    std::string path;
    PictureFormat filter = PictureFormat::Png;
};

// Asks for the file to save: starts in `folder` with `suggestedName`;
// nullopt when cancelled.
using SavePictureDialogRunner = std::function<std::optional<ChosenPictureFile>(
    QWidget* parent, const std::string& folder, const std::string& suggestedName)>;

// The dialog "Gem graf som": the filters PNG, PDF and SVG, in that order;
// the suffix added to a name without one follows the filter chosen.
QFileDialog* makeSavePictureDialog(QWidget* parent, const std::string& folder, const std::string& suggestedName);
std::optional<ChosenPictureFile> RunSavePictureDialog(QWidget* parent, const std::string& folder,
                                                      const std::string& suggestedName);
// The format a filter of that dialog stands for.
PictureFormat PictureFormatOfFilter(const QString& filter);

// Ctrl+S: the dialog starts in the installation root with the JPG button's
// suggested name; the graph is saved in the format the chosen name's suffix
// names, else in the filter's. A failure is shown through `prompt`.
GraphSaveOutcome SaveGraphPictureAs(ViewerState& state, TGrafU& grafU, Prompt& prompt,
                                    const SavePictureDialogRunner& dialog, QWidget* parent);

enum class GraphCopyOutcome { Copied, NoPicture };

// Ctrl+C: the graph's picture onto the clipboard. No memory for the
// picture is shown through `prompt`.
GraphCopyOutcome CopyGraphToClipboard(ViewerState& state, TGrafU& grafU, Prompt& prompt);

} // namespace kurvato
