#pragma once
// The curves of the window as a CSV file for a spreadsheet set up the
// Danish way: ";" between fields, a decimal comma, times as
// "dd-mm-yyyy hh:mm:ss", UTF-8 with a byte-order mark and CR LF line ends.
// The header is "Station;Tid;" and a column per drawn curve named
// "<station>: <name> (<unit>)"; each row of each drawn station in the
// window makes a line that fills its own station's columns only.

#include "graph/WindowCurves.h"
#include "model/ViewerState.h"

#include <functional>
#include <string>
#include <string_view>

namespace kurvato {

// The file's text for the last drawing's window, handed to `sink` a piece
// at a time; and the whole of it at once.
void WindowCsvPieces(const ViewerState& state, const std::function<void(std::string_view)>& sink);
std::string WindowCsvText(const ViewerState& state);

// A value as the file writes it: the read-out's digits with a decimal
// comma; nothing for a value that is not a finite number.
std::string CsvNumber(long double v);

enum class CsvWriteOutcome { Written, NoWindow, NoFileName, WriteFailed };

struct CsvWriteResult {
    CsvWriteOutcome outcome = CsvWriteOutcome::Written;
    std::string message; // Danish, for the user; empty when Written
};

// Writes the CSV of the last drawing's window to `path` (relative to the
// working folder, its folder found without regard to letter case), through
// a temporary file renamed into place, so a failed write leaves nothing
// half written.
CsvWriteResult WriteWindowCsv(const ViewerState& state, const std::string& path);

// The caption of a failed write's message.
inline constexpr const char* kCsvWriteFailedCaption = "Data kan ikke eksporteres";

} // namespace kurvato
