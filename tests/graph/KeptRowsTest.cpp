// The rows a drawing read are kept for the next one: whatever the window
// does, rows appended or the station read again, a drawing with them gives
// what a first drawing gives, and a row that cannot be read is reported
// exactly where and whenever a drawing reaches it.
#include "GraphFixture.h"

#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "platform/TextFormats.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

namespace kurvato::test {
namespace {

// What a drawing leaves: its lines, texts and messages, in order.
struct Drawing {
    std::vector<std::tuple<int, int, int, int, Colour, int>> lines;
    std::vector<std::string> texts;
    std::vector<std::string> messages;
    friend bool operator==(const Drawing&, const Drawing&) = default;
};

class KeptRowsTest : public GraphTest {
protected:
    KeptRowsTest()
    {
        state.TimeSpanIndex = 9; // a week: about eleven rows to a pixel column
        selectAnalog(1, 1);
        selectAnalog(1, 2);
        selectDigital(1, 1);
        appendRows(0, 17 * 1440);
    }

    // One-minute rows from 3 March on: noisy, runs at one level, breaks,
    // now and then a field in another form, and the time of row `badTime`
    // unreadable.
    void appendRows(int from, int to)
    {
        std::mt19937 random(seed_ + unsigned(from));
        for (int i = from; i < to; ++i) {
            if (random() % 700 == 0)
                record_ += 3;
            const double level = (i / 50) % 4 == 0 ? 0.5 : 0.2 + double(random() % 100) / 400;
            std::string row = makeRow(record_++ % 10000, at(3, 3) + i / 1440.0, {level, double(random() % 3) / 5},
                                      (i / 90) % 2 == 0 ? "00000001" : "00000000");
            if (random() % 400 == 0)
                row.replace(23, 7, "  +0.35");
            if (i == badTime)
                row.replace(15, 8, "14:6x:00");
            rowsOf(1).append(row);
        }
    }

    Drawing drawnBy(TGrafU& by)
    {
        by.Clock = grafU.Clock;
        prompt.clear();
        canvas.clear();
        DrawGraph(state, PrepareDrawing(state, by), by, canvas, 1, 1, prompt);
        Drawing d;
        for (const RecordedLine& l : canvas.lines)
            d.lines.emplace_back(l.from.x, l.from.y, l.to.x, l.to.y, l.pen.colour, l.pen.width);
        d.texts = canvas.textStrings();
        for (const Message& m : prompt.messages())
            d.messages.push_back(m.text);
        return d;
    }
    // A drawing with the rows kept from the drawings before, and a first one.
    void expectAsAFirstDrawing(const std::string& what)
    {
        const Drawing kept = drawnBy(grafU);
        TGrafU first;
        EXPECT_EQ(kept, drawnBy(first)) << what;
    }

    int badTime = 9 * 1440 + 700; // 12 March 11:40
    int record_ = 1;
    unsigned seed_ = 11;
};

TEST_F(KeptRowsTest, EveryWindowDrawsAsAFirstDrawing)
{
    // Steps both ways, jumps past the rows kept both ways, onto the row
    // that fails and past it, and back.
    const struct {
        DateTime start;
        bool fails;
    } windows[] = {
        {at(3, 4), false}, {at(3, 5), false},  {at(3, 4, 12), false}, {at(3, 6), true},
        {at(3, 6), true},  {at(3, 13), false}, {at(3, 12), true},     {at(3, 13), false},
        {at(3, 3), false}, {at(3, 19), false}, {at(3, 6), true},      {at(3, 4, 6), false},
    };
    for (const auto& w : windows) {
        state.ViewStart = w.start;
        const std::string what = formatDateTimeMinutes(w.start);
        expectAsAFirstDrawing(what);
        const Drawing again = drawnBy(grafU);
        EXPECT_EQ(again.messages.size(), w.fails ? 1u : 0u) << what;
        EXPECT_FALSE(again.lines.empty()) << what;
    }
}

TEST_F(KeptRowsTest, RowsAppendedOrReadAgainDrawAsAFirstDrawing)
{
    badTime = -1;
    state.ViewStart = at(3, 13, 12);
    drawnBy(grafU);
    // Live rows appended to the list the window shows.
    appendRows(17 * 1440, 17 * 1440 + 300);
    expectAsAFirstDrawing("appended");
    // The station read again: the same times, other values.
    state.StationData(1).reset();
    seed_ = 12;
    appendRows(0, 17 * 1440 + 300);
    expectAsAFirstDrawing("read again");
    // Another year for the same list.
    state.YearShort = "12";
    state.YearText = "2012";
    expectAsAFirstDrawing("another year");
}

TEST_F(KeptRowsTest, ChannelsChosenLaterDrawAsAFirstDrawing)
{
    state.ViewStart = at(3, 5);
    drawnBy(grafU);
    selectAnalog(1, 3);
    state.AnalogSelected(1)[1] = false;
    expectAsAFirstDrawing("channel 3 for channel 1");
    state.AnalogMean(1)[2] = true;
    state.AccFlowSelected(1)[3] = true;
    expectAsAFirstDrawing("mean and flow");
}

TEST_F(KeptRowsTest, RowsReadSideBySideDrawAsThePaintersReadThem)
{
    // Two stations, the second with the row that fails, and a window of two
    // weeks: rows enough for a thread each.
    std::unique_ptr<StationRows> failing = std::move(state.StationData(1));
    setStations(2);
    state.StationData(1).reset();
    badTime = -1;
    record_ = 1;
    selectAnalog(1, 1);
    selectAnalog(1, 2);
    selectDigital(1, 1);
    appendRows(0, 17 * 1440);
    state.StationData(2) = std::move(failing);
    selectAnalog(2, 3);
    selectDigital(2, 1);
    state.TimeSpanIndex = 10;
    for (const DateTime start : {at(3, 3), at(3, 4, 6), at(3, 13)}) {
        state.ViewStart = start;
        TGrafU sideBySide;
        sideBySide.ReadAheadThreads = 2;
        TGrafU oneByOne;
        oneByOne.ReadAheadThreads = 1;
        const Drawing drawn = drawnBy(sideBySide);
        EXPECT_EQ(drawn, drawnBy(oneByOne)) << formatDateTimeMinutes(start);
        // Drawn again with the rows kept.
        EXPECT_EQ(drawnBy(sideBySide), drawn) << formatDateTimeMinutes(start);
        EXPECT_EQ(drawn.messages.size(), start < at(3, 13) ? 1u : 0u) << formatDateTimeMinutes(start);
    }
}

} // namespace
} // namespace kurvato::test
