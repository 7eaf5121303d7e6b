#pragma once
// The values under the mouse pointer, in a small box beside it. The box
// appears once the pointer has rested over the plot area for a moment and
// then follows it; it goes when the pointer leaves the plot area or the
// window, when a mouse button is pressed and when the window is left for
// another. The box is a window of its own, transparent for the mouse, so
// showing and moving it never repaints the graph; it is no part of a
// print or a JPEG picture.

#include "graph/CursorValues.h"
#include "model/ViewerState.h"

#include <QFrame>
#include <QObject>
#include <QPoint>
#include <QTimer>

#include <vector>

class QLabel;

namespace kurvato {

class TGrafU;

// The box: one line of text per value, each in its curve's colour, in the
// program's dialog font.
class ReadoutBox : public QFrame {
    Q_OBJECT
public:
    explicit ReadoutBox(QWidget* owner);
    void setValues(const CursorValues& values);
    // The lines shown, top to bottom.
    std::vector<QLabel*> Lines() const;

private:
    std::vector<QLabel*> labels_; // the first Lines().size() are shown
};

class CursorReadout : public QObject {
    Q_OBJECT
public:
    // How long the pointer rests before the box appears.
    static constexpr int kRestMilliseconds = 300;
    // Distance of the box from the pointer.
    static constexpr int kGap = 16;

    // Watches the events of `window`, whose graph `grafU` draws from
    // `state` at scale 1 (window pixels are the drawing's units).
    CursorReadout(QWidget& window, const ViewerState& state, const TGrafU& grafU);

    ReadoutBox& Box() { return *box_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pointerMoved(QPoint at);
    void showValues();
    void hideBox();
    void placeBox();

    QWidget& window_;
    const ViewerState& state_;
    const TGrafU& grafU_;
    ReadoutBox* box_; // owned by the window
    QTimer rest_;
    QPoint at_;
    CursorValuesMemo memo_; // kept from one move to the next until a redraw
};

} // namespace kurvato
