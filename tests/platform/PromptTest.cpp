/*
 * Shows a few messages through the batch prompt, which answers by itself, and compares the
 * captured stderr as a whole.
 */
#include "platform/Prompt.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

TEST(BatchPrompt, WritesEachMessageToStderrAndTakesTheFirstButton)
{
    BatchPrompt prompt;
    testing::internal::CaptureStderr();
    EXPECT_EQ(prompt.show({"Fejl i datafil", "Kan ikke læse filen x\r\nFilen springes over.", MessageIcon::Warning,
                           MessageButtons::Ok}),
              MessageResult::Ok);
    // An empty title is left out with its colon, and the percent signs come out as written.
    EXPECT_EQ(prompt.show({"", "For mange %s %d", MessageIcon::None, MessageButtons::OkCancel}), MessageResult::Ok);
    EXPECT_EQ(prompt.show({"Spørgsmål", "Ja?", MessageIcon::Question, MessageButtons::YesNo}), MessageResult::Yes);
    prompt.inform("Info", "tekst");
    const std::string out = testing::internal::GetCapturedStderr();
    // CR LF inside a message becomes a plain line feed.
    EXPECT_EQ(out, "kurvato: Fejl i datafil: Kan ikke læse filen x\nFilen springes over.\n"
                   "kurvato: For mange %s %d\n"
                   "kurvato: Spørgsmål: Ja?\n"
                   "kurvato: Info: tekst\n");
    // Three shown and one informed.
    EXPECT_EQ(prompt.messageCount(), 4);
    // The suggested "start" is not taken as the answer.
    EXPECT_EQ(prompt.input("Titel", "Tekst", "start"), "");
}

} // namespace
} // namespace kurvato
