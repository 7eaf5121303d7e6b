/*
 * Turns what the user typed into an operator and a factor, and such a pair back into text.
 * ApplyOffsetEntry drops the blanks, splits off a leading "*" or "/" and lets readOffsetNumber
 * check the rest. Both outputs are set on every path, so a refused entry also overwrites the old
 * pair.
 */
#include "model/OffsetEntry.h"

#include "platform/TextFormats.h"

#include <cmath>
#include <cstdlib>

namespace kurvato {

namespace {

void showPlain(Prompt& prompt, const char* text) { prompt.show({"", text, MessageIcon::None, MessageButtons::Ok}); }

// Steps over an exponent ("e" or "E", a sign, digits) at text[i], when
// there is one; false when it has no digits.
bool skipExponent(std::string_view text, std::size_t& i)
{
    // No exponent is fine too: i stays put, and the caller then checks that the text ends there.
    if (i >= text.size() || (text[i] != 'e' && text[i] != 'E'))
        return true;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i >= text.size() || !isDigit(text[i]))
        return false;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return true;
}

} // namespace

std::optional<long double> readOffsetNumber(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int digits = 0;
    bool point = false;
    while (i < text.size() && (isDigit(text[i]) || (text[i] == '.' && !point))) {
        if (text[i] == '.')
            point = true;
        else
            ++digits;
        ++i;
    }
    // A lone sign or an empty text stops here, while "." goes on and becomes zero.
    if (digits == 0 && !point)
        return std::nullopt;
    // The whole text must be used up: "1.2.3" stops at its second point and is refused.
    if (!skipExponent(text, i) || i != text.size())
        return std::nullopt;
    // A mantissa of only "." is zero, whatever the exponent says.
    if (digits == 0)
        return negative ? -0.0L : 0.0L;
    const auto value = parseNumber(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

OffsetEntryOutcome ApplyOffsetEntry(std::string_view text, char& op, long double& factor, Prompt& prompt)
{
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            compact.push_back(c);
    // An entry that is empty or only blanks counts as an offset of zero.
    if (compact.empty())
        compact = "0";

    if (compact[0] == '*' || compact[0] == '/') {
        // The number may carry its own sign: "* -2" becomes "*-2" and gives the operator '*' with
        // the factor -2.
        const auto number = readOffsetNumber(std::string_view(compact).substr(1));
        if (!number) {
            showPlain(prompt, kOffsetErrorText);
            op = ' ';
            factor = 0;
            return OffsetEntryOutcome::Rejected;
        }
        // Negative zero compares equal to zero, so "/-0" is caught as well.
        if (*number == 0) {
            showPlain(prompt, kZeroFactorText);
            op = ' ';
            factor = 0;
            return OffsetEntryOutcome::ZeroFactor;
        }
        op = compact[0];
        factor = *number;
        return OffsetEntryOutcome::Read;
    }

    const auto number = readOffsetNumber(compact);
    op = ' ';
    if (!number) {
        showPlain(prompt, kOffsetErrorText);
        factor = 0;
        return OffsetEntryOutcome::Rejected;
    }
    factor = *number;
    return OffsetEntryOutcome::Read;
}

std::string formatOffsetPair(char op, long double factor)
{
    if (op == '\0')
        return {};
    // An offset of 1.5 comes out as " 1.5". ApplyOffsetEntry can read that back, because it drops
    // the blank.
    const char shown = (op == '*' || op == '/') ? op : ' ';
    return std::string(1, shown) + formatGeneral(factor);
}

} // namespace kurvato
