#pragma once
// The program's fixed text formats: decimal separator ".", time separator
// ":", date separator "-", dates "dd-mm-yy", times "HH:mm:ss". Every
// conversion between text and numbers or date-times goes through here;
// none depends on the process locale.

#include "platform/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kurvato {

// An ASCII digit "0".."9", whatever the process locale.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number: optional sign, digits with an optional "." and
// fraction, optional exponent ("e" or "E", optional sign, digits). Blanks
// (spaces and tabs) before and after are allowed. Nothing else: no comma,
// no thousands separators, no "inf" or "nan".
std::optional<long double> parseNumber(std::string_view text);

// A whole number with optional sign and surrounding blanks; nullopt when it
// does not fit 32 bits.
std::optional<std::int32_t> parseInt32(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);

// The year of a two-digit year: in the century of the current date.
int expandTwoDigitYear(int yy);

// "dd-mm-yy" (day and month of one or two digits; a two-digit year falls in
// the current century, a four-digit year is taken as it is).
std::optional<DateTime> parseDate(std::string_view text);
// "HH:mm:ss" or "HH:mm" (one or two digits each).
std::optional<DateTime> parseTime(std::string_view text);
// A date, one or more blanks, a time.
std::optional<DateTime> parseDateTime(std::string_view text);

std::string formatDate(DateTime t);            // "dd-mm-yy"
std::string formatHourMinute(DateTime t);      // "hh:nn"
std::string formatTime(DateTime t);            // "HH:mm:ss"
std::string formatDateTimeMinutes(DateTime t); // "dd-mm-yy hh:nn"
std::string formatDateTimeSeconds(DateTime t); // "dd-mm-yyyy hh:mm:ss"

// Fixed-point text with the given number of decimals and at most
// `precision` significant digits, "." as separator, a leading "-" for
// negative values, no thousands separators. A value whose integer part has
// more digits than `precision` is written in scientific notation.
std::string formatFixed(long double value, int precision, int decimals);
// A number in general form: at most 15 significant digits, no trailing
// zeros, plain from 0.0001 up to 15 integer digits, "1.5E-5" or "1E15"
// outside.
std::string formatGeneral(long double value);

// Case conversion of ASCII letters only, as the file formats need it.
std::string toUpperAscii(std::string_view text);
std::string toLowerAscii(std::string_view text);

// The text before the first ";" with trailing blanks removed.
std::string cutComment(std::string_view text);

std::string_view trimBlanks(std::string_view text);

} // namespace kurvato
