#pragma once
// Asking where to save the map picture. The window asks through a function
// so that tests can answer without a dialog.

#include <functional>
#include <string>

class QWidget;

namespace kurvato {

struct SaveMapRequest {
    std::string title;
    std::string folder;        // where the dialog starts
    std::string suggestedName; // without extension; "jpg" is added
};

// The chosen path, or empty when the user cancelled.
using SaveMapAsker = std::function<std::string(QWidget* parent, const SaveMapRequest& request)>;

// The save-file dialog: filter "Jpeg|*.jpg", default extension "jpg", a
// question before overwriting, resizable.
std::string askWithFileDialog(QWidget* parent, const SaveMapRequest& request);

} // namespace kurvato
