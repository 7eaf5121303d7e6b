/*
 * Rows of one station are grouped into pixel columns, each found once per drawing and then looked
 * up by every curve painter. A request reads the fields through ParsedRows, findColumn gathers
 * rows while x and the record numbers allow, and column() turns the stored entry into a span for
 * one channel. reset() must come before any request, since it sets the pointers, the window and
 * the keyed channels the others rely on.
 */
#include "graph/StationRowCache.h"

#include <algorithm>

namespace kurvato {

void StationRowCache::reset(ParsedRows& parsed, const StationRows& rows, std::size_t firstRow,
                            const TimeMapping& mapping, DateTime viewEnd, const KeyedChannels& keyed)
{
    parsed_ = &parsed;
    rows_ = &rows;
    mapping_ = mapping;
    viewEnd_ = viewEnd;
    first_ = firstRow;
    reached_ = false;
    keyed_ = keyed;
    // Slot 0 is no channel: its bit in the flaws stands for a missing record number.
    keyed_[0] = false;
    keyedChannels_.clear();
    for (std::size_t j = 1; j < keyed_.size(); ++j) {
        if (keyed_[j]) {
            // The key pointer is taken once here and used for the whole drawing, so the keys must
            // stay in place while rows are read.
            parsed.keyChannel(int(j));
            keyedChannels_.push_back({parsed.keys(int(j)), int(j)});
        }
    }
    // Columns of the drawing before do not hold for this one.
    columns_.clear();
    nextColumn_ = 0;
}

void StationRowCache::clear()
{
    parsed_ = nullptr;
    rows_ = nullptr;
    reached_ = false;
    keyedChannels_.clear();
    keyed_ = {};
}

const ParsedRows::Row& StationRowCache::reach(std::size_t row)
{
    // The first request of a drawing goes through first_, even if its own row is still held from
    // an earlier one. If that read throws, reached_ stays false and the next request tries again.
    if (!reached_) {
        parsed_->row(first_);
        reached_ = true;
    }
    parsed_->readThrough(row);
    return parsed_->held(row);
}

bool StationRowCache::canReach(std::size_t row)
{
    try {
        fields(row);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

StationRowCache::Flaws StationRowCache::flawsOf(std::size_t row) const
{
    // A row without a record number and without a key for channel 3 gives 1 | 8 = 9.
    Flaws flaws = parsed_->held(row).recordNo == kUnreadRecordNo ? 1 : 0;
    for (const KeyedChannel& channel : keyedChannels_)
        if (channel.keys[row] == kNoKey)
            flaws |= Flaws(1u << channel.channel);
    return flaws;
}

StationRowCache::Column StationRowCache::findColumn(std::size_t row)
{
    // Read outside canReach, so a failure in the column's own first row reaches the caller.
    const ParsedRows::Row& start = fields(row);
    const int x = mapping_.x(start.time);
    Column column{row, 1, x, flawsOf(row), start.inputs, std::uint8_t(~start.inputs), start.time > viewEnd_};
    std::size_t i = row + 1;
    std::int16_t before = start.recordNo;
    const std::size_t size = rows_->size();
    while (!column.stops && i < size) {
        // A whole block whose rows continue each other and stay at x within
        // the window joins the column at once.
        if (i % kBlockRows == 0 && i + kBlockRows <= size && canReach(i + kBlockRows - 1)) {
            const std::size_t block = i / kBlockRows;
            const ParsedRows::BlockRows& rows = parsed_->blockRows(block);
            const ParsedRows::Row& first = parsed_->held(i);
            const ParsedRows::Row& last = parsed_->held(i + kBlockRows - 1);
            // Time and x are tested only at the block's two ends, which relies on steady for the
            // rows between. A block that fails is walked row by row, which finds the exact end.
            if (rows.steady && continues(before, first.recordNo) && last.time <= viewEnd_ && mapping_.x(first.time) == x
                && mapping_.x(last.time) == x) {
                for (const KeyedChannel& channel : keyedChannels_)
                    if (parsed_->blockKeys(channel.channel, block).smallest == kNoKey)
                        column.flaws |= Flaws(1u << channel.channel);
                column.inputsOn |= rows.inputsOnInSome;
                // An input not on in all rows is off in some: 00000101 on in all gives 11111010.
                column.inputsOff |= std::uint8_t(~rows.inputsOnInAll);
                before = last.recordNo;
                i += kBlockRows;
                continue;
            }
        }
        if (!canReach(i))
            break;
        const ParsedRows::Row& next = parsed_->held(i);
        if (mapping_.x(next.time) != x || !continues(before, next.recordNo))
            break;
        column.flaws |= flawsOf(i);
        column.inputsOn |= next.inputs;
        column.inputsOff |= std::uint8_t(~next.inputs);
        column.stops = next.time > viewEnd_;
        before = next.recordNo;
        ++i;
    }
    column.rows = std::uint32_t(i - row);
    return column;
}

StationRowCache::ColumnSpan StationRowCache::column(std::size_t row, int channel)
{
    // Each painter meets the columns in the order the first one found
    // them, so the column after the one met last is nearly always the one.
    std::size_t at = nextColumn_;
    if (at >= columns_.size() || columns_[at].first != row) {
        const auto byFirst = [](const Column& c, std::size_t r) { return c.first < r; };
        const auto it = std::lower_bound(columns_.begin(), columns_.end(), row, byFirst);
        at = std::size_t(it - columns_.begin());
        // A new column goes in at the position searched for, which keeps the list sorted by first
        // row as lower_bound needs.
        if (it == columns_.end() || it->first != row) {
            const Column column = findColumn(row);
            columns_.insert(columns_.begin() + std::ptrdiff_t(at), column);
        }
    }
    nextColumn_ = at + 1;
    // Taken after the insertion, which may move the entries.
    const Column& found = columns_[at];
    ColumnSpan span;
    span.x = found.x;
    span.end = row + found.rows;
    span.stops = found.stops;
    span.numbered = (found.flaws & 1u) == 0;
    // An input both on and off within the column is not steady: on 00000110 and off 11111101 share
    // bit 2, giving 11111011.
    span.steadyInputs = std::uint8_t(~(found.inputsOn & found.inputsOff));
    // The range test must precede the index and the shift. Channel 2 looks at bits 1 | 4 only, so
    // a key missing in channel 3 does not spoil it.
    span.usual = channel >= 1 && channel <= 6 && keyed_[std::size_t(channel)]
                 && (found.flaws & (1u | (1u << channel))) == 0;
    return span;
}

} // namespace kurvato
