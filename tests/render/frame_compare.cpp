// frame_compare: compares a rendered PNG with its reference frame.
//
//   frame_compare <reference.png> <actual.png> <channel tolerance 0..255> <largest share 0..1>
//
// A pixel differs when any of its channels is further than the tolerance from the reference.
// Exit status 0 when the share of differing pixels is at most the largest share allowed, 1 when
// it is larger or the sizes differ, 2 when a file cannot be read.

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Picture {
  png_uint_32 Width = 0;
  png_uint_32 Height = 0;
  std::vector<png_byte> Rgb;  // rows from the top, 3 bytes a pixel
};

bool ReadPng(const char* path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_RGB;
  picture.Width = image.width;
  picture.Height = image.height;
  picture.Rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.Rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: frame_compare reference.png actual.png tolerance share\n");
    return 2;
  }
  Picture reference, actual;
  for (auto [path, picture] : {std::pair{argv[1], &reference}, std::pair{argv[2], &actual}}) {
    if (!ReadPng(path, *picture)) {
      std::fprintf(stderr, "frame_compare: cannot read %s\n", path);
      return 2;
    }
  }
  if (reference.Width != actual.Width || reference.Height != actual.Height) {
    std::printf("sizes differ: %ux%u against %ux%u\n", reference.Width, reference.Height,
                actual.Width, actual.Height);
    return 1;
  }
  const int tolerance = std::atoi(argv[3]);
  const double largestShare = std::atof(argv[4]);

  std::size_t differing = 0;
  int largestDifference = 0;
  for (std::size_t p = 0; p < reference.Rgb.size(); p += 3) {
    bool differs = false;
    for (std::size_t c = 0; c < 3; ++c) {
      const int d = std::abs(int{reference.Rgb[p + c]} - int{actual.Rgb[p + c]});
      if (d > largestDifference) largestDifference = d;
      if (d > tolerance) differs = true;
    }
    if (differs) ++differing;
  }
  const std::size_t pixels = std::size_t{reference.Width} * reference.Height;
  const double share = pixels ? double(differing) / double(pixels) : 0.0;
  std::printf("%zu of %zu pixels differ by more than %d (%.4f %%); largest difference %d\n",
              differing, pixels, tolerance, share * 100.0, largestDifference);
  return share <= largestShare ? 0 : 1;
}
