#include "png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct PngWriter {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  ~PngWriter() {
    if (Png) png_destroy_write_struct(&Png, Info ? &Info : nullptr);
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
  out.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, KeepPngError,
                                    IgnorePngWarning);
  if (out.Png) out.Info = png_create_info_struct(out.Png);
  if (!out.Png || !out.Info) {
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
  if (setjmp(png_jmpbuf(out.Png))) {
    error = "writing " + path + " failed: " + (errno != 0 ? std::strerror(errno) : pngError);
    return false;
  }
  png_init_io(out.Png, file);
  png_set_IHDR(out.Png, out.Info, image.Width, image.Height, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(out.Png, out.Info);
  png_write_image(out.Png, rows.data());
  png_write_end(out.Png, nullptr);
  if (std::ferror(file)) {
    error = "writing " + path + " failed: " + std::strerror(errno);
    return false;
  }
  return true;
}
