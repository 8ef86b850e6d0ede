// The renderer's interface as its callers use it: stopped and started again on the same
// context (every GL test and benchmark does that), and resized while it runs.

#include "render/renderer.h"

#include <GL/gl.h>

#include <vector>

#include "gl_fixture.h"
#include "host/world_tick.h"

namespace {

// A frame every tenth tick: enough for the caches to fill, and to forget once.
void FramesAndTicks(int ticks) {
  for (int t = 0; t < ticks; ++t) {
    if (t % 10 == 0) RenderFrame();
    WorldTick();
  }
}

std::vector<GLint> Viewport() {
  std::vector<GLint> viewport(4);
  glGetIntegerv(GL_VIEWPORT, viewport.data());
  return viewport;
}

}  // namespace

// Nothing a run leaves behind (cached spine lists, textures, display lists of the first start)
// may change what the next start with the same seed draws.
TEST_F(GlTest, AStartAfterAStopDrawsWhatTheFirstStartDrew) {
  const std::vector<std::pair<std::string, std::int32_t>> busy = {
      {"MaxWezy", 10}, {"DymCoKtory", 10}};
  StartWorld(17, busy);
  FramesAndTicks(1200);
  const TRgbImage first = RenderPicture();
  StartWorld(17, busy);
  FramesAndTicks(1200);
  const TRgbImage second = RenderPicture();
  EXPECT_EQ(first.Pixels, second.Pixels);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlTest, EveryFrameDrawsAtTheLatestSize) {
  StartWorld(18);
  ResizeRenderer(100, 60);
  EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 100, 60}));
  glViewport(0, 0, 5, 5);  // as if someone else had drawn in between
  RenderFrame();
  EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 100, 60}));
  ResizeRenderer(120, 0);  // a window folded flat still gets a drawable area
  RenderFrame();
  EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 120, 1}));
  ResizeRenderer(TestWidth, TestHeight);
}
