#pragma once
// Writing pictures as baseline colour JPEG files through libjpeg-turbo.

#include <string>

class QImage;

namespace kurvato {

// Encodes `picture` (any format; converted to RGB32) as a baseline colour
// JPEG of the given quality and writes it to `path` through a temporary file
// in the same folder, renamed into place, so a failed write never leaves
// half a picture. Returns the empty text on success, otherwise a message
// for the user.
std::string WriteJpegFile(const QImage& picture, const std::string& path, int quality = 90);

} // namespace kurvato
