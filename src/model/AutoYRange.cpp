#include "model/AutoYRange.h"

namespace kurvato {

void AutoYRange(ViewerState& state)
{
    state.YMax = 1.0L;
    state.YMin = 0.0L;
    const int n = state.stationCount();
    for (int i = 1; i <= n && i < int(state.StationButtons.size()); ++i) {
        if (state.StationButtons[std::size_t(i)].Tag != 1)
            continue;
        const MSOpl& st = state.Stations[std::size_t(i)];
        for (int j = 1; j <= kAnalogChannels; ++j) {
            if (!state.AnalogSelected[std::size_t(i)][std::size_t(j)])
                continue;
            if (st.AMax[std::size_t(j)] > state.YMax)
                state.YMax = st.AMax[std::size_t(j)];
            if (st.AMin[std::size_t(j)] < state.YMin)
                state.YMin = st.AMin[std::size_t(j)];
        }
    }
}

} // namespace kurvato
