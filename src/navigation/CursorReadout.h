#pragma once
// The values under the mouse pointer, in a small box beside it. The box
// appears once the pointer has rested over the plot area for a moment and
// then follows it; it goes when the pointer leaves the plot area or the
// window, moves onto one of the window's buttons, when a mouse button is
// pressed and when the window is left for another. The box is a child of
// the window drawn over the graph and transparent for the mouse, never a
// window of its own: a desktop may neither lose it nor refuse to move it.
// The window paints the graph from the picture of its last drawing, so
// the box moving over it costs no drawing; it is no part of a print or a
// JPEG picture.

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
    explicit ReadoutBox(QWidget* window);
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

    // Watches the events of `window` and of its children, where `grafU`
    // draws the graph from `state` at scale 1 (window pixels are the
    // drawing's units). With the environment variable KURVATO_READOUT_LOG
    // set, every showing, move and hiding of the box is written to stderr.
    CursorReadout(QWidget& window, const ViewerState& state, const TGrafU& grafU);

    ReadoutBox& Box() { return *box_; }

public Q_SLOTS:
    // The window has drawn its graph afresh: the time window or the curves
    // may have changed under a shown box.
    void graphDrawn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchChild(QObject* child);
    void pointerMoved(QPoint at);
    void showValues();
    void refreshShownValues();
    void hideBox();
    void placeBox();

    QWidget& window_;
    const ViewerState& state_;
    const TGrafU& grafU_;
    ReadoutBox* box_; // owned by the window
    QTimer rest_;
    QTimer refresh_;               // the values afresh once a drawing is done
    bool awaitingDrawing_ = false; // the pointer is on the window before any drawing
    bool log_;
    QPoint at_;
    CursorValuesMemo memo_; // kept from one move to the next until a redraw
};

} // namespace kurvato
