/*
 * Collects the rows that fall on one x and, when the column closes, sends the pen a handful of
 * points in row order. A column is filled row by row after open, or at once by openKeys; drawing
 * waits for close, which opening the next column also triggers. Extremes are kept as row indexes,
 * so y is worked out only where needed and then remembered in ys_. The shortcuts by key and by
 * block hold only while yOfKey_ is monotonic.
 */
#include "graph/AnalogColumn.h"

#include <algorithm>
#include <iterator>

namespace kurvato {

AnalogColumn::AnalogColumn(CurvePen& pen, YOfKey yOfKey) : pen_(pen), yOfKey_(std::move(yOfKey)) {}

// Strict comparisons keep the first of equal rows. A row with a key is never compared by y, which
// may still be kUnknownY.
void AnalogColumn::Extremes::add(const std::int64_t* keys, const std::vector<int>& ys, std::size_t i)
{
    if (keys[i] != kNoKey) {
        if (!anyKey || keys[i] < keys[smallestKey])
            smallestKey = i;
        if (!anyKey || keys[i] > keys[largestKey])
            largestKey = i;
        anyKey = true;
    } else {
        if (!anyY || ys[i] < ys[lowestY])
            lowestY = i;
        if (!anyY || ys[i] > ys[highestY])
            highestY = i;
        anyY = true;
    }
}

// Kinds without a row count as index 0, which can never lie after the row close compares with.
std::size_t AnalogColumn::Extremes::latest() const
{
    return std::max({anyKey ? smallestKey : 0, anyKey ? largestKey : 0, anyY ? lowestY : 0, anyY ? highestY : 0});
}

void AnalogColumn::open(int x, bool entryIsLine)
{
    // Must come first: the old column is drawn from x_, keys_ and ys_, which are overwritten
    // below.
    close();
    open_ = true;
    x_ = x;
    entryIsLine_ = entryIsLine;
    extremes_ = {};
    ownKeys_.clear();
    ys_.clear();
    keys_ = ownKeys_.data();
    count_ = 0;
    blocks_ = nullptr;
}

void AnalogColumn::openKeys(int x, bool entryIsLine, const std::int64_t* keys, std::size_t count,
                            const ParsedRows::KeyRange* blocks, std::size_t firstRow)
{
    open(x, entryIsLine);
    keys_ = keys;
    count_ = count;
    blocks_ = blocks;
    firstRow_ = firstRow;
    ys_.assign(count, kUnknownY);
    if (count > 0)
        keyExtremes(count, extremes_.smallestKey, extremes_.largestKey);
    extremes_.anyKey = count > 0;
}

void AnalogColumn::keyExtremes(std::size_t end, std::size_t& smallest, std::size_t& largest) const
{
    // Rows one by one up to the first block boundary and after the last
    // whole block; the blocks between by their ranges.
    std::size_t head = end;
    std::size_t tail = end;
    if (blocks_) {
        // Were a block 8 rows, firstRow_ 5 and end 20 would give head 3 and tail 19: rows 3 to 18
        // go by two ranges, the rest singly. The outer remainder makes head 0 when the column
        // starts on a boundary.
        head = std::min(end, (kBlockRows - firstRow_ % kBlockRows) % kBlockRows);
        tail = head + (end - head) / kBlockRows * kBlockRows;
    }
    const auto range = [&](std::size_t i) -> const ParsedRows::KeyRange& {
        return blocks_[(firstRow_ + i) / kBlockRows];
    };
    // First the smallest and largest key, then the first rows holding them.
    std::int64_t low = keys_[0];
    std::int64_t high = keys_[0];
    for (std::size_t i = 1; i < head; ++i) {
        low = std::min(low, keys_[i]);
        high = std::max(high, keys_[i]);
    }
    for (std::size_t i = head; i < tail; i += kBlockRows) {
        low = std::min(low, range(i).smallest);
        high = std::max(high, range(i).largest);
    }
    for (std::size_t i = tail; i < end; ++i) {
        low = std::min(low, keys_[i]);
        high = std::max(high, keys_[i]);
    }
    // The parts are searched in row order, so the first match is the earliest row. Without blocks,
    // head equals end and the first loop finds it.
    const auto firstWith = [&](std::int64_t key, bool lowest) {
        for (std::size_t i = 0; i < head; ++i)
            if (keys_[i] == key)
                return i;
        for (std::size_t i = head; i < tail; i += kBlockRows)
            if ((lowest ? range(i).smallest : range(i).largest) == key)
                return std::size_t(std::find(keys_ + i, keys_ + i + kBlockRows, key) - keys_);
        return std::size_t(std::find(keys_ + tail, keys_ + end, key) - keys_);
    };
    smallest = firstWith(low, true);
    largest = firstWith(high, false);
}

void AnalogColumn::addKey(std::int64_t key)
{
    ownKeys_.push_back(key);
    ys_.push_back(kUnknownY);
    // push_back may have moved the storage, so the pointer is taken anew. Only for columns begun
    // with open, as keys given to openKeys are not in ownKeys_.
    keys_ = ownKeys_.data();
    extremes_.add(keys_, ys_, count_++);
}

void AnalogColumn::addY(int y)
{
    ownKeys_.push_back(kNoKey);
    ys_.push_back(y);
    keys_ = ownKeys_.data();
    extremes_.add(keys_, ys_, count_++);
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
    const std::size_t n = count_ - 1;
    const int lastY = y(n);
    // low and high span keys known to lie at lastY. Both are kNoKey if the last row came by its y,
    // until an earlier key of that height sets them.
    std::int64_t low = keys_[n];
    std::int64_t high = keys_[n];
    for (std::size_t i = n; i-- > 0;) {
        // A whole block within the keys of that height, or whose smallest
        // and largest key both have it, is at that height too.
        if (endsBlock(i)) {
            const ParsedRows::KeyRange& range = blocks_[(firstRow_ + i) / kBlockRows];
            if ((range.smallest >= low && range.largest <= high)
                || (yOfKey_(range.smallest) == lastY && yOfKey_(range.largest) == lastY)) {
                low = std::min(low, range.smallest);
                high = std::max(high, range.largest);
                // Now the block's first row; the loop's decrement steps to the row before it.
                // endsBlock guarantees that this cannot go below 0.
                i = i + 1 - kBlockRows;
                continue;
            }
        }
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
    // Cleared before drawing, so a further close, such as the destructor's, draws nothing twice.
    open_ = false;
    if (count_ == 0)
        return;
    const std::size_t n = count_ - 1;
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
        return;
    }
    // The extremes of the whole column serve unless one lies in the final
    // run; then those before it are looked for.
    Extremes before = extremes_;
    // An extreme inside the final run may hide a smaller one before it, so rows 0 to m are
    // searched again.
    if (before.latest() > m) {
        before = {};
        if (blocks_) {
            // Keys only, every one read.
            keyExtremes(m + 1, before.smallestKey, before.largestKey);
            before.anyKey = true;
        } else {
            for (std::size_t i = 0; i <= m; ++i)
                before.add(keys_, ys_, i);
        }
    }
    std::size_t chosen[] = {before.smallestKey, before.largestKey, before.lowestY, before.highestY, m};
    // Sorting restores row order and brings duplicates together; row 0 is skipped because the pen
    // is already there. Keyed rows at y 4, 9, 2, 6, 6 give m = 2 and indexes 0, 0, 1, 2, 2: lines
    // to 9 and 2, then to 6 below.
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

} // namespace kurvato
