#pragma once
// The canvas on Qt: draws through a QPainter on a window, a QImage or a
// printer page, with the pixel rules of the original platform (no
// antialiasing of lines and shapes; right and bottom edges of rectangles,
// ellipses and clip rectangles excluded; text placed by the top-left of its
// cell on an opaque background of the brush colour).

#include "platform/Canvas.h"

#include <QPainter>

class QImage;

namespace kurvato {

class QPainterCanvas : public Canvas {
public:
    // The painter must be active; the canvas does not own it.
    explicit QPainterCanvas(QPainter& painter);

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
    QPainter& painter_;
    // Pen, brush and font state are kept here and applied per operation.
    Colour penColour_ = 0;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    Colour brushColour_ = 0xFFFFFF;
    Colour fontColour_ = 0;
    int penX_ = 0;
    int penY_ = 0;
};

// A picture for off-screen drawing: Format_RGB32, 96 dots per inch so that
// point sizes measure as on a screen.
QImage makePicture(int width, int height);

} // namespace kurvato
