#include "graph/StationRowCache.h"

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
    keyed_[0] = false;
    keyedChannels_.clear();
    for (std::size_t j = 1; j < keyed_.size(); ++j) {
        if (keyed_[j]) {
            parsed.keyChannel(int(j));
            keyedChannels_.push_back({parsed.keys(int(j)), int(j)});
        }
    }
    // Room for a column at every row that may follow; pages are only used
    // as columns are found, and columns of earlier drawings are told apart
    // by their stamp.
    const std::size_t most = rows.size() > firstRow ? rows.size() - firstRow : 0;
    columns_.reserve(most);
    columns_.resize(most);
    if (++stamp_ == 0) {
        // After four billion drawings the stamps start over on clean pages.
        columns_ = {};
        columns_.reserve(most);
        columns_.resize(most);
        stamp_ = 1;
    }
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
    Flaws flaws = parsed_->held(row).recordNo == kUnreadRecordNo ? 1 : 0;
    for (const KeyedChannel& channel : keyedChannels_)
        if (channel.keys[row] == kNoKey)
            flaws |= Flaws(1u << channel.channel);
    return flaws;
}

StationRowCache::Column StationRowCache::findColumn(std::size_t row)
{
    const ParsedRows::Row& start = fields(row);
    const int x = mapping_.x(start.time);
    Column column{stamp_, 1, x, flawsOf(row), start.inputs, std::uint8_t(~start.inputs), start.time > viewEnd_};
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
            if (rows.steady && continues(before, first.recordNo) && last.time <= viewEnd_ && mapping_.x(first.time) == x
                && mapping_.x(last.time) == x) {
                for (const KeyedChannel& channel : keyedChannels_)
                    if (parsed_->blockKeys(channel.channel, block).smallest == kNoKey)
                        column.flaws |= Flaws(1u << channel.channel);
                column.inputsOn |= rows.inputsOnInSome;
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
    Column& found = columns_[row - first_];
    if (found.drawing != stamp_)
        found = findColumn(row);
    ColumnSpan span;
    span.x = found.x;
    span.end = row + found.rows;
    span.stops = found.stops;
    span.numbered = (found.flaws & 1u) == 0;
    span.steadyInputs = std::uint8_t(~(found.inputsOn & found.inputsOff));
    span.usual = channel >= 1 && channel <= 6 && keyed_[std::size_t(channel)]
                 && (found.flaws & (1u | (1u << channel))) == 0;
    return span;
}

} // namespace kurvato
