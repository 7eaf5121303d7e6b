#include "graph/AnalogColumn.h"

#include <algorithm>
#include <iterator>

namespace kurvato {

AnalogColumn::AnalogColumn(CurvePen& pen, YOfKey yOfKey) : pen_(pen), yOfKey_(std::move(yOfKey)) {}

std::size_t AnalogColumn::Extremes::latest() const
{
    return std::max({anyKey ? smallestKey : 0, anyKey ? largestKey : 0, anyY ? lowestY : 0, anyY ? highestY : 0});
}

void AnalogColumn::open(int x, bool entryIsLine)
{
    close();
    open_ = true;
    x_ = x;
    entryIsLine_ = entryIsLine;
    extremes_ = {};
}

int AnalogColumn::y(std::size_t i)
{
    if (ys_[i] == kUnknownY)
        ys_[i] = yOfKey_(keys_[i]);
    return ys_[i];
}

bool AnalogColumn::beforeFinalRun(std::size_t& m)
{
    // Back from the last row while y stays. A key between two keys of that
    // height has that height too, so most rows are passed by their key.
    const std::size_t n = keys_.size() - 1;
    const int lastY = y(n);
    std::int64_t low = keys_[n];
    std::int64_t high = keys_[n];
    for (std::size_t i = n; i-- > 0;) {
        const std::int64_t key = keys_[i];
        if (key != kNoKey && low != kNoKey && key >= low && key <= high)
            continue;
        if (y(i) != lastY) {
            m = i;
            return true;
        }
        if (key != kNoKey) {
            low = low == kNoKey ? key : std::min(low, key);
            high = high == kNoKey ? key : std::max(high, key);
        }
    }
    return false;
}

void AnalogColumn::close()
{
    if (!open_)
        return;
    open_ = false;
    const std::size_t n = keys_.size() - 1;
    const int firstY = y(0);
    if (entryIsLine_)
        pen_.lineTo(x_, firstY);
    else
        pen_.moveTo(x_, firstY);
    const int lastY = y(n);
    std::size_t m = 0;
    if (!beforeFinalRun(m)) {
        if (n > 0)
            pen_.lineTo(x_, lastY);
    } else {
        // The extremes of the whole column serve unless one lies in the
        // final run; then those before it are looked for.
        Extremes before = extremes_;
        if (before.latest() > m) {
            before = {};
            for (std::size_t i = 0; i <= m; ++i)
                before.add(keys_, ys_, i);
        }
        std::size_t chosen[] = {before.smallestKey, before.largestKey, before.lowestY, before.highestY, m};
        std::sort(std::begin(chosen), std::end(chosen));
        std::size_t previous = 0;
        for (const std::size_t i : chosen) {
            if (i == previous)
                continue;
            pen_.lineTo(x_, y(i));
            previous = i;
        }
        pen_.lineTo(x_, lastY);
    }
    keys_.clear();
    ys_.clear();
}

} // namespace kurvato
