#include "graph/WindowCsv.h"

#include "graph/CursorValues.h"
#include "platform/FileSearch.h"
#include "platform/TextFormats.h"
#include "platform/WholeFileWrite.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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

CsvWriteResult failure(CsvWriteOutcome outcome, const std::string& path, const std::string& reason)
{
    return {outcome, "Kan ikke gemme data i " + path + "\r\n" + reason};
}

} // namespace

std::string CsvNumber(long double v)
{
    if (!std::isfinite(v))
        return {};
    std::string text = ReadoutNumber(v);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string WindowCsvText(const WindowCurves& window)
{
    std::string text = kByteOrderMark;
    text += "Station;Tid";
    std::size_t columns = 0;
    for (const WindowStation& station : window.stations)
        for (const WindowCurve& curve : station.curves) {
            text += ";" + field(columnName(station, curve));
            ++columns;
        }
    text += kLineEnd;

    std::size_t before = 0; // the columns of the stations before this one
    for (const WindowStation& station : window.stations) {
        const std::string name = field(station.name);
        const std::string emptyBefore(before, ';');
        const std::string emptyAfter(columns - before - station.curves.size(), ';');
        for (std::size_t row = 0; row < station.times.size(); ++row) {
            text += name;
            text += ';';
            if (station.times[row])
                text += formatDateTimeSeconds(*station.times[row]);
            text += emptyBefore;
            for (const WindowCurve& curve : station.curves) {
                text += ';';
                if (curve.values[row])
                    text += CsvNumber(*curve.values[row]);
            }
            text += emptyAfter;
            text += kLineEnd;
        }
        before += station.curves.size();
    }
    return text;
}

CsvWriteResult WriteWindowCsv(const ViewerState& state, const std::string& path)
{
    if (state.ViewStart == 0)
        return failure(CsvWriteOutcome::NoWindow, path, "Der er ikke tegnet nogen graf endnu");
    const std::string target = resolvePath(path);
    if (target.empty() || target.back() == '/' || path.find('\0') != std::string::npos)
        return failure(CsvWriteOutcome::NoFileName, path, "Filnavnet mangler eller er ugyldigt");
    const int error = WriteWholeFile(target, WindowCsvText(DrawnWindowCurves(state)));
    if (error != 0)
        return failure(CsvWriteOutcome::WriteFailed, path, WriteErrorReason(error));
    return {};
}

} // namespace kurvato
