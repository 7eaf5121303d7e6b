/*
 * Replaces the station list together with its per-station entries.
 */
#include "model/ViewerState.h"

namespace kurvato {

void ViewerState::setStationList(std::vector<std::string> names)
{
    stationList_ = std::move(names);
    // Without the clear, resize would keep old stations' rows and selections.
    stations_.clear();
    stations_.resize(stationList_.size());
    for (std::size_t p = 0; p < stationList_.size(); ++p)
        stations_[p].Button.Caption = stationList_[p];
}

} // namespace kurvato
