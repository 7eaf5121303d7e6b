#include "graph/CurvePen.h"

#include "graph/TGrafU.h"

#include <algorithm>
#include <array>

namespace kurvato {

CurvePen::CurvePen(const TGrafU& grafU, Canvas& canvas, bool reduceColumns)
    : grafU_(grafU), canvas_(canvas), reduce_(reduceColumns)
{
}

CurvePen::~CurvePen() { flush(); }

void CurvePen::moveTo(int x, int y)
{
    if (!reduce_) {
        grafU_.MoveToPoint(canvas_, x, y);
        return;
    }
    flush();
    begin(false, x, y);
}

void CurvePen::lineTo(int x, int y)
{
    if (!reduce_) {
        grafU_.LineToPoint(canvas_, x, y);
        return;
    }
    if (open_ && x == x_) {
        add(y);
        return;
    }
    flush();
    begin(true, x, y);
}

void CurvePen::begin(bool entryIsLine, int x, int y)
{
    open_ = true;
    entryIsLine_ = entryIsLine;
    x_ = x;
    firstY_ = y;
    lastIndex_ = 0;
    lastY_ = y;
    lowest_ = highest_ = {0, y};
    turned_ = false;
}

void CurvePen::add(int y)
{
    ++lastIndex_;
    if (y == lastY_)
        return;
    turned_ = true;
    beforeRun_ = {lastIndex_ - 1, lastY_};
    lowestBeforeRun_ = lowest_;
    highestBeforeRun_ = highest_;
    if (y < lowest_.y)
        lowest_ = {lastIndex_, y};
    if (y > highest_.y)
        highest_ = {lastIndex_, y};
    lastY_ = y;
}

void CurvePen::flush()
{
    if (!open_)
        return;
    open_ = false;
    if (entryIsLine_)
        grafU_.LineToPoint(canvas_, x_, firstY_);
    else
        grafU_.MoveToPoint(canvas_, x_, firstY_);
    if (!turned_) {
        // All points equal: the lines between them have no length, but one
        // of them may still set its pixel.
        if (lastIndex_ > 0)
            grafU_.LineToPoint(canvas_, x_, firstY_);
        return;
    }
    std::array<Point, 4> chosen = {lowestBeforeRun_, highestBeforeRun_, beforeRun_, Point{lastIndex_, lastY_}};
    std::sort(chosen.begin(), chosen.end(), [](const Point& a, const Point& b) { return a.index < b.index; });
    int previousIndex = 0;
    int previousY = firstY_;
    for (const Point& p : chosen) {
        if (p.index == previousIndex || p.y == previousY)
            continue;
        grafU_.LineToPoint(canvas_, x_, p.y);
        previousIndex = p.index;
        previousY = p.y;
    }
}

} // namespace kurvato
