/*
 * Turns a byte string into UTF-16 text for Qt, with a result for every input. toQString walks the
 * bytes from left to right and at each byte past ASCII asks validSequence whether a whole UTF-8
 * character starts there. If so, the character is appended and its bytes are skipped. If not,
 * singleByteChar reads that one byte and decoding resumes at the next, so one text may mix both
 * encodings.
 */
#include "platform/QtText.h"

#include <cstdint>

namespace kurvato {

namespace {

// Windows-1252 at 0x80..0x9F; the five unassigned bytes keep their Latin-1
// meaning.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t singleByteChar(unsigned char b) { return (b >= 0x80 && b <= 0x9F) ? kWindows1252High[b - 0x80] : char16_t(b); }

// Length of the valid UTF-8 sequence at text[i] and its code point, or 0.
int validSequence(std::string_view text, std::size_t i, char32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    // The smallest code point that needs this many bytes: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - i < std::size_t(length))
        return 0;
    for (int k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        // Each further byte adds six bits: C3 A6 gives 3, then 3 * 64 + 38 = 0xE6, the letter æ.
        codePoint = (codePoint << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not UTF-8.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString toQString(std::string_view text)
{
    QString out;
    // Enough for the whole text: no branch appends more UTF-16 units than it consumes bytes (four
    // bytes give two units).
    out.reserve(qsizetype(text.size()));
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.append(QChar(char16_t(b)));
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const int length = validSequence(text, i, codePoint);
        if (length == 0) {
            out.append(QChar(singleByteChar(b)));
            ++i;
        } else if (QChar::requiresSurrogates(codePoint)) {
            out.append(QChar(QChar::highSurrogate(codePoint)));
            out.append(QChar(QChar::lowSurrogate(codePoint)));
            i += std::size_t(length);
        } else {
            out.append(QChar(char16_t(codePoint)));
            i += std::size_t(length);
        }
    }
    return out;
}

} // namespace kurvato
