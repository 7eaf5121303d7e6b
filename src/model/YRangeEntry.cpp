#include "model/YRangeEntry.h"

#include "platform/TextFormats.h"

#include <cmath>

namespace kurvato {

namespace {

// The conversion error of the platform, worded as the data rows word it.
Message notANumber(const std::string& text)
{
    return {"", "'" + text + "' er ikke et gyldigt tal", MessageIcon::Error, MessageButtons::Ok};
}

// "1e5000" reads as infinity, which no axis can show.
std::optional<long double> readValue(const std::string& text)
{
    const std::optional<long double> value = parseNumber(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

} // namespace

YRangeAnswer CheckYRange(const std::string& topText, const std::string& bottomText)
{
    YRangeAnswer answer;
    const std::optional<long double> top = readValue(topText);
    if (!top) {
        answer.rejection = notANumber(topText);
        return answer;
    }
    const std::optional<long double> bottom = readValue(bottomText);
    if (!bottom) {
        answer.rejection = notANumber(bottomText);
        return answer;
    }
    if (!(*bottom < *top)) {
        answer.rejection = Message{"Fejl i input", "Ymax= " + topText + "  skal være større end Ymin= " + bottomText,
                                   MessageIcon::None, MessageButtons::Ok};
        return answer;
    }
    answer.top = *top;
    answer.bottom = *bottom;
    return answer;
}

} // namespace kurvato
