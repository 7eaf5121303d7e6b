#pragma once
// The colour picker behind every "Farve" button. The dialogs remember the
// last colour confirmed and hand it in as the start; tests script the
// answers.

#include "platform/Canvas.h"

#include <optional>

class QWidget;

namespace kurvato {

class ColourPicker {
public:
    virtual ~ColourPicker() = default;
    // The colour confirmed, or nothing when the user cancelled.
    virtual std::optional<Colour> pick(QWidget* parent, Colour start) = 0;
};

// QColorDialog.
class QtColourPicker : public ColourPicker {
public:
    std::optional<Colour> pick(QWidget* parent, Colour start) override;
};

} // namespace kurvato
