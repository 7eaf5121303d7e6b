#pragma once
// The window a dialog belongs to, as the window manager sees it: it keeps a
// dialog above its owner, and Qt lets a dialog owned by a modal dialog take
// input beside it.

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <vector>

class QWidget;

namespace kurvato {

// The owner of one dialog, a window of its own, and the dialog kept above
// it while both are shown. Where the X11 window manager does not keep it
// there (openbox, raising a modal dialog, stacks it over the dialogs that
// it owns itself), the dialog is raised again whenever the window manager's
// stacking order shows it below its owner. Beyond Qt's owner, nothing is
// done on other window systems.
class DialogOwner : public QAbstractNativeEventFilter {
public:
    explicit DialogOwner(QWidget& dialog);
    ~DialogOwner() override;
    DialogOwner(const DialogOwner&) = delete;
    DialogOwner& operator=(const DialogOwner&) = delete;

    // Makes the window of `owner` the owner of the dialog. Qt tells the
    // window system a window's owner only when the window is shown; for a
    // dialog already on screen the X11 window manager is told here, once
    // it manages the owner (an owner it does not manage yet would be no
    // owner to it).
    void set(QWidget& owner);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // Tells the window manager a new owner, when due, and raises the dialog
    // when the stacking order shows it below its owner.
    void followStacking();

    QWidget& dialog_;
    std::uint32_t stackingAtom_ = 0; // _NET_CLIENT_LIST_STACKING; 0 off X11
    bool ownerToTell_ = false;       // WM_TRANSIENT_FOR is still to be written
    // The stacking order that the last raises answered, until the dialog
    // is seen above its owner or has a new owner, and how many answered
    // it: a window manager that keeps that order after a few raises is not
    // asked again, so the two never take turns for ever.
    std::vector<std::uint32_t> answered_;
    int raisesAnswered_ = 0;
};

} // namespace kurvato
