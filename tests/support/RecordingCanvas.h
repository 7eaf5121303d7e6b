#pragma once
// A canvas that records every call with the pen, brush, font and clip in
// force, and measures text with fixed metrics, so tests can check exact
// device coordinates.

#include "platform/Canvas.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kurvato::test {

struct PenState {
    Colour colour = 0;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    friend bool operator==(const PenState&, const PenState&) = default;
};

struct RecordedLine {
    DevicePoint from;
    DevicePoint to;
    PenState pen;
    std::optional<DeviceRect> clip;
};

struct RecordedText {
    DevicePoint at;
    std::string text;
    Colour colour = 0;
    bool bold = false;
    Colour background = 0;
    std::string family;
    int pointSize = 0;
};

enum class ShapeKind { Rectangle, Ellipse, Polygon };

struct RecordedShape {
    ShapeKind kind = ShapeKind::Rectangle;
    DeviceRect box;                  // rectangle and ellipse
    std::vector<DevicePoint> points; // polygon
    PenState pen;
    Colour brush = 0;
    std::optional<DeviceRect> clip;
};

enum class CallKind { Line, Text, Shape, Clip };

// One drawing call in order; index points into the list of its kind.
struct RecordedCall {
    CallKind kind;
    std::size_t index;
};

class RecordingCanvas : public Canvas {
public:
    // Text metrics in device units.
    int charWidth = 6;
    int lineHeight = 16;

    std::vector<RecordedLine> lines;
    std::vector<RecordedText> texts;
    std::vector<RecordedShape> shapes;
    std::vector<std::optional<DeviceRect>> clips; // every clip selected (nullopt: cleared)
    std::vector<RecordedCall> calls;

    void setPenColour(Colour c) override { pen_.colour = c; }
    void setPenWidth(int width) override { pen_.width = width; }
    int penWidth() const override { return pen_.width; }
    void setPenStyle(PenStyle style) override { pen_.style = style; }
    void setBrushColour(Colour c) override { brush_ = c; }
    Colour brushColour() const override { return brush_; }
    void setFont(const std::string& family, int pointSize) override;
    void setFontColour(Colour c) override { fontColour_ = c; }
    void setFontBold(bool bold) override { bold_ = bold; }
    void moveTo(int x, int y) override { position_ = {x, y}; }
    void lineTo(int x, int y) override;
    void rectangle(const DeviceRect& r) override;
    void ellipse(const DeviceRect& box) override;
    void polygon(const DevicePoint* points, int count) override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    void setClipRect(const DeviceRect& r) override;
    void clearClip() override;

    PenState pen() const { return pen_; }
    Colour fontColour() const { return fontColour_; }
    bool fontBold() const { return bold_; }
    const std::optional<DeviceRect>& clip() const { return clip_; }

    // The first text equal to `text`, or null.
    const RecordedText* findText(std::string_view text) const;
    // The first text starting with `prefix`, or null.
    const RecordedText* findTextStartingWith(std::string_view prefix) const;
    std::vector<std::string> textStrings() const;
    std::vector<RecordedShape> shapesOf(ShapeKind kind) const;
    // Lines drawn with the given pen colour.
    std::vector<RecordedLine> linesOf(Colour colour) const;
    void clear();

private:
    PenState pen_;
    Colour brush_ = 0xFFFFFF;
    Colour fontColour_ = 0;
    bool bold_ = false;
    std::string family_;
    int pointSize_ = 0;
    DevicePoint position_;
    std::optional<DeviceRect> clip_;
};

// Sorted, without repeats.
using PixelSet = std::vector<std::pair<int, int>>;

// Which end pixels a 1-wide line sets; platforms differ.
enum class LineEnds {
    Both,
    AllButLast,  // the end point is left out
    AllButLarger // the end with the larger coordinate along the major axis is left out
};

// The pixels that 1-wide lines set: Bresenham from start to end, and only
// inside each line's clip (right and bottom edges excluded).
PixelSet linePixels(const std::vector<RecordedLine>& lines, LineEnds ends);

} // namespace kurvato::test
