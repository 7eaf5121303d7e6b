#pragma once
// The canvas on Qt: draws through a QPainter on a window, a QImage or a
// printer page, with the pixel rules of the original platform:
// - lines and shapes are never antialiased (text may be smoothed);
// - a width-1 line leaves out its end pixel, so a curve of consecutive
//   lineTo calls paints every joint once;
// - rectangles, ellipses and clip rectangles exclude their right and bottom
//   edges; a box (0,0)-(W,H) covers pixels 0..W-1 and 0..H-1;
// - the dotted pen is 3 pixels on, 3 off, its gaps painted in the brush
//   colour (the brush is always solid, so the background is opaque); a
//   dotted pen wider than 1 draws solid;
// - the clip rectangle belongs to the canvas: it replaces any clip the
//   painter had;
// - pens wider than 1 have round caps and joins;
// - text is placed by the top-left of its cell, on a background of the
//   brush colour exactly TextWidth x TextHeight in size.
// Coordinates far outside any device are limited before they reach Qt.
//
// Solid 1-wide lines along a row or a column are spans of pixels; Qt's
// thin-line stroker blends them pixel by pixel. On a picture of Qt's raster
// engine (untransformed, opaque) they are filled as spans instead: written
// straight into a QImage's pixels, or as one-pixel rectangles on other raster
// devices. Both set the very pixels the stroke sets. Other devices (a
// printer, a PDF) and transformed painters get strokes.

#include "platform/Canvas.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <optional>

class QImage;

namespace kurvato {

// How solid 1-wide lines along a row or a column are painted: Spans where
// that is exact (see above), or always through Qt's stroker.
// VectorPixels is for a vector file (PDF, SVG) whose unit is one pixel of
// the picture it stands for, so that the file rasterised at its own size
// shows the picture's pixels: 1-wide lines along a row or a column, solid
// or dotted, are filled as rectangles of their pixels; other lines are
// strokes, moved half a unit right and down when their width is odd, as
// the raster engine paints a 1-wide line at x on the pixel from x to x + 1.
// Fills and text stay where they are: the raster engine fills the pixels
// whose centres lie inside a shape, as a vector renderer does. Pens keep
// their width in units, so a zoomed or printed file keeps the picture's
// proportions. The clip is applied by the canvas itself (Qt's SVG
// generator writes none), and a line of no length draws nothing at any
// width, as on the raster engine.
enum class ThinLines { Spans, Stroked, VectorPixels };

class QPainterCanvas : public Canvas {
public:
    // The painter must be active; the canvas does not own it. Its state is
    // saved here and restored when the canvas goes. The painter's transform,
    // composition mode and opacity stay as they are while the canvas draws.
    explicit QPainterCanvas(QPainter& painter, ThinLines thinLines = ThinLines::Spans);
    ~QPainterCanvas() override;
    QPainterCanvas(const QPainterCanvas&) = delete;
    QPainterCanvas& operator=(const QPainterCanvas&) = delete;

    void setPenColour(Colour c) override;
    void setPenWidth(int width) override;
    int penWidth() const override;
    void setPenStyle(PenStyle style) override;
    void setBrushColour(Colour c) override;
    Colour brushColour() const override;
    void setFont(const std::string& family, int pointSize) override;
    void setFontColour(Colour c) override;
    void setFontBold(bool bold) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void rectangle(const DeviceRect& r) override;
    void ellipse(const DeviceRect& box) override;
    void polygon(const DevicePoint* points, int count) override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    void setClipRect(const DeviceRect& r) override;
    void clearClip() override;

private:
    bool active() const { return painter_.isActive(); }
    void chooseSpanFill();
    QPen pen(Colour colour, bool dotted, Qt::PenCapStyle thinCap) const;
    // Puts the pen and brush of shapes and plain lines on the painter (text
    // and other lines borrow the pen).
    void applyPenAndBrush();
    void drawLine(QPoint from, QPoint to);
    // A stroke of the pen: moved onto the pixel centres for VectorPixels.
    void strokeLine(QPoint from, QPoint to);
    // Where VectorPixels moves a stroke of the pen's width.
    QPointF pixelCentre() const;
    // Qt's SVG generator writes no clipping, so for VectorPixels what the
    // clip would cut is cut here. Whether a drawing that reaches over
    // `reach` is cut by the painter's clip:
    bool cutByClip(const QRectF& reach) const;
    // `area` within the painter's clip, filled.
    void fillCut(const QPainterPath& area, const QBrush& brush);
    // Whole pixels filled (within the clip).
    void fillPixels(QRect pixels, Colour colour);
    // A shape, filled and outlined with the painter's brush and pen.
    void drawVectorShape(const QPainterPath& shape);
    // A solid 1-wide line whose pixels are spans, filled as such; false for
    // other lines.
    bool fillAsSpans(QPoint from, QPoint to);
    // The pixels of a solid 1-wide line along a row or a column, its end
    // pixel left out, within the clip and the device.
    void fillSpan(QPoint from, QPoint to);
    void fillSpan(QPoint from, QPoint to, Colour colour);
    // A dotted 1-wide line along a row or a column as rectangles, pixel for
    // pixel as the raster engine strokes it.
    void fillDottedSpan(QPoint from, QPoint to);
    void fillSpansAsRectangles();
    void restoreClip();
    // A shape's box as given to Qt; false when it covers no pixel.
    bool prepareBox(const DeviceRect& r, QRect& box);

    // How spans reach the device.
    enum class SpanFill { None, Pixels, Rectangles };

    QPainter& painter_;
    SpanFill spanFill_ = SpanFill::None;
    // The QImage's pixels when spans are written into them.
    uchar* pixels_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    QRect device_;
    // The device and a pixel around it: lines within it Qt does not cut.
    QRect nearDevice_;
    Colour penColour_ = 0;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    Colour brushColour_ = 0xFFFFFF;
    Colour fontColour_ = 0;
    QFont font_;
    std::optional<QRect> clip_;
    int penX_ = 0;
    int penY_ = 0;
    bool penApplied_ = false;
    bool saved_ = false;
    // VectorPixels: see ThinLines.
    bool vectorPixels_ = false;
};

// The family that stands in for a requested font family: "Arial Narrow"
// becomes "Liberation Sans Narrow" (metric-compatible) when installed, else a
// condensed sans-serif; other families are used as named.
QFont canvasFont(const std::string& family, int pointSize, bool bold);

// A picture for off-screen drawing: Format_RGB32, 96 dots per inch so that
// point sizes measure as on a screen, filled white. Each side is limited to
// 1..65500 pixels, the most a JPEG file can hold; a picture too large for
// memory comes back null (a painter on it is not active and draws nothing).
QImage makePicture(int width, int height);

} // namespace kurvato
