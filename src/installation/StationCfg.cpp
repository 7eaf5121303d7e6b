/*
 * Turns the text lines of a station's configuration into an MSOpl record. PrepareCfgLines has to
 * run first, because ParseStationCfg takes the station name from the last line, where the
 * preparation put it. Parsing then resets the record and walks the channel blocks and the inputs
 * by fixed line positions. A semicolon anywhere in a name line disables that entry, and its colour
 * comes from the ":C_" mark or else from its place in ColourTable.
 */
#include "installation/StationCfg.h"

#include "model/ColourTable.h"
#include "platform/TextFormats.h"

#include <optional>

namespace kurvato {

namespace {

constexpr std::string_view kColourMark = ":C_";
constexpr std::size_t kColourDigits = 16;
const std::string kDisabledLine = ";";

// Missing lines read as disabled ones, so an unprepared list is safe too.
const std::string& lineAt(const std::vector<std::string>& lines, std::size_t k)
{
    // The result is a reference, so the fallback has to be a string that outlives the call, not a
    // temporary.
    return k < lines.size() ? lines[k] : kDisabledLine;
}

std::string nameBeforeColour(const std::string& line)
{
    const std::size_t mark = line.find(kColourMark);
    return mark == std::string::npos ? line : line.substr(0, mark);
}

Colour colourOfLine(const std::string& line, bool enabled, Colour fallback)
{
    const std::size_t mark = line.find(kColourMark);
    if (!enabled || mark == std::string::npos)
        return fallback;
    // Reads at most 16 characters after the mark; a shorter rest of the line is taken as it is.
    return ColourFromCfgNumber(std::string_view(line).substr(mark + kColourMark.size(), kColourDigits), fallback);
}

std::optional<long double> limitOf(const std::string& line) { return parseNumber(cutComment(line)); }

// Reads the limits and the adjustment of channel i; false at the first
// line that does not read, with the fields before it already set.
bool readChannelNumbers(const std::vector<std::string>& lines, std::size_t i, MSOpl& record)
{
    const auto upper = limitOf(lineAt(lines, 5 * i));
    if (!upper)
        return false;
    record.AMax[i] = *upper;
    const auto lower = limitOf(lineAt(lines, 5 * i + 1));
    if (!lower)
        return false;
    record.AMin[i] = *lower;
    std::string_view adjustment = lineAt(lines, 5 * i + 2);
    char op = ' ';
    // The operator counts only as the very first character: "*0.5" gives '*' and leaves "0.5" for
    // the factor. Without one, AOp is a blank and the whole line is the factor.
    if (!adjustment.empty() && (adjustment.front() == '*' || adjustment.front() == '/')) {
        op = adjustment.front();
        adjustment.remove_prefix(1);
    }
    record.AOp[i] = op;
    const auto factor = parseNumber(adjustment);
    if (!factor)
        return false;
    record.AFactor[i] = *factor;
    return true;
}

} // namespace

void PrepareCfgLines(std::vector<std::string>& lines, const std::string& baseName)
{
    // A longer file keeps its extra lines. The base name still ends up last, which is why it is
    // read from the back and not from index 41.
    if (lines.size() < kCfgLineCount)
        lines.resize(kCfgLineCount, kDisabledLine);
    lines.push_back(baseName);
}

Colour ColourFromCfgNumber(std::string_view text, Colour fallback)
{
    const auto number = parseInt64(text);
    if (!number || *number < 0 || *number > 0xFFFFFF)
        return fallback;
    // So 5 picks ColourTable[5], while 16 is already the colour value 16.
    if (*number < 16)
        return ColourTable[std::size_t(*number)];
    return Colour(*number);
}

void ParseStationCfg(const std::vector<std::string>& lines, MSOpl& record, Prompt& prompt)
{
    // The record is wholly the file's; only the data test is kept.
    const bool hasData = record.HasData;
    // After this reset, a field whose line does not read holds the MSOpl default and not a value
    // from an earlier parse.
    record = MSOpl{};
    record.HasData = hasData;

    record.StationId = lineAt(lines, 0);
    record.StationName = lines.size() > kCfgLineCount ? lines.back() : std::string();
    record.LatitudeText = lineAt(lines, 1);
    record.LongitudeText = lineAt(lines, 2);

    for (std::size_t i = 1; i <= std::size_t(kAnalogChannels); ++i) {
        const std::string& nameLine = lineAt(lines, 5 * i - 2);
        const bool enabled = nameLine.find(';') == std::string::npos;
        record.AEnabled[i] = enabled;
        record.AName[i] = nameBeforeColour(nameLine);
        record.AColor[i] = colourOfLine(nameLine, enabled, ColourTable[i]);
        if (enabled) {
            const std::string& unitLine = lineAt(lines, 5 * i - 1);
            record.AUnit[i] = unitLine;
            if (!readChannelNumbers(lines, i, record)) {
                prompt.show({"Fejl i konfigurationsfil", record.StationName + "\r\n" + nameLine + "\r\n" + unitLine,
                             MessageIcon::None, MessageButtons::OkCancel});
            }
        } else {
            // A disabled channel still gets a range of 0 to 1, so its limits never coincide. Its
            // name and colour were set above all the same.
            record.AMax[i] = 1.0L;
            record.AMin[i] = 0.0L;
            record.AFactor[i] = 0.0L;
            record.AOp[i] = ' ';
            record.AUnit[i].clear();
        }
    }

    for (std::size_t n = 1; n <= std::size_t(kDigitalInputs); ++n) {
        const std::string& line = lineAt(lines, 32 + n);
        const bool enabled = line.find(';') == std::string::npos;
        record.DName[n] = nameBeforeColour(line);
        record.DEnabled[n] = enabled;
        // Inputs 1 to 8 fall back to entries 9 to 16, clear of the channels' 1 to 6, so
        // ColourTable must reach index 16.
        record.DColor[n] = colourOfLine(line, enabled, ColourTable[8 + n]);
        // An empty line holds no semicolon and so counts as enabled; input 3 is then called
        // "Indgang 3".
        if (enabled && line.empty())
            record.DName[n] = "Indgang " + std::to_string(n);
    }
}

} // namespace kurvato
