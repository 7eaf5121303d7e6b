// A dense window is drawn with a few points per pixel column; the picture
// must be the one that drawing every row gives.
#include "GraphFixture.h"

#include "graph/CurvePen.h"
#include "model/ColourTable.h"
#include "platform/QPainterCanvas.h"

#include <QImage>
#include <QPainter>

#include <random>

namespace kurvato::test {
namespace {

struct PenOp {
    bool line;
    int x, y;
};

std::vector<PenOp> randomOps(std::mt19937& random)
{
    // Few columns, few levels: many repeats, runs and turns.
    const int columns = 1 + int(random() % 4);
    const int levels = 1 + int(random() % 6);
    std::vector<PenOp> ops;
    int x = 2;
    const int count = 1 + int(random() % 30);
    for (int i = 0; i < count; ++i) {
        if (random() % 4 == 0)
            x += 1 + int(random() % columns);
        ops.push_back({i > 0 && random() % 8 != 0, x, 2 + int(random() % levels) * 3});
    }
    return ops;
}

std::vector<RecordedLine> drawOps(const std::vector<PenOp>& ops, bool reduce, DevicePoint* finalPosition = nullptr)
{
    TGrafU grafU;
    RecordingCanvas canvas;
    {
        CurvePen pen(grafU, canvas, reduce);
        for (const PenOp& op : ops)
            op.line ? pen.lineTo(op.x, op.y) : pen.moveTo(op.x, op.y);
    }
    if (finalPosition) {
        canvas.lineTo(0, 0); // reveals the pen position
        *finalPosition = canvas.lines.back().from;
        canvas.lines.pop_back();
    }
    return canvas.lines;
}

TEST(CurvePen, ColumnsReducedToTheSamePixels)
{
    std::mt19937 random(12345);
    for (int trial = 0; trial < 3000; ++trial) {
        const std::vector<PenOp> ops = randomOps(random);
        DevicePoint fullEnd, reducedEnd;
        const auto full = drawOps(ops, false, &fullEnd);
        const auto reduced = drawOps(ops, true, &reducedEnd);
        ASSERT_EQ(linePixels(full, LineEnds::AllButLast), linePixels(reduced, LineEnds::AllButLast))
            << "trial " << trial;
        ASSERT_EQ(fullEnd, reducedEnd) << "trial " << trial;
        ASSERT_LE(reduced.size(), full.size());
    }
}

TEST(CurvePen, ColumnsReducedToTheSamePictureOnAQtCanvas)
{
    std::mt19937 random(54321);
    for (int trial = 0; trial < 600; ++trial) {
        const std::vector<PenOp> ops = randomOps(random);
        const int width = 1 + trial % 3;
        const auto render = [&](bool reduce) {
            QImage picture = makePicture(48, 32);
            {
                QPainter painter(&picture);
                QPainterCanvas canvas(painter);
                canvas.setPenWidth(width);
                TGrafU grafU;
                CurvePen pen(grafU, canvas, reduce);
                for (const PenOp& op : ops)
                    op.line ? pen.lineTo(op.x, op.y) : pen.moveTo(op.x, op.y);
            }
            return picture;
        };
        const QImage full = render(false);
        ASSERT_TRUE(full == render(true)) << "trial " << trial << " width " << width;
    }
}

class DenseWindowTest : public GraphTest {
protected:
    DenseWindowTest()
    {
        // Two days of one-minute rows: about four rows per pixel column, noisy,
        // with a few breaks, steps and far-off values.
        std::mt19937 random(7);
        int record = 1;
        for (int i = 0; i < 3 * 1440; ++i) {
            if (random() % 500 == 0)
                record += 2;
            const double noise = double(random() % 100) / 1000.0;
            // Channel 2 takes three levels only (runs and ties) and now and
            // then a value far above the axis or a field in another form.
            const double far = random() % 300 == 0 ? 1.5 : 0.0;
            const double level = 0.3 + double(random() % 3) / 20 + far;
            const std::string digital = (i / 37) % 3 == 0 ? "00000001" : "00000000";
            std::string row = makeRow(record++ % 10000, at(3, 4, 12) + i / 1440.0, {noise, level, noise - 0.5},
                                      digital);
            if (random() % 50 == 0)
                row.replace(30, 7, level < 0.32 ? " 3.0e-1" : (level < 0.37 ? "  +0.35" : "0.4e+00"));
            rowsOf(1).append(row);
        }
        selectAnalog(1, 1);
        selectAnalog(1, 2);
        selectAnalog(1, 3);
        selectDigital(1, 1);
        state.AnalogMean(1)[3] = true;
        state.AnalogBold(1)[2] = true; // a wide pen
        state.AccFlowSelected(1)[1] = true;
        state.Stations(1).AccColor[1] = ColourTable[7];
    }
    RecordingCanvas drawn(bool everyRow, int scale = 1)
    {
        grafU.DrawEveryRow = everyRow;
        draw(scale, scale);
        return canvas;
    }
};

TEST_F(DenseWindowTest, SamePixelsAsDrawingEveryRow)
{
    for (const int scale : {1, 2}) {
        const RecordingCanvas full = drawn(true, scale);
        const RecordingCanvas reduced = drawn(false, scale);
        ASSERT_TRUE(prompt.messages().empty());
        EXPECT_LE(reduced.lines.size(), full.lines.size());
        // 1-wide lines here; the wide ones on the Qt canvas below.
        for (const Colour colour : {ColourTable[1], ColourTable[3], ColourTable[4], ColourTable[7]}) {
            EXPECT_EQ(linePixels(full.linesOf(colour), LineEnds::AllButLast),
                      linePixels(reduced.linesOf(colour), LineEnds::AllButLast))
                << "colour " << colour << " scale " << scale;
        }
        EXPECT_EQ(full.textStrings(), reduced.textStrings());
    }
}

TEST_F(GraphTest, ColumnsOfFewLevelsAndManyBreaks)
{
    // Fifteen rows to a pixel column, four levels, a break every forty rows
    // or so: columns whose last rows return to an extreme, and columns that
    // end a stretch.
    selectAnalog(1, 1);
    std::mt19937 random(99);
    int record = 1;
    for (int i = 0; i < 2 * 5760; ++i) {
        if (random() % 40 == 0)
            record += 5;
        addRow(1, record++ % 10000, at(3, 5) + i * 15 / 86400.0, {0.2 + double(random() % 4) / 10});
    }
    for (const int scale : {1, 2}) {
        grafU.DrawEveryRow = true;
        draw(scale, scale);
        const PixelSet full = linePixels(canvas.linesOf(ColourTable[1]), LineEnds::AllButLast);
        grafU.DrawEveryRow = false;
        draw(scale, scale);
        EXPECT_EQ(full, linePixels(canvas.linesOf(ColourTable[1]), LineEnds::AllButLast)) << scale;
    }
}

TEST_F(GraphTest, ColumnWhoseLastRowsReachTheHeightOfAnEarlierRow)
{
    // 0.4000 and 0.4004 land on the same pixel: the last rows are the
    // highest by value but not by height, and the earlier row at that
    // height still counts.
    selectAnalog(1, 1);
    const char* fields[] = {"  0.300", "  0.400", "  0.350", " 0.4004", " 0.4004"};
    for (int i = 0; i < 5; ++i)
        rowsOf(1).append(makeRow(i + 1, at(3, 5, 1) + i * 15 / 86400.0).replace(23, 7, fields[i]));
    addRow(1, 100, at(3, 5, 2), {0.1}); // a break after the column
    grafU.DrawEveryRow = true;
    draw();
    const PixelSet full = linePixels(canvas.linesOf(ColourTable[1]), LineEnds::AllButLast);
    grafU.DrawEveryRow = false;
    draw();
    EXPECT_EQ(full, linePixels(canvas.linesOf(ColourTable[1]), LineEnds::AllButLast));
}

TEST_F(GraphTest, RowThatFailsInsideAPixelColumn)
{
    // A time, a record number or a value that cannot be read in the middle
    // of a pixel column: the same picture up to it, and the same message.
    selectAnalog(1, 1);
    selectAnalog(1, 2);
    struct Case {
        std::size_t column;
        const char* text;
    };
    for (const Case c : {Case{15, "14:6x:00"}, Case{4, "  x1"}, Case{23, "  1,5  "}}) {
        state.StationData(1).reset();
        for (int i = 0; i < 40; ++i) {
            std::string row = makeRow(i + 1, at(3, 5, 1) + i * 15 / 86400.0, {0.1 + (i % 7) / 10.0, 0.5});
            if (i == 23)
                row.replace(c.column, std::string(c.text).size(), c.text);
            rowsOf(1).append(row);
        }
        std::vector<PixelSet> pictures;
        std::vector<std::string> messages;
        for (const bool everyRow : {true, false}) {
            prompt.clear();
            grafU.DrawEveryRow = everyRow;
            draw();
            pictures.push_back(linePixels(canvas.linesOf(ColourTable[1]), LineEnds::AllButLast));
            ASSERT_EQ(prompt.messages().size(), 1u) << c.text;
            messages.push_back(prompt.messages()[0].text);
        }
        EXPECT_FALSE(pictures[0].empty()) << c.text;
        EXPECT_EQ(pictures[0], pictures[1]) << c.text;
        EXPECT_EQ(messages[0], messages[1]) << c.text;
        EXPECT_FALSE(canvas.findText("A2 (l/s)")) << c.text;
    }
}

TEST_F(DenseWindowTest, WithMarkersEveryRowIsDrawn)
{
    state.MarkOn = true;
    const RecordingCanvas full = drawn(true);
    const RecordingCanvas marked = drawn(false);
    // From the row before FirstRow (analog curves) or FirstRow (the digital
    // one) to the first row after the window, 03-07 00:01, row 3601.
    const int firstRow = grafU.FirstRow;
    const std::size_t analogRows = std::size_t(3601 - (firstRow - 1) + 1);
    EXPECT_EQ(marked.shapesOf(ShapeKind::Ellipse).size(), 4 * analogRows + (analogRows - 1));
    EXPECT_EQ(marked.lines.size(), full.lines.size());
    for (std::size_t i = 0; i < marked.calls.size(); ++i)
        ASSERT_EQ(marked.calls[i].kind, full.calls[i].kind) << i;
}

TEST_F(DenseWindowTest, SamePictureOnAQtCanvas)
{
    const auto render = [&](bool everyRow, int scale) {
        grafU.DrawEveryRow = everyRow;
        QImage picture = makePicture(state.ScreenWidth * scale, state.ScreenHeight * scale);
        {
            QPainter painter(&picture);
            QPainterCanvas qtCanvas(painter);
            DrawGraph(state, PrepareDrawing(state, grafU), grafU, qtCanvas, scale, scale, prompt);
        }
        return picture;
    };
    for (const bool markers : {false, true}) {
        state.MarkOn = markers;
        for (const int scale : {1, 2, 3})
            EXPECT_TRUE(render(true, scale) == render(false, scale)) << "markers " << markers << " scale " << scale;
    }
}

} // namespace
} // namespace kurvato::test
