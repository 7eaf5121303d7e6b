#include "graph/CurvePen.h"

#include "graph/TGrafU.h"

#include <algorithm>

namespace kurvato {

CurvePen::CurvePen(const TGrafU& grafU, Canvas& canvas, bool reduceColumns)
    : grafU_(grafU), canvas_(canvas), reduce_(reduceColumns)
{
}

CurvePen::~CurvePen()
{
    flushColumn();
    endHorizontal();
}

void CurvePen::moveTo(int x, int y)
{
    if (!reduce_) {
        grafU_.MoveToPoint(canvas_, x, y);
        return;
    }
    flushColumn();
    lastX_ = x;
    lastLogicalY_ = y;
    begin(false, grafU_.DeviceX(x), grafU_.DeviceY(y));
}

void CurvePen::lineTo(int x, int y)
{
    if (!reduce_) {
        grafU_.LineToPoint(canvas_, x, y);
        return;
    }
    // A point equal to the one before adds nothing once the column has more
    // than its entry point.
    if (open_ && more_ && x == lastX_ && y == lastLogicalY_)
        return;
    lastX_ = x;
    lastLogicalY_ = y;
    const int dx = grafU_.DeviceX(x);
    const int dy = grafU_.DeviceY(y);
    if (!open_ || dx != x_) {
        flushColumn();
        begin(true, dx, dy);
        return;
    }
    more_ = true;
    if (dy == lastY_)
        return;
    turned_ = true;
    beforeRunY_ = lastY_;
    lowestBeforeRunY_ = lowestY_;
    highestBeforeRunY_ = highestY_;
    lastY_ = dy;
    lowestY_ = std::min(lowestY_, dy);
    highestY_ = std::max(highestY_, dy);
}

void CurvePen::begin(bool entryIsLine, int x, int y)
{
    open_ = true;
    entryIsLine_ = entryIsLine;
    more_ = false;
    turned_ = false;
    x_ = x;
    firstY_ = lastY_ = lowestY_ = highestY_ = y;
}

void CurvePen::flushColumn()
{
    if (!open_)
        return;
    open_ = false;
    if (entryIsLine_)
        drawLine(x_, firstY_);
    else
        drawMove(x_, firstY_);
    if (!more_)
        return;
    if (!turned_) {
        // Lines of no length: a wide one still sets its dot.
        drawLine(x_, firstY_);
        return;
    }
    // The pixels the lines through the column's points set, from first to
    // last. Wide lines with round ends: all from the lowest to the highest.
    // 1-wide lines without their end pixels: the lowest to the highest of
    // the points before the final run, and the last line into the run
    // without the run's own pixel.
    int top = lowestY_;
    int bottom = highestY_;
    if (canvas_.penWidth() <= 1) {
        top = lowestBeforeRunY_;
        bottom = highestBeforeRunY_;
        if (lastY_ > beforeRunY_)
            bottom = std::max(bottom, lastY_ - 1);
        else
            top = std::min(top, lastY_ + 1);
        ++bottom; // the end pixel is left out
    }
    if (firstY_ != top)
        drawMove(x_, top);
    drawLine(x_, bottom);
    drawMove(x_, lastY_);
}

void CurvePen::drawMove(int x, int y)
{
    if (horizontal_ && x == horizontalEndX_ && y == penY_)
        return; // the pen will be there
    endHorizontal();
    penX_ = x;
    penY_ = y;
    canvas_.moveTo(x, y);
}

void CurvePen::drawLine(int x, int y)
{
    if (y == penY_ && (horizontal_ ? x >= horizontalEndX_ : x > penX_)) {
        // Continues the horizontal line (rightwards; a point on it adds no
        // pixel, not even a wide dot).
        horizontal_ = true;
        horizontalEndX_ = x;
        return;
    }
    endHorizontal();
    canvas_.lineTo(x, y);
    penX_ = x;
    penY_ = y;
}

void CurvePen::endHorizontal()
{
    if (!horizontal_)
        return;
    horizontal_ = false;
    canvas_.lineTo(horizontalEndX_, penY_);
    penX_ = horizontalEndX_;
}

} // namespace kurvato
