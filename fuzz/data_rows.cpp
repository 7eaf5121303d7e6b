// A station's data files: the line reader, the row readers (the general
// ones against the fast ones the painters use), the first-row search, the
// first window and the whole drawing of the station's curves.
#include "FuzzSupport.h"

#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "installation/DataLoading.h"
#include "installation/DataRows.h"
#include "installation/RowFields.h"
#include "support/ScriptedPrompt.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace {

using namespace kurvato;
using namespace kurvato::fuzz;

// Rows beyond these are drawn but not compared reader against reader: a
// field that fails throws, and thousands of throws per input (slow under
// the sanitizers) cost the search more than the extra rows give it.
constexpr std::size_t kComparedRows = 200;
constexpr int kComparedFailures = 64;

int failures = 0;

template <typename T, typename F>
std::optional<T> attempt(F&& read)
{
    try {
        return T(read());
    } catch (const ConversionError&) {
        ++failures;
        return std::nullopt;
    }
}

bool same(const std::optional<long double>& a, const std::optional<long double>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || *a == *b || (std::isnan(*a) && std::isnan(*b));
}

void compareReaders(const StationRows& rows, const RowYear& year)
{
    RowTimeReader readTime(year);
    std::vector<AnalogKeyReader> keyReaders;
    for (int j = 0; j <= 6; ++j)
        keyReaders.emplace_back(j == 0 ? 1 : j);
    const DigitalField field = rows.empty() ? DigitalField{} : DigitalField::fromRow0(rows[0]);
    failures = 0;
    for (std::size_t r = 0; r < rows.size() && r < kComparedRows && failures < kComparedFailures; ++r) {
        const std::string_view row = rows[r];
        const auto general = attempt<DateTime>([&] { return RowTime(row, year); });
        const auto fast = attempt<DateTime>([&] { return readTime(row); });
        if (general.has_value() != fast.has_value() || (general && *general != *fast))
            fail("row time: the general and the fast reader differ");
        if (TryRowTime(row, year) != general)
            fail("row time: the reader without the error differs");
        const auto recordNo = attempt<std::int64_t>([&] { return RowRecordNo(row); });
        if (recordNo != TryRowRecordNo(row))
            fail("record number: the reader without the error differs");
        if (recordNo != ReadRecordNo(row))
            fail("record number: the general and the fast reader differ");
        for (int j = 0; j <= 7; ++j) {
            const auto value = attempt<long double>([&] { return RowAnalogValue(row, j); });
            if (!same(value, attempt<long double>([&] { return ReadAnalogValue(row, j); })))
                fail("analog value: the general and the fast reader differ");
            // A key is the value in millionths, exactly; the reader that
            // remembers the field's form gives the same as the plain one.
            std::int64_t key = 0;
            const bool keyed = ReadAnalogKey(row, j, key);
            if (keyed && (!value || *value != static_cast<long double>(key) / 1e6L))
                fail("analog key: not the value in millionths");
            if (j >= 1 && j <= 6) {
                std::int64_t remembered = 0;
                const bool rememberedKeyed = keyReaders[std::size_t(j)](row, remembered);
                if (rememberedKeyed != keyed || (keyed && remembered != key))
                    fail("analog key: the reader of the field's form differs");
            }
        }
        for (const int k : {-1, 0, 9})
            if (field.isOn(row, k))
                fail("an input that does not exist is on");
        std::uint8_t inputs = 0;
        for (int k = 1; k <= 8; ++k)
            inputs |= std::uint8_t(field.isOn(row, k) << (k - 1));
        if (field.inputs(row) != (field.valid ? inputs : 0))
            fail("digital inputs: the general and the fast reader differ");
    }
}

// The lines of one file as the program's reader must give them: ends at CR,
// LF or CR LF; nothing when a line is longer than the limit.
// The rows a data file gives: its lines after a leading byte-order mark,
// without the blank ones (empty, or blanks and tabs only); none when a line
// is too long.
std::vector<std::string_view> referenceLines(std::string_view text, std::size_t maxLine)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        if (end - pos > maxLine)
            return {};
        const std::string_view line = text.substr(pos, end - pos);
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            lines.push_back(line);
        pos = end;
        if (pos < text.size())
            pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
    }
    return lines;
}

void setAdjustment(MSOpl& st, std::uint8_t pick)
{
    static constexpr char kOps[] = {' ', '*', '/', '\0'};
    static constexpr long double kFactors[] = {0.0L, 1.0L, -2.5L, 1e-4000L, 1e4000L, 1e30L, -1e30L, 3.0L};
    for (int j = 1; j <= kAnalogChannels; ++j) {
        st.AOp[j] = kOps[(pick + j) % 3];
        st.AFactor[j] = kFactors[(pick >> 2) % 8];
        st.AccOp[j] = kOps[(pick >> 5) % 4];
        st.AccFactor[j] = kFactors[(pick + j) % 8];
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Choices come from the end of the input, the file text is the rest, so
    // a data file taken as it is makes a useful seed.
    FuzzedDataProvider in(data, size);
    const int yy = in.ConsumeIntegralInRange<int>(0, 100); // 100: a year that does not read
    const int span = in.ConsumeIntegralInRange<int>(1, 12);
    const auto analog = in.ConsumeIntegral<std::uint8_t>();
    const auto mean = in.ConsumeIntegral<std::uint8_t>();
    const auto accFlow = in.ConsumeIntegral<std::uint8_t>();
    const auto digital = in.ConsumeIntegral<std::uint8_t>();
    const auto flags = in.ConsumeIntegral<std::uint8_t>();
    const auto adjustment = in.ConsumeIntegral<std::uint8_t>();
    const auto shiftMinutes = in.ConsumeIntegral<std::int16_t>();
    const int scale = in.ConsumeIntegralInRange<int>(1, 6);
    const std::string text = in.ConsumeRemainingBytesAsString();

    const bool markOn = flags & 1;
    const bool everyRow = flags & 2;
    const bool smallLimits = flags & 4;
    const bool twoFiles = flags & 8;
    const bool shiftWindow = flags & 16;
    const bool yFromRun = flags & 32;

    ViewerState state;
    setStations(state, {"ST1"});
    if (yy < 100) {
        state.YearShort = {char('0' + yy / 10), char('0' + yy % 10)};
        state.YearText = "20" + state.YearShort;
    } else {
        state.YearShort = "x0";
        state.YearText = "20x0";
    }
    state.TimeSpanIndex = span;
    state.MarkOn = markOn;
    if (yFromRun) {
        state.YRangeFromRun = true;
        state.YMin = -10;
        state.YMax = 250;
    }
    MSOpl& station = state.Stations(1);
    setAdjustment(station, adjustment);
    state.StationButtons(1).Tag = 1;
    for (int j = 1; j <= kAnalogChannels; ++j) {
        state.AnalogSelected(1)[j] = analog >> (j - 1) & 1;
        state.AnalogMean(1)[j] = mean >> (j - 1) & 1;
        state.AccFlowSelected(1)[j] = accFlow >> (j - 1) & 1;
        state.AnalogBold(1)[j] = (mean >> 6) & 1;
    }
    for (int k = 1; k <= kDigitalInputs; ++k)
        state.DigitalSelected(1)[k] = digital >> (k - 1) & 1;

    // The month file and, split off it, the file read after the months.
    std::error_code ec;
    std::filesystem::remove_all(scratchFolder() + "data", ec);
    state.DataDir = scratchFolder() + "data/";
    const std::string base = "data/ST1" + state.YearShort;
    const std::size_t split = twoFiles ? text.size() / 2 : text.size();
    const std::string_view first = std::string_view(text).substr(0, split);
    const std::string_view second = std::string_view(text).substr(split);
    writeScratch(base + "03m.dat", first);
    if (twoFiles)
        writeScratch(base + "000.dat", second);

    ScriptedPrompt prompt;
    ReadLimits limits;
    if (smallLimits)
        limits.maxLineBytes = 100;
    LoadStationData(state, 1, prompt, DataReadOptions{limits});

    const StationRows* rows = state.StationData(1).get();
    if (!rows)
        fail("the station has no row list after loading");
    std::vector<std::string_view> expected = referenceLines(first, limits.maxLineBytes);
    if (twoFiles) {
        const auto more = referenceLines(second, limits.maxLineBytes);
        expected.insert(expected.end(), more.begin(), more.end());
    }
    if (rows->size() != expected.size())
        fail("the row list does not hold the files' lines");
    for (std::size_t r = 0; r < rows->size(); ++r)
        if ((*rows)[r] != expected[r])
            fail("a row differs from its line in the file");

    const RowYear year = RowYear::fromYearShort(state.YearShort);
    compareReaders(*rows, year);

    if (shiftWindow)
        state.ViewStart += shiftMinutes / 1440.0;
    try {
        const std::size_t found = FindFirstRow(*rows, year, state.ViewStart);
        if (found >= rows->size())
            fail("the first-row search ends outside the list");
    } catch (const ConversionError&) {
    }

    // The painters leave out rows that set no pixel of their own: the
    // picture and the messages must be those of drawing every row. Without
    // markers and with 1-wide pens, where the pixels are the lines' alone.
    {
        for (int i = 1; i <= state.stationCount(); ++i)
            state.AnalogBold(i).fill(false);
        // A drawing moves the window and hands out colours: each starts
        // from the same state.
        const DateTime viewStart = state.ViewStart;
        const DateTime viewEnd = state.ViewEnd;
        std::vector<MSOpl> records;
        for (int i = 1; i <= state.stationCount(); ++i)
            records.push_back(state.Stations(i));
        const auto restoreRecords = [&] {
            for (int i = 1; i <= state.stationCount(); ++i)
                state.Stations(i) = records[std::size_t(i - 1)];
        };
        // A small picture keeps the comparison quick.
        const int width = state.ScreenWidth;
        const int height = state.ScreenHeight;
        state.ScreenWidth = 320;
        state.ScreenHeight = 240;
        std::vector<PixelCanvas> pictures;
        std::vector<std::vector<Message>> messages;
        for (const bool every : {true, false}) {
            state.ViewStart = viewStart;
            state.ViewEnd = viewEnd;
            restoreRecords();
            state.CurrentStation = 1;
            state.MarkOn = false;
            TGrafU grafU;
            grafU.DrawEveryRow = every;
            grafU.Clock = [] { return 41338.5; };
            ScriptedPrompt drawingPrompt;
            pictures.emplace_back(state.ScreenWidth, state.ScreenHeight);
            DrawGraph(state, PrepareDrawing(state, grafU), grafU, pictures.back(), 1, 1, drawingPrompt);
            messages.push_back(drawingPrompt.messages());
        }
        if (pictures[0].comparable() && pictures[1].comparable() && !pictures[0].samePicture(pictures[1]))
            fail("drawing every row gives another picture");
        if (messages[0].size() != messages[1].size()
            || (!messages[0].empty() && messages[0][0].text != messages[1][0].text))
            fail("drawing every row gives other messages");

        // The rows a drawing read are kept for the next: the window moved
        // and moved back, each drawing as a first one gives it.
        TGrafU kept;
        kept.Clock = [] { return 41338.5; };
        for (const DateTime start : {viewStart, viewStart + shiftMinutes / 1440.0, viewStart}) {
            std::vector<PixelCanvas> both;
            std::vector<std::vector<Message>> told;
            for (const bool keeping : {true, false}) {
                state.ViewStart = start;
                state.ViewEnd = viewEnd;
                restoreRecords();
                // The colours handed out start afresh with the records.
                kept.ColourUsed = {};
                state.CurrentStation = 1;
                TGrafU first;
                first.Clock = kept.Clock;
                ScriptedPrompt drawingPrompt;
                both.emplace_back(state.ScreenWidth, state.ScreenHeight);
                TGrafU& drawing = keeping ? kept : first;
                DrawGraph(state, PrepareDrawing(state, drawing), drawing, both.back(), 1, 1, drawingPrompt);
                told.push_back(drawingPrompt.messages());
            }
            if (both[0].comparable() && both[1].comparable() && !both[0].samePicture(both[1]))
                fail("a drawing with the rows kept gives another picture");
            if (told[0].size() != told[1].size() || (!told[0].empty() && told[0][0].text != told[1][0].text))
                fail("a drawing with the rows kept gives other messages");
        }
        state.ScreenWidth = width;
        state.ScreenHeight = height;
        state.ViewStart = viewStart;
        state.ViewEnd = viewEnd;
        restoreRecords();
        state.CurrentStation = 1;
        state.MarkOn = markOn;
        for (int j = 1; j <= kAnalogChannels; ++j)
            state.AnalogBold(1)[j] = (mean >> 6) & 1;
    }

    // Markers, wide pens and scaled pictures, on a canvas that keeps nothing.
    TGrafU grafU;
    grafU.DrawEveryRow = everyRow;
    grafU.Clock = [] { return 41338.5; };
    NullCanvas canvas;
    DrawGraph(state, PrepareDrawing(state, grafU), grafU, canvas, scale, scale, prompt);
    return 0;
}
