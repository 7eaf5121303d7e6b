/*
 * Records what would have been shown and answers at once from queues filled beforehand. Questions
 * and input requests share one message list, while notices have their own and are marked as
 * withdrawn rather than erased.
 */
#include "support/ScriptedPrompt.h"

#include <algorithm>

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

void ScriptedPrompt::notify(const Message& message)
{
    // Withdrawing before the new notice is added keeps the new one standing; the other way round
    // it would be withdrawn too.
    withdraw(message.caption);
    notices_.push_back(message);
}

void ScriptedPrompt::withdraw(const std::string& caption)
{
    // Indexes already marked are skipped, so withdrawing twice adds nothing.
    for (std::size_t i = 0; i < notices_.size(); ++i)
        if (notices_[i].caption == caption && std::find(withdrawn_.begin(), withdrawn_.end(), i) == withdrawn_.end())
            withdrawn_.push_back(i);
}

std::vector<Message> ScriptedPrompt::standingNotices() const
{
    std::vector<Message> standing;
    for (std::size_t i = 0; i < notices_.size(); ++i)
        if (std::find(withdrawn_.begin(), withdrawn_.end(), i) == withdrawn_.end())
            standing.push_back(notices_[i]);
    return standing;
}

std::string ScriptedPrompt::input(const std::string& caption, const std::string& label, const std::string&)
{
    messages_.push_back({caption, label, MessageIcon::Question, MessageButtons::OkCancel});
    // An empty queue gives an empty string; the initial text is not used.
    if (inputs_.empty())
        return {};
    std::string s = std::move(inputs_.front());
    inputs_.pop_front();
    return s;
}

} // namespace kurvato
