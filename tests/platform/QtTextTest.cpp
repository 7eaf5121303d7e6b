/*
 * Checks that toQString reads well-formed UTF-8 as such and turns a byte outside any valid
 * sequence into one character of its own, so that decoding cannot fail.
 */
#include "platform/QtText.h"

#include <gtest/gtest.h>

#include <string>

namespace kurvato {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string expected;
};

TEST(QtText, DecodesUtf8AndFallsBackPerByte)
{
    // The choice is made sequence by sequence, not once for the text: in "\xC3\xA6-\xE6" two bytes
    // make the first letter and one byte the last.
    const DecodeCase cases[] = {
        {"ascii", "Aabo 12", u"Aabo 12"},
        {"utf8", "\xC3\xA6\xC3\xB8\xC3\xA5", u"æøå"},
        {"latin1", "\xE6\xF8\xE5", u"æøå"},
        {"mixed in one text", "\xC3\xA6-\xE6", u"æ-æ"},
        {"windows-1252 euro, dash, quote", "\x80\x96\x93", u"€–“"},
        {"unassigned 1252 byte stays latin1", "\x81", u"\u0081"},
        {"truncated sequence at end", "a\xC3", u"aÃ"},
        {"overlong form", "\xC0\xAF", u"À¯"},
        {"encoded surrogate", "\xED\xA0\x80", u"í\u00A0€"},
        {"beyond unicode", "\xF4\x90\x80\x80", u"ô\u0090€€"},
        {"four-byte sequence", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toQString(c.bytes), QString::fromStdU16String(c.expected)) << c.name;
}

} // namespace
} // namespace kurvato
