#pragma once
// Asking where to save the map picture. The window asks through a function
// so that tests can answer without a dialog.

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace kurvato {

struct SaveMapRequest {
    std::string title;
    std::string folder;        // where the dialog starts
    std::string suggestedName; // without extension; "jpg" is added
};

// The chosen path, or nullopt (or an empty path) when the user cancelled:
// the contract of every save dialog of the program.
using SaveMapAsker = std::function<std::optional<std::string>(QWidget* parent, const SaveMapRequest& request)>;

// The program's save dialog (widgets/SaveFileDialog.h) with the
// request's title, filter "Jpeg|*.jpg" and default extension "jpg".
std::optional<std::string> askWithFileDialog(QWidget* parent, const SaveMapRequest& request);

} // namespace kurvato
