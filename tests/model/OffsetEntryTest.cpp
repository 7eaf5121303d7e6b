/*
 * Checks the reading of a typed offset and the writing of one back as text. ApplyOffsetEntry()
 * turns the text into an operator and a factor, reports through the prompt, and returns whether
 * the entry was read, had a zero factor or was rejected. formatOffsetPair() goes the other way.
 * Two tables drive the tests, and the last test feeds the written texts to the reader.
 */
#include "model/OffsetEntry.h"

#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kurvato {
namespace {

enum class Says { Nothing, Error, Zero };

struct EntryCase {
    const char* text;
    char op;
    long double factor;
    bool rejected;
    Says message;
};

// Needs a long double with a wider exponent than double, whose largest value is about 1.8e308.
constexpr long double kLargest = 1.0e4000L;

// A blank operator with factor 0 means no adjustment, and rejected entries give that pair too. The
// two ends of the number range differ: 1e-5000 is too small to hold and reads as 0, while 1e99999
// is too large and is refused.
const EntryCase kEntries[] = {
    // Plain offsets, blanks anywhere.
    {"", ' ', 0, false, Says::Nothing},
    {"   ", ' ', 0, false, Says::Nothing},
    {"0", ' ', 0, false, Says::Nothing},
    {"+0", ' ', 0, false, Says::Nothing},
    {"-0", ' ', 0, false, Says::Nothing},
    {".", ' ', 0, false, Says::Nothing},
    {"-.", ' ', 0, false, Says::Nothing},
    {" 1 . 5 ", ' ', 1.5L, false, Says::Nothing},
    {"5.", ' ', 5, false, Says::Nothing},
    {".25", ' ', 0.25L, false, Says::Nothing},
    {"1e3", ' ', 1000, false, Says::Nothing},
    {"-2.5E-1", ' ', -0.25L, false, Says::Nothing},
    {"+7E+2", ' ', 700, false, Says::Nothing},
    {"1e4000", ' ', kLargest, false, Says::Nothing},
    {"1e-5000", ' ', 0, false, Says::Nothing},
    // Multiplication and division.
    {"* 2", '*', 2, false, Says::Nothing},
    {"/4", '/', 4, false, Says::Nothing},
    {"*-2", '*', -2, false, Says::Nothing},
    {"/ 1.5e1", '/', 15, false, Says::Nothing},
    // A zero factor clears the adjustment without refusing the entry.
    {"*0", ' ', 0, false, Says::Zero},
    {"/0.0", ' ', 0, false, Says::Zero},
    {"*.", ' ', 0, false, Says::Zero},
    {"/1e-5000", ' ', 0, false, Says::Zero},
    // Unreadable.
    {"/", ' ', 0, true, Says::Error},
    {"*", ' ', 0, true, Says::Error},
    {"**2", ' ', 0, true, Says::Error},
    {"2*", ' ', 0, true, Says::Error},
    {"1,5", ' ', 0, true, Says::Error},
    {"abc", ' ', 0, true, Says::Error},
    {"+", ' ', 0, true, Says::Error},
    {"-", ' ', 0, true, Says::Error},
    {"1.2.3", ' ', 0, true, Says::Error},
    {"1e", ' ', 0, true, Says::Error},
    {"1e+", ' ', 0, true, Says::Error},
    {"e5", ' ', 0, true, Says::Error},
    {"-e5", ' ', 0, true, Says::Error},
    {"\t1", ' ', 0, true, Says::Error},
    {"1e99999", ' ', 0, true, Says::Error},
    {"*1e99999", ' ', 0, true, Says::Error},
    {"inf", ' ', 0, true, Says::Error},
    {"nan", ' ', 0, true, Says::Error},
    {"0x10", ' ', 0, true, Says::Error},
};

TEST(OffsetEntry, ReadsEveryKindOfEntry)
{
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(std::string("entry \"") + c.text + "\"");
        // A new prompt for each entry, so the message count below belongs to this entry alone.
        ScriptedPrompt prompt;
        // Start values that no entry expects, so the checks fail if the function leaves either of
        // them unset, also when it rejects the text.
        char op = '?';
        long double factor = 123;
        const OffsetEntryOutcome outcome = ApplyOffsetEntry(c.text, op, factor, prompt);
        const OffsetEntryOutcome expected = c.rejected                ? OffsetEntryOutcome::Rejected
                                            : c.message == Says::Zero ? OffsetEntryOutcome::ZeroFactor
                                                                      : OffsetEntryOutcome::Read;
        EXPECT_EQ(outcome, expected);
        EXPECT_EQ(op, c.op);
        // At this size the value read and the literal may differ in their last bits, so the power
        // of ten is compared instead.
        if (c.factor == kLargest)
            EXPECT_NEAR(double(std::log10(factor)), 4000.0, 1e-9);
        else
            EXPECT_EQ(factor, c.factor);
        switch (c.message) {
        case Says::Nothing: EXPECT_TRUE(prompt.messages().empty()); break;
        case Says::Error:
        case Says::Zero:
            ASSERT_EQ(prompt.messages().size(), 1u);
            EXPECT_EQ(prompt.messages()[0].text, c.message == Says::Error ? kOffsetErrorText : kZeroFactorText);
            EXPECT_EQ(prompt.messages()[0].buttons, MessageButtons::Ok);
            break;
        }
    }
}

struct PairCase {
    char op;
    long double factor;
    const char* text;
};

const PairCase kPairs[] = {
    {' ', 0, " 0"},
    {'*', 2.5L, "*2.5"},
    {'/', 60, "/60"},
    {'\0', 0, ""},
    {'\0', 5, ""},
    {'x', 3, " 3"},
    {' ', -0.0L, " 0"},
    {' ', -0.25L, " -0.25"},
    {' ', 0.0001L, " 0.0001"},
    {' ', 0.00009L, " 9E-5"},
    {' ', 0.000015L, " 1.5E-5"},
    {' ', 123456789012345.0L, " 123456789012345"},
    {' ', 1e15L, " 1E15"},
    {' ', 999999999999999.6L, " 1E15"},
    {' ', 1234567890123456789.0L, " 1.23456789012346E18"},
    {' ', 0.1L, " 0.1"},
    {' ', 1.0L / 3, " 0.333333333333333"},
    {' ', 100, " 100"},
    {' ', 1e-300L, " 1E-300"},
    {' ', 1e4000L, " 1E4000"},
};

TEST(OffsetEntry, WritesPairsAsText)
{
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatOffsetPair(c.op, c.factor), c.text);
    }
}

TEST(OffsetEntry, WrittenPairsReadBack)
{
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.text);
        ScriptedPrompt prompt;
        char op = '?';
        long double factor = 0;
        // Only acceptance is checked, since the pair itself may change on the way: a third returns
        // as 0.333333333333333, and the operator x as a blank.
        EXPECT_NE(ApplyOffsetEntry(formatOffsetPair(c.op, c.factor), op, factor, prompt), OffsetEntryOutcome::Rejected);
    }
}

} // namespace
} // namespace kurvato
