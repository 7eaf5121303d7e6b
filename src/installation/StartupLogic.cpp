/*
 * Works out the first choices of an interactive start from the parsed command line and the viewer
 * state. The functions hand back a value or a message and leave showing it to the caller; only
 * SelectFirstStation writes to the state. The picture tests put RootDir directly in front of a
 * file name, so RootDir has to end with a separator.
 */
#include "installation/StartupLogic.h"

#include "model/StationPaging.h"
#include "platform/FileSearch.h"
#include "platform/ProgramInfo.h"
#include "platform/TextFormats.h"

namespace kurvato {

StartDecision DecideInteractiveStart(const CommandLine& line)
{
    StartDecision d;
    d.autoRun = line.autoRun;
    switch (line.parameters.size()) {
    case 0: d.start = InteractiveStart::Normal; break;
    case 1: d.start = InteractiveStart::WithSystemName; break;
    default: d.start = InteractiveStart::TooMany; break;
    }
    return d;
}

std::string InitialCaption()
{
    return std::string(kProgramTitle) + std::string(11, ' ') + kMakerWebAddress + std::string(9, ' ');
}

Message TooManyParametersQuestion()
{
    return {"For mange parametre!!!",
            "Kurvato startet med for mange parametre\r\nNormal start tryk OK\r\nAfbryd tryk annuller ",
            MessageIcon::Warning, MessageButtons::OkCancel};
}

Message NoDataFilesMessage(const std::string& systemName)
{
    const std::string text = systemName.empty()
                                 ? "Der findes ingen data filer \r\n   Program afsluttes !  "
                                 : "Der findes ingen data filer for " + systemName + "\r\n   Program afsluttes !  ";
    return {"Data filer mangler", text, MessageIcon::Warning, MessageButtons::Ok};
}

std::string AboutText() { return std::string("Kurvato ver 1.22 \r\n") + kAuthorMark + "\r\n\r\n" + kMakerEmail; }

int SelectFirstStation(ViewerState& state)
{
    for (int s = 1; s <= state.stationCount(); ++s) {
        const MSOpl& r = state.Stations(s);
        if (!r.HasData)
            continue;
        int analog = 0;
        // Channels count from 1, so 0 can stand for "none found" and also ends the loop: with
        // channels 3 and 5 enabled, analog becomes 3 and 5 is never looked at.
        for (int c = 1; c <= kAnalogChannels && !analog; ++c)
            if (r.AEnabled[c])
                analog = c;
        int digital = 0;
        for (int d = 1; d <= kDigitalInputs && !digital; ++d)
            if (r.DEnabled[d])
                digital = d;
        // This test comes before the first write to the state, which is why a fruitless search
        // leaves nothing half selected.
        if (!analog && !digital)
            continue;
        // A channel wins over an input; the input found above counts only when the station has no
        // channel in use.
        if (analog)
            state.AnalogSelected(s)[analog] = true;
        else
            state.DigitalSelected(s)[digital] = true;
        state.CurrentStation = s;
        SetStationMark(state, s, true);
        state.StationPage = 1;
        return s;
    }
    return 0;
}

std::string ChooseMapFile(const ViewerState& state)
{
    // The system's own picture is named as the system is, whatever the
    // letter case on disk: the map's caption shows that name.
    std::string named = state.SystemName + ".bmp";
    // Without the empty test, a missing system name would look for a file called just ".bmp".
    if (!state.SystemName.empty() && fileExists(resolvePath(state.RootDir + named)))
        return named;
    return findFirst(state.RootDir + "*.bmp");
}

bool MapPictureExists(const ViewerState& state)
{
    // With an empty name the path would be RootDir itself, which is no picture.
    return !state.MapFileName.empty() && fileExists(resolvePath(state.RootDir + state.MapFileName));
}

} // namespace kurvato
