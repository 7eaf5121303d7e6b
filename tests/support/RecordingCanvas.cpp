/*
 * Keeps drawing state (pen, brush, font, position, clip) and copies it into a record whenever
 * something is drawn, so later state changes leave earlier records alone. Each record goes into
 * the list of its kind, and an entry in the calls list keeps the overall order across kinds. Tests
 * then query the lists, or turn recorded lines into the pixels they would set.
 */
#include "support/RecordingCanvas.h"

#include "support/LineRaster.h"

#include <algorithm>
#include <cstdlib>

namespace kurvato::test {

namespace {
bool inside(const std::optional<DeviceRect>& clip, int x, int y)
{
    // With no clip every point passes. A clip from left 0 to right 10 lets x = 9 through but not x
    // = 10.
    return !clip || (x >= clip->left && x < clip->right && y >= clip->top && y < clip->bottom);
}
} // namespace

void RecordingCanvas::setFont(const std::string& family, int pointSize)
{
    family_ = family;
    pointSize_ = pointSize;
}

void RecordingCanvas::lineTo(int x, int y)
{
    lines.push_back({position_, {x, y}, pen_, clip_});
    calls.push_back({CallKind::Line, lines.size() - 1});
    // The end becomes the next start, so repeated calls draw a connected path from one moveTo.
    position_ = {x, y};
}

void RecordingCanvas::rectangle(const DeviceRect& r)
{
    shapes.push_back({ShapeKind::Rectangle, r, {}, pen_, brush_, clip_});
    calls.push_back({CallKind::Shape, shapes.size() - 1});
}

void RecordingCanvas::ellipse(const DeviceRect& box)
{
    shapes.push_back({ShapeKind::Ellipse, box, {}, pen_, brush_, clip_});
    calls.push_back({CallKind::Shape, shapes.size() - 1});
}

void RecordingCanvas::polygon(const DevicePoint* points, int count)
{
    // The points are copied, so the caller's array need not outlive the call.
    shapes.push_back({ShapeKind::Polygon, {}, std::vector<DevicePoint>(points, points + count), pen_, brush_, clip_});
    calls.push_back({CallKind::Shape, shapes.size() - 1});
}

void RecordingCanvas::textOut(int x, int y, const std::string& text)
{
    texts.push_back({{x, y}, text, fontColour_, bold_, brush_, family_, pointSize_});
    calls.push_back({CallKind::Text, texts.size() - 1});
}

int RecordingCanvas::textWidth(const std::string& text)
{
    int characters = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted. "Ø" is two bytes but
    // one character, so it measures 6 with the default charWidth.
    for (const unsigned char c : text)
        if ((c & 0xC0) != 0x80) // count UTF-8 characters, not bytes
            ++characters;
    return characters * charWidth;
}

int RecordingCanvas::textHeight(const std::string&) { return lineHeight; }

void RecordingCanvas::setClipRect(const DeviceRect& r)
{
    clip_ = r;
    clips.push_back(r);
    calls.push_back({CallKind::Clip, clips.size() - 1});
}

void RecordingCanvas::clearClip()
{
    clip_.reset();
    clips.push_back(std::nullopt);
    calls.push_back({CallKind::Clip, clips.size() - 1});
}

const RecordedText* RecordingCanvas::findText(std::string_view text) const
{
    // The pointer returned refers into the texts list, so it is good only until the next textOut
    // or clear.
    for (const RecordedText& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

const RecordedText* RecordingCanvas::findTextStartingWith(std::string_view prefix) const
{
    for (const RecordedText& t : texts)
        if (std::string_view(t.text).substr(0, prefix.size()) == prefix)
            return &t;
    return nullptr;
}

std::vector<std::string> RecordingCanvas::textStrings() const
{
    std::vector<std::string> s;
    for (const RecordedText& t : texts)
        s.push_back(t.text);
    return s;
}

std::vector<RecordedShape> RecordingCanvas::shapesOf(ShapeKind kind) const
{
    std::vector<RecordedShape> s;
    for (const RecordedShape& shape : shapes)
        if (shape.kind == kind)
            s.push_back(shape);
    return s;
}

std::vector<RecordedLine> RecordingCanvas::linesOf(Colour colour) const
{
    std::vector<RecordedLine> s;
    for (const RecordedLine& line : lines)
        if (line.pen.colour == colour)
            s.push_back(line);
    return s;
}

void RecordingCanvas::clear()
{
    // Only the records go. Pen, brush, font, position and clip stay in force for what is drawn
    // next.
    lines.clear();
    texts.clear();
    shapes.clear();
    clips.clear();
    calls.clear();
}

PixelSet linePixels(const std::vector<RecordedLine>& lines, LineEnds ends)
{
    PixelSet pixels;
    for (const RecordedLine& line : lines) {
        // A line at exactly 45 degrees counts as running along x.
        const bool xMajor = std::abs(line.to.x - line.from.x) >= std::abs(line.to.y - line.from.y);
        const bool towardsLarger = xMajor ? line.to.x > line.from.x : line.to.y > line.from.y;
        // For a line from (5,0) to (2,0) the start has the larger x, so AllButLarger drops (5,0)
        // and keeps (2,0). Drawn the other way round, the end is dropped instead.
        const bool skipStart = ends == LineEnds::AllButLarger && !towardsLarger;
        const bool skipEnd = ends == LineEnds::AllButLast || (ends == LineEnds::AllButLarger && towardsLarger);
        // Start and end are the same pixel here, so leaving out one end leaves nothing.
        if (line.from == line.to && ends != LineEnds::Both)
            continue;
        walkLine(line.from, line.to, [&](int x, int y) {
            const bool atStart = x == line.from.x && y == line.from.y;
            const bool atEnd = x == line.to.x && y == line.to.y;
            if (!(atStart && skipStart) && !(atEnd && skipEnd) && inside(line.clip, x, y))
                pixels.push_back({x, y});
        });
    }
    std::sort(pixels.begin(), pixels.end());
    // Unique drops only neighbouring repeats, so the sort must come first. Lines that cross or
    // share an end then count a pixel once.
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    return pixels;
}

} // namespace kurvato::test
