#pragma once
// A prompt for tests: records every message and answers from a script
// (queued answers first, then the default).

#include "platform/Prompt.h"

#include <deque>
#include <vector>

namespace kurvato {

class ScriptedPrompt : public Prompt {
public:
    MessageResult show(const Message& message) override;
    void notify(const Message& message) override;
    void withdraw(const std::string& caption) override;
    std::string input(const std::string& caption, const std::string& label, const std::string& initial) override;

    void queueAnswer(MessageResult r) { answers_.push_back(r); }
    void queueInput(std::string text) { inputs_.push_back(std::move(text)); }
    void setDefaultAnswer(MessageResult r) { defaultAnswer_ = r; }

    const std::vector<Message>& messages() const { return messages_; }
    // Every notice given, and those still standing (not withdrawn nor
    // replaced by one of the same caption).
    const std::vector<Message>& notices() const { return notices_; }
    std::vector<Message> standingNotices() const;
    void clear()
    {
        messages_.clear();
        notices_.clear();
        withdrawn_.clear();
    }

private:
    std::vector<Message> messages_;
    std::vector<Message> notices_;
    std::vector<std::size_t> withdrawn_; // indexes into notices_
    std::deque<MessageResult> answers_;
    std::deque<std::string> inputs_;
    MessageResult defaultAnswer_ = MessageResult::Ok;
};

} // namespace kurvato
