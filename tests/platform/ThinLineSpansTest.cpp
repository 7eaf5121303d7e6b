// Solid thin lines along a row or a column are filled as spans where that is
// exact; these compare them, pixel for pixel, with the same lines stroked by
// Qt, on every kind of device the canvas draws on.

#include "platform/QPainterCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kurvato {
namespace {

constexpr Colour kRed = rgb(200, 0, 0);
constexpr Colour kGreen = rgb(0, 160, 0);
constexpr Colour kBlue = rgb(0, 0, 220);

// One stroke with its own pen and clip. The constructor's defaults let the tables below give two
// points and nothing more for a thin, solid, red, unclipped line.
struct Line {
    Line(DevicePoint from, DevicePoint to, Colour colour = kRed, int width = 1, PenStyle style = PenStyle::Solid,
         std::optional<DeviceRect> clip = std::nullopt)
        : from(from), to(to), colour(colour), width(width), style(style), clip(clip)
    {
    }
    DevicePoint from;
    DevicePoint to;
    Colour colour;
    int width;
    PenStyle style;
    // Without a value the clip is cleared, so that of the line before does not carry over.
    std::optional<DeviceRect> clip;
};

// Sets the pen and the clip afresh for each line, so a case does not depend on what came before.
// The canvas is local and is gone before the callers end the painter it draws on.
void drawLines(QPainter& painter, ThinLines thinLines, const std::vector<Line>& lines)
{
    QPainterCanvas canvas(painter, thinLines);
    // Differs from the default pen colour, so a red line filled with the brush by mistake would
    // come out green.
    canvas.setBrushColour(kGreen);
    for (const Line& line : lines) {
        canvas.setPenColour(line.colour);
        canvas.setPenWidth(line.width);
        canvas.setPenStyle(line.style);
        if (line.clip)
            canvas.setClipRect(*line.clip);
        else
            canvas.clearClip();
        canvas.moveTo(line.from.x, line.from.y);
        canvas.lineTo(line.to.x, line.to.y);
    }
}

// The default size gives columns 0 to 11 and rows 0 to 9; the edge cases below count on it. The
// result is converted to one format so that pictures drawn in different ones can be compared.
QImage onImage(QImage::Format format, ThinLines thinLines, const std::vector<Line>& lines, QSize size = {12, 10})
{
    QImage picture(size, format);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    drawLines(painter, thinLines, lines);
    // Painting has to end before the picture is read.
    painter.end();
    return picture.convertToFormat(QImage::Format_RGB32);
}

// Has the size of onImage's default. A pixmap's depth is the platform's choice, so compare its
// result with another pixmap's, not with an image's.
QImage onPixmap(ThinLines thinLines, const std::vector<Line>& lines)
{
    QPixmap picture(12, 10);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    drawLines(painter, thinLines, lines);
    painter.end();
    return picture.toImage().convertToFormat(QImage::Format_RGB32);
}

// A recording (a device that is no raster, as a printer's) played back on a
// picture.
QImage recorded(ThinLines thinLines, const std::vector<Line>& lines)
{
    QPicture recording;
    QPainter recorder(&recording);
    drawLines(recorder, thinLines, lines);
    // Completes the recording; it must not be played before this.
    recorder.end();
    QImage picture(12, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPicture(0, 0, recording);
    painter.end();
    return picture;
}

// The colours are opaque, so the premultiplied picture must match the plain stroked one. The
// 16-bit picture has five bits for red, in which 200 need not come back as 200, so it is compared
// with strokes in its own format. Pixmap and recording likewise have their own stroked
// counterparts.
void expectSpansAsStrokes(const std::vector<Line>& lines, const std::string& name)
{
    const QImage stroked = onImage(QImage::Format_RGB32, ThinLines::Stroked, lines);
    EXPECT_EQ(onImage(QImage::Format_RGB32, ThinLines::Spans, lines), stroked) << name << ", picture";
    EXPECT_EQ(onImage(QImage::Format_ARGB32_Premultiplied, ThinLines::Spans, lines), stroked)
        << name << ", premultiplied picture";
    EXPECT_EQ(onImage(QImage::Format_RGB16, ThinLines::Spans, lines),
              onImage(QImage::Format_RGB16, ThinLines::Stroked, lines))
        << name << ", 16-bit picture";
    EXPECT_EQ(onPixmap(ThinLines::Spans, lines), onPixmap(ThinLines::Stroked, lines)) << name << ", pixmap";
    EXPECT_EQ(recorded(ThinLines::Spans, lines), recorded(ThinLines::Stroked, lines)) << name << ", recorded";
}

TEST(ThinLineSpans, PaintTheStrokedPixels)
{
    // The edges are left, top, right and bottom, the last two lying just outside. Columns 2 and 8
    // and rows 1 and 7 are therefore the outermost inside, and column 9 is the first one out.
    const DeviceRect inner{2, 1, 9, 8};
    // No expected pixels are written down: the strokes decide, even on whether a line of length 0
    // paints anything. The slanted line, the wider pens and the dotted style are no candidates for
    // thin spans and must still come out right. The slanted line also lies between others, so
    // spans drawn before and after it have to keep their order.
    const std::vector<std::pair<std::string, std::vector<Line>>> cases = {
        {"lengths 0, 1 and 2 along a row, both ways",
         {{{1, 1}, {1, 1}}, {{1, 2}, {2, 2}}, {{2, 3}, {1, 3}}, {{1, 4}, {3, 4}}, {{3, 5}, {1, 5}}}},
        {"lengths 0, 1 and 2 along a column, both ways",
         {{{1, 1}, {1, 1}}, {{2, 1}, {2, 2}}, {{3, 2}, {3, 1}}, {{4, 1}, {4, 3}}, {{5, 3}, {5, 1}}}},
        {"polyline turning at every joint", {{{1, 1}, {6, 1}}, {{6, 1}, {6, 7}}, {{6, 7}, {2, 7}}, {{2, 7}, {2, 2}}}},
        {"out over every edge of the picture",
         {{{-5, 0}, {20, 0}}, {{11, 12}, {11, -3}}, {{20, 9}, {-1, 9}}, {{0, -4}, {0, 10}}}},
        {"ending on the edges", {{{3, 3}, {12, 3}}, {{4, 3}, {-1, 3}}, {{5, 2}, {5, 10}}, {{6, 8}, {6, -1}}}},
        {"wholly outside", {{{-3, 2}, {-1, 2}}, {{2, 10}, {2, 14}}, {{12, 0}, {15, 0}}, {{3, -4}, {3, -1}}}},
        {"clipped at the clip's edges",
         {{{0, 1}, {12, 1}, kRed, 1, PenStyle::Solid, inner},
          {{11, 7}, {0, 7}, kBlue, 1, PenStyle::Solid, inner},
          {{2, 0}, {2, 10}, kGreen, 1, PenStyle::Solid, inner},
          {{8, 10}, {8, 0}, kRed, 1, PenStyle::Solid, inner},
          {{9, 0}, {9, 10}, kBlue, 1, PenStyle::Solid, inner}}},
        {"an empty clip", {{{0, 4}, {12, 4}, kRed, 1, PenStyle::Solid, DeviceRect{3, 3, 3, 6}}}},
        {"colours over each other, the last wins",
         {{{0, 4}, {12, 4}, kRed},
          {{5, 0}, {5, 10}, kBlue},
          {{12, 4}, {3, 4}, kGreen},
          {{5, 9}, {5, 2}, kRed},
          {{0, 0}, {9, 9}, kBlue},
          {{4, 4}, {7, 4}, kBlue}}},
        {"pen widths 0, 2 and 3",
         {{{1, 2}, {9, 2}, kRed, 0},
          {{2, 1}, {2, 8}, kBlue, 0},
          {{1, 5}, {9, 5}, kGreen, 2},
          {{6, 9}, {6, 1}, kRed, 3},
          {{8, 8}, {8, 8}, kBlue, 3}}},
        {"dotted lines keep their pattern",
         {{{0, 2}, {12, 2}, kRed, 1, PenStyle::Dotted}, {{9, 9}, {9, 0}, kBlue, 1, PenStyle::Dotted}}},
    };
    for (const auto& [name, lines] : cases)
        expectSpansAsStrokes(lines, name);
}

// Lines of lengths 0 to 3 in the four directions from (x, y), across a
// blue and a green line, spans against strokes.
void expectShortLinesFrom(int x, int y, const std::optional<DeviceRect>& clip)
{
    const DevicePoint directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const DevicePoint d : directions) {
        for (int length = 0; length <= 3; ++length) {
            // The two long lines are unclipped and come first. Red must cover them where it
            // paints, and a pixel it wrongly leaves out shows blue, green or white.
            const std::vector<Line> lines = {
                {{0, 4}, {12, 4}, kBlue},
                {{6, 10}, {6, 0}, kGreen},
                {{x, y}, {x + d.x * length, y + d.y * length}, kRed, 1, PenStyle::Solid, clip},
            };
            const std::string name = "from " + std::to_string(x) + "," + std::to_string(y) + " by "
                                     + std::to_string(d.x * length) + "," + std::to_string(d.y * length)
                                     + (clip ? " clipped" : "");
            EXPECT_EQ(onImage(QImage::Format_RGB32, ThinLines::Spans, lines),
                      onImage(QImage::Format_RGB32, ThinLines::Stroked, lines))
                << name;
        }
    }
}

TEST(ThinLineSpans, ShortLinesFromAnyPointInAnyClip)
{
    // No clip, one that cuts a margin off each side of the picture, and one from column 4 to
    // column 4, which has no width and lets nothing through.
    const std::optional<DeviceRect> clips[] = {std::nullopt, DeviceRect{1, 1, 10, 9}, DeviceRect{4, 4, 4, 8}};
    // Starts lie up to three pixels outside the picture, so lines can begin outside and reach in.
    // Rows 1 to 8 try every third column, six of the 18, to save time; rows at or beyond the top
    // and bottom edges try each column.
    for (const auto& clip : clips)
        for (int y = -3; y <= 12; ++y)
            for (int x = -3; x <= 14; x += (y > 0 && y < 9) ? 3 : 1)
                expectShortLinesFrom(x, y, clip);
}

// Where a step into the next column starts, and how far up and down it
// reaches.
struct Start {
    DevicePoint at;
    int reach;
};

// Every step from `start` into the column on either side, across a blue
// line, spans against strokes.
void expectStepsFrom(const Start& start, const std::optional<DeviceRect>& clip, QSize size)
{
    for (const int dx : {1, -1}) {
        // Includes 0, a level line of length 1, and 1 either way, a plain diagonal.
        for (int dy = -start.reach; dy <= start.reach; ++dy) {
            const DevicePoint to{start.at.x + dx, start.at.y + dy};
            const std::vector<Line> lines = {
                {{0, 210}, {4, 210}, kBlue},
                {start.at, to, kRed, 1, PenStyle::Solid, clip},
            };
            EXPECT_EQ(onImage(QImage::Format_RGB32, ThinLines::Spans, lines, size),
                      onImage(QImage::Format_RGB32, ThinLines::Stroked, lines, size))
                << "from " << start.at.x << "," << start.at.y << " by " << dx << "," << dy << (clip ? " clipped" : "");
        }
    }
}

TEST(ThinLineSpans, StepsIntoTheNextColumnOfEveryHeight)
{
    // A curve's lines from one pixel column into the next, up and down, short
    // and long (the long ones are stroked), and cut at the picture's edges.
    const QSize size{4, 420};
    // From row 210 a reach of 210 covers rows 0 to 420, one past the last row, 419. The others
    // start at or just beyond an edge: a step right from column -1 enters column 0, a step left
    // from column 4 enters column 3, and 12 down from row 418 runs out at the bottom.
    const Start starts[] = {{{1, 210}, 210}, {{2, 210}, 210}, {{0, 1}, 12},  {{3, 418}, 12},
                            {{-1, 5}, 8},    {{4, 7}, 8},     {{1, -1}, 12}, {{2, 420}, 12}};
    // The clip keeps rows 200 to 219 and columns 0 to 2, so a long step from row 210 is cut both
    // above and below, and a step into column 3 loses what falls there.
    const std::optional<DeviceRect> clips[] = {std::nullopt, DeviceRect{0, 200, 3, 220}};
    for (const auto& clip : clips)
        for (const Start& start : starts)
            expectStepsFrom(start, clip, size);
}

// Many lines of a few colours over each other, across a picture, with boxes,
// clips and text drawn between them; the same seed draws the same picture.
QImage scribble(ThinLines thinLines, unsigned seed)
{
    // What is drawn from the generator must not depend on thinLines; after one draw more or less
    // the two pictures would have nothing in common.
    std::mt19937 random(seed);
    const auto any = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    const Colour colours[] = {kRed, kGreen, kBlue};
    QImage image(333, 41, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // The inner block ends the canvas's life before the painter is ended and the image
        // returned.
        QPainterCanvas canvas(painter, thinLines);
        // The ranges go a few pixels beyond the 333 by 41 picture, so lines also start and end
        // outside it.
        DevicePoint pen{any(-5, 340), any(-5, 45)};
        canvas.moveTo(pen.x, pen.y);
        for (int step = 0; step < 400; ++step) {
            canvas.setPenColour(colours[any(0, 2)]);
            // Five of the ten values, the default, move along a column; one moves along a row and
            // one goes to the same or a neighbouring column at a new height. The other three draw
            // a box or change the clip, and their continue skips the lineTo below.
            switch (any(0, 9)) {
            case 0: pen.x = any(-5, 340); break;
            case 1:
                pen.x += any(-1, 1);
                pen.y = any(-5, 45);
                break;
            case 2:
                canvas.setBrushColour(colours[any(0, 2)]);
                // The corners are drawn independently, so left may exceed right and top may exceed
                // bottom; the same goes for the clip.
                canvas.rectangle({any(0, 330), any(0, 40), any(0, 330), any(0, 40)});
                continue;
            case 3: canvas.setClipRect({any(0, 330), any(0, 40), any(0, 330), any(0, 40)}); continue;
            case 4: canvas.clearClip(); continue;
            default: pen.y = any(-5, 45); break;
            }
            canvas.lineTo(pen.x, pen.y);
        }
        // Text comes after lines and before one more, which checks its order against both. A clip
        // still set when the loop ends applies here too.
        canvas.textOut(any(0, 300), any(0, 30), "x");
        canvas.moveTo(0, 20);
        canvas.lineTo(333, 20);
    }
    painter.end();
    return image;
}

TEST(ThinLineSpans, ManyLinesOverEachOtherBoxesClipsAndText)
{
    // The seed in the message is enough to draw a failing picture again.
    for (unsigned seed = 1; seed <= 20; ++seed)
        EXPECT_EQ(scribble(ThinLines::Spans, seed), scribble(ThinLines::Stroked, seed)) << "seed " << seed;
}

} // namespace
} // namespace kurvato
