/*
 * Computes the window's inside from work area and frame, derives the button layout from its size,
 * and decides when the window must be placed again. A changed work area or frame starts a new fit
 * in observe; until that settles, observe and quiet both repeat the placement through placeAgain.
 * The fit settles once quiet finds the window in place or the placements run out.
 */
#include "model/WindowFit.h"

#include "model/StationPaging.h"

#include <algorithm>

namespace kurvato {

QRect InsideForWorkArea(const QRect& workArea, const QMargins& frame)
{
    const int width = std::max(1, workArea.width() - frame.left() - frame.right());
    const int height = std::max(1, workArea.height() - frame.top() - frame.bottom());
    // A 1920x1080 work area at 0,0 with frame 4,30,4,4 gives 1912x1046 at 4,30.
    return {workArea.left() + frame.left(), workArea.top() + frame.top(), width, height};
}

QMargins EffectiveFrame(const QMargins& reported, const QMargins& measured)
{
    return {std::max(reported.left(), measured.left()), std::max(reported.top(), measured.top()),
            std::max(reported.right(), measured.right()), std::max(reported.bottom(), measured.bottom())};
}

bool SetWindowInside(ViewerState& state, int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    if (state.ScreenWidth == width && state.ScreenHeight == height)
        return false;
    state.ScreenWidth = width;
    state.ScreenHeight = height;
    state.ButtonsPerPage = ButtonsPerPageFor(height);
    state.ButtonColumnX = width - 60;
    if (state.StationPage > PageCount(state.stationCount(), state.ButtonsPerPage))
        state.StationPage = 1;
    return true;
}

} // namespace kurvato

namespace kurvato {

WindowFitter::Decision WindowFitter::observe(const QRect& workArea, const QMargins& frame, const QRect& standing)
{
    if (fitted_ && workArea == workArea_ && frame == frame_)
        return settled_ ? Decision{} : placeAgain(standing);
    const QRect inside = InsideForWorkArea(workArea, frame);
    const bool resized = !fitted_ || inside.size() != inside_.size();
    fitted_ = true;
    workArea_ = workArea;
    frame_ = frame;
    inside_ = inside;
    settled_ = false;
    placements_ = 1;
    return {true, resized, inside};
}

WindowFitter::Decision WindowFitter::quiet(const QRect& standing)
{
    if (!fitted_ || settled_)
        return {};
    if (standing == inside_) {
        settled_ = true;
        return {};
    }
    return placeAgain(standing);
}

WindowFitter::Decision WindowFitter::placeAgain(const QRect& standing)
{
    // Being in place does not settle the fit here; only quiet does that, since the window may
    // still be moved.
    if (standing == inside_)
        return {};
    // The first fit counts as placement 1, so 19 repeats follow before the fit settles wherever
    // the window stands.
    if (++placements_ > kMaxPlacements) {
        settled_ = true;
        return {};
    }
    return {true, false, inside_};
}

} // namespace kurvato
