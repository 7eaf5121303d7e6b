/*
 * Turns a QImage into JPEG bytes in memory and hands them to WriteFileThroughTemporary, so the
 * disk is not touched until the encoding has succeeded. WriteJpegFile checks the input, converts
 * it to RGB32 and owns everything with a destructor, while compress() drives libjpeg on plain
 * structs. The callbacks above compress() collect the output in a growing buffer and turn library
 * errors into a jump back to its setjmp.
 */
#include "platform/JpegWriter.h"

#include "platform/FileSearch.h"
#include "platform/FileThroughTemporary.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>

namespace kurvato {

namespace {

// libjpeg's own error handler ends the process; this one jumps back to
// compress() with the library's message.
struct ErrorTrap {
    // Must stay the first member: libjpeg knows only its address, and onJpegError casts that back
    // to the whole ErrorTrap. MemoryDestination relies on the same layout.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg does not expect error_exit to return, so the message is stored first and the jump then
// leaves the library.
[[noreturn]] void onJpegError(j_common_ptr cinfo)
{
    auto* trap = reinterpret_cast<ErrorTrap*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, trap->message);
    std::longjmp(trap->jump, 1);
}

// Drops messages that libjpeg would otherwise print to stderr.
void onJpegWarning(j_common_ptr) {}

// The encoded file grows in a malloc'd buffer owned here, so that an error
// half-way leaves nothing that libjpeg would have to free.
struct MemoryDestination {
    jpeg_destination_mgr pub;
    JOCTET* data;
    std::size_t capacity;
    std::size_t size;
};

void initDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    dest->capacity = 64 * 1024;
    dest->data = static_cast<JOCTET*>(std::malloc(dest->capacity));
    if (dest->data == nullptr)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    dest->pub.next_output_byte = dest->data;
    dest->pub.free_in_buffer = dest->capacity;
}

boolean growDestination(j_compress_ptr cinfo)
{
    // Called with the buffer full.
    auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    // The whole buffer counts as used here. Growing from 64 KiB to 128 KiB, writing goes on at
    // offset 64 KiB with 64 KiB free.
    const std::size_t grown = dest->capacity * 2;
    auto* data = static_cast<JOCTET*>(std::realloc(dest->data, grown));
    // A failed realloc leaves the old block valid and still in dest->data, where WriteJpegFile
    // finds it to free.
    if (data == nullptr)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
    dest->data = data;
    dest->pub.next_output_byte = data + dest->capacity;
    dest->pub.free_in_buffer = grown - dest->capacity;
    dest->capacity = grown;
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    // What is still free at the end is not part of the file: 131072 bytes of capacity with 31072
    // free give a size of 100000.
    dest->size = dest->capacity - dest->pub.free_in_buffer;
}

// Plain data only: compress() jumps back over it on errors.
struct Compression {
    jpeg_compress_struct cinfo;
    ErrorTrap error;
    MemoryDestination dest;
};

struct Rows {
    const uchar* bits;
    qsizetype bytesPerLine;
    int width;
    int height;
    int quality;
    int dotsPerInch; // 0: unknown
};

// No object with a destructor may live in this function: an error
// longjmps back to its setjmp.
bool compress(const Rows& rows, Compression& c)
{
    c.cinfo.err = jpeg_std_error(&c.error.pub);
    c.error.pub.error_exit = onJpegError;
    c.error.pub.output_message = onJpegWarning;
    // Set before jpeg_create_compress, which can itself report an error. Destroying is allowed
    // even then, because the caller hands over a zeroed Compression.
    if (setjmp(c.error.jump)) {
        jpeg_destroy_compress(&c.cinfo);
        return false;
    }
    jpeg_create_compress(&c.cinfo);
    c.dest.pub.init_destination = initDestination;
    c.dest.pub.empty_output_buffer = growDestination;
    c.dest.pub.term_destination = termDestination;
    c.cinfo.dest = &c.dest.pub;

    c.cinfo.image_width = JDIMENSION(rows.width);
    c.cinfo.image_height = JDIMENSION(rows.height);
    // RGB32 is 0xffRRGGBB in the machine's byte order.
    c.cinfo.input_components = 4;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    c.cinfo.in_color_space = JCS_EXT_BGRX;
#else
    c.cinfo.in_color_space = JCS_EXT_XRGB;
#endif
    // The defaults give baseline (sequential) YCbCr with three components.
    jpeg_set_defaults(&c.cinfo);
    // TRUE limits the quantisation values to 255, which baseline JPEG needs at low qualities.
    jpeg_set_quality(&c.cinfo, rows.quality, TRUE);
    // Has to follow jpeg_set_defaults, which resets the density fields; with 0 its defaults stay.
    // Unit 1 means dots per inch.
    if (rows.dotsPerInch > 0) {
        c.cinfo.density_unit = 1;
        c.cinfo.X_density = UINT16(rows.dotsPerInch);
        c.cinfo.Y_density = UINT16(rows.dotsPerInch);
    }
    jpeg_start_compress(&c.cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline itself. Rows are found by bytesPerLine, since a
    // QImage row may be padded, and the const_cast only suits the library's signature: the pixels
    // are read, not changed.
    while (c.cinfo.next_scanline < c.cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.bits + qsizetype(c.cinfo.next_scanline) * rows.bytesPerLine);
        jpeg_write_scanlines(&c.cinfo, &row, 1);
    }
    jpeg_finish_compress(&c.cinfo);
    jpeg_destroy_compress(&c.cinfo);
    return true;
}

JpegWriteResult failure(JpegWriteOutcome outcome, const std::string& path, const std::string& reason)
{
    return {outcome, "Kan ikke gemme billedet " + path + "\r\n" + reason};
}

} // namespace

JpegWriteResult WriteJpegFile(const QImage& picture, const std::string& path, int quality)
{
    const std::string target = resolvePath(path);
    if (target.empty() || target.back() == '/')
        return failure(JpegWriteOutcome::NoFileName, path, "Filnavnet mangler");
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return failure(JpegWriteOutcome::EmptyPicture, path, "Billedet er tomt");
    // Checked before the conversion, so an oversized picture does not cost a second copy in
    // memory.
    if (picture.width() > JPEG_MAX_DIMENSION || picture.height() > JPEG_MAX_DIMENSION)
        return failure(JpegWriteOutcome::PictureTooLarge, path,
                       "Billedet er for stort til en JPEG-fil (højst 65500 punkter på hver led)");

    const QImage rgb = picture.format() == QImage::Format_RGB32 ? picture
                                                                : picture.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return failure(JpegWriteOutcome::OutOfMemory, path, "Der er ikke hukommelse nok til billedet");

    const int dotsPerMeter = rgb.dotsPerMeterX();
    // Dots per metre become dots per inch: 3780 * 0.0254 = 96.012, rounded to 96. The upper limit
    // keeps the value within the 16-bit density fields. `rows` points into the pixels of `rgb`,
    // which must outlive the encoding.
    const Rows rows{
        rgb.constBits(), rgb.bytesPerLine(),          rgb.width(),
        rgb.height(),    std::clamp(quality, 1, 100), std::clamp(int(std::lround(dotsPerMeter * 0.0254)), 0, 65535)};
    // make_unique zeroes the struct, so dest.data is null if the encoding fails before the buffer
    // exists.
    auto c = std::make_unique<Compression>();
    const bool encoded = compress(rows, *c);
    // Takes over the buffer before the result is looked at, so it is freed after a failed encoding
    // as well.
    const std::unique_ptr<JOCTET, decltype(&std::free)> encodedData(c->dest.data, &std::free);
    if (!encoded)
        return failure(JpegWriteOutcome::EncodingFailed, path,
                       std::string("Fejl i JPEG-kodningen: ") + c->error.message);

    const int error = WriteFileThroughTemporary(target, encodedData.get(), c->dest.size);
    if (error != 0)
        return failure(JpegWriteOutcome::WriteFailed, path, WriteFailureReason(error));
    return {};
}

} // namespace kurvato
