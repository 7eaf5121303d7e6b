/*
 * Sets a dialog's transient parent through Qt, then watches the X11 window manager's stacking list
 * to keep the dialog above that parent. The constructor looks up the list's atom and installs the
 * event filter; if either the connection or the reply is lacking, the atom stays 0 and only the
 * transient parent is set. Both set() and a change of the list lead to followStacking(), which
 * settles a pending owner first and compares positions only after that.
 */
#include "widgets/DialogOwner.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace kurvato {

namespace {

xcb_connection_t* x11Connection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// The window manager's stacking order, bottom first; nothing from one that
// keeps none.
std::optional<std::vector<std::uint32_t>> stackingOrder(xcb_connection_t* connection, xcb_atom_t atom)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The length counts 32-bit units, so at most 4096 window ids are read. The call waits for the
    // server's reply.
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom, XCB_ATOM_WINDOW, 0, 4096), nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32)
        return std::nullopt;
    const auto* first = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes give 12 / 4 = 3 ids. They are copied out because the reply
    // is freed on return.
    return std::vector<std::uint32_t>(first, first + xcb_get_property_value_length(reply.get()) / 4);
}

} // namespace

DialogOwner::DialogOwner(QWidget& dialog) : dialog_(dialog)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    static constexpr char kName[] = "_NET_CLIENT_LIST_STACKING";
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr));
    if (!reply)
        return;
    stackingAtom_ = reply->atom;
    qGuiApp->installNativeEventFilter(this);
}

DialogOwner::~DialogOwner()
{
    // qGuiApp is null once the application object is gone, and the filter then has nothing to be
    // removed from.
    if (stackingAtom_ && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

void DialogOwner::set(QWidget& owner)
{
    QWidget& ownerWindow = *owner.window();
    // winId() forces a native window into being; until then windowHandle() may be null.
    ownerWindow.winId();
    dialog_.winId();
    dialog_.windowHandle()->setTransientParent(ownerWindow.windowHandle());
    // A dialog that is still to be shown has its owner written by Qt.
    ownerToTell_ = stackingAtom_ && dialog_.isVisible();
    answered_.clear();
    followStacking();
}

bool DialogOwner::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!stackingAtom_ || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client, so it is masked off: 0x9c and 0x1c
    // both read as 28, a property change.
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
        && reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == stackingAtom_)
        followStacking();
    return false;
}

void DialogOwner::followStacking()
{
    const QWindow* owner = dialog_.isVisible() ? dialog_.windowHandle()->transientParent() : nullptr;
    if (!stackingAtom_ || !owner || !owner->isVisible())
        return;
    xcb_connection_t* connection = x11Connection();
    const auto dialogId = xcb_window_t(dialog_.winId());
    const auto ownerId = xcb_window_t(owner->winId());
    const std::optional<std::vector<std::uint32_t>> order = stackingOrder(connection, stackingAtom_);
    // Without a readable list the owner counts as managed, so the property is written at once.
    const bool ownerManaged = !order || std::find(order->begin(), order->end(), ownerId) != order->end();
    if (ownerToTell_ && ownerManaged) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, dialogId, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32,
                            1, &ownerId);
        // Requests wait in xcb's buffer until flushed.
        xcb_flush(connection);
        ownerToTell_ = false;
    }
    if (!order || ownerToTell_)
        return;
    const auto dialogAt = std::find(order->begin(), order->end(), dialogId);
    const auto ownerAt = std::find(order->begin(), order->end(), ownerId);
    if (dialogAt == order->end() || ownerAt == order->end())
        return;
    // The list runs from bottom to top, so a later position is a higher window.
    if (dialogAt > ownerAt) {
        answered_.clear();
        return;
    }
    // The order is read when the news of a change comes, so a raise that
    // the window manager carried out and then undid on its own (activating
    // the owner it has just mapped) looks like one it refused.
    constexpr int kRaisesPerOrder = 3;
    // While the same order keeps coming back, the count runs to three and raising stops; a
    // different order starts it again at 0.
    if (*order != answered_) {
        answered_ = *order;
        raisesAnswered_ = 0;
    }
    if (raisesAnswered_ == kRaisesPerOrder)
        return;
    ++raisesAnswered_;
    dialog_.raise();
}

} // namespace kurvato
