// JPEG files through libjpeg. Its default error handler ends the process: ours jumps back to
// the one function that owns nothing with a destructor.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "graphics/picture_files.h"
#include "system/file_replacement.h"

namespace tandel {
namespace {

struct JumpingErrors {
    jpeg_error_mgr manager;  // first, so that libjpeg's pointer to it is a pointer to this
    jmp_buf jump;
};

void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->jump, 1); }

void StayQuiet(j_common_ptr, int) {}

struct CompressedFile {
    unsigned char* bytes = nullptr;  // libjpeg's buffer, freed by the caller
    unsigned long size = 0;
};

bool Compress(jpeg_compress_struct& jpeg, const RgbRows& rows, int32_t quality, CompressedFile& file) {
    JumpingErrors errors;
    jpeg.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpBack;
    errors.manager.emit_message = StayQuiet;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&jpeg);
        return false;
    }
    jpeg_create_compress(&jpeg);
    jpeg_mem_dest(&jpeg, &file.bytes, &file.size);
    jpeg.image_width = JDIMENSION(rows.width);
    jpeg.image_height = JDIMENSION(rows.height);
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    while (jpeg.next_scanline < jpeg.image_height) {
        auto* row = reinterpret_cast<JSAMPROW>(const_cast<char*>(rows.bytes.data()) + size_t(jpeg.next_scanline) * rows.stride);
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return true;
}

}  // namespace

bool WriteJpegFile(const std::string& path, HBITMAP bitmap, int32_t quality) {
    const RgbRows rows = ReadRgbRows(bitmap);
    if (rows.bytes.empty()) return false;
    jpeg_compress_struct jpeg{};
    CompressedFile file;
    const bool compressed = Compress(jpeg, rows, quality, file);
    const bool written = compressed && ReplaceFileWith(path, std::string(reinterpret_cast<char*>(file.bytes), file.size));
    std::free(file.bytes);
    return written;
}

}  // namespace tandel
