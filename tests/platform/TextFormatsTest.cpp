/*
 * Checks the conversions between text and numbers, dates and times, along with small helpers for
 * case, blanks and comments. The parsers return an optional that is empty when the text is
 * refused, and the formatters return the text itself. Most tests walk a table of texts with the
 * value or refusal expected; the last one repeats a few under a locale with a decimal comma, which
 * must make no difference.
 */
#include "platform/TextFormats.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace kurvato {
namespace {

// Both encoders return optionals that are dereferenced unchecked, so pass real dates and times
// here. Without a time it gives midnight, which is what a date parsed alone must equal.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return *encodeDate(year, month, day) + *encodeTime(hour, minute, second);
}

TEST(TextFormats, NumbersAccepted)
{
    struct Case {
        const char* text;
        long double value;
    };
    // Values are compared exactly, as long doubles: "0.3" must give 0.3L, which a detour through
    // double would miss where long double is the wider type. Digits may be absent on one side of
    // the point, and blanks or tabs may surround the number.
    const Case cases[] = {
        {"1", 1.0L},         {"-1.5", -1.5L},
        {"+2", 2.0L},        {" 3.25 ", 3.25L},
        {"\t4\t", 4.0L},     {"1e3", 1000.0L},
        {"1E-2", 0.01L},     {"-2.5e+1", -25.0L},
        {".5", 0.5L},        {"5.", 5.0L},
        {"0.3", 0.3L},       {"  -1.50", -1.5L},
        {"000012.0", 12.0L}, {"-0", 0.0L},
        {"1.e2", 100.0L},    {"12345678901234567890123", 12345678901234567890123.0L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = parseNumber(c.text);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.value);
    }
    // After 29 zeros the 1 is the 30th decimal and the 2 the 31st, hence 1.2e-30. Leading zeros
    // must not use up the digits the parser can hold.
    EXPECT_EQ(*parseNumber("0." + std::string(29, '0') + "12"), 1.2e-30L);
    // Beyond the range of a long double: infinity and zero, both numbers.
    EXPECT_TRUE(std::isinf(*parseNumber("1e99999")));
    EXPECT_EQ(*parseNumber("1e-99999"), 0.0L);
}

TEST(TextFormats, NumbersRefused)
{
    // The text must be a number to its end, in ASCII digits with a point. The names of infinity
    // and NaN and hexadecimal are refused although the C library's own conversion takes them.
    for (const char* text : {"",   " ",   "1,5", "1 000", "inf",   "-inf", "nan", "NaN",  "-", "+",     ".",    "e5",
                             "1e", "1e+", "1 2", "0x10",  "1.2.3", "--1",  "+-1", "1.5a", "١", "1_000", "1e5.5"})
        EXPECT_FALSE(parseNumber(text).has_value()) << text;
}

TEST(TextFormats, Integers)
{
    EXPECT_EQ(parseInt32("  12"), 12);
    EXPECT_EQ(parseInt32("+7 "), 7);
    EXPECT_EQ(parseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(parseInt32("2147483647"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(parseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // The first text is one above the largest 32-bit value. The twenty nines overflow 64 bits too,
    // so a wider intermediate result must not wrap back into range.
    for (const char* text : {"2147483648", "1.0", "", "-", "1e3", "12a", "99999999999999999999"})
        EXPECT_FALSE(parseInt32(text).has_value()) << text;
    EXPECT_FALSE(parseInt64("9223372036854775808").has_value());
}

TEST(TextFormats, TwoDigitYearsFallInTheCurrentCentury)
{
    // Integer division drops the last two digits, as 2031 / 100 * 100 = 2000, so the expected
    // years move with the clock. There is no sliding window: 99 is the end of the current century.
    const int century = decodeDate(nowUtc()).year / 100 * 100;
    EXPECT_EQ(expandTwoDigitYear(13), century + 13);
    EXPECT_EQ(expandTwoDigitYear(99), century + 99);
    EXPECT_EQ(*parseDate("05-03-13"), at(century + 13, 3, 5));
    EXPECT_EQ(*parseDate("5-3-13"), at(century + 13, 3, 5));
    EXPECT_EQ(*parseDate("05-03-2013"), at(2013, 3, 5));
}

TEST(TextFormats, DatesAndTimes)
{
    EXPECT_EQ(*parseTime("14:20:07"), *encodeTime(14, 20, 7));
    EXPECT_EQ(*parseTime("14:20"), *encodeTime(14, 20, 0));
    EXPECT_EQ(*parseDateTime("05-03-2013 14:20:07"), at(2013, 3, 5, 14, 20, 7));
    EXPECT_EQ(*parseDateTime(" 05-03-2013   14:20 "), at(2013, 3, 5, 14, 20));
    EXPECT_EQ(*parseDateTime("05-03-2013"), at(2013, 3, 5));
    // The day comes first, so 05-13-2013 asks for month 13. The first two have a good form but
    // name days that do not exist, and a year of three digits is refused.
    for (const char* text :
         {"29-02-2025", "31-04-2013", "05-13-2013", "05/03/13", "05-03-123", "05-03", "", "x5-03-13"})
        EXPECT_FALSE(parseDate(text).has_value()) << text;
    for (const char* text : {"24:00:00", "14:60", "14:20:60", "14", "14:", "14-20"})
        EXPECT_FALSE(parseTime(text).has_value()) << text;
    for (const char* text : {"05-03-2013T14:20", "05-03-2013 14:20 x", "05-03-2013 25:00"})
        EXPECT_FALSE(parseDateTime(text).has_value()) << text;

    const DateTime t = at(2013, 3, 5, 14, 20, 7);
    // The year is cut to two digits, so parsing this text again puts it in the current century,
    // whatever century t was in.
    EXPECT_EQ(formatDate(t), "05-03-13");
    EXPECT_EQ(formatHourMinute(t), "14:20");
    EXPECT_EQ(formatTime(t), "14:20:07");
    EXPECT_EQ(formatDateTimeMinutes(t), "05-03-13 14:20");
}

TEST(TextFormats, FixedPointText)
{
    struct Case {
        long double value;
        // Significant digits kept; further places are filled with zeros.
        int precision;
        // Digits after the point; a negative count acts as 0.
        int decimals;
        const char* text;
    };
    // Precision limits what decimals can show: 123.456 with 4 digits is 123.5, written to two
    // decimals as "123.50", and 0.001234 with 2 digits becomes "0.00120". With 8 digits before the
    // point and a precision of 7, the exponent form takes over. A negative value that rounds to
    // zero loses its sign.
    const Case cases[] = {
        {0.2L, 7, 3, "0.200"},        {-50.0L, 7, 1, "-50.0"},
        {1000.0L, 7, 0, "1000"},      {12.375L, 7, 2, "12.38"},
        {-0.0001L, 7, 2, "0.00"},     {0.0L, 7, 2, "0.00"},
        {0.001234L, 2, 5, "0.00120"}, {0.12345678L, 7, 8, "0.12345680"},
        {123.456L, 4, 2, "123.50"},   {12345678.0L, 7, 0, "1.234568E+07"},
        {1.5L, 7, -3, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.precision, c.decimals), c.text)
            << double(c.value) << " " << c.precision << " " << c.decimals;
    EXPECT_EQ(formatFixed(std::nanl(""), 7, 2), "NAN");
    EXPECT_EQ(formatFixed(-std::numeric_limits<long double>::infinity(), 7, 2), "-INF");
    // Absurd requests still give a number's text.
    EXPECT_EQ(formatFixed(1.0e300L, 1000, 1000).substr(0, 4), "1.00");
    // Just the start is compared, which leaves open how long the tail is.
    EXPECT_EQ(formatFixed(1.0L, 7, 1000).substr(0, 5), "1.000");
}

TEST(TextFormats, CaseAndComments)
{
    // Bytes beyond ASCII pass through unchanged, even where Latin-1 has the letter in both cases.
    EXPECT_EQ(toUpperAscii("abc\xe6z1"), "ABC\xe6Z1");
    EXPECT_EQ(toLowerAscii("ABC\xc6Z1"), "abc\xc6z1");
    // The cut is at the first semicolon, and blanks before it go too; those at the start of the
    // line stay.
    EXPECT_EQ(cutComment("100 ; upper limit"), "100");
    EXPECT_EQ(cutComment("a\t;b;c"), "a");
    EXPECT_EQ(cutComment(";only comment"), "");
    EXPECT_EQ(cutComment("no comment  "), "no comment");
    EXPECT_EQ(cutComment("  lead"), "  lead");
    EXPECT_EQ(trimBlanks(" \t x y \t"), "x y");
}

TEST(TextFormats, ProcessLocaleChangesNothing)
{
    // A null argument queries without changing anything. The result is copied at once because
    // later calls may overwrite it.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed call leaves the locale as it was, so skipping here needs no restoring.
    if (!std::setlocale(LC_ALL, "da_DK.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(*parseNumber("1.5"), 1.5L);
    EXPECT_FALSE(parseNumber("1,5").has_value());
    EXPECT_EQ(*parseNumber("2.5e1"), 25.0L);
    EXPECT_EQ(formatFixed(0.2L, 7, 3), "0.200");
    EXPECT_EQ(formatFixed(12345678.0L, 7, 0), "1.234568E+07");
    // The locale belongs to the process and would reach the tests after this one. A failed EXPECT
    // carries on, so this line is still reached.
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
} // namespace kurvato
