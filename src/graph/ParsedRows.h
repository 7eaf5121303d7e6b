#pragma once
// A station's rows as the painters read them, kept from one drawing to the
// next: each row's time, record number and digital inputs, and the value
// keys of the analog channels asked for, with the smallest and largest key
// of every block of rows. Stepping the time window reads only the rows it
// has not met before.
//
// What is kept is one unbroken stretch of rows. Rows appended to the list
// (live data) lengthen it; another list (the station read again) or another
// year drops it. A row whose time cannot be read ends the stretch and is
// remembered with its error, which is raised again whenever a drawing
// reaches that row, exactly as reading it would.

#include "installation/RowFields.h"
#include "model/ViewerState.h"
#include "platform/PageBuffer.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace kurvato {

class ParsedRows {
public:
    struct Row {
        DateTime time;
        std::int16_t recordNo; // kUnreadRecordNo when the field is no integer
        std::uint8_t inputs;   // bit k - 1: digital input k is on
    };
    // What a block's rows share: whether each row continues the row before
    // it (record numbers that read and count up by one, times that do not
    // go back), and the inputs on in some and in all of them.
    struct BlockRows {
        bool steady;
        std::uint8_t inputsOnInSome;
        std::uint8_t inputsOnInAll;
    };
    // The smallest and largest key of a block's rows (kNoKey the smallest
    // when a field of the block has another form).
    struct KeyRange {
        std::int64_t smallest;
        std::int64_t largest;
    };

    static constexpr std::int64_t kNoKey = std::numeric_limits<std::int64_t>::min();
    // Stands for a record number that failed to read; it is read again (and
    // fails) when a painter asks for it. Record numbers have four
    // characters, so a 16-bit number holds them.
    static constexpr std::int16_t kUnreadRecordNo = std::numeric_limits<std::int16_t>::min();
    // Rows per block of the summaries: a pixel column of a long span holds
    // tens to hundreds of rows, and its first and last rows are passed one
    // by one.
    static constexpr std::size_t kBlockRows = 8;

    // What is kept stays when `rows` is the list read before (rows may have
    // been appended to it) and the year is the same; otherwise it is dropped.
    void attach(const StationRows& rows, RowYear year);
    // Drops what was read; the memory stays for the next rows.
    void clear();

    // Channel j's keys are read with the rows from now on; the rows held
    // get theirs at once.
    void keyChannel(int channel);
    bool keyed(int channel) const { return channel >= 1 && channel <= 6 && keyed_[std::size_t(channel)]; }

    // Row i of the list attached, read now when it is not held (throws
    // ConversionError for a time that cannot be read).
    const Row& row(std::size_t i)
    {
        if (i - first_ < end_ - first_)
            return parsed_[i];
        return read(i);
    }
    bool holds(std::size_t i) const { return i - first_ < end_ - first_; }
    // A row held.
    const Row& held(std::size_t i) const { return parsed_[i]; }
    // Reads on from the rows held through row i (throws ConversionError at
    // the first row whose time cannot be read, as often as it is reached).
    void readThrough(std::size_t i)
    {
        if (end_ <= i)
            readOn(i + 1);
    }
    // The rows held: [first, end).
    std::size_t first() const { return first_; }
    std::size_t end() const { return end_; }

    // Channel j's keys by row index (ReadAnalogKey; kNoKey for a field in
    // another form), for held rows of a keyed channel.
    const std::int64_t* keys(int channel) const { return keys_[std::size_t(channel)].data(); }
    // The key range of block b (rows b * kBlockRows on) of a keyed channel,
    // for a block whose rows are all held.
    const KeyRange& blockKeys(int channel, std::size_t block) const { return blocks_[std::size_t(channel)][block]; }
    // All of them, by block index.
    const KeyRange* blockKeys(int channel) const { return blocks_[std::size_t(channel)].data(); }
    // The same for the rows of block b.
    const BlockRows& blockRows(std::size_t block) const { return blockRows_[block]; }

private:
    const Row& read(std::size_t i);
    // The rows after those held, up to `to`.
    void readOn(std::size_t to);
    // Rows from i up to the first held.
    void readBefore(std::size_t i);
    // Reads rows [from, to) with the keys of the keyed channels; the index
    // of the first row whose time fails, with its message, or none.
    std::optional<std::size_t> readRange(std::size_t from, std::size_t to, std::string& error);
    // The pages rows [from, to) read and write, asked for at once: from
    // this many rows on that is cheaper than a fault per page.
    static constexpr std::size_t kRowsToPopulate = 4096;
    void populate(std::size_t from, std::size_t to);
    void readKeys(int channel, std::size_t from, std::size_t to);
    // The key range of block b of channel j; all of block b; every block
    // wholly inside [from, to).
    void summarise(int channel, std::size_t block);
    void summarise(std::size_t block);
    void summarise(std::size_t from, std::size_t to);
    // Room for every row of the list; only the rows read touch memory.
    void makeRoom(std::size_t rows);

    const StationRows* list_ = nullptr;
    std::uint64_t serial_ = 0;
    int year_ = 0;
    std::optional<RowTimeReader> readTime_;
    DigitalField digital_;
    std::size_t first_ = 0;
    std::size_t end_ = 0;
    // The error of row end_, when it could not be read.
    std::optional<std::string> failure_;

    // Sized for the year, touched only over the rows that drawings reached.
    template <typename T>
    using RowArray = PageArray<T, PageSize::AsTouched>;
    RowArray<Row> parsed_; // by row index; [first_, end_) is read
    std::array<bool, 7> keyed_{};
    std::array<std::optional<AnalogKeyReader>, 7> readKey_;
    std::array<RowArray<std::int64_t>, 7> keys_;
    std::array<RowArray<KeyRange>, 7> blocks_;
    RowArray<BlockRows> blockRows_;
};

} // namespace kurvato
