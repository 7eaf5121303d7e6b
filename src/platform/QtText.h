#pragma once
// Text from files and the program's own strings as Qt text. Strings are
// UTF-8, but installation files made on Windows are often in its 8-bit code
// page; such bytes must show as the letters they were meant to be.

#include <QString>

#include <string_view>

namespace kurvato {

// Decodes UTF-8; a byte that does not start a valid UTF-8 sequence is read as
// a Windows-1252 character (Latin-1 with printable characters at
// 0x80..0x9F), so "æøå" from either encoding gives the same text.
QString toQString(std::string_view text);

} // namespace kurvato
