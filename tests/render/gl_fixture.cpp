/*
 * Keeps one offscreen GL context for the whole test program and rebuilds the world and renderer on
 * it whenever a test calls StartWorld. SetUpTestSuite has to create the context first. Failures
 * reported while the renderer starts collect in a shared list, which StartWorld checks at the end.
 */
#include "gl_fixture.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/offscreen/offscreen_context.h"
#include "render/embedded_resources.h"
#include "render/renderer.h"
#include "settings/settings.h"
#include "shot_options.h"

namespace {

// The local static is built on the first call and starts out null, which is how HaveContext tells
// that no context was made.
std::unique_ptr<OffscreenContext>& Context() {
  static std::unique_ptr<OffscreenContext> context;
  return context;
}

// What the latest start reported: text, caption.
std::vector<std::pair<std::string, std::string>> Failures;

void RecordFailure(const std::string& text, const std::string& caption) {
  Failures.emplace_back(text, caption);
}

}  // namespace

bool GlTest::HaveContext() { return Context() != nullptr; }

void GlTest::SetUpTestSuite() {
  if (Context()) return;
  std::string error;
  Context() = OffscreenContext::Create(TestWidth, TestHeight, error);
  ASSERT_TRUE(Context()) << "no offscreen GL context: " << error;
}

void GlTest::StartWorld(std::uint64_t seed,
                        const std::vector<std::pair<std::string, std::int32_t>>& settings) {
  ASSERT_TRUE(HaveContext());
  SetDefaultSettings();
  for (const auto& [name, value] : settings) {
    std::string error;
    // A failed ASSERT returns from StartWorld only, so the calling test's body still runs on.
    ASSERT_TRUE(ApplySetting(name, value, error)) << error;
  }
  // The list outlives each start, so an earlier test's reports would fail this one.
  Failures.clear();
  StopRenderer();
  ::StartWorld(seed);
  StartRenderer({TestWidth, TestHeight, {RecordFailure, FindInResourceTable}}, ReadWorld());
  ASSERT_TRUE(Failures.empty()) << Failures.front().second << ": " << Failures.front().first;
}

RgbImage GlTest::RenderPicture() {
  RenderFrame(ReadWorld());
  RenderFrame(ReadWorld());
  return ReadFramePixels(TestWidth, TestHeight);
}

void PixelProjection() {
  glViewport(0, 0, TestWidth, TestHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-TestWidth / 2.0, TestWidth / 2.0, -TestHeight / 2.0, TestHeight / 2.0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

TRgb PixelAt(const RgbImage& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}

bool PixelNear(const RgbImage& image, int x, int y, TRgb colour, int tolerance) {
  const std::uint8_t* p = image.At(x, y);
  const double want[3] = {colour.Red, colour.Green, colour.Blue};
  for (int c = 0; c < 3; ++c) {
    // A wanted 0.5 gives 127.5, rounded to 128; with a tolerance of 2, bytes 126 to 130 pass.
    if (std::abs(int(p[c]) - int(std::lround(want[c] * 255))) > tolerance) return false;
  }
  return true;
}
