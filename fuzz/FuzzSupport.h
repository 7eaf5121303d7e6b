#pragma once
// Shared pieces of the fuzz targets: a canvas that draws nothing, a scratch
// folder for the files a reader must find on disk, and a small station
// state for the drawing.

#include "model/ViewerState.h"
#include "platform/Canvas.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kurvato::fuzz {

// Takes every call and keeps nothing, so a long curve costs no memory. It
// checks what a real canvas would rely on: polygons have points, text is
// measured from what is handed in.
class NullCanvas : public Canvas {
public:
    void setPenColour(Colour) override {}
    void setPenWidth(int width) override { penWidth_ = width; }
    int penWidth() const override { return penWidth_; }
    void setPenStyle(PenStyle) override {}
    void setBrushColour(Colour c) override { brush_ = c; }
    Colour brushColour() const override { return brush_; }
    void setFont(const std::string&, int) override {}
    void setFontColour(Colour) override {}
    void setFontBold(bool) override {}
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void rectangle(const DeviceRect&) override {}
    void ellipse(const DeviceRect&) override {}
    void polygon(const DevicePoint* points, int count) override;
    void textOut(int, int, const std::string&) override {}
    int textWidth(const std::string& text) override { return 6 * int(text.size() % 100000); }
    int textHeight(const std::string&) override { return 16; }
    void setClipRect(const DeviceRect&) override {}
    void clearClip() override {}

private:
    int penWidth_ = 1;
    Colour brush_ = 0xFFFFFF;
};

// A folder of this process's own under /dev/shm (or the temporary folder),
// ending with "/", removed when the process ends.
const std::string& scratchFolder();

// Writes `content` to the path below the scratch folder, creating folders
// on the way; returns the full path.
std::string writeScratch(std::string_view relative, std::string_view content);

// Aborts with the message, so that libFuzzer keeps the input.
[[noreturn]] void fail(const char* what);

} // namespace kurvato::fuzz

namespace kurvato::fuzz {

// Sets the pixels of 1-wide lines as the canvas of the original platform
// does (each line without its end point), per pen colour, inside the clip,
// and keeps the texts; wider lines and shapes are not kept. Two drawings of
// the same graph compare by these. A line too long to walk in good time
// makes the picture not comparable.
class PixelCanvas : public NullCanvas {
public:
    PixelCanvas(int width, int height);
    void setPenColour(Colour c) override { colour_ = c; }
    void setPenWidth(int width) override
    {
        width_ = width;
        NullCanvas::setPenWidth(width);
    }
    void moveTo(int x, int y) override
    {
        x_ = x;
        y_ = y;
    }
    void lineTo(int x, int y) override;
    void textOut(int, int, const std::string& text) override { texts_.push_back(text); }
    void setClipRect(const DeviceRect& r) override
    {
        clip_ = r;
        clipped_ = true;
    }
    void clearClip() override { clipped_ = false; }

    bool comparable() const { return comparable_; }
    bool samePicture(const PixelCanvas& other) const { return pixels_ == other.pixels_ && texts_ == other.texts_; }

private:
    int width_ = 1;
    int pictureWidth_;
    int pictureHeight_;
    Colour colour_ = 0;
    int x_ = 0;
    int y_ = 0;
    DeviceRect clip_;
    bool clipped_ = false;
    bool comparable_ = true;
    std::map<Colour, std::vector<bool>> pixels_;
    std::vector<std::string> texts_;
};

// A station "S<n>" for every identifier, with all channels and inputs in
// use, limits 0..100, no adjustment; year 2013, picture 1024 x 768.
void setStations(ViewerState& state, const std::vector<std::string>& ids);

// Two hours of one-minute rows on 5 March 2013 with every channel and
// input changing, in the data files' fixed columns.
std::unique_ptr<StationRows> sampleRows();

} // namespace kurvato::fuzz
