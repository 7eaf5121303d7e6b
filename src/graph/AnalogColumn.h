#pragma once
// The rows of one pixel column of an unbroken stretch of an analog curve.
// Most rows keep only the key of their value (ReadAnalogKey); y is worked
// out for the few rows that decide the column's pixels (see CurvePen): the
// first and the last, the last one before the final run of rows at the
// last row's height, and the lowest and highest before that run. As y
// follows the order of values, the lowest and highest are among the rows
// with the smallest and the largest key.

#include "graph/CurvePen.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kurvato {

class AnalogColumn {
public:
    // y of a value given by its key. The key's millionths are the value
    // exactly as the general reader gives it, so the row is not read again
    // (by now it has left the processor's cache).
    using YOfKey = std::function<int(std::int64_t key)>;

    AnalogColumn(CurvePen& pen, YOfKey yOfKey);
    // Draws the open column, also when a row that failed to read ends the
    // curve.
    ~AnalogColumn() { close(); }
    AnalogColumn(const AnalogColumn&) = delete;
    AnalogColumn& operator=(const AnalogColumn&) = delete;

    // The next row belongs to the open column: same x, and it continues the
    // row before it.
    bool accepts(int x, bool continues) const { return open_ && continues && x == x_; }
    // Closes the open column and opens one.
    void open(int x, bool entryIsLine);
    // The next row: by the key of its value, or by its y when its field was
    // read the general way.
    void addKey(std::int64_t key)
    {
        keys_.push_back(key);
        ys_.push_back(kUnknownY);
        extremes_.add(keys_, ys_, keys_.size() - 1);
    }
    void addY(int y)
    {
        keys_.push_back(kNoKey);
        ys_.push_back(y);
        extremes_.add(keys_, ys_, keys_.size() - 1);
    }
    void close();

private:
    static constexpr std::int64_t kNoKey = INT64_MIN;
    static constexpr int kUnknownY = INT32_MIN;

    // First rows with the smallest and largest key, and with the lowest and
    // highest y among rows read the general way.
    struct Extremes {
        std::size_t smallestKey = 0, largestKey = 0, lowestY = 0, highestY = 0;
        bool anyKey = false, anyY = false;
        void add(const std::vector<std::int64_t>& keys, const std::vector<int>& ys, std::size_t i)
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
        std::size_t latest() const;
    };

    int y(std::size_t i);
    // The index of the last row before the final run, or none.
    bool beforeFinalRun(std::size_t& m);

    CurvePen& pen_;
    YOfKey yOfKey_;
    bool open_ = false;
    int x_ = 0;
    bool entryIsLine_ = false;
    std::vector<std::int64_t> keys_;
    std::vector<int> ys_; // known y: rows read the general way, and those worked out
    Extremes extremes_;
};

} // namespace kurvato
