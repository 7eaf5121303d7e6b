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
    for (const auto& s : fakes)
        state.StationList.push_back(s.name);
    state.sizeStationArrays(int(fakes.size()));
    for (std::size_t i = 1; i <= fakes.size(); ++i) {
        const FakeStation& fake = fakes[i - 1];
        MSOpl& r = state.Stations[i];
        r.StationId = "ID" + fake.name;
        r.StationName = fake.name;
        r.HasData = fake.hasData;
        for (int c = 1; c <= kAnalogChannels; ++c) {
            const auto k = std::size_t(c);
            const bool present = k <= fake.analogNames.size();
            r.AEnabled[k] = present;
            r.AName[k] = present ? fake.analogNames[k - 1] : ";";
            r.AColor[k] = ColourTable[k];
            r.AOp[k] = ' ';
            r.AMax[k] = 1;
        }
        for (int d = 1; d <= kDigitalInputs; ++d) {
            const auto k = std::size_t(d);
            const bool present = k <= fake.digitalNames.size();
            r.DEnabled[k] = present;
            r.DName[k] = present ? fake.digitalNames[k - 1] : ";";
            r.DColor[k] = ColourTable[8 + k];
        }
        state.StationButtons[i].Caption = fake.name;
    }
    return state;
}

} // namespace kurvato::test
