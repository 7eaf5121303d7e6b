#pragma once
// The batch job file (.run): five header lines (system, output folder,
// picture name, picture size, span and Y range), then one line per station
// with its channel-selection string, such as "ST1,A1,A2MF,D3_9,".

#include "model/ViewerState.h"
#include "platform/Prompt.h"

#include <string>
#include <string_view>

namespace kurvato {

// Picture size of a batch run when the job gives none.
constexpr int kBatchPictureWidth = 573;
constexpr int kBatchPictureHeight = 430;
// Larger pictures are refused: one side of 20000 pixels already costs
// 1.6 GB of picture memory at full size.
constexpr int kMaxJobPictureSide = 20000;

// Lines before the first station line.
constexpr int kRunHeaderLines = 5;

enum class RunFileOutcome {
    Ok,
    Missing,         // message shown; nothing else done
    Unreadable,      // message shown
    TooShort,        // fewer than five lines; message shown
    DiscoveryFailed, // discovery showed its message and stopped
};

// The job file of a job name: the name + ".run", relative to the working
// folder, matched without regard to letter case.
std::string JobFilePath(std::string_view jobName);

// Reads the job's header into the state and discovers the installation
// without dialogs (the caller has set AutoRun). A batch run is decided by
// the command line alone, so the state keeps no batch flag: Missing is the
// only outcome without a job file.
RunFileOutcome ReadRunFile(ViewerState& state, std::string_view jobName, Prompt& prompt);

// What became of one of a job's setting lines.
enum class RunLineOutcome {
    Taken,       // the line's settings are in the state
    LeftAsItWas, // AUTO, or a line that does not read: the state keeps its own
};

// Line 3: "AUTO" or "width,height". An unreadable, non-positive or
// oversized size leaves the state as it is.
RunLineOutcome ReadRunSize(ViewerState& state, std::string_view line);

// Line 4: "span,bottom,top". A span outside 1..12 or a top not above the
// bottom leaves the state as it is.
RunLineOutcome ReadRunAxes(ViewerState& state, std::string_view line);

// The station lines 5 on: marks each named station that has data, applies
// its selection and loads its data.
void ApplyRunStations(ViewerState& state, Prompt& prompt);

// Applies one channel-selection string to station `station`. Only
// comma-ended tokens count; a token never clears a selection.
void ApplyChannelSelection(ViewerState& state, int station, std::string_view text);

} // namespace kurvato
