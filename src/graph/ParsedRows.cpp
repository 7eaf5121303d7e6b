/*
 * Keeps a window [first_, end_) of decoded rows inside arrays indexed by row number. attach
 * decides whether the window survives and has to come before rows are read; keyChannel comes after
 * it, since clear forgets which channels are keyed. A request outside the window goes through
 * read, which lengthens it with readOn or readBefore or starts it afresh. Both fill rows through
 * readRange and then summarise the blocks that have become whole. failure_ belongs to row end_, so
 * code that moves end_ has to settle failure_ too.
 */
#include "graph/ParsedRows.h"

#include "platform/PopulatePages.h"

#include <algorithm>
#include <cstring>

namespace kurvato {

namespace {

// A new array with room for `count` values in which only [from, to) is
// copied over: the rows never read stay untouched pages.
template <typename Array>
void regrow(Array& array, std::size_t count, std::size_t from, std::size_t to)
{
    if (count <= array.capacity()) {
        array.resize(count);
        return;
    }
    Array grown;
    grown.reserveWithHeadroom(count);
    grown.resize(count);
    // Copied as raw bytes, so the element types have to stay trivially copyable.
    if (to > from)
        std::memcpy(grown.data() + from, array.data() + from, (to - from) * sizeof(array[0]));
    array = std::move(grown);
}

} // namespace

void ParsedRows::attach(const StationRows& rows, RowYear year)
{
    // The serial, not the address, tells whether this is the same list. The size test makes sure
    // that every held row still exists in it.
    if (list_ && serial_ == rows.serial() && year_ == year.year && rows.size() >= end_) {
        list_ = &rows;
    } else {
        clear();
        list_ = &rows;
        serial_ = rows.serial();
        year_ = year.year;
        readTime_.emplace(year);
        digital_ = rows.empty() ? DigitalField{} : DigitalField::fromRow0(rows[0]);
    }
    // Needed in both cases, as the kept list may have grown. The arrays may move here, so
    // references and key pointers taken before an attach must not be used after it.
    makeRoom(rows.size());
}

void ParsedRows::clear()
{
    list_ = nullptr;
    serial_ = 0;
    readTime_.reset();
    first_ = 0;
    end_ = 0;
    failure_.reset();
    keyed_ = {};
}

void ParsedRows::makeRoom(std::size_t rows)
{
    regrow(parsed_, rows, first_, end_);
    // Rounded up: 17 rows need 3 blocks. A part-filled block has a slot, but its summary means
    // nothing until all its rows are held.
    const std::size_t blocks = (rows + kBlockRows - 1) / kBlockRows;
    regrow(blockRows_, blocks, first_ / kBlockRows, (end_ + kBlockRows - 1) / kBlockRows);
    for (std::size_t j = 1; j < keys_.size(); ++j) {
        if (!keyed_[j])
            continue;
        regrow(keys_[j], rows, first_, end_);
        regrow(blocks_[j], blocks, first_ / kBlockRows, (end_ + kBlockRows - 1) / kBlockRows);
    }
}

void ParsedRows::keyChannel(int channel)
{
    if (channel < 1 || channel > 6 || keyed_[std::size_t(channel)])
        return;
    keyed_[std::size_t(channel)] = true;
    const std::size_t rows = list_ ? list_->size() : 0;
    RowArray<std::int64_t>& keys = keys_[std::size_t(channel)];
    keys.clear();
    keys.reserveWithHeadroom(rows);
    keys.resize(rows);
    RowArray<KeyRange>& blocks = blocks_[std::size_t(channel)];
    blocks.clear();
    blocks.reserveWithHeadroom((rows + kBlockRows - 1) / kBlockRows);
    blocks.resize((rows + kBlockRows - 1) / kBlockRows);
    readKey_[std::size_t(channel)].emplace(channel);
    readKeys(channel, first_, end_);
    // Whole blocks only: with rows 3 to 19 held (end_ 20), b starts at 1 and stops before 2, so
    // only rows 8 to 15 are summarised.
    for (std::size_t b = (first_ + kBlockRows - 1) / kBlockRows; (b + 1) * kBlockRows <= end_; ++b)
        summarise(channel, b);
}

void ParsedRows::readKeys(int channel, std::size_t from, std::size_t to)
{
    AnalogKeyReader& read = *readKey_[std::size_t(channel)];
    std::int64_t* keys = keys_[std::size_t(channel)].data();
    for (std::size_t i = from; i < to; ++i) {
        std::int64_t key = kNoKey;
        if (!read((*list_)[i], key))
            key = kNoKey;
        keys[i] = key;
    }
}

void ParsedRows::summarise(int channel, std::size_t block)
{
    const std::int64_t* keys = keys_[std::size_t(channel)].data() + block * kBlockRows;
    // kNoKey is the lowest 64-bit value, so one unreadable field pulls the smallest key down to it
    // and no separate flag is needed.
    std::int64_t smallest = keys[0];
    std::int64_t largest = keys[0];
    for (std::size_t i = 1; i < kBlockRows; ++i) {
        smallest = std::min(smallest, keys[i]);
        largest = std::max(largest, keys[i]);
    }
    blocks_[std::size_t(channel)][block] = {smallest, largest};
}

void ParsedRows::summarise(std::size_t block)
{
    const Row* rows = parsed_.data() + block * kBlockRows;
    // The block's first row is tested only for a readable number. Whether it continues the last
    // row of the block before is not covered by steady.
    bool steady = rows[0].recordNo != kUnreadRecordNo;
    std::uint8_t some = rows[0].inputs;
    std::uint8_t all = rows[0].inputs;
    for (std::size_t i = 1; i < kBlockRows; ++i) {
        steady = steady && rows[i].recordNo != kUnreadRecordNo && rows[i].recordNo == rows[i - 1].recordNo + 1
                 && rows[i].time >= rows[i - 1].time;
        some |= rows[i].inputs;
        all &= rows[i].inputs;
    }
    blockRows_[block] = {steady, some, all};
    for (std::size_t j = 1; j < keys_.size(); ++j)
        if (keyed_[j])
            summarise(int(j), block);
}

void ParsedRows::summarise(std::size_t from, std::size_t to)
{
    for (std::size_t b = (from + kBlockRows - 1) / kBlockRows; (b + 1) * kBlockRows <= to; ++b)
        summarise(b);
}

std::optional<std::size_t> ParsedRows::readRange(std::size_t from, std::size_t to, std::string& error)
{
    if (to - from >= kRowsToPopulate)
        populate(from, to);
    // A row whose time fails is left unwritten and its index returned; the rows before it are
    // complete and may be kept.
    for (std::size_t i = from; i < to; ++i) {
        const std::string_view text = (*list_)[i];
        DateTime t = 0;
        try {
            t = (*readTime_)(text);
        } catch (const ConversionError& e) {
            error = e.what();
            return i;
        }
        // Unlike a bad time, a bad record number does not end the stretch. Numbers outside 16
        // bits, and the marker value itself, count as unread too.
        std::int16_t recordNo = kUnreadRecordNo;
        if (const auto r = ReadRecordNo(text);
            r && *r > kUnreadRecordNo && *r <= std::numeric_limits<std::int16_t>::max())
            recordNo = std::int16_t(*r);
        parsed_[i] = {t, recordNo, digital_.inputs(text)};
        for (std::size_t j = 1; j < keys_.size(); ++j) {
            if (!keyed_[j])
                continue;
            std::int64_t key = kNoKey;
            if (!(*readKey_[j])(text, key))
                key = kNoKey;
            keys_[j][i] = key;
        }
    }
    return std::nullopt;
}

void ParsedRows::populate(std::size_t from, std::size_t to)
{
    // Relies on the row texts lying in one buffer in row order: the span runs from the first row's
    // first character to the last row's end.
    const std::string_view first = (*list_)[from];
    const std::string_view last = (*list_)[to - 1];
    PopulatePages(first.data(), std::size_t(last.data() + last.size() - first.data()), PagesFor::Reading);
    parsed_.populate(from, to);
    const std::size_t blocksFrom = from / kBlockRows;
    const std::size_t blocksTo = (to + kBlockRows - 1) / kBlockRows;
    blockRows_.populate(blocksFrom, blocksTo);
    for (std::size_t j = 1; j < keys_.size(); ++j) {
        if (keyed_[j]) {
            keys_[j].populate(from, to);
            blocks_[j].populate(blocksFrom, blocksTo);
        }
    }
}

void ParsedRows::readOn(std::size_t to)
{
    // The row whose time failed fails again, with the same message.
    if (failure_)
        throw ConversionError(*failure_);
    const std::size_t from = end_;
    std::string error;
    const std::optional<std::size_t> failed = readRange(from, to, error);
    // The rows before a failure are kept and summarised before the error is thrown. With rows 16
    // to 19 held, `to` 30 and row 25 unreadable, end_ becomes 25 and block 2 (rows 16 to 23) gets
    // its summary.
    end_ = failed ? *failed : to;
    // The blocks just completed get their summaries.
    summarise(std::max(first_, from / kBlockRows * kBlockRows), end_);
    if (failed) {
        failure_ = std::move(error);
        throw ConversionError(*failure_);
    }
}

void ParsedRows::readBefore(std::size_t i)
{
    const std::size_t heldFirst = first_;
    std::string error;
    const std::optional<std::size_t> failed = readRange(i, heldFirst, error);
    first_ = i;
    // With rows 100 to 139 held, i = 90 and row 95 unreadable, rows 90 to 94 remain and end_ is
    // 95. The error of the old end is replaced, since that row is no longer next.
    if (failed) {
        // The rows held lie beyond a row that fails: drawings stop there.
        end_ = *failed;
        failure_ = std::move(error);
        summarise(first_, end_);
        // Empty means that row i itself failed. Otherwise row i is held, and the error waits until
        // a drawing reaches end_.
        if (end_ == first_)
            throw ConversionError(*failure_);
        return;
    }
    // The blocks that now lie wholly inside what is held.
    summarise(first_, std::min(end_, (heldFirst + kBlockRows - 1) / kBlockRows * kBlockRows));
}

const ParsedRows::Row& ParsedRows::read(std::size_t i)
{
    if (i == end_ && end_ > first_) {
        readOn(i + 1);
        return parsed_[i];
    }
    // Just before the rows held, and not further away than they reach: read
    // up to them. Anywhere else the stretch starts afresh at i, so that no
    // row a drawing does not reach is read, nor fails.
    if (i < first_ && end_ > first_ && first_ - i <= std::max(end_ - first_, kBlockRows)) {
        readBefore(i);
        return parsed_[i];
    }
    // A jump forward past end_ also lands here and drops the rows held; readThrough is the call
    // that fills such a gap instead. The old failure has to go, or readOn would raise it for a row
    // it does not belong to.
    first_ = i;
    end_ = i;
    failure_.reset();
    readOn(i + 1);
    return parsed_[i];
}

} // namespace kurvato
