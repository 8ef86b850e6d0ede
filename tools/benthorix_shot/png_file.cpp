#include "png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  }
};

// libpng's errors end the write through the jump set in WritePng; the text is kept for the
// message rather than printed.
[[noreturn]] void KeepPngError(png_structp png, png_const_charp text) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = text;
  png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(std::FILE* file, const std::string& path, const RgbImage& image, std::string& error) {
  std::string pngError;
  PngWriter out;
  out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, KeepPngError,
                                    IgnorePngWarning);
  if (out.png) out.info = png_create_info_struct(out.png);
  if (!out.png || !out.info) {
    error = "cannot start the PNG writer";
    return false;
  }
  std::vector<png_bytep> rows(image.Height);
  for (int y = 0; y < image.Height; ++y) {
    rows[y] = const_cast<png_bytep>(image.At(0, y));
  }
  // libpng reports write errors by long jump; nothing with a destructor is created after this.
  // A failed write leaves its reason (a full disk ...) in errno.
  errno = 0;
  if (setjmp(png_jmpbuf(out.png))) {
    error = "writing " + path + " failed: " + (errno != 0 ? std::strerror(errno) : pngError);
    return false;
  }
  png_init_io(out.png, file);
  png_set_IHDR(out.png, out.info, image.Width, image.Height, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(out.png, out.info);
  png_write_image(out.png, rows.data());
  png_write_end(out.png, nullptr);
  if (std::ferror(file)) {
    error = "writing " + path + " failed: " + std::strerror(errno);
    return false;
  }
  return true;
}
