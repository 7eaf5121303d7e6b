#pragma once
// The user-prompt service: message boxes, questions and text input. The
// interactive program shows real dialogs, the batch run writes to stderr,
// and tests script the answers. Texts are UTF-8; "\r\n" in a text is a line
// break.

#include <string>
#include <utility>
#include <vector>

namespace kurvato {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageResult { Ok, Cancel, Yes, No };

struct Message {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

class Prompt {
public:
    virtual ~Prompt() = default;

    // Shows the message and returns the button pressed (closing the box
    // counts as Cancel, or No, or Ok for a box with only OK).
    virtual MessageResult show(const Message& message) = 0;

    // Asks for a line of text; Cancel gives the empty text.
    virtual std::string input(const std::string& caption, const std::string& label, const std::string& initial) = 0;

    // A notice: shown without waiting for the user, so whatever raised it
    // goes on (a viewer that follows its files keeps following while the
    // notice stands). A later notice with the same caption takes the place
    // of one still shown. Prompts that cannot show anything without waiting
    // show it as a message.
    virtual void notify(const Message& message) { show(message); }

    // Takes back a notice with this caption that is no longer true, if it
    // is still shown.
    virtual void withdraw(const std::string& caption) { (void)caption; }

    // Convenience for the common plain box with only OK.
    void inform(const std::string& caption, const std::string& text, MessageIcon icon = MessageIcon::Information)
    {
        show({caption, text, icon, MessageButtons::Ok});
    }
};

// The batch run's prompt: every message goes to stderr as one line per
// text line; questions take their first button, input gives the empty text.
class BatchPrompt : public Prompt {
public:
    MessageResult show(const Message& message) override;
    std::string input(const std::string& caption, const std::string& label, const std::string& initial) override;
    int messageCount() const { return count_; }

private:
    int count_ = 0;
};

// Keeps messages to be shown later, once what raised them is done (a
// drawing, a refresh of the data): their box then never opens in the middle
// of it. It only informs, so it answers nothing.
class MessageQueue : public Prompt {
public:
    MessageResult show(const Message& message) override
    {
        messages_.push_back(message);
        return MessageResult::Ok;
    }
    // Notices are kept as notices, withdrawals in order with them.
    void notify(const Message& message) override { notices_.push_back({message, false}); }
    void withdraw(const std::string& caption) override { notices_.push_back({{caption, {}}, true}); }
    std::string input(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::vector<Message> take() { return std::exchange(messages_, {}); }
    bool empty() const { return messages_.empty() && notices_.empty(); }

    // Hands the notices and withdrawals kept to `to`, in order.
    void passNotices(Prompt& to)
    {
        for (const auto& [message, withdrawn] : std::exchange(notices_, {})) {
            if (withdrawn)
                to.withdraw(message.caption);
            else
                to.notify(message);
        }
    }

private:
    std::vector<Message> messages_;
    std::vector<std::pair<Message, bool>> notices_; // true: a withdrawal
};

} // namespace kurvato
