// The painters' fast row readers give what the general readers give, and
// fail where they fail.
#include "GraphFixture.h"

#include "graph/StationRowCache.h"
#include "installation/RowFields.h"

#include <optional>
#include <random>

namespace kurvato::test {
namespace {

// Turns a ConversionError into an empty result, so that "both readers fail" can be compared like a
// value. Any other exception passes through and fails the test.
template <typename Read>
auto outcome(Read read) -> std::optional<decltype(read())>
{
    try {
        return read();
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

TEST(RowFieldReaders, AnalogFieldsAsTheGeneralReader)
{
    const std::string fields[] = {"  1.000", "  -1.50", "   12.0",  "      0",  "     -0", "  0.001", "123456.",
                                  "   .125", "  -.125", "9999999",  " 1.5e+2",  "   +1.5", "  1.5  ", "  1,5  ",
                                  "       ", "   -   ", "    1.2.", "  0.1\t ", "1e9999 ", "  0.3333"};
    // Each entry is cut to the seven columns of a field, so "  0.3333" is read as "  0.333". It
    // goes in at column 23, where channel 1 starts.
    for (const std::string& field : fields) {
        const std::string row = makeRow(1, at(3, 5)).replace(23, 7, field.substr(0, 7));
        const auto fast = outcome([&] { return ReadAnalogValue(row, 1); });
        const auto general = outcome([&] { return RowAnalogValue(row, 1); });
        ASSERT_EQ(fast.has_value(), general.has_value()) << field;
        if (fast) {
            EXPECT_EQ(*fast, *general) << field;
            // 0 and -0 compare equal, so the sign of a field such as "     -0" needs its own
            // check.
            EXPECT_EQ(std::signbit(*fast), std::signbit(*general)) << field;
        }
    }
    // A row too short for the field reads what is there.
    EXPECT_EQ(outcome([&] { return ReadAnalogValue(makeRow(1, at(3, 5), {1}).substr(0, 27), 1); }), 1.0L);
    // 23 characters end just before channel 1, and there is no channel 7; both must fail as
    // conversions.
    EXPECT_FALSE(outcome([&] { return ReadAnalogValue(makeRow(1, at(3, 5)).substr(0, 23), 1); }));
    EXPECT_FALSE(outcome([&] { return ReadAnalogValue(makeRow(1, at(3, 5)), 7); }));
}

// The form keys are read from: blanks, an optional "-", digits with at most
// one "." and at least one digit.
bool usualForm(const std::string& field)
{
    std::size_t i = field.find_first_not_of(' ');
    if (i == std::string::npos)
        return false;
    // Only one "-" is passed over, and a blank after it or after a digit is refused by the loop.
    if (field[i] == '-')
        ++i;
    int digits = 0;
    int dots = 0;
    for (; i < field.size(); ++i) {
        if (field[i] >= '0' && field[i] <= '9')
            ++digits;
        else if (field[i] == '.')
            ++dots;
        else
            return false;
    }
    // "12." and ".5" pass; "-" and "." have no digit and do not.
    return digits > 0 && dots <= 1;
}

// Seven columns leave room for at most six decimals, so each value in the usual form is a whole
// number of millionths: "  0.333" gives 333000. "9999999" gives 9999999000000, which is why the
// key has 64 bits.
TEST(RowFieldReaders, KeysAreMillionthsOfTheValue)
{
    std::mt19937 random(2024);
    const std::string alphabet = "   -.0123456789+e\t";
    const std::string digitsOnly = "0123456789";
    const std::string base = makeRow(1, at(3, 5));
    for (int trial = 0; trial < 200000; ++trial) {
        std::string field(7, ' ');
        // A result of 7 leaves the field entirely blank.
        const std::size_t from = random() % 8; // leading blanks
        for (std::size_t i = from; i < 7; ++i) {
            const int kind = int(random() % 10);
            // Seven characters in ten are digits, so that many fields can be read; the rest bring
            // in misplaced signs, points, blanks and characters that usualForm refuses.
            field[i] = kind < 7 ? digitsOnly[random() % 10] : alphabet[random() % alphabet.size()];
        }
        const int channel = 1 + int(random() % 6);
        // Channel 1 starts at column 23 and channel 6 at column 58.
        const std::string row = std::string(base).replace(std::size_t(7 * channel + 16), 7, field);
        std::int64_t key = 0;
        const bool read = ReadAnalogKey(row, channel, key);
        ASSERT_EQ(read, usualForm(field)) << "'" << field << "'";
        if (read) {
            const long double value = RowAnalogValue(row, channel);
            // Compared without a tolerance: a key must lead back to exactly the value the general
            // reader gives.
            ASSERT_EQ(static_cast<long double>(key) / 1e6L, value) << "'" << field << "'";
            ASSERT_EQ(ReadAnalogValue(row, channel), value) << "'" << field << "'";
        }
    }
    std::int64_t key = 0;
    // Channel 1 needs 30 characters. A key is refused when even the last column is missing,
    // whereas ReadAnalogValue above accepts a row cut to 27.
    EXPECT_FALSE(ReadAnalogKey(base.substr(0, 29), 1, key));
    EXPECT_FALSE(ReadAnalogKey(base, 0, key));
    EXPECT_FALSE(ReadAnalogKey(base, 7, key));
}

// One AnalogKeyReader goes through 20000 rows of a channel, while ReadAnalogKey takes each row by
// itself. Anything the reader carried over wrongly from an earlier row would show as a difference.
TEST(RowFieldReaders, KeysRowAfterRowAsOneByOne)
{
    // Runs of fields in one form with changing digits, now and then another
    // form or something that is no number.
    std::mt19937 random(77);
    // Each "d" becomes a random digit. Forms with a blank after a digit or point, such as "  d
    // d.d", are not in the usual form, so runs of refused fields are covered too.
    const std::string forms[] = {"  dd.dd", " -d.ddd", "ddddddd", "   .ddd",
                                 "  -dd. ", "dd.    ", "  d d.d", "   -.dd"};
    const std::string junk = " -.+e,x";
    const std::string base = makeRow(1, at(3, 5));
    for (int channel = 1; channel <= 6; ++channel) {
        AnalogKeyReader reader(channel);
        std::string form = forms[0];
        std::string field;
        for (int i = 0; i < 20000; ++i) {
            // A form lasts about twenty rows on average, long enough for runs and short enough for
            // many changes between forms.
            if (random() % 20 == 0)
                form = forms[random() % std::size(forms)];
            // A repeated field keeps any junk character put into it before, so refused fields are
            // repeated as well.
            if (random() % 4 != 0 || field.empty()) { // else the field before again
                field = form;
                for (char& c : field)
                    if (c == 'd')
                        c = char('0' + random() % 10);
            }
            if (random() % 50 == 0)
                field[random() % 7] = junk[random() % junk.size()];
            std::string row = std::string(base).replace(std::size_t(7 * channel + 16), 7, field);
            // For channel 1 this leaves 30 characters, the shortest row that still holds the whole
            // field.
            if (random() % 100 == 0)
                row.resize(std::size_t(7 * channel + 23)); // the field ends the row
            std::int64_t fromReader = 0;
            std::int64_t alone = 0;
            const bool read = reader(row, fromReader);
            ASSERT_EQ(read, ReadAnalogKey(row, channel, alone)) << "'" << field << "'";
            // The keys are compared only after a successful read; what a failed read leaves in
            // them is not tested.
            if (read) {
                ASSERT_EQ(fromReader, alone) << "'" << field << "'";
            }
        }
    }
}

// Compares two ways to the same inputs: the bits the row cache holds for a row, and the digital
// field located from row 0 and applied to that row.
TEST(RowFieldReaders, DigitalInputsOfTheRowCacheAsTheDigitalField)
{
    std::mt19937 random(3);
    StationRows rows;
    for (int i = 0; i < 500; ++i) {
        std::string digital(8, '0');
        // The "x" stands for a character that is neither on nor off; both readers must take it
        // alike.
        for (char& c : digital)
            c = "01x"[random() % 3];
        std::string row = makeRow(i + 1, at(3, 5) + i / 1440.0, {}, i == 0 ? "01100101" : digital);
        // Drops one to eight characters from the end, so some or all of the inputs may be missing.
        if (random() % 20 == 0)
            row.resize(row.size() - 1 - random() % 8); // shorter than row 0
        rows.append(row);
    }
    const DigitalField field = DigitalField::fromRow0(rows[0]);
    ASSERT_TRUE(field.valid);
    ParsedRows parsed;
    // The parsed rows are attached to the list before the cache is set up on them.
    parsed.attach(rows, RowYear::fromYearShort("13"));
    StationRowCache cache;
    cache.reset(parsed, rows, 0, TimeMapping{384, at(3, 5), 78}, at(3, 7));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int k = 1; k <= 8; ++k)
            ASSERT_EQ(bool(cache.place(r).inputs & (1u << (k - 1))), field.isOn(rows[r], k)) << r << " " << k;
}

TEST(RowFieldReaders, RecordNumbersAndTimesAsTheGeneralReaders)
{
    // The rows written out by hand vary the record number in columns 4 to 7, the date from column
    // 9 and the time from column 15; the last one ends before all three.
    const std::string rows[] = {
        makeRow(12, at(3, 5, 14, 20)), makeRow(9999, at(12, 31, 23, 59, 59)),
        makeRow(0, at(1, 1)),          "  01  12 05-03 14:20:00",
        "  01 -12 05-03 14:20:00",     "  0112   05-03 14:20:00",
        "  01  1x 05-03 14:20:00",     "  01     05-03 14:20:00",
        "  01  12 29-02 14:20:00",     "  01  12 05-03 24:00:00",
        "  01  12 5-3   4:20:00",      "  01  12 05-03 14:20",
        "  01  12 32-01 14:20:00",     "  01  12 05-13 14:20:00",
        "  01  12 05-03 14:60:00",     "  01",
    };
    const RowYear year = RowYear::fromYearShort("13");
    // The same reader serves both loops, so a row is also read correctly after one that failed or
    // had another date.
    RowTimeReader readTime(year);
    for (const std::string& row : rows) {
        // Called without outcome(): neither record number reader is expected to throw, even on "
        // 01".
        EXPECT_EQ(ReadRecordNo(row), TryRowRecordNo(row)) << row;
        const auto fastTime = outcome([&] { return readTime(row); });
        const auto generalTime = outcome([&] { return RowTime(row, year); });
        EXPECT_EQ(fastTime, generalTime) << row;
    }
    // Rows after rows, dates repeating, now and then a character changed.
    std::mt19937 random(5);
    const std::string characters = "0123456789 -:x";
    for (int i = 0; i < 50000; ++i) {
        std::string row = makeRow(1, at(2 + int(random() % 2), 28 + int(random() % 2), int(random() % 24),
                                        int(random() % 60), int(random() % 60)));
        // Columns 9 to 22 hold the date, the blank and the time, so a change never touches the
        // record number.
        if (random() % 3 == 0)
            row[9 + random() % 14] = characters[random() % characters.size()];
        const auto fastTime = outcome([&] { return readTime(row); });
        const auto generalTime = outcome([&] { return RowTime(row, year); });
        ASSERT_EQ(fastTime, generalTime) << row;
    }
}

} // namespace
} // namespace kurvato::test
