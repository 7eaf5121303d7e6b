// The painters' fast row readers give what the general readers give, and
// fail where they fail.
#include "GraphFixture.h"

#include "graph/RowFieldReaders.h"

#include <optional>
#include <random>

namespace kurvato::test {
namespace {

// Runs the same row text through a fast reader and a general one and compares the results,
// refusals included. A reader refuses by throwing ConversionError, which becomes an empty optional
// here; another exception passes through and fails the test. ReadAnalogKey works differently: it
// returns false and hands its result back through an argument, so it is checked against usualForm,
// and the keys it accepts against both value readers.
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
    const std::string fields[] = {"  1.000", "  -1.50", "   12.0", "      0", "     -0", "  0.001", "123456.",
                                  "   .125", "  -.125", "9999999", " 1.5e+2", "   +1.5", "  1.5  ", "  1,5  ",
                                  "       ", "   -   ", "    1.2.", "  0.1\t ", "1e9999 ", "  0.3333"};
    for (const std::string& field : fields) {
        // Channel 1 takes up columns 23 to 29. Cutting the field to seven characters keeps the
        // later columns in place: "    1.2." has eight and goes in as "    1.2".
        const std::string row = makeRow(1, at(3, 5)).replace(23, 7, field.substr(0, 7));
        const auto fast = outcome([&] { return ReadAnalogValue(row, 1); });
        const auto general = outcome([&] { return RowAnalogValue(row, 1); });
        ASSERT_EQ(fast.has_value(), general.has_value()) << field;
        if (fast) {
            EXPECT_EQ(*fast, *general) << field;
            // Minus zero equals zero under ==, so only the sign bit tells "     -0" from "
            // 0".
            EXPECT_EQ(std::signbit(*fast), std::signbit(*general)) << field;
        }
    }
    // A row too short for the field reads what is there.
    EXPECT_EQ(outcome([&] { return ReadAnalogValue(makeRow(1, at(3, 5), {1}).substr(0, 27), 1); }), 1.0L);
    // Cut at 23, the row ends just before the field, so there is nothing to read.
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
    if (field[i] == '-')
        ++i;
    int digits = 0;
    int dots = 0;
    // A blank after the number ends up in the last branch, as does a second "-", so "  1.5  " is
    // not of this form although blanks may lead.
    for (; i < field.size(); ++i) {
        if (field[i] >= '0' && field[i] <= '9')
            ++digits;
        else if (field[i] == '.')
            ++dots;
        else
            return false;
    }
    return digits > 0 && dots <= 1;
}

TEST(RowFieldReaders, KeysAreMillionthsOfTheValue)
{
    // The fixed seed gives the same fields on each run, so a failure can be repeated.
    std::mt19937 random(2024);
    const std::string alphabet = "   -.0123456789+e\t";
    const std::string digitsOnly = "0123456789";
    const std::string base = makeRow(1, at(3, 5));
    for (int trial = 0; trial < 200000; ++trial) {
        std::string field(7, ' ');
        const std::size_t from = random() % 8; // leading blanks
        for (std::size_t i = from; i < 7; ++i) {
            const int kind = int(random() % 10);
            field[i] = kind < 7 ? digitsOnly[random() % 10] : alphabet[random() % alphabet.size()];
        }
        const int channel = 1 + int(random() % 6);
        const std::string row = std::string(base).replace(std::size_t(7 * channel + 16), 7, field);
        std::int64_t key = 0;
        const bool read = ReadAnalogKey(row, channel, key);
        ASSERT_EQ(read, usualForm(field)) << "'" << field << "'";
        if (read) {
            const long double value = RowAnalogValue(row, channel);
            // Seven characters leave room for at most six decimals, as in ".123456", so a key in
            // millionths loses nothing: "  -1.50" gives -1500000.
            ASSERT_EQ(static_cast<long double>(key) / 1e6L, value) << "'" << field << "'";
            ASSERT_EQ(ReadAnalogValue(row, channel), value) << "'" << field << "'";
        }
    }
    std::int64_t key = 0;
    // Field 1 needs 30 characters. One short is refused here, whereas ReadAnalogValue takes a cut
    // field.
    EXPECT_FALSE(ReadAnalogKey(base.substr(0, 29), 1, key));
    EXPECT_FALSE(ReadAnalogKey(base, 0, key));
    EXPECT_FALSE(ReadAnalogKey(base, 7, key));
}

TEST(RowFieldReaders, RecordNumbersAndTimesAsTheGeneralReaders)
{
    const std::string rows[] = {
        makeRow(12, at(3, 5, 14, 20)), makeRow(9999, at(12, 31, 23, 59, 59)), makeRow(0, at(1, 1)),
        "  01  12 05-03 14:20:00",   "  01 -12 05-03 14:20:00", "  0112   05-03 14:20:00",
        "  01  1x 05-03 14:20:00",   "  01     05-03 14:20:00", "  01  12 29-02 14:20:00",
        "  01  12 05-03 24:00:00",   "  01  12 5-3   4:20:00",  "  01  12 05-03 14:20",
        "  01  12 32-01 14:20:00",   "  01  12 05-13 14:20:00", "  01  12 05-03 14:60:00", "  01",
    };
    const RowYear year = RowYear::fromYearShort("13");
    // One reader serves all the rows, good and bad mixed, so anything it keeps from one row must
    // not change the answer for the next.
    RowTimeReader readTime(year);
    for (const std::string& row : rows) {
        const auto fastNo = outcome([&] { return ReadRecordNo(row); });
        const auto generalNo = outcome([&] { return std::int64_t(RowRecordNo(row)); });
        // Two empty outcomes are equal, so a row that both readers refuse counts as agreement.
        EXPECT_EQ(fastNo, generalNo) << row;
        const auto fastTime = outcome([&] { return readTime(row); });
        const auto generalTime = outcome([&] { return RowTime(row, year); });
        EXPECT_EQ(fastTime, generalTime) << row;
    }
}

} // namespace
} // namespace kurvato::test
