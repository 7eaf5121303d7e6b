// The data export and the window statistics against values worked out by
// hand from a small data file: every figure is the value the curve draws.
#include "GraphFixture.h"

#include "graph/CursorValues.h"
#include "graph/WindowCsv.h"
#include "graph/WindowStatistics.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>

namespace kurvato::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr const char* kBom = "\xEF\xBB\xBF";

// The lines of a CSV text, which must start with the byte-order mark and
// end every line with CR LF.
std::vector<std::string> csvLines(const std::string& text)
{
    EXPECT_EQ(text.substr(0, 3), kBom);
    std::vector<std::string> lines;
    std::size_t from = 3;
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF: " << text.substr(from);
        if (end == std::string::npos)
            break;
        EXPECT_EQ(text.substr(from, end - from).find('\n'), std::string::npos);
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts `text` in place of the characters from `column` (counted from 1).
void overwrite(StationRows& rows, std::size_t row, std::size_t column, const std::string& text)
{
    std::string line(rows[row]);
    line.replace(column - 1, text.size(), text);
    StationRows replaced;
    for (std::size_t i = 0; i < rows.size(); ++i)
        replaced.append(i == row ? line : std::string(rows[i]));
    rows = std::move(replaced);
}

// The fields under the heading `name`, one per line after the header.
std::vector<std::string> columnOf(const std::vector<std::string>& lines, const std::string& name)
{
    const auto fields = [](const std::string& line) {
        std::vector<std::string> out;
        std::size_t from = 0;
        for (std::size_t end = line.find(';'); end != std::string::npos; end = line.find(';', from)) {
            out.push_back(line.substr(from, end - from));
            from = end + 1;
        }
        out.push_back(line.substr(from));
        return out;
    };
    std::vector<std::string> column;
    if (lines.empty())
        return column;
    const std::vector<std::string> headings = fields(lines.front());
    const auto at = std::find(headings.begin(), headings.end(), name);
    EXPECT_NE(at, headings.end()) << name << " in " << lines.front();
    if (at == headings.end())
        return column;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> f = fields(lines[i]);
        EXPECT_EQ(f.size(), headings.size()) << lines[i];
        column.push_back(f.at(std::size_t(at - headings.begin())));
    }
    return column;
}

class WindowCurvesTest : public GraphTest {
protected:
    // The fixture's state with nothing chosen and no rows.
    void startAfresh()
    {
        setStations(1);
        addFixtureRows();
    }

    // The window is 05-03 00:00 to 07-03 00:00. The first analog row drawn
    // lies one row before it (row 1); row 4 breaks the record numbers;
    // channel 1 of row 5 cannot be read; row 7 lies past the window.
    void addFixtureRows()
    {
        struct Row {
            int recordNo;
            DateTime time;
            double a1;
            double a2;
            const char* digital;
        };
        const Row rows[] = {
            {1, at(3, 4, 23, 30), 1, 1, "00000000"},  {2, at(3, 4, 23, 45), 2, 3, "00000000"},
            {3, at(3, 5, 0, 0), 4, 5, "00000001"},    {4, at(3, 5, 0, 15), 6, 7, "00000001"},
            {9, at(3, 5, 0, 30), 8, 9, "00000000"},   {10, at(3, 5, 0, 45), 0, 11, "00000001"},
            {11, at(3, 5, 1, 0), 10, 13, "00000000"}, {12, at(3, 7, 0, 15), 12, 15, "00000001"},
        };
        for (const Row& r : rows)
            addRow(1, r.recordNo, r.time, {r.a1, r.a2}, r.digital);
        overwrite(rowsOf(1), 5, 24, "  abc  "); // analog channel 1
    }
};

TEST_F(WindowCurvesTest, EachKindOfCurveWritesAndSumsUpAsDrawn)
{
    struct Case {
        const char* what;
        std::function<void(ViewerState&)> choose;
        const char* column;
        std::vector<std::string> values; // rows 2..6
        StatisticsRow statistics;
    };
    const auto analog = [](int j, char op, long double factor, bool mean) {
        return [=](ViewerState& s) {
            s.Stations(1).AOp[j] = op;
            s.Stations(1).AFactor[j] = factor;
            s.AnalogMean(1)[j] = mean;
        };
    };
    const auto flow = [](int j, char op, long double factor) {
        return [=](ViewerState& s) {
            s.AccFlowSelected(1)[j] = true;
            s.Stations(1).AccOp[j] = op;
            s.Stations(1).AccFactor[j] = factor;
        };
    };
    const std::string t0 = "05-03-2013 00:00:00";
    const std::string t1 = "05-03-2013 01:00:00";
    const Case cases[] = {
        {"a plain channel; the row that cannot be read is empty",
         analog(1, ' ', 0, false),
         "S1: A1 (l/s)",
         {"4", "6", "8", "", "10"},
         {"A1 (l/s)", "4", "4", t0, "10", t1, "7", "", "", ""}},
        {"a factor",
         analog(2, '*', 2.5L, false),
         "S1: A2 (l/s)",
         {"12,5", "17,5", "22,5", "27,5", "32,5"},
         {"A2 (l/s)", "5", "12.5", t0, "32.5", t1, "22.5", "", "", ""}},
        {"an offset",
         analog(2, ' ', -1, false),
         "S1: A2 (l/s)",
         {"4", "6", "8", "10", "12"},
         {"A2 (l/s)", "5", "4", t0, "12", t1, "8", "", "", ""}},
        // From row 1: 3, then (3+5)/2, (3+5+7)/3; the break starts afresh:
        // 9, (9+11)/2, (9+11+13)/3.
        {"a running mean over a record-number break",
         analog(2, ' ', 0, true),
         "S1: A2 M (l/s)",
         {"4", "5", "9", "10", "11"},
         {"A2 M (l/s)", "5", "4", t0, "11", t1, "7.8", "", "", ""}},
        // 3, (2+4)/2 ...: a mean taking in the row not read has no value.
        {"a running mean over a row that cannot be read",
         analog(1, ' ', 0, true),
         "S1: A1 M (l/s)",
         {"3", "4", "8", "", ""},
         {"A1 M (l/s)", "3", "3", t0, "8", "05-03-2013 00:30:00", "5", "", "", ""}},
        // Litres per second over 900 s from row 1, / 2 and in m3: 3 * 900,
        // + 5 * 900, nothing over the break, + 9 * 900, + 11 * 900.
        {"an accumulated flow with a factor over a record-number break",
         [&](ViewerState& s) {
             analog(2, ' ', 0, false)(s);
             flow(2, '/', 2)(s);
         },
         "S1: ACC FLOW A2 (m3)",
         {"1,35", "3,6", "3,6", "7,65", "12,6"},
         {"ACC FLOW A2 (m3)", "5", "", "", "", "", "", "12.6", "", ""}},
        {"an accumulated flow is not known from a row that cannot be read",
         [&](ViewerState& s) {
             analog(1, ' ', 0, false)(s);
             flow(1, '*', 1)(s);
         },
         "S1: ACC FLOW A1 (m3)",
         {"1,8", "5,4", "5,4", "", ""},
         {"ACC FLOW A1 (m3)", "3", "", "", "", "", "", "-", "", ""}},
        // The band counts from the window's first row to the first row past
        // it: on at rows 2, 5 and 7, off after 30 and 15 minutes.
        {"a digital input",
         [](ViewerState& s) { s.Stations(1).DName[1] = "Pumpe"; },
         "S1: Pumpe",
         {"1", "1", "0", "1", "0"},
         {"Pumpe", "5", "", "", "", "", "", "", "3", "00:45:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        const std::string column = c.column;
        if (column == "S1: Pumpe")
            selectDigital(1, 1);
        else
            selectAnalog(1, column.find("A1") != std::string::npos ? 1 : 2);
        c.choose(state);
        draw();

        const std::vector<std::string> lines = csvLines(WindowCsvText(state));
        EXPECT_THAT(columnOf(lines, "Tid"),
                    ElementsAre("05-03-2013 00:00:00", "05-03-2013 00:15:00", "05-03-2013 00:30:00",
                                "05-03-2013 00:45:00", "05-03-2013 01:00:00"));
        EXPECT_THAT(columnOf(lines, column), ElementsAreArray(c.values));

        const std::vector<StationStatistics> statistics = WindowStatistics(state);
        ASSERT_EQ(statistics.size(), 1u);
        EXPECT_EQ(statistics[0].name, "S1");
        EXPECT_THAT(StatisticsCells(statistics[0].curves.back()), ElementsAreArray(c.statistics));
    }
}

TEST_F(WindowCurvesTest, EachStationFillsItsOwnColumnsAndTheFileIsWrittenWhole)
{
    setStations(3);
    addRow(1, 1, at(3, 5, 1), {1.5});
    addRow(1, 2, at(3, 5, 1, 15), {-2});
    addRow(2, 1, at(3, 5, 2), {0.25}, "00000001");
    addRow(2, 2, at(3, 5, 2, 15), {1}, "00000001");
    addRow(2, 3, at(3, 5, 2, 30), {3}, "00000000");
    overwrite(rowsOf(2), 1, 10, "xx-xx"); // its time cannot be read
    addRow(3, 1, at(4, 1), {7});          // no row in the window
    selectAnalog(1, 1);
    selectAnalog(2, 1);
    selectDigital(2, 1);
    state.Stations(2).DName[1] = "Pumpe";
    selectAnalog(3, 1);
    draw();

    const std::string expected = std::string(kBom)
                                 + "Station;Tid;S1: A1 (l/s);S2: A1 (l/s);S2: Pumpe;S3: A1 (l/s)\r\n"
                                   "S1;05-03-2013 01:00:00;1,5;;;\r\n"
                                   "S1;05-03-2013 01:15:00;-2;;;\r\n"
                                   "S2;05-03-2013 02:00:00;;0,25;1;\r\n"
                                   "S2;;;;;\r\n"
                                   "S2;05-03-2013 02:30:00;;3;0;\r\n";
    EXPECT_EQ(WindowCsvText(state), expected);

    const TempFolder folder;
    const CsvWriteResult written = WriteWindowCsv(state, folder.path() + "ud.csv");
    EXPECT_EQ(written.outcome, CsvWriteOutcome::Written) << written.message;
    EXPECT_EQ(readFile(folder.path() + "ud.csv"), expected);

    const CsvWriteResult failed = WriteWindowCsv(state, folder.path() + "mangler/ud.csv");
    EXPECT_EQ(failed.outcome, CsvWriteOutcome::WriteFailed);
    EXPECT_EQ(failed.message, "Kan ikke gemme data i " + folder.path() + "mangler/ud.csv\r\nMappen findes ikke");
    // A folder in the file's place: the rename fails and the temporary
    // file goes.
    folder.makeFolder("mappe.csv");
    EXPECT_EQ(WriteWindowCsv(state, folder.path() + "mappe.csv").outcome, CsvWriteOutcome::WriteFailed);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("ud.csv", "mappe.csv"));
}

// Row by row, the export writes what the box under the pointer reads at
// that row: the same values drawn, over a record-number break and a field
// that cannot be read, for more rows than a running mean takes in.
TEST_F(WindowCurvesTest, EveryValueIsTheOneReadUnderThePointerAtItsRow)
{
    // Rows every 15 minutes from 01:00: row i lies at x = 94 + 4i.
    constexpr int kRows = 60;
    for (int i = 0; i < kRows; ++i)
        addRow(1, i < 25 ? i + 1 : i + 7, at(3, 5, 1) + i * 900 / 86400.0,
               {std::fmod(i * 3.7, 11.0), 20 + std::fmod(i * 1.3, 5.0)});
    overwrite(rowsOf(1), 10, 24, "   1-2 "); // analog channel 1 of row 10
    selectAnalog(1, 1);
    selectAnalog(1, 2);
    state.AnalogMean(1)[1] = true;
    state.Stations(1).AOp[2] = '*';
    state.Stations(1).AFactor[2] = 1.5L;
    state.AccFlowSelected(1)[1] = true;
    state.AccFlowSelected(1)[2] = true;
    state.Stations(1).AccOp[2] = '/';
    state.Stations(1).AccFactor[2] = 3;
    draw();

    const std::vector<std::string> lines = csvLines(WindowCsvText(state));
    const char* const columns[] = {"S1: A1 M (l/s)", "S1: ACC FLOW A1 (m3)", "S1: A2 (l/s)", "S1: ACC FLOW A2 (m3)"};
    for (std::size_t c = 0; c < std::size(columns); ++c) {
        const std::vector<std::string> written = columnOf(lines, columns[c]);
        ASSERT_EQ(written.size(), std::size_t(kRows));
        for (int i = 0; i < kRows; ++i) {
            const std::optional<CursorValues> values = ValuesAt(state, grafU, 78 + 16 + 4 * i, 300);
            ASSERT_TRUE(values);
            ASSERT_EQ(values->lines.size(), 6u); // the time, the station, four curves
            std::string read = values->lines[2 + c].value;
            std::replace(read.begin(), read.end(), '.', ',');
            EXPECT_EQ(written[std::size_t(i)], read == "-" ? "" : read) << columns[c] << ", row " << i;
        }
    }
    // The mean is back 20 rows after the row not read, the flow is not.
    EXPECT_EQ(columnOf(lines, columns[0])[29], "");
    EXPECT_NE(columnOf(lines, columns[0])[30], "");
    EXPECT_EQ(columnOf(lines, columns[1]).back(), "");
}

// The export writes the read-out's digits; its own quick way to them must
// never give another text.
TEST(CsvNumber, TheReadoutsDigitsWithADecimalComma)
{
    const auto readout = [](long double v) {
        std::string text = ReadoutNumber(v);
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    };
    const std::pair<long double, const char*> cases[] = {
        {0, "0"},
        {1, "1"},
        {-1, "-1"},
        {0.5L, "0,5"},
        {1234567.5L, "1234568"},
        {1234568.5L, "1234568"},
        {9999999.6L, "10000000"},
        {1e7L, "1,000000E+07"},
        {1e-6L, "0,000001"},
        {0.0000012345L, "0,0000012345"},
        {123.456789L, "123,4568"},
        {-0.0001L, "-0,0001"},
        {2.5e-13L, "0"},
    };
    for (const auto& [v, text] : cases) {
        EXPECT_EQ(CsvNumber(v), text) << double(v);
        EXPECT_EQ(CsvNumber(v), readout(v)) << double(v);
    }
    EXPECT_EQ(CsvNumber(std::numeric_limits<long double>::infinity()), "");
    EXPECT_EQ(CsvNumber(std::numeric_limits<long double>::quiet_NaN()), "");
    // Values as the painters make them: fields of up to six decimals, with
    // a factor, divided, summed, over every size the quick way takes.
    std::uint32_t seed = 1;
    for (int i = 0; i < 50000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const long double field = static_cast<long double>(seed >> 8) / 1e6L;
        const long double v = (i % 3 == 0 ? field * 2.5L : (i % 3 == 1 ? field / 7 : field + 0.05L))
                              * std::pow(10.0L, i % 15 - 9) * (i % 2 ? -1 : 1);
        ASSERT_EQ(CsvNumber(v), readout(v)) << double(v);
    }
}

} // namespace
} // namespace kurvato::test
