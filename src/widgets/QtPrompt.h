#pragma once
// The prompt service of the interactive program: message boxes and text
// input as real dialogs.

#include "platform/Prompt.h"

#include <QPointer>
#include <QString>

#include <map>
#include <string>

class QMessageBox;
class QWidget;

namespace kurvato {

class QtPrompt : public Prompt {
public:
    // Boxes are centred on `parent` when one is given.
    explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }

    MessageResult show(const Message& message) override;
    // A box that does not block, closed by its OK or by withdraw().
    void notify(const Message& message) override;
    void withdraw(const std::string& caption) override;
    std::string input(const std::string& caption, const std::string& label, const std::string& initial) override;

    // The notice shown under a caption, if any (for tests).
    QMessageBox* Notice(const std::string& caption) const;

private:
    QWidget* parent_;
    std::map<std::string, QPointer<QMessageBox>> notices_;
};

// "\r\n" (and a lone "\r") in a message becomes a line break.
QString messageText(const std::string& text);

} // namespace kurvato
