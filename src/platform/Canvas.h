#pragma once
// The drawing surface the graph and the map draw on: exactly the operations
// they need, in device units. A window, an off-screen picture and a printer
// page each get an implementation (QPainterCanvas); tests use a recording one.

#include <cstdint>
#include <string>

namespace kurvato {

// 0x00BBGGRR: red in the lowest byte.
using Colour = std::uint32_t;

constexpr Colour rgb(int r, int g, int b)
{
    return Colour(r & 0xFF) | (Colour(g & 0xFF) << 8) | (Colour(b & 0xFF) << 16);
}
constexpr int redOf(Colour c) { return int(c & 0xFF); }
constexpr int greenOf(Colour c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(Colour c) { return int((c >> 16) & 0xFF); }

enum class PenStyle { Solid, Dotted };

struct DevicePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

// Rectangle in device units; right and bottom edges are excluded, as with
// the clip regions and rectangles of the original platform.
struct DeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setPenColour(Colour c) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual int penWidth() const = 0;
    virtual void setPenStyle(PenStyle style) = 0;

    virtual void setBrushColour(Colour c) = 0;
    virtual Colour brushColour() const = 0;

    // Font name and size in points; text colour; bold or regular.
    virtual void setFont(const std::string& family, int pointSize) = 0;
    virtual void setFontColour(Colour c) = 0;
    virtual void setFontBold(bool bold) = 0;

    // LineTo draws from the pen position and moves it to the end point.
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;

    // Filled with the brush and outlined with the pen; the right and bottom
    // edges of the box are excluded.
    virtual void rectangle(const DeviceRect& r) = 0;
    virtual void ellipse(const DeviceRect& box) = 0;
    virtual void polygon(const DevicePoint* points, int count) = 0;

    // Top-left of the text cell at (x, y), on an opaque background of the
    // current brush colour. Text is UTF-8.
    virtual void textOut(int x, int y, const std::string& text) = 0;
    virtual int textWidth(const std::string& text) = 0;
    virtual int textHeight(const std::string& text) = 0;

    virtual void setClipRect(const DeviceRect& r) = 0;
    virtual void clearClip() = 0;
};

} // namespace kurvato
