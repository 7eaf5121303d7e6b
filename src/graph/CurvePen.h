#pragma once
// The pen of one curve. A dense window puts many rows into one pixel
// column; drawing each of them is slow and sets no pixel that a few chosen
// points of the column do not set too. Within one column of an unbroken
// stretch the pen keeps the first point, the lowest and highest point before
// the final run of equal points, the point just before that run and the last
// point, in their order. The lines through these cover exactly the pixels
// of the lines through all points, whether a line's end pixel is drawn or
// not. With markers the order of markers and lines decides the picture, so
// then every point is drawn as it comes.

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

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void flush();

private:
    struct Point {
        int index = 0;
        int y = 0;
    };
    void begin(bool entryIsLine, int x, int y);
    void add(int y);

    const TGrafU& grafU_;
    Canvas& canvas_;
    const bool reduce_;

    // The open column: its entry point (index 0) and the points after it.
    bool open_ = false;
    bool entryIsLine_ = false;
    int x_ = 0;
    int firstY_ = 0;
    int lastIndex_ = 0;
    int lastY_ = 0;
    Point lowest_;  // over all points so far, first occurrence
    Point highest_;
    // Before the final run of points equal to the last one.
    bool turned_ = false;
    Point beforeRun_;
    Point lowestBeforeRun_;
    Point highestBeforeRun_;
};

} // namespace kurvato
