#pragma once
// The prompt service of the interactive program: message boxes and text
// input as real dialogs.

#include "platform/Prompt.h"

#include <QString>

class QWidget;

namespace kurvato {

class QtPrompt : public Prompt {
public:
    // Boxes are centred on `parent` when one is given.
    explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }

    MessageResult show(const Message& message) override;
    std::string input(const std::string& caption, const std::string& label, const std::string& initial) override;

private:
    QWidget* parent_;
};

// "\r\n" (and a lone "\r") in a message becomes a line break.
QString messageText(const std::string& text);

} // namespace kurvato
