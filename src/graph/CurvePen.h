#pragma once
// The pen of one curve. A dense window puts many rows into one pixel
// column, and drawing a line to each of them is slow while it sets no more
// pixels than one vertical line does. Within one column of an unbroken
// stretch the pen draws the line into the column's first point, then the
// column's pixels as one downward line, and leaves the pen on the column's
// last point, where the line to the next column starts; runs of horizontal
// lines at one height are drawn as one line.
//
// This relies on the line rules of the canvas (those of the original
// platform): a 1-wide line leaves out its end pixel, a wider one has round
// ends. The pixels of one column then follow from a few of its points (see
// flush), and the picture is the one that lines to every point give.
// With markers the order of markers and lines decides the picture, so then
// every point is drawn as it comes.

#include "platform/Canvas.h"

namespace kurvato {

class TGrafU;

class CurvePen {
public:
    CurvePen(const TGrafU& grafU, Canvas& canvas, bool reduceColumns);
    // Draws what is pending, also when a row that failed to read ends the
    // curve: the picture then shows everything read before it.
    ~CurvePen();
    CurvePen(const CurvePen&) = delete;
    CurvePen& operator=(const CurvePen&) = delete;

    // Logical coordinates, as MoveToPoint and LineToPoint take them.
    void moveTo(int x, int y);
    void lineTo(int x, int y);

private:
    void begin(bool entryIsLine, int x, int y);
    // Draws the open column; a horizontal line at its end may stay open.
    void flushColumn();
    // The lines actually drawn, in device units; a horizontal line that
    // continues one at the same height extends it.
    void drawMove(int x, int y);
    void drawLine(int x, int y);
    void endHorizontal();

    const TGrafU& grafU_;
    Canvas& canvas_;
    const bool reduce_;

    // The open column (device units): its entry point and the points after
    // it. "Before the run" describes the points before the final run of
    // points at the last point's height.
    bool open_ = false;
    bool entryIsLine_ = false;
    bool more_ = false;
    bool turned_ = false; // some point differs from the entry point
    int x_ = 0;
    int firstY_ = 0;
    int lastY_ = 0;
    int lowestY_ = 0;
    int highestY_ = 0;
    int beforeRunY_ = 0;
    int lowestBeforeRunY_ = 0;
    int highestBeforeRunY_ = 0;

    // The last point given, in logical units.
    int lastX_ = 0;
    int lastLogicalY_ = 0;

    // Where the canvas's pen is, and a horizontal line not yet drawn.
    int penX_ = 0;
    int penY_ = 0;
    bool horizontal_ = false;
    int horizontalEndX_ = 0;
};

} // namespace kurvato
