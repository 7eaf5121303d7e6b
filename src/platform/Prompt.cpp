/*
 * Answers without waiting for anyone: a message is counted, written to stderr and given a reply
 * that depends on its buttons alone.
 */
#include "platform/Prompt.h"

#include <cstdio>

namespace kurvato {

MessageResult BatchPrompt::show(const Message& message)
{
    ++count_;
    std::string text = message.text;
    // One message, one block on stderr: line breaks of the box become
    // newlines, the caption leads.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a carriage return directly before a newline is dropped, so "a\r\nb" becomes "a\nb";
        // a lone one stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out.push_back(text[i]);
    }
    if (!message.caption.empty())
        std::fprintf(stderr, "kurvato: %s: %s\n", message.caption.c_str(), out.c_str());
    else
        std::fprintf(stderr, "kurvato: %s\n", out.c_str());
    std::fflush(stderr);
    switch (message.buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel: return MessageResult::Ok;
    case MessageButtons::YesNo: return MessageResult::Yes;
    }
    // Reached only when buttons holds a value outside the enumeration.
    return MessageResult::Ok;
}

std::string BatchPrompt::input(const std::string&, const std::string&, const std::string&) { return {}; }

} // namespace kurvato
