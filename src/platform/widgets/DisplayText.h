#pragma once
// Texts of the core are UTF-8, or Latin-1 where they come from older
// installation files; shown text must never lose a letter to a bad decode.

#include <QString>

#include <string>
#include <string_view>

namespace kurvato {

// UTF-8 when the bytes are valid UTF-8, Latin-1 otherwise.
QString displayText(std::string_view bytes);

// Back to the core's UTF-8.
std::string coreText(const QString& text);

} // namespace kurvato
