/*
 * Encodes a picture completely in memory and only then hands the bytes to WriteWholeFile, so a
 * failed encoding or drawing never touches the file at the target. PNG comes from a finished
 * QImage, while PDF and SVG run the caller's drawing on a Qt paint device. The target is the
 * resolved path, but messages name the path as the caller gave it.
 */
#include "platform/PictureFiles.h"

#include "platform/FileSearch.h"
#include "platform/QPainterCanvas.h"
#include "platform/QtText.h"
#include "platform/WholeFileWrite.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>
#include <exception>
#include <string_view>

namespace kurvato {

namespace {

// Points per inch, the unit of a PDF page.
constexpr double kPointsPerInch = 72.0;

PictureWriteResult failure(PictureWriteOutcome outcome, const std::string& path, const std::string& reason)
{
    return {outcome, "Kan ikke gemme billedet " + path + "\r\n" + reason};
}

std::string lowerSuffix(const std::string& path)
{
    const std::string name = fileNamePart(path);
    // The last dot counts: "kort.v2.PDF" gives "pdf". A name that only starts with a dot, such as
    // ".png", has no suffix.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return toQString(name.substr(dot + 1)).toLower().toStdString();
}

// The file's bytes written in place of `path`, or the reason why not.
PictureWriteResult writeBytes(const QByteArray& bytes, const std::string& path, const std::string& target)
{
    const int error = WriteWholeFile(target, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (error != 0)
        return failure(PictureWriteOutcome::WriteFailed, path, WriteErrorReason(error));
    return {};
}

// One page of the picture's size, in whole points as Qt writes a PDF page,
// rounded up so that the page holds all of the picture: at most a pixel of
// white beyond its right and bottom edges. The drawing starts at the top-left
// corner, on whole pixels whatever the rounding.
void setPdfPage(QPdfWriter& writer, QSize size)
{
    const double pointsPerPixel = kPointsPerInch / kPictureDotsPerInch;
    // At 96 dots per inch, for example, a pixel is 0.75 points, so 101 pixels make 75.75 points
    // and the page gets 76.
    const QSize points(int(std::ceil(size.width() * pointsPerPixel)), int(std::ceil(size.height() * pointsPerPixel)));
    // Makes one painter unit one picture pixel, so the drawing can use pixel coordinates on the
    // page.
    writer.setResolution(kPictureDotsPerInch);
    writer.setPageLayout(
        QPageLayout(QPageSize(points, QString(), QPageSize::ExactMatch), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

// Draws on `device` through a canvas that puts its lines on the pixels;
// false when the painter cannot start or the drawing throws.
bool drawOn(QPaintDevice& device, const CanvasDrawing& draw, std::string& problem)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        problem = "Tegningen kan ikke startes";
        return false;
    }
    try {
        // The canvas lives only inside the try block, so it is gone before the painter it refers
        // to is ended below.
        QPainterCanvas canvas(painter, ThinLines::VectorPixels);
        draw(canvas);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    // The painter is ended even after the drawing has thrown, so the device is finished before its
    // buffer is closed. The first problem is kept, as it is the cause.
    if (!painter.end() && problem.empty())
        problem = "Tegningen kan ikke afsluttes";
    // An empty text stands for success, so the caller must pass `problem` in empty.
    return problem.empty();
}

} // namespace

std::optional<PictureFormat> PictureFormatOfName(const std::string& path)
{
    const std::string suffix = lowerSuffix(path);
    // A path without a suffix matches none of these, since each format's suffix has letters.
    for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Pdf, PictureFormat::Svg})
        if (suffix == PictureSuffix(format))
            return format;
    return std::nullopt;
}

const char* PictureSuffix(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png: return "png";
    case PictureFormat::Pdf: return "pdf";
    case PictureFormat::Svg: return "svg";
    }
    return "";
}

PictureFormat ChosenPictureFormat(const std::string& path, PictureFormat filter)
{
    // The name wins over the filter: "kurve.svg" with the filter Pdf is written as SVG, while
    // "kurve" or "kurve.jpg" becomes PDF. The path itself is not changed.
    return PictureFormatOfName(path).value_or(filter);
}

PictureWriteResult WritePngFile(const QImage& picture, const std::string& path)
{
    const std::string target = resolvePath(path);
    // A path ending in a slash names a folder; it is refused before any encoding work is done.
    if (target.empty() || target.back() == '/')
        return failure(PictureWriteOutcome::NoFileName, path, "Filnavnet mangler");
    if (picture.isNull())
        return failure(PictureWriteOutcome::EmptyPicture, path, "Billedet er tomt");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture))
        return failure(PictureWriteOutcome::EncodingFailed, path,
                       "Fejl i PNG-kodningen: " + writer.errorString().toStdString());
    buffer.close();
    return writeBytes(bytes, path, target);
}

PictureWriteResult WriteVectorFile(PictureFormat format, QSize size, const CanvasDrawing& draw, const std::string& path,
                                   const std::string& title)
{
    const std::string target = resolvePath(path);
    if (target.empty() || target.back() == '/')
        return failure(PictureWriteOutcome::NoFileName, path, "Filnavnet mangler");
    // Png has to be stopped here, or it would fall into the SVG branch below.
    if (size.width() < 1 || size.height() < 1 || format == PictureFormat::Png)
        return failure(PictureWriteOutcome::EmptyPicture, path, "Billedet er tomt");

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    std::string problem;
    bool drawn = false;
    if (format == PictureFormat::Pdf) {
        // The writer refers to the buffer and is destroyed at the end of this block, before the
        // buffer is closed.
        QPdfWriter writer(&buffer);
        writer.setTitle(toQString(title));
        writer.setCreator(QStringLiteral("Kurvato"));
        setPdfPage(writer, size);
        drawn = drawOn(writer, draw, problem);
    } else {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setTitle(toQString(title));
        generator.setSize(size);
        // A view box equal to the size keeps one SVG unit to one picture pixel, from the top-left
        // corner.
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setResolution(kPictureDotsPerInch);
        drawn = drawOn(generator, draw, problem);
    }
    buffer.close();
    if (!drawn)
        return failure(PictureWriteOutcome::EncodingFailed, path, problem);
    return writeBytes(bytes, path, target);
}

} // namespace kurvato
