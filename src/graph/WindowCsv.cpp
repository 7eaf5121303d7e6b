#include "graph/WindowCsv.h"

#include "graph/CursorValues.h"
#include "platform/FileSearch.h"
#include "platform/TextFormats.h"
#include "platform/WholeFileWrite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kurvato {

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kLineEnd = "\r\n";

std::string columnName(const WindowStation& station, const WindowCurve& curve)
{
    std::string name = station.name + ": " + curve.name;
    if (!curve.unit.empty())
        name += " (" + curve.unit + ")";
    return name;
}

// A field holding ";", a quote or a line end is quoted, its quotes doubled.
std::string field(const std::string& text)
{
    if (text.find_first_of(";\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

// Appends the read-out's digits (ReadoutNumber) with a decimal comma,
// worked out with integer arithmetic for the values where that gives the
// same text for sure: from 0.000001 to below 10000000, not next to a power
// of ten (where the count of integer digits could come out either way) nor
// next to a tie in the rounding. False for the others, which are few.
bool appendQuickNumber(std::string& out, long double v)
{
    static constexpr int kDigits = 7;
    static constexpr std::array<long double, 13> kPowers = {1e0L, 1e1L, 1e2L, 1e3L,  1e4L,  1e5L, 1e6L,
                                                            1e7L, 1e8L, 1e9L, 1e10L, 1e11L, 1e12L};
    const long double magnitude = std::fabs(v);
    if (!(magnitude >= 1e-6L && magnitude < 1e7L))
        return false;
    // Seven digits in front of the point: the decimals the read-out writes.
    std::size_t decimals = 0;
    while (decimals < kPowers.size() - 1 && magnitude * kPowers[decimals] < kPowers[kDigits - 1])
        ++decimals;
    const long double scaled = magnitude * kPowers[decimals];
    constexpr long double kMargin = 1e-9L;
    if (scaled < kPowers[kDigits - 1] * (1 + kMargin) || scaled > kPowers[kDigits] * (1 - kMargin))
        return false;
    const long double whole = std::floor(scaled);
    if (std::fabs(scaled - whole - 0.5L) < kMargin)
        return false;
    auto rounded = static_cast<std::uint32_t>(whole) + (scaled - whole > 0.5L ? 1u : 0u);
    if (rounded >= 10'000'000u) // an eighth digit
        return false;
    // The seven digits, last first, then at least one in front of the point.
    std::array<char, 16> digits{};
    std::size_t n = 0;
    for (; n < kDigits; ++n, rounded /= 10)
        digits[n] = char('0' + rounded % 10);
    while (n <= decimals)
        digits[n++] = '0';
    std::size_t last = 0; // the trailing zeros of the decimals go
    while (last < decimals && digits[last] == '0')
        ++last;
    if (v < 0)
        out += '-';
    for (std::size_t i = n; i > decimals; --i)
        out += digits[i - 1];
    if (last < decimals) {
        out += ',';
        for (std::size_t i = decimals; i > last; --i)
            out += digits[i - 1];
    }
    return true;
}

void appendCsvNumber(std::string& out, long double v)
{
    if (!std::isfinite(v) || appendQuickNumber(out, v))
        return;
    std::string text = ReadoutNumber(v);
    std::replace(text.begin(), text.end(), '.', ',');
    out += text;
}

CsvWriteResult failure(CsvWriteOutcome outcome, const std::string& path, const std::string& reason)
{
    return {outcome, "Kan ikke gemme data i " + path + "\r\n" + reason};
}

} // namespace

std::string CsvNumber(long double v)
{
    std::string text;
    appendCsvNumber(text, v);
    return text;
}

void WindowCsvPieces(const ViewerState& state, const std::function<void(std::string_view)>& sink)
{
    // Pieces of about a megabyte: the file of a long window is never held
    // in memory whole.
    constexpr std::size_t kPiece = std::size_t(1) << 20;
    WindowCurves window = DrawnWindowCurves(state);
    std::string text;
    text.reserve(kPiece + (std::size_t(1) << 16));
    text += kByteOrderMark;
    text += "Station;Tid";
    std::size_t columns = 0;
    for (const WindowStation& station : window.stations)
        for (const WindowCurve& curve : station.curves) {
            text += ";" + field(columnName(station, curve));
            ++columns;
        }
    text += kLineEnd;

    // Each line: the station, the time, the empty columns of the stations
    // before it, its own and the empty ones of the stations after it.
    std::vector<std::string> names;
    std::vector<std::size_t> before;
    std::size_t columnsBefore = 0;
    for (const WindowStation& station : window.stations) {
        names.push_back(field(station.name));
        before.push_back(columnsBefore);
        columnsBefore += station.curves.size();
    }
    const WindowStation* first = window.stations.empty() ? nullptr : &window.stations.front();
    VisitWindowRows(state, window,
                    [&](const WindowStation& station, std::optional<DateTime> time,
                        std::span<const std::optional<long double>> values) {
                        const std::size_t s = std::size_t(&station - first);
                        text += names[s];
                        text += ';';
                        if (time)
                            text += formatDateTimeSeconds(*time);
                        text.append(before[s], ';');
                        for (std::size_t c = 0; c < values.size(); ++c) {
                            text += ';';
                            if (!values[c])
                                continue;
                            if (station.curves[c].kind == WindowCurveKind::Digital)
                                text += *values[c] != 0 ? '1' : '0';
                            else
                                appendCsvNumber(text, *values[c]);
                        }
                        text.append(columns - before[s] - values.size(), ';');
                        text += kLineEnd;
                        if (text.size() >= kPiece) {
                            sink(text);
                            text.clear();
                        }
                    });
    sink(text);
}

std::string WindowCsvText(const ViewerState& state)
{
    std::string text;
    WindowCsvPieces(state, [&](std::string_view piece) { text += piece; });
    return text;
}

CsvWriteResult WriteWindowCsv(const ViewerState& state, const std::string& path)
{
    if (state.ViewStart == 0 || state.ViewEnd < state.ViewStart)
        return failure(CsvWriteOutcome::NoWindow, path, "Der er ikke tegnet nogen graf endnu");
    const std::string target = resolvePath(path);
    if (target.empty() || target.back() == '/' || path.find('\0') != std::string::npos)
        return failure(CsvWriteOutcome::NoFileName, path, "Filnavnet mangler eller er ugyldigt");
    WholeFileWriter file(target);
    WindowCsvPieces(state, [&](std::string_view piece) { file.write(piece); });
    const int error = file.finish();
    if (error != 0)
        return failure(CsvWriteOutcome::WriteFailed, path, WriteErrorReason(error));
    return {};
}

} // namespace kurvato
