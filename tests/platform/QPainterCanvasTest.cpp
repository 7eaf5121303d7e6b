/*
 * Draws on small pictures through the canvas and checks the resulting pixels one by one. Most
 * tests hand their steps to a helper that sets up a white or grey picture with a known pen and
 * brush, and then look at single pixels, at the list of painted ones or at the box around them.
 * Together they pin the drawing rules: lines stop before their end point, boxes and clips exclude
 * right and bottom, and shapes have hard edges. The last tests cover font measures, extreme
 * numbers, a painter without a device and the making of pictures.
 */
#include "platform/QPainterCanvas.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace kurvato {
namespace {

// The colours all differ, so an unsmoothed pixel tells whether background, pen, brush or font
// painted it.
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kGrey = rgb(128, 128, 128);
constexpr Colour kPen = rgb(200, 0, 0);
constexpr Colour kBrush = rgb(0, 160, 0);
constexpr Colour kInk = rgb(0, 0, 220);

// Turns a Qt pixel into a Colour, without its alpha, so that it can be compared with the constants
// above.
Colour at(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

// Draws on a fresh picture with pen kPen (width 1, solid) and brush kBrush.
QImage draw(int width, int height, const std::function<void(Canvas&)>& steps, Colour background = kWhite)
{
    QImage picture = makePicture(width, height);
    picture.fill(QColor(redOf(background), greenOf(background), blueOf(background)));
    QPainter painter(&picture);
    {
        // The canvas works on the painter and so lives in a shorter scope. The painter in turn is
        // ended before the picture is handed back.
        QPainterCanvas canvas(painter);
        canvas.setPenColour(kPen);
        canvas.setBrushColour(kBrush);
        steps(canvas);
    }
    painter.end();
    return picture;
}

// Lists pixels that differ from the background, row by row from the left. A pixel painted in the
// background colour itself is not seen, so a test must choose a background that its drawing
// doesn't use.
std::vector<DevicePoint> painted(const QImage& image, Colour background = kWhite)
{
    std::vector<DevicePoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) != background)
                points.push_back({x, y});
    return points;
}

// The smallest box (right and bottom excluded) holding every painted pixel.
DeviceRect extent(const QImage& image)
{
    // Starts inside out, so the first painted pixel sets all four sides, and a picture with none
    // returns exactly kNothing.
    DeviceRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const auto& p : painted(image)) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        // One more than the pixel, as the right side is excluded: a single pixel at x = 4 gives
        // left 4 and right 5.
        r.right = std::max(r.right, p.x + 1);
        r.bottom = std::max(r.bottom, p.y + 1);
    }
    return r;
}

const DeviceRect kNothing{INT_MAX, INT_MAX, INT_MIN, INT_MIN};

// Finds smoothed edges, whose blended colours are neither pen nor brush. It is also true for a
// picture with nothing painted, so the tests check the extent or the points as well.
bool onlyPenAndBrush(const QImage& image)
{
    for (const auto& p : painted(image))
        if (at(image, p.x, p.y) != kPen && at(image, p.x, p.y) != kBrush)
            return false;
    return true;
}

// Gives expected points the order in which painted() lists them, so a case can name them in any
// order.
void sortPoints(std::vector<DevicePoint>& points)
{
    std::sort(points.begin(), points.end(),
              [](const DevicePoint& a, const DevicePoint& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
}

struct LineCase {
    const char* name;
    std::vector<DevicePoint> path; // moveTo the first, lineTo the rest
    std::vector<DevicePoint> expected;
};

TEST(QPainterCanvas, LinesAreOnePixelExactColourWithoutTheirEndPixel)
{
    // From (8, 3) to (2, 3) the pixels 8 down to 3 are set and 2 is left out. In the polyline the
    // first line leaves out its end (5, 1), but the second one starts there and paints it, so the
    // corner has no hole.
    const LineCase cases[] = {
        {"rightwards", {{2, 3}, {8, 3}}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}},
        {"leftwards", {{8, 3}, {2, 3}}, {{3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}}},
        {"downwards", {{4, 1}, {4, 6}}, {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}}},
        {"diagonal", {{1, 1}, {5, 5}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"polyline continues from the pen position",
         {{1, 1}, {5, 1}, {5, 4}},
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}}},
        {"zero length", {{3, 3}, {3, 3}}, {}},
    };
    for (const auto& c : cases) {
        const QImage image = draw(10, 8, [&](Canvas& canvas) {
            canvas.moveTo(c.path[0].x, c.path[0].y);
            for (std::size_t i = 1; i < c.path.size(); ++i)
                canvas.lineTo(c.path[i].x, c.path[i].y);
        });
        auto expected = c.expected;
        sortPoints(expected);
        EXPECT_EQ(painted(image), expected) << c.name;
        EXPECT_TRUE(onlyPenAndBrush(image)) << c.name;
    }
}

TEST(QPainterCanvas, LinesInEveryDirectionLeaveOutOnlyTheirEnd)
{
    // Drawn either way, a line covers the same pixels but for its end.
    const DevicePoint a{8, 8};
    auto line = [](DevicePoint from, DevicePoint to) {
        return draw(17, 17, [&](Canvas& canvas) {
            canvas.moveTo(from.x, from.y);
            canvas.lineTo(to.x, to.y);
        });
    };
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            const DevicePoint b{a.x + dx, a.y + dy};
            const QImage forward = line(a, b);
            QImage backward = line(b, a);
            EXPECT_EQ(at(forward, a.x, a.y), kPen) << dx << "," << dy;
            EXPECT_EQ(at(forward, b.x, b.y), kWhite) << dx << "," << dy;
            // The forward line lacks b and the backward one lacks a. With each missing end filled
            // in by hand, the two pictures must be equal, which fails if the slanted steps depend
            // on the drawing direction.
            QImage forwardWithEnd = forward;
            forwardWithEnd.setPixel(b.x, b.y, qRgb(200, 0, 0));
            backward.setPixel(a.x, a.y, qRgb(200, 0, 0));
            EXPECT_EQ(forwardWithEnd, backward) << dx << "," << dy;
        }
    }
}

TEST(QPainterCanvas, DottedLineIsThreeOnThreeOffWithGapsInBrushColour)
{
    const QImage image = draw(
        20, 3,
        [](Canvas& canvas) {
            canvas.setPenStyle(PenStyle::Dotted);
            canvas.moveTo(0, 1);
            canvas.lineTo(19, 1);
        },
        kGrey);
    // The pattern repeats every 6 pixels from the start of the line: 0 to 2 pen, 3 to 5 brush, 6
    // to 8 pen again. The grey background shows that the gaps are really painted and not left
    // open.
    for (int x = 0; x < 19; ++x)
        EXPECT_EQ(at(image, x, 1), x % 6 < 3 ? kPen : kBrush) << x;
    EXPECT_EQ(at(image, 19, 1), kGrey);

    // Wider pens draw dotted lines solid.
    const QImage wide = draw(
        20, 6,
        [](Canvas& canvas) {
            canvas.setPenStyle(PenStyle::Dotted);
            canvas.setPenWidth(2);
            canvas.moveTo(3, 3);
            canvas.lineTo(16, 3);
        },
        kGrey);
    // Starts at 4, not 3, since only the middle of the wide line is pinned here and not how its
    // ends look.
    for (int x = 4; x < 16; ++x)
        EXPECT_EQ(at(wide, x, 3), kPen) << x;
    // Counts the pixels that are not in the brush colour. All 120 must be, so no gap was painted
    // anywhere.
    EXPECT_EQ(painted(wide, kBrush).size(), std::size_t(20 * 6));
}

struct BoxCase {
    const char* name;
    bool ellipse;
    DeviceRect box;
    // kNothing when the box has no width or no height.
    DeviceRect expected;
};

TEST(QPainterCanvas, RectanglesAndEllipsesExcludeRightAndBottomEdges)
{
    const BoxCase cases[] = {
        {"rectangle", false, {2, 3, 12, 9}, {2, 3, 12, 9}},
        {"rectangle given backwards", false, {12, 9, 2, 3}, {2, 3, 12, 9}},
        {"whole picture", false, {0, 0, 16, 12}, {0, 0, 16, 12}},
        {"ellipse", true, {2, 3, 12, 9}, {2, 3, 12, 9}},
        {"marker of size 8 at (10, 6)", true, {6, 2, 14, 10}, {6, 2, 14, 10}},
        {"rectangle one pixel thin", false, {4, 4, 5, 9}, {4, 4, 5, 9}},
        {"ellipse one pixel thin", true, {4, 4, 9, 5}, {4, 4, 9, 5}},
        {"empty rectangle", false, {4, 4, 4, 9}, kNothing},
        {"empty ellipse", true, {4, 4, 9, 4}, kNothing},
    };
    for (const auto& c : cases) {
        const QImage image = draw(16, 12, [&](Canvas& canvas) {
            if (c.ellipse)
                canvas.ellipse(c.box);
            else
                canvas.rectangle(c.box);
        });
        EXPECT_EQ(extent(image), c.expected) << c.name;
        EXPECT_TRUE(onlyPenAndBrush(image)) << c.name;
        const DeviceRect& e = c.expected;
        // Boxes under 3 pixels on a side have no inside to look at. kNothing must be tested first,
        // as subtracting its sides would overflow an int.
        if (e == kNothing || e.right - e.left < 3 || e.bottom - e.top < 3)
            continue;
        // Outline on the outermost pixels, brush inside.
        auto rowHasPen = [&](int y) {
            for (int x = e.left; x < e.right; ++x)
                if (at(image, x, y) == kPen)
                    return true;
            return false;
        };
        auto columnHasPen = [&](int x) {
            for (int y = e.top; y < e.bottom; ++y)
                if (at(image, x, y) == kPen)
                    return true;
            return false;
        };
        EXPECT_TRUE(rowHasPen(e.top) && rowHasPen(e.bottom - 1)) << c.name;
        EXPECT_TRUE(columnHasPen(e.left) && columnHasPen(e.right - 1)) << c.name;
        // For the box {2, 3, 12, 9} this is the pixel (7, 6).
        EXPECT_EQ(at(image, (e.left + e.right) / 2, (e.top + e.bottom) / 2), kBrush) << c.name;
        // An ellipse does not reach the corners of its box, so only rectangles are checked there.
        if (!c.ellipse) {
            EXPECT_EQ(at(image, e.left, e.top), kPen) << c.name;
            EXPECT_EQ(at(image, e.right - 1, e.bottom - 1), kPen) << c.name;
            EXPECT_EQ(at(image, e.left + 1, e.top + 1), kBrush) << c.name;
        }
    }
}

TEST(QPainterCanvas, PolygonIsFilledWithTheBrushAndOutlinedWithThePen)
{
    const DevicePoint triangle[] = {{2, 12}, {8, 2}, {14, 12}};
    const QImage image = draw(16, 14, [&](Canvas& canvas) { canvas.polygon(triangle, 3); });
    for (const auto& corner : triangle)
        EXPECT_EQ(at(image, corner.x, corner.y), kPen);
    EXPECT_EQ(at(image, 8, 9), kBrush);
    // Unlike a rectangle, a polygon includes its rightmost and lowest points: corners at x = 14
    // and y = 12 give the excluded sides 15 and 13.
    EXPECT_EQ(extent(image), (DeviceRect{2, 2, 15, 13}));
    EXPECT_TRUE(onlyPenAndBrush(image));

    // Too few points, a negative count and a null array are all accepted and draw nothing.
    const QImage none = draw(16, 14, [&](Canvas& canvas) {
        canvas.polygon(triangle, 1);
        canvas.polygon(triangle, -3);
        canvas.polygon(nullptr, 3);
    });
    EXPECT_TRUE(painted(none).empty());
}

struct ClipCase {
    const char* name;
    DeviceRect clip;
    // The shapes drawn cover the whole picture, so what is painted should be the clip itself with
    // its sides in order.
    DeviceRect expected;
};

TEST(QPainterCanvas, ClipRectanglesExcludeRightAndBottomEdges)
{
    const ClipCase cases[] = {
        {"clip", {5, 4, 11, 9}, {5, 4, 11, 9}},
        {"clip given backwards", {11, 9, 5, 4}, {5, 4, 11, 9}},
        {"empty clip hides everything", {5, 4, 5, 9}, kNothing},
    };
    for (const auto& c : cases) {
        const QImage image = draw(16, 12, [&](Canvas& canvas) {
            canvas.setClipRect(c.clip);
            // A leftwards line clips its own end pixel; the clip must
            // survive it.
            canvas.moveTo(15, 6);
            canvas.lineTo(0, 6);
            canvas.rectangle({0, 0, 16, 12});
        });
        EXPECT_EQ(extent(image), c.expected) << c.name;
    }
    const QImage cleared = draw(16, 12, [](Canvas& canvas) {
        canvas.setClipRect({5, 4, 11, 9});
        canvas.clearClip();
        canvas.moveTo(15, 6);
        canvas.lineTo(0, 6);
    });
    // Without the clip the line covers columns 15 down to 1 and leaves out its end at 0.
    EXPECT_EQ(extent(cleared), (DeviceRect{1, 6, 16, 7}));
}

TEST(QPainterCanvas, TextCellHasItsTopLeftAtThePointOnTheBrushColour)
{
    int width = 0;
    int height = 0;
    const QImage image = draw(120, 40, [&](Canvas& canvas) {
        canvas.setFont("Arial Narrow", 10);
        canvas.setFontColour(kInk);
        canvas.textOut(10, 7, "Hg 12");
        // Measured with the same canvas and font that drew the text, and kept for the checks after
        // the drawing is done.
        width = canvas.textWidth("Hg 12");
        height = canvas.textHeight("Hg 12");
        // Lines after text keep the pen colour, not the font colour.
        canvas.moveTo(0, 36);
        canvas.lineTo(5, 36);
    });
    // Cutting off the rows from 30 down keeps the line at row 36 out of the box.
    EXPECT_EQ(extent(image.copy(0, 0, 120, 30)), (DeviceRect{10, 7, 10 + width, 7 + height}));
    // Opposite corners of the cell, where the background of the text must show.
    EXPECT_EQ(at(image, 10, 7), kBrush);
    EXPECT_EQ(at(image, 10 + width - 1, 7 + height - 1), kBrush);
    // Glyphs are smoothed; their cores are (nearly) the font colour.
    bool inked = false;
    for (int y = 7; y < 7 + height; ++y)
        for (int x = 10; x < 10 + width; ++x)
            inked = inked || (blueOf(at(image, x, y)) > 190 && greenOf(at(image, x, y)) < 30);
    EXPECT_TRUE(inked);
    EXPECT_EQ(at(image, 0, 36), kPen);
}

// The picture comes by value, so a temporary can be passed and the painter works on its own copy
// with the same resolution. The width goes out through widthOut, which must not be null.
int heightOn(QImage picture, const char* family, bool bold, const char* text, int* widthOut)
{
    QPainter painter(&picture);
    QPainterCanvas canvas(painter);
    canvas.setFont(family, 10);
    canvas.setFontBold(bold);
    *widthOut = canvas.textWidth(text);
    return canvas.textHeight(text);
}

TEST(QPainterCanvas, ArialNarrowMeasuresAsTenPointNarrowOnTheDevice)
{
    // The family is replaced by its free counterpart whatever the case of its letters. These
    // checks need the Liberation fonts to be installed.
    EXPECT_EQ(QFontInfo(canvasFont("Arial Narrow", 10, false)).family(), "Liberation Sans Narrow");
    EXPECT_EQ(QFontInfo(canvasFont("arial narrow", 10, true)).family(), "Liberation Sans Narrow");

    const char* text = "0123456789 Målestation";
    int narrow = 0, bold = 0, regular = 0, printed = 0;
    // 10 points at 96 dpi: 13 pixels, a cell of ascent 12 + descent 3.
    EXPECT_EQ(heightOn(makePicture(10, 10), "Arial Narrow", false, text, &narrow), 15);
    heightOn(makePicture(10, 10), "Arial Narrow", true, text, &bold);
    heightOn(makePicture(10, 10), "Liberation Sans", false, text, &regular);
    EXPECT_GT(narrow, 0);
    // Clearly narrower than the regular face, which shows that the narrow one was really used.
    EXPECT_LT(narrow, regular * 9 / 10);
    EXPECT_GT(bold, narrow);

    // On a 600 dpi page the same font measures 6.25 times larger.
    QImage page(10, 10, QImage::Format_RGB32);
    // 600 dots per inch divided by 0.0254 metres per inch, to the nearest whole number.
    page.setDotsPerMeterX(23622);
    page.setDotsPerMeterY(23622);
    const int pageHeight = heightOn(page, "Arial Narrow", false, text, &printed);
    // 93.75 pixels. The room of 4 is for font sizes and cells being rounded to whole pixels at
    // each resolution.
    EXPECT_NEAR(pageHeight, 15 * 6.25, 4);
    EXPECT_NEAR(printed, narrow * 6.25, narrow * 6.25 * 0.05);
}

TEST(QPainterCanvas, ExtremeCoordinatesAndSizesAreLimited)
{
    const QImage image = draw(20, 20, [](Canvas& canvas) {
        canvas.setPenWidth(INT_MAX);
        canvas.setFont("Arial Narrow", INT_MAX);
        canvas.textOut(INT_MIN, INT_MAX, "x");
        canvas.setFont("", INT_MIN);
        canvas.textOut(INT_MAX, INT_MIN, "x");
        // The sides lie further apart than an int can hold, so a plain right minus left would
        // overflow.
        canvas.rectangle({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
        canvas.ellipse({INT_MIN, 0, INT_MAX, 5});
        const DevicePoint corners[] = {{INT_MIN, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX}};
        canvas.polygon(corners, 3);
        // A clip this large must hide nothing, as the lines checked below are drawn through it.
        canvas.setClipRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
        // The last lines are drawn after this, so a negative width must still leave a pen that
        // paints.
        canvas.setPenWidth(INT_MIN);
        // Lines cut at the limit keep their direction.
        canvas.moveTo(INT_MIN, 5);
        canvas.lineTo(INT_MAX, 5);
        canvas.moveTo(-1000000000, -1000000000);
        // Runs through (0, 0) at 45 degrees, so inside the picture it must hit each pixel (i, i).
        canvas.lineTo(1000000000, 1000000000);
    });
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(at(image, i, 5), kPen) << i;
        EXPECT_EQ(at(image, i, i), kPen) << i;
    }
}

TEST(QPainterCanvas, InactivePainterDrawsNothingAndStillMeasures)
{
    // Not begun on any device. The drawing calls have no result to compare and need only return.
    QPainter painter;
    QPainterCanvas canvas(painter);
    canvas.setFont("Arial Narrow", 10);
    canvas.lineTo(5, 5);
    canvas.rectangle({0, 0, 5, 5});
    canvas.textOut(0, 0, "x");
    canvas.setClipRect({0, 0, 5, 5});
    EXPECT_GT(canvas.textHeight("x"), 0);
}

TEST(MakePicture, IsRgb32At96DpiWhiteWithSidesLimited)
{
    const QImage picture = makePicture(30, 20);
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(picture.size(), QSize(30, 20));
    EXPECT_EQ(picture.logicalDpiX(), 96);
    EXPECT_EQ(picture.logicalDpiY(), 96);
    EXPECT_EQ(at(picture, 29, 19), kWhite);
    // Sides below 1 become 1, since a QImage without width or height is null and cannot be painted
    // on.
    EXPECT_EQ(makePicture(0, -5).size(), QSize(1, 1));
}

} // namespace
} // namespace kurvato
