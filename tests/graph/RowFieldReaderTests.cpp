// The painters' fast row readers give what the general readers give, and
// fail where they fail.
#include "GraphFixture.h"

#include "graph/RowFieldReaders.h"

#include <optional>

namespace kurvato::test {
namespace {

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
        const std::string row = makeRow(1, at(3, 5)).replace(23, 7, field.substr(0, 7));
        const auto fast = outcome([&] { return ReadAnalogValue(row, 1); });
        const auto general = outcome([&] { return RowAnalogValue(row, 1); });
        ASSERT_EQ(fast.has_value(), general.has_value()) << field;
        if (fast) {
            EXPECT_EQ(*fast, *general) << field;
            EXPECT_EQ(std::signbit(*fast), std::signbit(*general)) << field;
        }
    }
    // A row too short for the field reads what is there.
    EXPECT_EQ(outcome([&] { return ReadAnalogValue(makeRow(1, at(3, 5), {1}).substr(0, 27), 1); }), 1.0L);
    EXPECT_FALSE(outcome([&] { return ReadAnalogValue(makeRow(1, at(3, 5)).substr(0, 23), 1); }));
    EXPECT_FALSE(outcome([&] { return ReadAnalogValue(makeRow(1, at(3, 5)), 7); }));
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
    RowTimeReader readTime(year);
    for (const std::string& row : rows) {
        const auto fastNo = outcome([&] { return ReadRecordNo(row); });
        const auto generalNo = outcome([&] { return std::int64_t(RowRecordNo(row)); });
        EXPECT_EQ(fastNo, generalNo) << row;
        const auto fastTime = outcome([&] { return readTime(row); });
        const auto generalTime = outcome([&] { return RowTime(row, year); });
        EXPECT_EQ(fastTime, generalTime) << row;
    }
}

} // namespace
} // namespace kurvato::test
