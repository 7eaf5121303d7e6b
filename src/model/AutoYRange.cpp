/*
 * Starts from the range 0 to 1 and only ever widens it: limits of 0.2 and 0.8 change nothing,
 * while -5 and 25 give the range -5 to 25.
 */
#include "model/AutoYRange.h"

namespace kurvato {

void AutoYRange(ViewerState& state)
{
    state.YMax = 1.0L;
    state.YMin = 0.0L;
    const int n = state.stationCount();
    for (int i = 1; i <= n; ++i) {
        if (state.StationButtons(i).Tag != 1)
            continue;
        const MSOpl& st = state.Stations(i);
        for (int j = 1; j <= kAnalogChannels; ++j) {
            if (!state.AnalogSelected(i)[j])
                continue;
            if (st.AMax[j] > state.YMax)
                state.YMax = st.AMax[j];
            if (st.AMin[j] < state.YMin)
                state.YMin = st.AMin[j];
        }
    }
}

} // namespace kurvato
