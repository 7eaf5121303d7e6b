#pragma once
// What the desktop says of a top-level window's place: the frame a window
// manager draws around it and the work area the panels leave. Qt learns the
// frame from the extents the window manager reports, when it reports them,
// and says nothing when they arrive or change; with two monitors it takes
// the whole screen for the work area. On X11 this measures the frame from
// the window tree (some window managers report less than they draw), reads
// the work area the window manager publishes, and watches both.

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

class QScreen;
class QWidget;

namespace kurvato {

// The frame around `window` as the window tree shows it: the distance from
// its inside to the outer edge of the window manager's frame window. None
// where that cannot be seen (not X11, not yet framed, no reparenting
// window manager).
std::optional<QMargins> MeasuredFrame(const QWidget& window);

// Where the inside of `window` stands on the screen as the X server has it,
// in Qt's coordinates. Qt keeps the place it last heard of, which lags
// behind a window manager that moves the window without telling it. None
// where there is no X11.
std::optional<QRect> X11InsideOnScreen(const QWidget& window);

// Asks the X11 window manager to put the inside of `window` at `inside`
// (Qt's coordinates), even where Qt believes it is there already.
void X11PlaceInside(const QWidget& window, const QRect& inside);

// The work area on `screen` as the X11 window manager publishes it, in
// Qt's coordinates: per monitor where it does (_GTK_WORKAREAS_Dn),
// otherwise the desktop's one work area (_NET_WORKAREA) cut to the screen.
// None where there is no such property or no X11.
std::optional<QRect> X11WorkArea(const QScreen& screen);

// Calls `changed` (from the event loop, once per burst) whenever a property
// of `window` or of the root window changes on X11, which is how a window
// manager announces frame extents and work areas; elsewhere it never calls.
class FramePropertyWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FramePropertyWatch(QWidget& window, std::function<void()> changed);
    ~FramePropertyWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window_;
    std::function<void()> changed_;
    std::vector<unsigned> rootAtoms_; // the work-area properties of the root
    bool queued_ = false;
};

} // namespace kurvato
