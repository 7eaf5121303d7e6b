#pragma once
// The rows of one pixel column of an unbroken stretch of an analog curve.
// Most rows are known by the key of their value only (ReadAnalogKey); y is
// worked out for the few rows that decide the column's pixels (see
// CurvePen): the first and the last, the last one before the final run of
// rows at the last row's height, and the lowest and highest before that
// run. As y follows the order of values, the lowest and highest are among
// the rows with the smallest and the largest key.

#include "graph/CurvePen.h"
#include "graph/ParsedRows.h"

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
    // Closes the open column and opens one to be filled row by row.
    void open(int x, bool entryIsLine);
    // Closes the open column and opens one of rows whose keys are all
    // there (they must stay until the column is closed). With the key
    // ranges of the blocks of rows (by block index, `firstRow` being the
    // index of the column's first row), whole blocks are passed by them.
    void openKeys(int x, bool entryIsLine, const std::int64_t* keys, std::size_t count,
                  const ParsedRows::KeyRange* blocks = nullptr, std::size_t firstRow = 0);
    // The next row: by the key of its value, or by its y when its field was
    // read the general way.
    void addKey(std::int64_t key);
    void addY(int y);
    void close();

private:
    static constexpr std::int64_t kNoKey = INT64_MIN;
    static constexpr int kUnknownY = INT32_MIN;

    // First rows with the smallest and largest key, and with the lowest and
    // highest y among rows read the general way.
    struct Extremes {
        std::size_t smallestKey = 0, largestKey = 0, lowestY = 0, highestY = 0;
        bool anyKey = false, anyY = false;
        void add(const std::int64_t* keys, const std::vector<int>& ys, std::size_t i);
        std::size_t latest() const;
    };

    static constexpr std::size_t kBlockRows = ParsedRows::kBlockRows;

    int y(std::size_t i);
    // The first rows with the smallest and the largest key among rows
    // [0, end) of a column of keys.
    void keyExtremes(std::size_t end, std::size_t& smallest, std::size_t& largest) const;
    // Whether row i is the last of a block wholly inside the column.
    bool endsBlock(std::size_t i) const
    {
        return blocks_ && (firstRow_ + i + 1) % kBlockRows == 0 && i + 1 >= kBlockRows;
    }
    // The index of the last row before the final run, or none.
    bool beforeFinalRun(std::size_t& m);

    CurvePen& pen_;
    YOfKey yOfKey_;
    bool open_ = false;
    int x_ = 0;
    bool entryIsLine_ = false;
    const std::int64_t* keys_ = nullptr; // ownKeys_ or the keys given
    std::size_t count_ = 0;
    const ParsedRows::KeyRange* blocks_ = nullptr; // of the keys given, if any
    std::size_t firstRow_ = 0;
    std::vector<std::int64_t> ownKeys_;
    std::vector<int> ys_; // known y: rows read the general way, and those worked out
    Extremes extremes_;
};

} // namespace kurvato
