// The graph saved as PNG, PDF and SVG. The PNG is the picture itself. The
// vector files, rasterised at the window's size (the PDF by pdftoppm
// without smoothing, the SVG by Qt's renderer, which always smooths), are
// compared with the picture outside the cells of its texts: text in a
// vector file is drawn by another engine, so a text cell only has to hold
// ink. Lines along rows and columns, the grid and the digital bands must be
// the very pixels of the picture; slanted lines and edges of shapes, whose
// pixels each renderer picks by its own rules, must lie within one pixel
// of the picture's.
#include "GraphFixture.h"

#include "graph/GraphPicture.h"
#include "graph/SaveGraphPicture.h"
#include "navigation/PdfPage.h"
#include "platform/QPainterCanvas.h"
#include "support/FileAccess.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSvgRenderer>

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace kurvato::test {
namespace {

namespace fs = std::filesystem;

// Forwards every call to `target` and keeps the cell of every text.
class TextCellsCanvas : public Canvas {
public:
    explicit TextCellsCanvas(Canvas& target) : target_(target) {}
    std::vector<QRect> cells;

    void setPenColour(Colour c) override { target_.setPenColour(c); }
    void setPenWidth(int width) override { target_.setPenWidth(width); }
    int penWidth() const override { return target_.penWidth(); }
    void setPenStyle(PenStyle style) override { target_.setPenStyle(style); }
    void setBrushColour(Colour c) override { target_.setBrushColour(c); }
    Colour brushColour() const override { return target_.brushColour(); }
    void setFont(const std::string& family, int pointSize) override { target_.setFont(family, pointSize); }
    void setFontColour(Colour c) override { target_.setFontColour(c); }
    void setFontBold(bool bold) override { target_.setFontBold(bold); }
    void moveTo(int x, int y) override { target_.moveTo(x, y); }
    void lineTo(int x, int y) override { target_.lineTo(x, y); }
    void rectangle(const DeviceRect& r) override { target_.rectangle(r); }
    void ellipse(const DeviceRect& box) override { target_.ellipse(box); }
    void polygon(const DevicePoint* points, int count) override { target_.polygon(points, count); }
    void textOut(int x, int y, const std::string& text) override
    {
        cells.emplace_back(x, y, target_.textWidth(text), target_.textHeight(text));
        target_.textOut(x, y, text);
    }
    int textWidth(const std::string& text) override { return target_.textWidth(text); }
    int textHeight(const std::string& text) override { return target_.textHeight(text); }
    void setClipRect(const DeviceRect& r) override { target_.setClipRect(r); }
    void clearClip() override { target_.clearClip(); }

private:
    Canvas& target_;
};

// Far enough from white to be a line's pixel, also where smoothing has
// blended a line into the background by half.
bool ink(QRgb pixel) { return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 160; }

bool inkNear(const QImage& picture, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (picture.valid(x + dx, y + dy) && ink(picture.pixel(x + dx, y + dy)))
                return true;
    return false;
}

struct Comparison {
    int differing = 0;     // pixels outside the text cells not equal to the picture's
    int inkFarFromInk = 0; // ink of either with no ink of the other within one pixel
    int emptyTextCells = 0;
};

Comparison compare(const QImage& picture, const QImage& rasterised, const std::vector<QRect>& textCells)
{
    Comparison result;
    std::vector<bool> inText(std::size_t(picture.width() * picture.height()), false);
    for (const QRect& textCell : textCells) {
        // The other engine's text may run a little longer.
        const QRect cell = textCell.adjusted(0, 0, textCell.width() / 10, 0);
        bool inked = false;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (picture.valid(x, y)) {
                    inText[std::size_t(y * picture.width() + x)] = true;
                    inked = inked || ink(rasterised.pixel(x, y));
                }
        result.emptyTextCells += !inked;
    }
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (inText[std::size_t(y * picture.width() + x)])
                continue;
            const QRgb p = picture.pixel(x, y);
            const QRgb r = rasterised.pixel(x, y);
            result.differing += p != r;
            result.inkFarFromInk += (ink(p) && !inkNear(rasterised, x, y)) || (ink(r) && !inkNear(picture, x, y));
        }
    return result;
}

QImage rasterisedSvg(const std::string& svg, QSize size)
{
    QSvgRenderer renderer(QString::fromStdString(svg));
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), size));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return picture;
}

class SaveGraphPictureTest : public GraphTest {
protected:
    SaveGraphPictureTest()
    {
        state.ScreenWidth = 640;
        state.ScreenHeight = 480;
        state.TimeSpanIndex = 7; // one day
        state.YMax = 8;          // the wave runs over the top: the curve is clipped
        selectAnalog(1, 1);
        selectDigital(1, 2);
    }

    // Rows over the day every `minutes`: a wave, and the input on for a
    // few rows in every ten.
    void addRows(int minutes)
    {
        for (int minute = 0, recordNo = 1; minute < 24 * 60; minute += minutes, ++recordNo) {
            const double value = 5 + 4.5 * std::sin(minute / 97.0);
            addRow(1, recordNo, at(3, 5, minute / 60, minute % 60), {value, 0, 0, 0, 0, 0},
                   recordNo % 10 < 3 ? "01000000" : "00000000");
        }
    }

    // The picture, and where its texts stand.
    QImage picture(std::vector<QRect>& textCells)
    {
        QImage drawn = makePicture(state.ScreenWidth, state.ScreenHeight);
        QPainter painter(&drawn);
        QPainterCanvas canvas(painter);
        TextCellsCanvas cells(canvas);
        DrawGraph(state, PrepareDrawing(state, grafU), grafU, cells, 1, 1, prompt);
        textCells = cells.cells;
        return drawn;
    }

    QImage savedAndRasterised(PictureFormat format)
    {
        const std::string path = folder.path() + "graf." + PictureSuffix(format);
        EXPECT_EQ(SaveGraphPicture(state, grafU, prompt, path, format), GraphSaveOutcome::Saved);
        const QSize size(state.ScreenWidth, state.ScreenHeight);
        return format == PictureFormat::Pdf ? renderPdfPageInColour(path, kPictureDotsPerInch, folder.path())
                                            : rasterisedSvg(path, size);
    }

    TempFolder folder;
};

TEST_F(SaveGraphPictureTest, APngHoldsThePicture)
{
    addRows(30);
    const std::string path = folder.path() + "graf.png";
    ASSERT_EQ(SaveGraphPicture(state, grafU, prompt, path, PictureFormat::Png), GraphSaveOutcome::Saved);
    const QImage saved(QString::fromStdString(path));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), DrawGraphPicture(state, grafU, prompt));
    EXPECT_TRUE(prompt.messages().empty());
}

struct VectorCase {
    const char* name;
    PictureFormat format;
    // Every minute, the curve's lines lie along rows and columns; every
    // half hour they are slanted.
    int minutesBetweenRows;
    // How many pixels outside the texts may differ: the slanted edges of
    // the axes' two arrow heads (about 20, twice that smoothed); not
    // counted for slanted curves.
    std::optional<int> mostDiffering;
};

TEST_F(SaveGraphPictureTest, VectorFilesShowThePicturesLines)
{
    const VectorCase cases[] = {
        {"pdf, dense", PictureFormat::Pdf, 1, 50},
        {"svg, dense", PictureFormat::Svg, 1, 50},
        {"pdf, sparse", PictureFormat::Pdf, 30, std::nullopt},
        {"svg, sparse", PictureFormat::Svg, 30, std::nullopt},
    };
    for (const VectorCase& c : cases) {
        state.StationData(1).reset();
        addRows(c.minutesBetweenRows);
        std::vector<QRect> textCells;
        const QImage drawn = picture(textCells);
        const QImage rasterised = savedAndRasterised(c.format);
        ASSERT_EQ(rasterised.size(), drawn.size()) << c.name;
        const Comparison found = compare(drawn, rasterised, textCells);
        EXPECT_LE(found.differing, c.mostDiffering.value_or(found.differing)) << c.name;
        EXPECT_EQ(found.inkFarFromInk, 0) << c.name;
        EXPECT_EQ(found.emptyTextCells, 0) << c.name;
        EXPECT_TRUE(prompt.messages().empty()) << c.name;
    }
}

TEST_F(SaveGraphPictureTest, AFolderThatRefusesWritingGivesTheMessageAndNoFile)
{
    addRows(30);
    const std::string locked = folder.makeFolder("laast");
    const std::string probe = folder.write("probe", "x");
    ::chmod(probe.c_str(), 0);
    ::chmod(locked.c_str(), 0500);
    WithoutFileAccessOverride guard;
    ASSERT_TRUE(guard.binds(probe.c_str()));
    for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Pdf, PictureFormat::Svg}) {
        prompt.clear();
        const std::string path = locked + "graf." + PictureSuffix(format);
        EXPECT_EQ(SaveGraphPicture(state, grafU, prompt, path, format), GraphSaveOutcome::WriteFailed) << path;
        ASSERT_EQ(prompt.messages().size(), 1u) << path;
        EXPECT_EQ(prompt.messages()[0].caption, kSaveFailedCaption);
        EXPECT_EQ(prompt.messages()[0].text,
                  "Kan ikke gemme billedet " + path + "\r\nDer er ikke adgang til at skrive i mappen");
        EXPECT_TRUE(fs::is_empty(locked)) << path;
    }
}

} // namespace
} // namespace kurvato::test
