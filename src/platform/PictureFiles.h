#pragma once
// Writing a drawing as a PNG, PDF or SVG file. The PNG holds a picture's
// pixels; the PDF (one page) and the SVG are vector drawings of the
// picture's size in which one unit is one pixel of the picture, drawn
// through a canvas that puts its lines on the pixels the picture has.
// Every file is written through a temporary file renamed into place, so a
// failure never leaves half a file.

#include "platform/Canvas.h"

#include <QSize>

#include <functional>
#include <optional>
#include <string>

class QImage;

namespace kurvato {

enum class PictureFormat { Png, Pdf, Svg };

// The format a file name's suffix names (any letter case); nullopt for
// any other suffix or none.
std::optional<PictureFormat> PictureFormatOfName(const std::string& path);
// The suffix of the format, without the dot.
const char* PictureSuffix(PictureFormat format);
// The format of a file chosen in a save dialog: the one its name's suffix
// names, else the one of the dialog's filter.
PictureFormat ChosenPictureFormat(const std::string& path, PictureFormat filter);

enum class PictureWriteOutcome { Written, NoFileName, EmptyPicture, EncodingFailed, WriteFailed };

// Anything but Written comes with a Danish message for the user.
struct PictureWriteResult {
    PictureWriteOutcome outcome = PictureWriteOutcome::Written;
    std::string message;
};

PictureWriteResult WritePngFile(const QImage& picture, const std::string& path);

// Draws on a canvas of the vector file.
using CanvasDrawing = std::function<void(Canvas& canvas)>;

// A vector file (Pdf or Svg) of `size` pixels at 96 dots per inch, as the
// program's pictures are, so that fonts measure as on them; `title` is the
// document's title.
PictureWriteResult WriteVectorFile(PictureFormat format, QSize size, const CanvasDrawing& draw, const std::string& path,
                                   const std::string& title);

// The dots per inch of the picture the vector files stand for.
constexpr int kPictureDotsPerInch = 96;

} // namespace kurvato
