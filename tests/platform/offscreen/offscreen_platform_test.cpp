// The offscreen platform: a context of the size asked for whose pixels read back top row first,
// and the services of host/platform.h as a program with no display has them.

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/entry_point.h"
#include "host/platform.h"
#include "platform/offscreen/frame_pixels.h"
#include "platform/offscreen/offscreen_context.h"

namespace {

// Not a square, and sides that are no multiple of 4, so that a row read with GL's default
// alignment of 4 bytes would shift.
constexpr int Width = 37;
constexpr int Height = 10;

TEST(OffscreenPlatform, ContextDrawsAtItsSizeAndPicturesStartAtTheTop) {
  std::string error;
  const std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(Width, Height, error);
  ASSERT_TRUE(context) << error;
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], Width);
  EXPECT_EQ(viewport[3], Height);

  // Red everywhere, then blue over GL's bottom row alone.
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, Width, 1);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  SwapGlBuffers();

  const RgbImage picture = ReadFramePixels(Width, Height);
  ASSERT_EQ(picture.Width, Width);
  ASSERT_EQ(picture.Height, Height);
  ASSERT_EQ(picture.Pixels.size(), std::size_t(Width) * Height * 3);
  for (int y = 0; y < Height; ++y) {
    const std::vector<std::uint8_t> want =
        y == Height - 1 ? std::vector<std::uint8_t>{0, 0, 255} : std::vector<std::uint8_t>{255, 0, 0};
    for (int x = 0; x < Width; ++x) {
      const std::uint8_t* p = picture.At(x, y);
      ASSERT_EQ(std::vector<std::uint8_t>(p, p + 3), want) << "at " << x << "," << y;
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// No display: no refresh to know or wait for, so the session paces frames itself, sleeping in
// IdleFor on the monotonic clock.
TEST(OffscreenPlatform, PacingWithNoDisplay) {
  EXPECT_EQ(DisplayRefreshRate(), 0);
  EXPECT_FALSE(RequestSwapIntervalOne());
  EXPECT_EQ(XScreenSaverRunModes(), nullptr);

  ASSERT_EQ(ClockFrequency(), 1'000'000'000);
  const std::int64_t rest = ClockFrequency() / 100;
  const std::int64_t before = ClockReading();
  IdleFor(rest);
  EXPECT_GE(ClockReading() - before, rest);
  const std::int64_t after = ClockReading();
  IdleFor(0);
  IdleFor(-rest);
  EXPECT_LT(ClockReading() - after, rest) << "a rest of none or less slept";
}

// A folder of the test's own for the settings file, so that the user's own is never read.
std::filesystem::path NewPrivateFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "benthorix-offscreen-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  return pattern;
}

// The modes that need a display say that there is none, on standard error, and fail.
TEST(OffscreenPlatform, ModesThatNeedADisplaySaySoAndFail) {
  const std::filesystem::path folder = NewPrivateFolder();
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  const struct {
    std::vector<std::string> Args;
    const char* What;
  } cases[] = {
      {{"/S"}, "the screensaver"},
      {{"/P", "12345"}, "the preview"},
      {{}, "the settings dialog"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    const int status = RunProgram(c.Args);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << c.What;
    EXPECT_EQ(said, "benthorix: There is no display to show " + std::string(c.What) +
                        " on: this program draws offscreen only.\n");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
