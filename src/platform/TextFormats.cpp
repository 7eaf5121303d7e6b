/*
 * Converts between text and numbers, dates and times, and trims, recases and cuts fields of text.
 * The parsers strip blanks at the ends, then must use up the rest of the text; anything left over,
 * like a missing part, gives nothing instead of a partial value. The date and time parsers share
 * helpers that move one position along the text, so that parseDateTime can run them one after the
 * other. The formatters build their text by hand or with std::to_chars, so the decimal point does
 * not depend on the locale.
 */
#include "platform/TextFormats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kurvato {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Exact powers of ten up to 10^27 (5^27 < 2^64, so all fit a long double
// mantissa exactly); a quotient of two exact values is correctly rounded.
constexpr std::array<long double, 28> kPowersOfTen = [] {
    std::array<long double, 28> p{};
    long double v = 1.0L;
    // The product after the last entry, 10^28, is computed but not stored; it would no longer be
    // exact.
    for (auto& e : p) {
        e = v;
        v *= 10.0L;
    }
    return p;
}();

} // namespace

// The result is a view into the caller's characters and lives no longer than they do. Spaces and
// tabs go; a carriage return stays.
std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

namespace {

// What parseNumber learns from a number's text on its way through it.
struct NumberForm {
    bool negative = false;
    std::uint64_t mantissa = 0; // up to 19 significant digits
    // Leading zeros are not counted, so they use up none of the 19 places.
    int mantissaDigits = 0;
    int decimalShift = 0; // power of ten to divide the mantissa by
    bool exactSoFar = true;
    // Counts zeros too: "0" has one digit here though its mantissaDigits is 0, and is thereby told
    // from a lone ".".
    int digitCount = 0;
    int exponent = 0;
    bool hasExponent = false;

    // Adds one digit to the mantissa and notes how far the point has moved: "0.05" ends with
    // mantissa 5 and decimalShift 2, to be read as 5 / 100. Nineteen digits fit 64 bits, as 10^19
    // is below 2^64; a twentieth might not.
    void takeDigit(char c, bool fraction)
    {
        ++digitCount;
        if (mantissaDigits < 19) {
            if (mantissa != 0 || c != '0')
                ++mantissaDigits;
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
            if (fraction)
                ++decimalShift;
        } else {
            // A digit was left out of the mantissa, so parseNumber must convert from the text
            // instead.
            exactSoFar = false;
        }
    }
};

// The digits before and after a decimal point, from text[i] on; false when
// there are none.
bool readSignificand(std::string_view text, std::size_t& i, NumberForm& form)
{
    while (i < text.size() && isDigit(text[i]))
        form.takeDigit(text[i++], false);
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            form.takeDigit(text[i++], true);
    }
    // A digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    return form.digitCount > 0;
}

// An exponent ("e" or "E", a sign, digits) at text[i], when there is one;
// false when it has no digits.
bool readExponent(std::string_view text, std::size_t& i, NumberForm& form)
{
    // Having no exponent is no error. Any other character here is left in place, and parseNumber
    // refuses the text because i has not reached its end.
    if (i >= text.size() || (text[i] != 'e' && text[i] != 'E'))
        return true;
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        expNegative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !isDigit(text[i]))
        return false;
    while (i < text.size() && isDigit(text[i])) {
        // Growth stops once the value has six digits, so a long exponent cannot overflow the int.
        // The remaining digits are still consumed, and convertExactly reads the true exponent from
        // the text itself.
        if (form.exponent < 100000)
            form.exponent = form.exponent * 10 + (text[i] - '0');
        ++i;
    }
    if (expNegative)
        form.exponent = -form.exponent;
    form.hasExponent = true;
    return true;
}

// The exact conversion of the standard library, which ignores the locale,
// of a text of the form parseNumber accepts.
std::optional<long double> convertExactly(std::string_view text, const NumberForm& form)
{
    long double value = 0;
    // std::from_chars takes a leading minus but no plus, so the plus is stepped over.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow becomes infinity, underflow zero; either is a number.
        const bool tiny = form.exponent < 0;
        const long double magnitude = tiny ? 0.0L : std::numeric_limits<long double>::infinity();
        return form.negative ? -magnitude : magnitude;
    }
    if (result.ec != std::errc() || result.ptr != last)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<long double> parseNumber(std::string_view text)
{
    text = trimBlanks(text);
    if (text.empty())
        return std::nullopt;

    std::size_t i = 0;
    NumberForm form;
    if (text[i] == '+' || text[i] == '-') {
        form.negative = text[i] == '-';
        ++i;
    }
    // Validate the form and gather up to 19 significant digits on the way.
    if (!readSignificand(text, i, form) || !readExponent(text, i, form) || i != text.size())
        return std::nullopt;

    // Fast exact path: the usual short fields of data rows and settings.
    if (form.exactSoFar && !form.hasExponent && form.decimalShift < int(kPowersOfTen.size())) {
        // Both operands are exact, so the division rounds only once: "12.50" is 1250 / 100 = 12.5.
        // Multiplying by 0.01 would bring in the error of that factor.
        long double v = static_cast<long double>(form.mantissa) / kPowersOfTen[std::size_t(form.decimalShift)];
        // The sign is applied last, so "-0" keeps its sign as minus zero.
        return form.negative ? -v : v;
    }
    // Anything else.
    return convertExactly(text, form);
}

// Gathers the digits as an unsigned magnitude and applies the sign at the end, because the lowest
// value has a magnitude that no positive std::int64_t can hold.
std::optional<std::int64_t> parseInt64(std::string_view text)
{
    text = trimBlanks(text);
    if (text.empty())
        return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i >= text.size())
        return std::nullopt;
    std::uint64_t value = 0;
    // 2^63, one more than the largest positive value: the magnitude of the lowest one.
    constexpr std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        value = value * 10 + std::uint64_t(text[i] - '0');
        if (value > limit)
            return std::nullopt;
    }
    // 9223372036854775808 is a value only with a minus before it.
    if (!negative && value == limit)
        return std::nullopt;
    // Negating while still unsigned wraps instead of overflowing: 5 becomes 2^64 - 5, which
    // converts to -5, and 2^63 becomes the lowest value.
    return negative ? std::int64_t(0 - value) : std::int64_t(value);
}

std::optional<std::int32_t> parseInt32(std::string_view text)
{
    const auto v = parseInt64(text);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(*v);
}

int expandTwoDigitYear(int yy)
{
    // Worked out at the first call and kept for the whole run. There is no sliding window: with a
    // clock in 2024, 99 becomes 2099.
    static const int century = (decodeDate(nowUtc()).year / 100) * 100;
    return century + yy;
}

namespace {

// Reads 1 or 2 digits at text[pos], advancing pos.
std::optional<int> readSmallNumber(std::string_view text, std::size_t& pos, int maxDigits)
{
    int value = 0;
    int digits = 0;
    // Digits beyond maxDigits are left for the caller to trip over: in "123-" with two allowed, 12
    // is read and the 3 is found where the dash should be.
    while (pos < text.size() && isDigit(text[pos]) && digits < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

// Reads day-month-year and leaves pos just after the year, so the caller decides what may follow.
// Day and month are passed to encodeDate without a range check here.
std::optional<DateTime> parseDatePart(std::string_view text, std::size_t& pos)
{
    const auto day = readSmallNumber(text, pos, 2);
    if (!day || pos >= text.size() || text[pos] != '-')
        return std::nullopt;
    ++pos;
    const auto month = readSmallNumber(text, pos, 2);
    if (!month || pos >= text.size() || text[pos] != '-')
        return std::nullopt;
    ++pos;
    const std::size_t yearStart = pos;
    auto year = readSmallNumber(text, pos, 4);
    if (!year)
        return std::nullopt;
    // One or two digits get the current century, four are taken as written and three are refused.
    // A fifth digit stays unread and makes both callers fail, since neither end nor blank follows
    // the year.
    const std::size_t yearDigits = pos - yearStart;
    if (yearDigits <= 2)
        *year = expandTwoDigitYear(*year);
    else if (yearDigits != 4)
        return std::nullopt;
    return encodeDate(*year, *month, *day);
}

// Hour and minute are required, seconds are optional and default to 0: "8:05" passes, but "8:05:"
// does not, as a second colon must have digits after it.
std::optional<DateTime> parseTimePart(std::string_view text, std::size_t& pos)
{
    const auto hour = readSmallNumber(text, pos, 2);
    if (!hour || pos >= text.size() || text[pos] != ':')
        return std::nullopt;
    ++pos;
    const auto minute = readSmallNumber(text, pos, 2);
    if (!minute)
        return std::nullopt;
    int second = 0;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        const auto s = readSmallNumber(text, pos, 2);
        if (!s)
            return std::nullopt;
        second = *s;
    }
    return encodeTime(*hour, *minute, second);
}

} // namespace

std::optional<DateTime> parseDate(std::string_view text)
{
    text = trimBlanks(text);
    std::size_t pos = 0;
    const auto d = parseDatePart(text, pos);
    if (!d || pos != text.size())
        return std::nullopt;
    return d;
}

std::optional<DateTime> parseTime(std::string_view text)
{
    text = trimBlanks(text);
    std::size_t pos = 0;
    const auto t = parseTimePart(text, pos);
    if (!t || pos != text.size())
        return std::nullopt;
    return t;
}

// Accepts a date alone or a date, at least one blank and a time. Both parts work on the same pos,
// so the order of the calls matters.
std::optional<DateTime> parseDateTime(std::string_view text)
{
    text = trimBlanks(text);
    std::size_t pos = 0;
    const auto d = parseDatePart(text, pos);
    if (!d)
        return std::nullopt;
    // Checked before text[pos] is read below, which would otherwise lie past the end.
    if (pos == text.size())
        return d;
    if (!isBlank(text[pos]))
        return std::nullopt;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    const auto t = parseTimePart(text, pos);
    if (!t || pos != text.size())
        return std::nullopt;
    return *d + *t;
}

namespace {
// Writes the last two digits with a leading zero: 7 gives "07". Hundreds are dropped, so callers
// split longer numbers first.
void appendTwoDigits(std::string& out, int v)
{
    out.push_back(char('0' + (v / 10) % 10));
    out.push_back(char('0' + v % 10));
}

// "dd-mm-" of a date.
std::string dayAndMonth(const CivilDate& d)
{
    std::string s;
    appendTwoDigits(s, d.day);
    s.push_back('-');
    appendTwoDigits(s, d.month);
    s.push_back('-');
    return s;
}
} // namespace

std::string formatDate(DateTime t)
{
    const CivilDate d = decodeDate(t);
    std::string s = dayAndMonth(d);
    appendTwoDigits(s, d.year % 100);
    return s;
}

// Seconds are left out, not rounded into the minute.
std::string formatHourMinute(DateTime t)
{
    const ClockTime c = decodeTime(t);
    std::string s;
    appendTwoDigits(s, c.hour);
    s.push_back(':');
    appendTwoDigits(s, c.minute);
    return s;
}

std::string formatTime(DateTime t)
{
    const ClockTime c = decodeTime(t);
    std::string s = formatHourMinute(t);
    s.push_back(':');
    appendTwoDigits(s, c.second);
    return s;
}

std::string formatDateTimeMinutes(DateTime t) { return formatDate(t) + " " + formatHourMinute(t); }

std::string formatDateTimeSeconds(DateTime t)
{
    const CivilDate d = decodeDate(t);
    std::string s = dayAndMonth(d);
    // The year goes out in two halves, 2024 as 20 and 24, which also pads a year below 1000 to
    // four digits.
    appendTwoDigits(s, d.year / 100);
    appendTwoDigits(s, d.year % 100);
    return s + " " + formatTime(t);
}

// Shows a value with a fixed number of decimals but no more than `precision` significant digits.
// Decimals that the precision does not cover are filled with zeros, and a value with too many
// digits before the point turns to scientific form.
std::string formatFixed(long double value, int precision, int decimals)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    // Far more digits than a long double holds, and few enough that the
    // longest text fits the buffer.
    precision = std::clamp(precision, 1, 40);
    decimals = std::clamp(decimals, 0, 40);
    std::array<char, 128> buf{};
    const long double magnitude = std::fabs(value);
    // Digits before the point; zero or negative below 1, where the zeros
    // after the point are not significant (0.00123 has -2).
    const int integerDigits = magnitude == 0.0L ? 1 : int(std::floor(std::log10(magnitude))) + 1;
    // 12345 at precision 3 has five digits before the point and becomes "1.23E+04"; one digit
    // stands before the point, hence precision - 1 after it.
    if (integerDigits > precision) {
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific,
                                     precision - 1);
        std::string s(buf.data(), r.ptr);
        for (char& c : s)
            if (c == 'e')
                c = 'E';
        return s;
    }
    // Round to the significant digits the precision allows, then show the
    // requested decimals (trailing zeros past the precision).
    const int usable = std::min(decimals, std::max(0, precision - integerDigits));
    // 123.456 with precision 5 and 4 decimals has three digits before the point, so two decimals
    // are usable: "123.46", filled up to "123.4600" below.
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, usable);
    std::string s(buf.data(), r.ptr);
    if (usable < decimals) {
        // With no usable decimals std::to_chars writes no point, so it is added before the zeros:
        // "123" becomes "123.00".
        if (usable == 0)
            s.push_back('.');
        s.append(std::size_t(decimals - usable), '0');
    }
    // No "-0.000": a value that rounds to zero has no sign.
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

// Gives the shortest form of a value rounded to fifteen significant digits, without trailing
// zeros. The digits and the exponent are taken from one scientific rendering and put together
// again, so rounding happens only once.
std::string formatGeneral(long double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // Fifteen significant digits as d.dddddddddddddde±x; the exponent of the
    // rounded value decides between plain and scientific form.
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, 14);
    const std::string_view s(buf.data(), std::size_t(r.ptr - buf.data()));
    const std::size_t e = s.find('e');
    const bool negative = s[0] == '-';
    std::string digits;
    for (char c : s.substr(0, e))
        if (isDigit(c))
            digits.push_back(c);
    int exponent = 0;
    // The plus is skipped because std::from_chars refuses it; a minus is kept as part of the
    // number.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    // One digit must remain, as the code below reads digits[0].
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    // 999999999999999.9 has fifteen digits before the point but rounds up to 1e15, so its exponent
    // is 15 and it is written as "1E15".
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += "0.";
            // 0.00125 has digits 125 and exponent -3: two zeros after the point, then the digits.
            out.append(std::size_t(-exponent - 1), '0');
            out += digits;
        } else {
            const std::size_t integerDigits = std::size_t(exponent) + 1;
            // Zeros trimmed above are put back where they hold a place: 1500 has digits 15 and
            // needs four, so two zeros follow. 12.5 has more digits than places and is split by a
            // point.
            if (digits.size() <= integerDigits) {
                out += digits;
                out.append(integerDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, integerDigits);
                out += '.';
                out += digits.substr(integerDigits);
            }
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'E';
    // Written without a plus or padding: "1.5E20", "1E-5".
    out += std::to_string(exponent);
    return out;
}

// Only a to z change, whatever the locale; bytes of letters such as æ stay as they are in either
// encoding.
std::string toUpperAscii(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

std::string toLowerAscii(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// Cuts at the first semicolon, wherever it stands, then drops the blanks before it: "12.5 ; note"
// gives "12.5". Leading blanks stay, and a text that is all comment gives an empty string.
std::string cutComment(std::string_view text)
{
    const std::size_t semicolon = text.find(';');
    if (semicolon != std::string_view::npos)
        text = text.substr(0, semicolon);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace kurvato
