/*
 * Asks the X server, over the connection Qt already holds, where a window, its frame and the work
 * area are, and can move a window. The public functions begin with x11Connection and give up
 * quietly when it is null. X works in device pixels, so results are converted to Qt's coordinates
 * on the way out and places on the way in. FramePropertyWatch measures nothing itself; it only
 * calls back when the values may have changed.
 */
#include "widgets/DesktopGeometry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtMath>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kurvato {

namespace {

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// xcb allocates replies with malloc and leaves them to the caller, so they are released with free,
// not delete.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
XcbReply<Reply> owned(Reply* reply)
{
    return XcbReply<Reply>(reply, &std::free);
}

xcb_window_t rootWindow(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const std::string& name)
{
    // The 1 means only if the atom exists: a name no client has used gives XCB_ATOM_NONE, the same
    // as a failed request, and rootCardinals turns both into an empty list.
    auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::uint16_t(name.size()), name.c_str()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a CARDINAL property of the root window.
std::vector<std::uint32_t> rootCardinals(xcb_connection_t* connection, const std::string& name)
{
    const xcb_atom_t atom = atomNamed(connection, name);
    if (atom == XCB_ATOM_NONE)
        return {};
    auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, rootWindow(connection), atom, XCB_ATOM_CARDINAL, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 16 bytes make 4 values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

QRect rectAt(const std::vector<std::uint32_t>& values, std::size_t i)
{
    return {int(values[i]), int(values[i + 1]), int(values[i + 2]), int(values[i + 3])};
}

// X11 counts device pixels; Qt's coordinates are scaled about the screen's
// origin when the screen has a device pixel ratio.
QRect fromDevicePixels(const QRect& device, const QScreen& screen)
{
    const qreal ratio = screen.devicePixelRatio();
    if (ratio == 1.0)
        return device;
    // At ratio 2 on a screen with its origin at x 1920, device x 2120 becomes 1920 + 200 / 2 =
    // 2020.
    const QPoint origin = screen.geometry().topLeft();
    const QPoint topLeft = origin + (device.topLeft() - origin) / ratio;
    return {topLeft, (QSizeF(device.size()) / ratio).toSize()};
}

} // namespace

std::optional<QMargins> MeasuredFrame(const QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    // winId would create the native window if there were none, so the created flag is tested
    // first.
    if (!connection || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto client = xcb_window_t(window.winId());
    // The frame is the ancestor just below the root.
    xcb_window_t frame = client;
    xcb_window_t root = XCB_WINDOW_NONE;
    // Climbs from the client until the parent is the root. A client directly under the root has no
    // frame, and the test after the loop then returns nothing; the limit of 16 steps keeps the
    // climb finite.
    for (int depth = 0; depth < 16; ++depth) {
        auto tree = owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        if (!tree)
            return std::nullopt;
        root = tree->root;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    if (frame == client)
        return std::nullopt;
    auto outer = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
    auto inner = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr));
    // A window's own x and y are relative to its parent, here the frame or something inside it, so
    // the client's corner is translated to root coordinates.
    auto origin = owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, client, root, 0, 0), nullptr));
    if (!outer || !inner || !origin)
        return std::nullopt;
    // X leaves the border out of the width, so it is added for both sides. A frame at x 100, 808
    // wide with border 1, ends at 910; a client at 105, 800 wide, ends at 905, giving 5 left and 5
    // right.
    const int outerRight = outer->x + outer->width + 2 * outer->border_width;
    const int outerBottom = outer->y + outer->height + 2 * outer->border_width;
    const QMargins device(origin->dst_x - outer->x, origin->dst_y - outer->y,
                          outerRight - (origin->dst_x + inner->width), outerBottom - (origin->dst_y + inner->height));
    const qreal ratio = window.devicePixelRatioF();
    if (ratio == 1.0)
        return device;
    // Rounded up so that the frame is not taken for smaller than it is: 5 device pixels at ratio 2
    // give 3.
    return QMargins(qCeil(device.left() / ratio), qCeil(device.top() / ratio), qCeil(device.right() / ratio),
                    qCeil(device.bottom() / ratio));
}

std::optional<QRect> X11InsideOnScreen(const QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created) || !window.screen())
        return std::nullopt;
    const auto client = xcb_window_t(window.winId());
    auto inner = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr));
    auto origin = owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, client, rootWindow(connection), 0, 0), nullptr));
    if (!inner || !origin)
        return std::nullopt;
    return fromDevicePixels(QRect(origin->dst_x, origin->dst_y, inner->width, inner->height), *window.screen());
}

void X11PlaceInside(const QWidget& window, const QRect& inside)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created) || !window.screen())
        return;
    const qreal ratio = window.screen()->devicePixelRatio();
    const QPoint origin = window.screen()->geometry().topLeft();
    // The reverse of fromDevicePixels: Qt x 2020 at origin 1920 and ratio 2 gives device x 2120.
    const QPoint device = origin + (inside.topLeft() - origin) * ratio;
    const std::uint32_t place[] = {std::uint32_t(device.x()), std::uint32_t(device.y())};
    xcb_configure_window(connection, xcb_window_t(window.winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    // xcb only buffers the request; without the flush the move could wait until something else is
    // sent.
    xcb_flush(connection);
}

std::optional<QRect> X11WorkArea(const QScreen& screen)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const QRect monitor = screen.geometry();
    const std::vector<std::uint32_t> current = rootCardinals(connection, "_NET_CURRENT_DESKTOP");
    const std::size_t desktop = current.empty() ? 0 : current.front();
    // One rectangle per monitor, from window managers that know them apart.
    const std::vector<std::uint32_t> perMonitor = rootCardinals(connection,
                                                                "_GTK_WORKAREAS_D" + std::to_string(desktop));
    // The first rectangle that overlaps this monitor is taken, and an incomplete group of four at
    // the end is not read.
    for (std::size_t i = 0; i + 4 <= perMonitor.size(); i += 4)
        if (const QRect area = fromDevicePixels(rectAt(perMonitor, i), screen) & monitor; !area.isEmpty())
            return area;
    const std::vector<std::uint32_t> desktops = rootCardinals(connection, "_NET_WORKAREA");
    // There are four values per desktop, so desktop 2 needs 12 values and starts at index 8.
    if (desktops.size() < 4 * (desktop + 1))
        return std::nullopt;
    const QRect area = fromDevicePixels(rectAt(desktops, 4 * desktop), screen) & monitor;
    return area.isEmpty() ? std::nullopt : std::optional<QRect>(area);
}

FramePropertyWatch::FramePropertyWatch(QWidget& window, std::function<void()> changed)
    : QObject(&window), window_(window), changed_(std::move(changed))
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    for (const char* name : {"_NET_WORKAREA", "_GTK_WORKAREAS_D0", "_GTK_WORKAREAS_D1", "_GTK_WORKAREAS_D2",
                             "_GTK_WORKAREAS_D3", "_NET_CURRENT_DESKTOP"})
        rootAtoms_.push_back(atomNamed(connection, name));
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FramePropertyWatch::~FramePropertyWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FramePropertyWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || queued_ || !window_.testAttribute(Qt::WA_WState_Created))
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by a client with SendEvent; with it masked out, both kinds
    // count.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    const bool ownWindow = property->window == xcb_window_t(window_.winId());
    const bool workArea = property->window == rootWindow(x11Connection())
                          && std::find(rootAtoms_.begin(), rootAtoms_.end(), property->atom) != rootAtoms_.end();
    if (!ownWindow && !workArea)
        return false;
    // Qt reads new frame extents when it handles this event; the window
    // looks at them afterwards.
    queued_ = true;
    // The zero timer fires once control is back in the event loop. queued_ is cleared before the
    // call, so a property change that changed_ itself brings about can queue another round.
    QTimer::singleShot(0, this, [this] {
        queued_ = false;
        changed_();
    });
    // False lets Qt handle the event as well.
    return false;
}

} // namespace kurvato
