#pragma once
// The main window on the desktop: with its frame it fills the work area
// (the monitor less the panels that reserve space), and everything it lays
// out follows its inside, so no button, time label or footer is hidden.

#include "model/ViewerState.h"

#include <QMargins>
#include <QRect>

namespace kurvato {

// The inside that puts a window framed by `frame` exactly on `workArea`.
// Never empty: a frame larger than the work area leaves one pixel.
QRect InsideForWorkArea(const QRect& workArea, const QMargins& frame);

// The frame around the inside as it really stands: a window manager may
// report frame extents that leave out part of its title bar, so where the
// window tree shows a larger frame (`measured`, empty when unknown), that
// one counts, side by side.
QMargins EffectiveFrame(const QMargins& reported, const QMargins& measured);

// Lays the window out for an inside of width x height: ScreenWidth and
// ScreenHeight, the button column and the station buttons a page holds.
// A station page that no longer exists gives way to the first.
// True when anything changed.
bool SetWindowInside(ViewerState& state, int width, int height);

// When to put the window on its work area. It is fitted whenever the work
// area or the frame changes. A window manager may place a new or resized
// window its own way before it honours the program's place, so until the
// window has stood still where it was put for a quiet moment, it is put
// there again; after that it stays where the user moves it.
class WindowFitter {
public:
    struct Decision {
        bool place = false;   // put the inside at `inside`
        bool resized = false; // ... with a new size: lay the window out again
        QRect inside;
    };
    static constexpr int kMaxPlacements = 20; // a window manager that never gives in

    // The work area, the frame or the window's place may have changed;
    // `standing` is where the inside stands now.
    Decision observe(const QRect& workArea, const QMargins& frame, const QRect& standing);
    // Nothing changed for a moment.
    Decision quiet(const QRect& standing);
    bool settled() const { return settled_; }
    // Where the inside belongs (empty before the first fit).
    QRect inside() const { return inside_; }

private:
    Decision placeAgain(const QRect& standing);

    bool fitted_ = false;
    QRect workArea_;
    QMargins frame_;
    QRect inside_;
    bool settled_ = false;
    int placements_ = 0;
};

} // namespace kurvato
