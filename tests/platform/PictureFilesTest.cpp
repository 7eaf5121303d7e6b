/*
 * Writes small drawings to PNG, SVG and PDF and reads the results back. The vector writer takes a
 * drawing function, so the same steps can run on an ordinary picture and be saved to a file. The
 * files are then rendered again and compared with that picture pixel by pixel, which checks the
 * writer and the canvas together. The remaining tests cover the choice of format from path and
 * filter, and the outcome and Danish message of a failed write. Each test that writes has its own
 * temporary folder.
 */
#include "platform/PictureFiles.h"

#include "navigation/PdfPage.h"
#include "platform/QPainterCanvas.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <filesystem>

namespace kurvato {
namespace {

namespace fs = std::filesystem;

TEST(PictureFiles, TheNamesSuffixChoosesTheFormatElseTheFilter)
{
    struct Case {
        const char* path;
        PictureFormat filter;
        PictureFormat chosen;
    };
    // Only the last suffix of the last path part counts, in upper or lower case: "graf.PDF" is
    // Pdf, but "graf.pdf.bak" and "/ud.svg/graf" fall back to the filter. So does ".svg", where
    // the dot starts the name, and "graf.", where nothing follows it.
    const Case cases[] = {
        {"/ud/graf.png", PictureFormat::Svg, PictureFormat::Png},
        {"/ud/graf.PDF", PictureFormat::Png, PictureFormat::Pdf},
        {"/ud/graf.Svg", PictureFormat::Pdf, PictureFormat::Svg},
        {"/ud/graf", PictureFormat::Pdf, PictureFormat::Pdf},
        {"/ud/graf.jpg", PictureFormat::Svg, PictureFormat::Svg},
        {"/ud/graf.pdf.bak", PictureFormat::Png, PictureFormat::Png},
        {"/ud.svg/graf", PictureFormat::Png, PictureFormat::Png},
        {"/ud/.svg", PictureFormat::Pdf, PictureFormat::Pdf},
        {"/ud/graf.", PictureFormat::Svg, PictureFormat::Svg},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChosenPictureFormat(c.path, c.filter), c.chosen) << c.path;
}

std::string contents(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // A file that won't open gives an empty string, so the checks on its text fail instead of the
    // helper.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// A line along the top row and a dot in the last pixel.
void drawCorners(Canvas& canvas)
{
    canvas.setPenColour(rgb(0, 0, 0));
    canvas.moveTo(0, 0);
    // A line leaves out its end pixel, so ending at 203 paints columns 0 to 202, the full width of
    // the picture. In the same way the line from 202 to 203 below paints the single pixel (202,
    // 100).
    canvas.lineTo(203, 0);
    canvas.moveTo(202, 100);
    canvas.lineTo(203, 100);
}

TEST(PictureFiles, VectorFilesAreOfThePicturesSize)
{
    test::TempFolder folder;
    const QSize size(203, 101);
    const std::string pdf = folder.path() + "graf.pdf";
    ASSERT_EQ(WriteVectorFile(PictureFormat::Pdf, size, drawCorners, pdf, "Vand").outcome,
              PictureWriteOutcome::Written);
    const std::string pdfText = contents(pdf);
    EXPECT_EQ(pdfText.substr(0, 5), "%PDF-");
    // One page; 203 x 101 pixels at 96 per inch are 152.25 x 75.75 points,
    // rounded up to whole points.
    const QString pdfString = QString::fromStdString(pdfText);
    // The word boundary keeps the page tree's "/Type /Pages" from being counted as a page.
    EXPECT_EQ(pdfString.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 1);
    EXPECT_TRUE(pdfString.contains(QRegularExpression(QStringLiteral("/MediaBox \\[0 0 153(\\.0*)? 76(\\.0*)?\\]"))));
    // Less than a pixel more than the picture, and its last pixel drawn.
    const QImage page = test::renderPdfPage(pdf, kPictureDotsPerInch, folder.path());
    ASSERT_FALSE(page.isNull());
    // Whole points make the page a little larger than the picture: 153 points are 204 pixels at 96
    // per inch, and 76 points are 101.33, rendered as 102.
    EXPECT_EQ(page.size(), QSize(204, 102));
    EXPECT_EQ(qGray(page.pixel(202, 100)), 0);
    // Column 203 exists only because of the rounding up, and must stay white.
    EXPECT_EQ(qGray(page.pixel(203, 100)), 255);

    const std::string svg = folder.path() + "graf.svg";
    ASSERT_EQ(WriteVectorFile(PictureFormat::Svg, size, drawCorners, svg, "Vand").outcome,
              PictureWriteOutcome::Written);
    const std::string svgText = contents(svg);
    EXPECT_NE(svgText.find("viewBox=\"0 0 203 101\""), std::string::npos);
    EXPECT_NE(svgText.find("<title>Vand</title>"), std::string::npos);
}

// Lines along rows and columns, solid and dotted, each way, cut by a clip;
// a step into the next column; a framed box; a square cut by the clip; a
// wide line of no length.
void drawStraightLines(Canvas& canvas)
{
    canvas.setBrushColour(rgb(255, 255, 255));
    canvas.setPenColour(rgb(0, 0, 0));
    canvas.rectangle({0, 0, 60, 40});
    const Colour colours[] = {rgb(200, 0, 0), rgb(0, 0, 220)};
    for (const PenStyle style : {PenStyle::Solid, PenStyle::Dotted}) {
        // Keeps the two rounds apart: solid lines use rows 3, 5 and 7 and columns 23 and 25,
        // dotted ones rows 20, 22 and 24 and columns 40 and 42.
        const int at = style == PenStyle::Solid ? 3 : 20;
        canvas.setPenStyle(style);
        canvas.setPenColour(colours[style == PenStyle::Dotted]);
        // Dotted lines fill their gaps with the brush colour, so green has to show up between the
        // blue dots in the files too.
        canvas.setBrushColour(rgb(0, 160, 0));
        canvas.moveTo(2, at);
        canvas.lineTo(57, at);
        canvas.moveTo(57, at + 2);
        canvas.lineTo(4, at + 2);
        canvas.moveTo(at + 20, 5);
        canvas.lineTo(at + 20, 38);
        canvas.moveTo(at + 22, 37);
        canvas.lineTo(at + 22, 6);
        // Of the line from 1 to 59 only columns 10 to 49 may remain.
        canvas.setClipRect({10, 0, 50, 40});
        canvas.moveTo(1, at + 4);
        canvas.lineTo(59, at + 4);
        canvas.clearClip();
    }
    // The loop ends with the dotted style, which would otherwise carry over to the shapes below.
    canvas.setPenStyle(PenStyle::Solid);
    canvas.moveTo(5, 30);
    canvas.lineTo(6, 36);
    canvas.setBrushColour(rgb(250, 250, 0));
    canvas.rectangle({8, 28, 16, 36});
    canvas.setClipRect({10, 0, 50, 40});
    // Reaches from column 44 to 55, so the clip cuts it at column 50.
    const DevicePoint square[] = {{44, 30}, {55, 30}, {55, 36}, {44, 36}};
    canvas.polygon(square, 4);
    canvas.clearClip();
    canvas.setPenWidth(2);
    canvas.moveTo(40, 30);
    canvas.lineTo(40, 30);
}

TEST(PictureFiles, VectorFilesSetThePicturesPixelsOfStraightLines)
{
    test::TempFolder folder;
    const QSize size(60, 40);
    QImage picture = makePicture(size.width(), size.height());
    {
        // The inner block ends the painter before the picture is compared.
        QPainter painter(&picture);
        QPainterCanvas canvas(painter);
        drawStraightLines(canvas);
    }
    const std::string svg = folder.path() + "linjer.svg";
    ASSERT_EQ(WriteVectorFile(PictureFormat::Svg, size, drawStraightLines, svg, "").outcome,
              PictureWriteOutcome::Written);
    QSvgRenderer renderer(QString::fromStdString(svg));
    QImage rendered(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the comparison covers the whole picture.
    rendered.fill(Qt::white);
    {
        QPainter painter(&rendered);
        // The target has the picture's own size, so one SVG unit falls on one pixel and no scaling
        // blurs the lines.
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    EXPECT_EQ(rendered, picture);
    const std::string pdf = folder.path() + "linjer.pdf";
    ASSERT_EQ(WriteVectorFile(PictureFormat::Pdf, size, drawStraightLines, pdf, "").outcome,
              PictureWriteOutcome::Written);
    EXPECT_EQ(test::renderPdfPageInColour(pdf, kPictureDotsPerInch, folder.path()), picture);
}

TEST(PictureFiles, FailuresGiveAMessageAndLeaveNoFile)
{
    test::TempFolder folder;
    // This folder exists, so the second failure comes from the missing name and not from a missing
    // folder.
    folder.makeFolder("tom");
    const QImage picture(8, 8, QImage::Format_RGB32);
    const std::string missing = folder.path() + "mangler/graf.png";
    const PictureWriteResult png = WritePngFile(picture, missing);
    EXPECT_EQ(png.outcome, PictureWriteOutcome::WriteFailed);
    EXPECT_EQ(png.message, "Kan ikke gemme billedet " + missing + "\r\nMappen findes ikke");
    const std::string noName = folder.path() + "tom/";
    const PictureWriteResult svg = WriteVectorFile(PictureFormat::Svg, {8, 8}, drawCorners, noName, "");
    EXPECT_EQ(svg.outcome, PictureWriteOutcome::NoFileName);
    EXPECT_EQ(svg.message, "Kan ikke gemme billedet " + noName + "\r\nFilnavnet mangler");
    // The failed write may not leave a partial or temporary file behind either.
    EXPECT_TRUE(fs::is_empty(folder.path() + "tom"));
}

} // namespace
} // namespace kurvato
