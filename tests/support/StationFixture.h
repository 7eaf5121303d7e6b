/*
 * Builds a ViewerState from a short list of station descriptions, without reading files. The
 * station list is set first, because the state's stations are then filled in one by one by number.
 * Channels and inputs beyond the names given are switched off.
 */
#pragma once
// A viewer state with stations made in memory, for the station windows.

#include "model/ColourTable.h"
#include "model/ViewerState.h"

#include <string>
#include <vector>

namespace kurvato::test {

struct FakeStation {
    std::string name;
    std::vector<std::string> analogNames;  // channels 1.. present with these names
    std::vector<std::string> digitalNames; // inputs 1.. present
    bool hasData = true;
};

inline ViewerState makeStations(const std::vector<FakeStation>& fakes)
{
    ViewerState state;
    std::vector<std::string> names;
    names.reserve(fakes.size());
    for (const auto& s : fakes)
        names.push_back(s.name);
    state.setStationList(names);
    for (int i = 1; i <= state.stationCount(); ++i) {
        // Stations count from 1 and the vector from 0, so station 1 is fakes[0].
        const FakeStation& fake = fakes[std::size_t(i - 1)];
        MSOpl& r = state.Stations(i);
        r.StationId = "ID" + fake.name;
        r.StationName = fake.name;
        r.HasData = fake.hasData;
        for (int c = 1; c <= kAnalogChannels; ++c) {
            const bool present = std::size_t(c) <= fake.analogNames.size();
            r.AEnabled[c] = present;
            // An absent channel gets ";" as its name. With two names given, channels 1 and 2 are
            // present and 3 onwards are not.
            r.AName[c] = present ? fake.analogNames[std::size_t(c - 1)] : ";";
            r.AColor[c] = ColourTable[c];
            r.AOp[c] = ' ';
            r.AMax[c] = 1;
        }
        for (int d = 1; d <= kDigitalInputs; ++d) {
            const bool present = std::size_t(d) <= fake.digitalNames.size();
            r.DEnabled[d] = present;
            r.DName[d] = present ? fake.digitalNames[std::size_t(d - 1)] : ";";
            // Digital colours start after the first eight analog ones: input 1 takes entry 9.
            r.DColor[d] = ColourTable[8 + d];
        }
    }
    return state;
}

} // namespace kurvato::test
