/*
 * Attaches an event filter that notes a window's top-left corner when the program hides it and
 * moves the window back there on the next show.
 */
#include "widgets/KeepPlace.h"

#include <QEvent>
#include <QPoint>
#include <QWidget>

#include <optional>

namespace kurvato {

namespace {

class PlaceKeeper : public QObject {
public:
    // As a child of the window, the keeper is deleted with it, so the reference cannot outlive the
    // window.
    explicit PlaceKeeper(QWidget& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_) {
            // Hide and Show are sent before the window system acts on them.
            if (event->type() == QEvent::Hide && !event->spontaneous())
                place_ = window_.frameGeometry().topLeft();
            else if (event->type() == QEvent::Show && !event->spontaneous() && place_)
                window_.move(*place_);
        }
        return false;
    }

private:
    QWidget& window_;
    // Empty until the first hide, so the first show leaves the placing alone.
    std::optional<QPoint> place_;
};

} // namespace

void keepPlaceWhenShownAgain(QWidget& window) { window.installEventFilter(new PlaceKeeper(window)); }

} // namespace kurvato
