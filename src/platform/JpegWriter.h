#pragma once
// Writing pictures as baseline colour JPEG files through libjpeg-turbo.

#include <string>

class QImage;

namespace kurvato {

// Encodes `picture` (any format; converted to RGB32) as a baseline colour
// JPEG of the given quality (limited to 1..100) and writes it to `path`
// through a temporary file in the same folder, renamed into place, so a
// failed write never leaves half a picture. The folder is found without
// regard to letter case but never created here. Anything but Written comes
// with a Danish message for the user.
// Every picture the program saves, graph or map, is written at this quality.
constexpr int kJpegQuality = 90;

enum class JpegWriteOutcome {
    Written,
    NoFileName,
    EmptyPicture,
    PictureTooLarge,
    OutOfMemory,
    EncodingFailed,
    WriteFailed,
};

struct JpegWriteResult {
    JpegWriteOutcome outcome = JpegWriteOutcome::Written;
    std::string message;
};

JpegWriteResult WriteJpegFile(const QImage& picture, const std::string& path, int quality = kJpegQuality);

} // namespace kurvato
