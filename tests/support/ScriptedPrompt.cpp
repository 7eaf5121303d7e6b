#include "support/ScriptedPrompt.h"

namespace kurvato {

MessageResult ScriptedPrompt::show(const Message& message)
{
    messages_.push_back(message);
    if (answers_.empty())
        return defaultAnswer_;
    const MessageResult r = answers_.front();
    answers_.pop_front();
    return r;
}

std::string ScriptedPrompt::input(const std::string& caption, const std::string& label, const std::string&)
{
    messages_.push_back({caption, label, MessageIcon::Question, MessageButtons::OkCancel});
    if (inputs_.empty())
        return {};
    std::string s = std::move(inputs_.front());
    inputs_.pop_front();
    return s;
}

} // namespace kurvato
