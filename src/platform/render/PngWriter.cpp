/*
 * Encodes an RGBA buffer to a PNG file and leaves no partial file behind on failure. Write owns
 * the file, the row table and the libpng structs, while Encode makes the calls that may jump, so
 * cleanup in Write runs on success and failure alike.
 */
#include "platform/render/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace hr {
namespace {

// libpng reports faults through a callback; they end the write by a jump back to Write.
void OnError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  // libpng requires that an error handler not return; the value 1 makes setjmp in Encode yield
  // non-zero, hence false.
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Alone in its function so that nothing set after setjmp is read after the jump back.
bool Encode(png_structp png, png_infop info, std::FILE* f, int width, int height, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const uint8_t* rgba, int pitch,
                      std::string& error) {
  if (width <= 0 || height <= 0 || !rgba || pitch < width * 4) {
    error = "no pixels";
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot open for writing";
    return false;
  }
  std::vector<const uint8_t*> rows(static_cast<size_t>(height));
  // Only pointers are stored, so rgba must stay valid until Encode returns; bytes past width * 4
  // in a row are skipped.
  for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = rgba + static_cast<size_t>(y) * pitch;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  if (!ok) error = "out of memory";
  ok = ok && Encode(png, info, f, width, height, const_cast<png_bytepp>(rows.data()));
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // Closing flushes buffered bytes, so a full disk may show only here; an earlier libpng message
  // is kept.
  if (std::fclose(f) != 0 && ok) {
    error = "cannot finish writing";
    ok = false;
  }
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace hr
