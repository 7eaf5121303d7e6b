#pragma once
// The decisions of the interactive start that need no window: what the
// command line asks for, which station is shown first, which picture is
// the map, and the messages that end the start.

#include "model/ViewerState.h"
#include "platform/CommandLine.h"
#include "platform/Prompt.h"

#include <string>
#include <vector>

namespace kurvato {

enum class InteractiveStart {
    Normal,         // no system name: the system choice decides
    WithSystemName, // the first parameter names the system
    TooMany,        // ask whether to start normally or stop
};

struct StartDecision {
    InteractiveStart start = InteractiveStart::Normal;
    bool autoRun = false; // the first parameter is "AUTORUN" in any letter case
};

// The start of the command line as ParseCommandLine read it (the one
// reading of it). Two parameters reach here only when the first is not
// "AUTORUN" (the batch run takes the others); they get the too-many
// question, as three or more do.
StartDecision DecideInteractiveStart(const CommandLine& line);

// "BRONDAVIKS KURVATO ver 1.23", eleven blanks, the web address, nine blanks.
std::string InitialCaption();

Message TooManyParametersQuestion();
Message NoDataFilesMessage(const std::string& systemName);
std::string AboutText();

// The first station in list order that has data and a channel or input in
// use: its first channel in use (or, without one, its first input) is
// selected, the station becomes CurrentStation and its button is marked.
// Returns the station, or 0 when there is none (nothing is changed then).
int SelectFirstStation(ViewerState& state);

// The map picture under RootDir: SystemName + ".bmp" (so named whatever the
// letter case on disk), else the first .bmp found, else empty.
std::string ChooseMapFile(const ViewerState& state);

// "Kort" at the start: the map picture exists as a file. The window hides
// it again at its first show when the system file has no map-bounds line
// (LoadMapBounds gives Empty): the two steps are the one decision.
bool MapPictureExists(const ViewerState& state);

} // namespace kurvato
