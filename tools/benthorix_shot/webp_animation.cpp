#include "webp_animation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Lossless frames are for exact pictures and for working on further, where time counts more
// than bytes: the fastest method encodes about three times as fast as the default one at 640x360
// for files about twice as large. --quality makes small files.
constexpr int LosslessMethod = 0;     // 0..6
constexpr float LosslessEffort = 50;  // 0..100

// Owns a WebPPicture for one frame.
struct Picture {
  WebPPicture Value;
  Picture() { WebPPictureInit(&Value); }
  ~Picture() { WebPPictureFree(&Value); }
};

// Owns the assembled file in memory.
struct AssembledData {
  WebPData Value;
  AssembledData() { WebPDataInit(&Value); }
  ~AssembledData() { WebPDataClear(&Value); }
};

}  // namespace

WebpAnimation::WebpAnimation(int width, int height, int quality)
    : Width(width), Height(height), Quality(quality) {
  WebPAnimEncoderOptions options;
  if (!WebPAnimEncoderOptionsInit(&options)) return;
  options.anim_params.loop_count = 0;  // forever
  Encoder = WebPAnimEncoderNew(width, height, &options);
}

WebpAnimation::~WebpAnimation() {
  if (Encoder) WebPAnimEncoderDelete(Encoder);
}

bool WebpAnimation::Add(const RgbImage& frame, int startMs, std::string& error) {
  if (!Encoder) {
    error = "cannot start libwebp's animation encoder (out of memory?)";
    return false;
  }
  WebPConfig config;
  if (!WebPConfigInit(&config)) {
    error = "libwebp's encoder does not match its headers";
    return false;
  }
  if (Quality < 0) {
    config.lossless = 1;
    config.quality = LosslessEffort;
    config.method = LosslessMethod;
  } else {
    config.lossless = 0;
    config.quality = static_cast<float>(Quality);
  }
  Picture picture;
  picture.Value.use_argb = config.lossless;
  picture.Value.width = Width;
  picture.Value.height = Height;
  if (!WebPPictureImportRGB(&picture.Value, frame.Pixels.data(), Width * 3)) {
    error = "out of memory for a WebP frame";
    return false;
  }
  if (!WebPAnimEncoderAdd(Encoder, &picture.Value, startMs, &config)) {
    error = std::string("libwebp could not encode a frame: ") + WebPAnimEncoderGetError(Encoder);
    return false;
  }
  return true;
}

bool WebpAnimation::Write(std::FILE* file, int endMs, std::string& error) {
  if (!Encoder) {
    error = "cannot start libwebp's animation encoder (out of memory?)";
    return false;
  }
  AssembledData data;
  if (!WebPAnimEncoderAdd(Encoder, nullptr, endMs, nullptr) ||
      !WebPAnimEncoderAssemble(Encoder, &data.Value)) {
    error = std::string("libwebp could not put the frames together: ") + WebPAnimEncoderGetError(Encoder);
    return false;
  }
  if (std::fwrite(data.Value.bytes, 1, data.Value.size, file) != data.Value.size ||
      std::fflush(file) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}
