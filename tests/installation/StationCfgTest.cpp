#include "installation/StationCfg.h"

#include "model/ColourTable.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

// 41 lines with every channel and input disabled, then the given lines.
std::vector<std::string> cfg(std::initializer_list<std::pair<int, std::string>> set)
{
    // A name ending in a semicolon disables its channel or input, so a line of ";" alone does so
    // as well.
    std::vector<std::string> lines(kCfgLineCount, ";");
    lines[0] = "ST1";
    lines[1] = "55.4012N";
    lines[2] = "12.1530E";
    // k counts from 0 as in the file. Channel i starts at 3 + 5 * (i - 1), which puts channel 2 at
    // 8, and input n is at 32 + n.
    for (const auto& [k, text] : set)
        lines[std::size_t(k)] = text;
    PrepareCfgLines(lines, "Station 1");
    return lines;
}

// Channel 1 in use with the given name line and adjustment.
std::vector<std::string> channel1(const std::string& nameLine, const std::string& adjustment = "0")
{
    // The order is name, unit, upper limit, lower limit, adjustment. The limits are readable, so a
    // message can come only from what the caller passes in.
    return cfg({{3, nameLine}, {4, "l/s"}, {5, "100"}, {6, "-5"}, {7, adjustment}});
}

// Starts from a fresh record, so values seen by the caller come from the lines or from the
// parser's defaults.
MSOpl parse(const std::vector<std::string>& lines, ScriptedPrompt& prompt)
{
    MSOpl record;
    ParseStationCfg(lines, record, prompt);
    return record;
}

// A disabled channel gets limits 1 and 0, factor 0 and a blank operator, and its number lines are
// not read. The ";" lines would otherwise fail as numbers and raise a message for each channel.
TEST(StationCfg, ShortFileDisablesEveryChannelAndInput)
{
    std::vector<std::string> lines{"ST9", "1.0N", "2.0E"};
    PrepareCfgLines(lines, "Nord");
    // The list is filled up to the full count, and the station name takes one line more.
    ASSERT_EQ(lines.size(), kCfgLineCount + 1);
    ScriptedPrompt prompt;
    const MSOpl r = parse(lines, prompt);
    EXPECT_EQ(r.StationId, "ST9");
    EXPECT_EQ(r.StationName, "Nord");
    EXPECT_EQ(r.LatitudeText, "1.0N");
    EXPECT_EQ(r.LongitudeText, "2.0E");
    for (std::size_t i = 1; i <= 6; ++i) {
        EXPECT_FALSE(r.AEnabled[i]);
        EXPECT_EQ(r.AMax[i], 1.0L);
        EXPECT_EQ(r.AMin[i], 0.0L);
        EXPECT_EQ(r.AFactor[i], 0.0L);
        EXPECT_EQ(r.AOp[i], ' ');
        EXPECT_EQ(r.AName[i], ";");
        EXPECT_EQ(r.AUnit[i], "");
        EXPECT_EQ(r.AColor[i], ColourTable[i]);
    }
    for (std::size_t n = 1; n <= 8; ++n) {
        EXPECT_FALSE(r.DEnabled[n]);
        EXPECT_EQ(r.DName[n], ";");
        // Inputs take their own colours from entry 9 on, behind those of the channels.
        EXPECT_EQ(r.DColor[n], ColourTable[8 + n]);
    }
    EXPECT_TRUE(prompt.messages().empty());
}

// Even the id is a filled-in line here, so it reads as ";" while the name still comes from the
// caller.
TEST(StationCfg, EmptyFileReadsAsDisabledLines)
{
    std::vector<std::string> lines;
    PrepareCfgLines(lines, "Tom");
    ScriptedPrompt prompt;
    const MSOpl r = parse(lines, prompt);
    EXPECT_EQ(r.StationId, ";");
    EXPECT_EQ(r.StationName, "Tom");
    EXPECT_FALSE(r.AEnabled[1]);
    EXPECT_TRUE(prompt.messages().empty());
}

// The name ends at ":C_", and what follows is a colour number. 0 to 15 pick from ColourTable,
// while 16 to 16777215 are the colour itself with red in the lowest byte, so 255 is pure red.
// Anything else falls back to the channel's own colour without a message.
TEST(StationCfg, NameLinesGiveNameUseAndColour)
{
    struct Case {
        const char* line;
        const char* name;
        bool enabled;
        Colour colour;
    };
    // "Flow;:C_3" is disabled because the semicolon stands right before the mark, and its colour
    // number is then ignored. An empty name does not end in a semicolon, so that channel is in
    // use. The twenty nines are cut to sixteen, which is still far above 16777215.
    const Case cases[] = {
        {"Flow:C_3", "Flow", true, ColourTable[3]},
        {"Flow:C_255", "Flow", true, rgb(255, 0, 0)},
        {"Flow:C_16", "Flow", true, Colour(16)},
        {"Flow:C_15", "Flow", true, ColourTable[15]},
        {"Flow:C_0", "Flow", true, ColourTable[0]},
        {"Flow:C_ 7 ", "Flow", true, ColourTable[7]},
        {"Flow;:C_3", "Flow;", false, ColourTable[1]},
        {"Flow", "Flow", true, ColourTable[1]},
        {"", "", true, ColourTable[1]},
        // Not a colour number: the channel's own colour.
        {"Flow:C_x", "Flow", true, ColourTable[1]},
        {"Flow:C_", "Flow", true, ColourTable[1]},
        {"Flow:C_3.5", "Flow", true, ColourTable[1]},
        {"Flow:C_-2", "Flow", true, ColourTable[1]},
        {"Flow:C_16777216", "Flow", true, ColourTable[1]},
        {"Flow:C_99999999999999999999", "Flow", true, ColourTable[1]},
        // Only 16 characters after ":C_" are read.
        {"Flow:C_0000000000000012xyz", "Flow", true, ColourTable[12]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptedPrompt prompt;
        const MSOpl r = parse(channel1(c.line), prompt);
        EXPECT_EQ(r.AName[1], c.name);
        EXPECT_EQ(r.AEnabled[1], c.enabled);
        EXPECT_EQ(r.AColor[1], c.colour);
        EXPECT_TRUE(prompt.messages().empty());
    }
}

TEST(StationCfg, ChannelInUseReadsUnitLimitsAndAdjustment)
{
    struct Case {
        const char* adjustment;
        char op;
        long double factor;
    };
    // The first character is the operator if it is * or /, otherwise the operator is a blank and
    // the whole text is the factor. The factors are compared exactly as long double, so reading
    // 0.3 as a double would fail where long double is wider.
    const Case cases[] = {
        {"*2.5", '*', 2.5L},    {"/10", '/', 10.0L},   {"0.3", ' ', 0.3L},
        {" -1.5 ", ' ', -1.5L}, {"*1e2", '*', 100.0L}, {"/ 4", '/', 4.0L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adjustment);
        ScriptedPrompt prompt;
        // Both limits may carry a comment after a semicolon. The adjustment may not, as the next
        // test shows.
        const MSOpl r = parse(cfg({{3, "Flow"}, {4, "m3/h"}, {5, "100 ; top"}, {6, "-5;"}, {7, c.adjustment}}), prompt);
        EXPECT_TRUE(prompt.messages().empty());
        EXPECT_EQ(r.AUnit[1], "m3/h");
        EXPECT_EQ(r.AMax[1], 100.0L);
        EXPECT_EQ(r.AMin[1], -5.0L);
        EXPECT_EQ(r.AOp[1], c.op);
        EXPECT_EQ(r.AFactor[1], c.factor);
    }
}

// A channel is read in the order upper limit, lower limit, operator, factor, and the first failure
// ends it. Fields already read keep their values and the others stay zero.
TEST(StationCfg, UnreadableNumbersShowTheErrorAndKeepWhatWasRead)
{
    struct Case {
        const char* upper;
        const char* lower;
        const char* adjustment;
        long double max, min, factor;
        char op;
    };
    // With "1,5" as lower limit, 10 is kept and the operator is still '\0', because the adjustment
    // was never reached. With "*" the operator is stored before the missing factor fails. "nan" is
    // refused although number parsers commonly accept it.
    const Case cases[] = {
        {"x", "0", "0", 0, 0, 0, '\0'},  {"10", "1,5", "0", 10, 0, 0, '\0'},        {"10", "2", "", 10, 2, 0, ' '},
        {"10", "2", "*", 10, 2, 0, '*'}, {"10", "2", "2 ; comment", 10, 2, 0, ' '}, {"10", "2", "nan", 10, 2, 0, ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.upper) + " | " + c.lower + " | " + c.adjustment);
        ScriptedPrompt prompt;
        // Cancel is the answer most likely to stop the reading, and channel 2 below must be read
        // all the same.
        prompt.queueAnswer(MessageResult::Cancel);
        const MSOpl r = parse(cfg({{3, "Flow:C_3"},
                                   {4, "l/s"},
                                   {5, c.upper},
                                   {6, c.lower},
                                   {7, c.adjustment},
                                   {8, "Level"},
                                   {9, "m"},
                                   {10, "4"},
                                   {11, "1"},
                                   {12, "/2"}}),
                              prompt);
        // Stops the test here if no message came, because the next line takes the first one.
        ASSERT_EQ(prompt.messages().size(), 1u);
        const Message& m = prompt.messages()[0];
        EXPECT_EQ(m.caption, "Fejl i konfigurationsfil");
        // The message shows the name line as written, colour mark included, so the user can find
        // it in the file.
        EXPECT_EQ(m.text, "Station 1\r\nFlow:C_3\r\nl/s");
        EXPECT_EQ(m.icon, MessageIcon::None);
        EXPECT_EQ(m.buttons, MessageButtons::OkCancel);
        // A failed channel stays in use. Its unread upper limit is 0, unlike the 1 of a disabled
        // channel.
        EXPECT_TRUE(r.AEnabled[1]);
        EXPECT_EQ(r.AMax[1], c.max);
        EXPECT_EQ(r.AMin[1], c.min);
        EXPECT_EQ(r.AFactor[1], c.factor);
        EXPECT_EQ(r.AOp[1], c.op);
        // Reading went on with the next channel whatever was answered.
        EXPECT_EQ(r.AMax[2], 4.0L);
        EXPECT_EQ(r.AOp[2], '/');
        EXPECT_EQ(r.AFactor[2], 2.0L);
    }
}

// Names, colours and the disabling semicolon work as for channels, except that an empty line gets
// a made-up name, "Indgang 3", and not an empty one. Input 4 is disabled, so its :C_3 is ignored
// and it keeps entry 8 + 4 = 12.
TEST(StationCfg, DigitalInputs)
{
    ScriptedPrompt prompt;
    const MSOpl r = parse(cfg({{33, "Pumpe 1:C_2"}, {34, "Alarm"}, {35, ""}, {36, "Reserve;:C_3"}}), prompt);
    EXPECT_EQ(r.DName[1], "Pumpe 1");
    EXPECT_TRUE(r.DEnabled[1]);
    EXPECT_EQ(r.DColor[1], ColourTable[2]);
    EXPECT_EQ(r.DName[2], "Alarm");
    EXPECT_EQ(r.DColor[2], ColourTable[10]);
    EXPECT_EQ(r.DName[3], "Indgang 3");
    EXPECT_TRUE(r.DEnabled[3]);
    EXPECT_EQ(r.DColor[3], rgb(128, 0, 128));
    EXPECT_EQ(r.DName[4], "Reserve;");
    EXPECT_FALSE(r.DEnabled[4]);
    EXPECT_EQ(r.DColor[4], ColourTable[12]);
    EXPECT_EQ(r.DName[5], ";");
}

TEST(StationCfg, LinesAfterTheFortyFirstAreIgnored)
{
    // The channels' number lines hold this text too and cannot be read, so the messages are left
    // unchecked here. Input 8 is the last line that counts.
    std::vector<std::string> lines(60, "Extra:C_5");
    lines[0] = "ST2";
    PrepareCfgLines(lines, "Lang");
    ASSERT_EQ(lines.size(), 61u);
    ScriptedPrompt prompt;
    const MSOpl r = parse(lines, prompt);
    EXPECT_EQ(r.StationName, "Lang");
    EXPECT_EQ(r.DName[8], "Extra");
    EXPECT_EQ(r.DColor[8], ColourTable[5]);
}

// The record is filled with old values first. All of it is replaced except HasData, which does not
// come from this file and would be lost if the parser simply assigned a new record.
TEST(StationCfg, RecordIsWhollyTheFilesButKeepsHasData)
{
    MSOpl record;
    record.HasData = true;
    record.AMax[1] = 77;
    record.ABold[1] = true;
    ScriptedPrompt prompt;
    // "bad" raises a message, so the prompt needs an answer ready.
    prompt.setDefaultAnswer(MessageResult::Ok);
    ParseStationCfg(cfg({{3, "Flow"}, {4, "l/s"}, {5, "bad"}}), record, prompt);
    EXPECT_TRUE(record.HasData);
    // The upper limit failed, so 0 shows that the old 77 was cleared before reading began.
    EXPECT_EQ(record.AMax[1], 0.0L);
    EXPECT_FALSE(record.ABold[1]);
}

} // namespace
} // namespace kurvato
