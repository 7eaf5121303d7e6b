/*
 * Turns a short list of specs into a filled ViewerState, one station record and button caption per
 * spec. Stations, channels and inputs count from 1 while the spec lists count from 0, so each
 * lookup shifts by one.
 */
#pragma once
// A viewer state with stations made in memory, for the station windows.

#include "model/ColourTable.h"
#include "model/ViewerState.h"

#include <string>
#include <vector>

namespace kurvato::test {

struct StationSpec {
    std::string name;
    std::vector<std::string> analogNames;  // channels 1.. present with these names
    std::vector<std::string> digitalNames; // inputs 1.. present
    bool hasData = true;
};

inline ViewerState makeStations(const std::vector<StationSpec>& specs)
{
    ViewerState state;
    for (const auto& s : specs)
        state.StationList.push_back(s.name);
    // Must come before the loop, which indexes Stations and StationButtons from 1 up to the number
    // of specs.
    state.sizeStationArrays(int(specs.size()));
    for (std::size_t i = 1; i <= specs.size(); ++i) {
        const StationSpec& spec = specs[i - 1];
        MSOpl& r = state.Stations[i];
        r.StationId = "ID" + spec.name;
        r.StationName = spec.name;
        r.HasData = spec.hasData;
        for (int c = 1; c <= kAnalogChannels; ++c) {
            const auto k = std::size_t(c);
            // With two names given, channels 1 and 2 are present; the later ones are disabled and
            // get the name ";".
            const bool present = k <= spec.analogNames.size();
            r.AEnabled[k] = present;
            r.AName[k] = present ? spec.analogNames[k - 1] : ";";
            r.AColor[k] = ColourTable[k];
            r.AOp[k] = ' ';
            r.AMax[k] = 1;
        }
        for (int d = 1; d <= kDigitalInputs; ++d) {
            const auto k = std::size_t(d);
            const bool present = k <= spec.digitalNames.size();
            r.DEnabled[k] = present;
            r.DName[k] = present ? spec.digitalNames[k - 1] : ";";
            // Inputs take the colours after the first eight entries: input 1 gets ColourTable[9].
            r.DColor[k] = ColourTable[8 + k];
        }
        state.StationButtons[i].Caption = spec.name;
    }
    return state;
}

} // namespace kurvato::test
