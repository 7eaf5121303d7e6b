#include "model/ViewerState.h"

namespace kurvato {

void ViewerState::sizeStationArrays(int n)
{
    const std::size_t size = std::size_t(n < 0 ? 0 : n) + 1;
    StationButtons.assign(size, {});
    CfgLines.assign(size, {});
    AnalogSelected.assign(size, {});
    AnalogMean.assign(size, {});
    AccFlowSelected.assign(size, {});
    AnalogBold.assign(size, {});
    AccFlowBold.assign(size, {});
    DigitalSelected.assign(size, {});
    Stations.assign(size, {});
    StationData.clear();
    StationData.resize(size);
}

} // namespace kurvato
