#pragma once
// The column of station buttons as numbers: how many fit on a page, where
// each one stands, which page shows it, and the mark that puts a station
// in the graph.

#include "model/ViewerState.h"

namespace kurvato {

inline constexpr int kStationButtonWidth = 50;
inline constexpr int kStationButtonHeight = 20;
inline constexpr int kStationButtonPitch = 22;

// (screenHeight - 10) div 22 - 12, and at least one: a screen too low for
// the formula still gets one button per page.
int ButtonsPerPageFor(int screenHeight);

// Top of station button `index` (1-based) on its page.
int StationButtonTop(int index, int perPage);
// Top of the ">>" button: the slot below the last button of a page.
int PageButtonTop(int perPage);
// Page (1-based) that holds station `index`.
int PageOfStation(int index, int perPage);
// Pages that hold at least one of `stations` buttons.
int PageCount(int stations, int perPage);
// The page after `page`, wrapping to 1.
int NextPage(int page, int stations, int perPage);

// True when station n has an analog channel or digital input selected:
// mean, bold and accumulated-flow choices alone do not count.
bool StationHasSelection(const ViewerState& state, int n);
// Tag 1 and a bold caption, or Tag 0 and normal weight.
void SetStationMark(ViewerState& state, int n, bool marked);

} // namespace kurvato
