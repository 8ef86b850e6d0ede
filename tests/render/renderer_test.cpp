// The renderer's interface as its callers use it: stopped and started again on the same
// context (every GL test and benchmark does that), and resized while it runs.

#include "render/renderer.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "gl_fixture.h"
#include "render/render_state.h"

namespace {

// A frame every tenth tick: enough for the caches to fill, and to forget once.
void FramesAndTicks(int ticks) {
  for (int t = 0; t < ticks; ++t) {
    if (t % 10 == 0) RenderFrame(ReadWorld());
    WorldTick();
  }
}

// Pixels (RGB triples) of `a` and `b` that differ by more than `tolerance` in some channel.
int PixelsApart(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                int tolerance) {
  int count = 0;
  for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
    bool apart = false;
    for (std::size_t c = i; c < i + 3; ++c) apart |= std::abs(a[c] - b[c]) > tolerance;
    count += apart;
  }
  return count;
}

std::vector<GLint> Viewport() {
  std::vector<GLint> viewport(4);
  glGetIntegerv(GL_VIEWPORT, viewport.data());
  return viewport;
}

// The GL names the running renderer holds: its ten texture names and its display lists.
struct TRendererNames {
  std::vector<GLuint> Textures;
  std::vector<GLuint> Lists;
};

// The running renderer's names, each texture name bound once: a name generated but never bound
// is no texture yet to glIsTexture, and would not count if it were left behind.
TRendererNames BindEveryName() {
  const TRendererObjects& objects = Renderer.Objects;
  TRendererNames names{{std::begin(objects.TextureIds), std::end(objects.TextureIds)},
                       {objects.FloorList, objects.SurfaceList, objects.ConeList,
                        objects.BellList}};
  for (GLuint name : names.Textures) glBindTexture(GL_TEXTURE_2D, name);
  glBindTexture(GL_TEXTURE_2D, 0);
  return names;
}

// How many distinct names of `a` and `b` together are textures, and how many display lists.
std::pair<int, int> LiveNames(const TRendererNames& a, const TRendererNames& b) {
  std::set<GLuint> textures(a.Textures.begin(), a.Textures.end());
  textures.insert(b.Textures.begin(), b.Textures.end());
  std::set<GLuint> lists(a.Lists.begin(), a.Lists.end());
  lists.insert(b.Lists.begin(), b.Lists.end());
  std::pair<int, int> live{0, 0};
  for (GLuint name : textures) live.first += glIsTexture(name) == GL_TRUE;
  for (GLuint name : lists) live.second += glIsList(name) == GL_TRUE;
  return live;
}

}  // namespace

// The context outlives many starts (every GL test and benchmark restarts the renderer on it):
// a start over a running renderer deletes the names of the start before, and a stop deletes
// every name its start made.
TEST_F(GlTest, ARestartAndAStopLeaveNoTextureOrListBehind) {
  StartWorld(19);
  const TRendererNames first = BindEveryName();
  ASSERT_EQ(LiveNames(first, first), (std::pair{10, 4}));
  StartWorld(19);
  const TRendererNames second = BindEveryName();
  EXPECT_EQ(LiveNames(first, second), (std::pair{10, 4})) << "textures, lists after a restart";
  StopRenderer();
  EXPECT_EQ(LiveNames(first, second), (std::pair{0, 0})) << "textures, lists after the stop";
  StopRenderer();  // again: nothing left to delete
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Nothing a run leaves behind (cached spine lists, textures, display lists of the first start)
// may change what the next start with the same seed draws.
TEST_F(GlTest, AStartAfterAStopDrawsWhatTheFirstStartDrew) {
  const std::vector<std::pair<std::string, std::int32_t>> busy = {
      {"MaxWezy", 10}, {"DymCoKtory", 10}};
  StartWorld(17, busy);
  FramesAndTicks(1200);
  const RgbImage first = RenderPicture();
  StartWorld(17, busy);
  FramesAndTicks(1200);
  const RgbImage second = RenderPicture();
  EXPECT_EQ(first.Pixels, second.Pixels);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlTest, EveryFrameDrawsAtTheLatestSize) {
  StartWorld(18);
  ResizeRenderer(100, 60);
  EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 100, 60}));
  glViewport(0, 0, 5, 5);  // as if someone else had drawn in between
  RenderFrame(ReadWorld());
  EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 100, 60}));
  ResizeRenderer(120, 0);  // a window folded flat still gets a drawable area
  RenderFrame(ReadWorld());
  EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 120, 1}));
  ResizeRenderer(TestWidth, TestHeight);
}

// A window over two monitors side by side, each its own view: both halves show the picture the
// renderer draws for one monitor of that size alone. Spanning draws one picture across both, so
// its halves differ. A view further right places the same vertices at other window coordinates,
// whose rounding may nudge an interpolated colour by a step, or move an edge across a pixel's
// centre now and then: the same picture is one where no pixel differs by more than a few steps
// but for a few edge pixels, one in two thousand at most.
TEST_F(GlTest, EachMonitorOfAWindowGetsTheWholeScene) {
  const int half = TestWidth / 2;
  const std::vector<TScreenRect> monitors = {{0, 0, half, TestHeight}, {half, 0, half, TestHeight}};
  const TScreenRect window{0, 0, TestWidth, TestHeight};
  const auto halves = [&](TMonitorArrangement arrangement) {
    StartWorld(21, {{"MaxWezy", 10}});
    FramesAndTicks(3000);
    SetRendererViews(LayOutViews(window, monitors, arrangement));
    const RgbImage both = RenderPicture();
    std::vector<std::uint8_t> left, right;
    for (int y = 0; y < TestHeight; ++y) {
      const std::uint8_t* row = both.At(0, y);
      left.insert(left.end(), row, row + half * 3);
      right.insert(right.end(), row + half * 3, row + TestWidth * 3);
    }
    return std::pair{left, right};
  };

  constexpr int Steps = 8;
  constexpr int EdgePixels = half * TestHeight / 2000;
  const auto [eachLeft, eachRight] = halves(TMonitorArrangement::Each);
  ASSERT_EQ(eachLeft.size(), eachRight.size());
  EXPECT_LE(PixelsApart(eachLeft, eachRight, Steps), EdgePixels);

  StartWorld(21, {{"MaxWezy", 10}});
  FramesAndTicks(3000);
  ResizeRenderer(half, TestHeight);
  const RgbImage alone = RenderPicture();
  std::vector<std::uint8_t> aloneRows;
  for (int y = 0; y < TestHeight; ++y) {
    const std::uint8_t* row = alone.At(0, y);
    aloneRows.insert(aloneRows.end(), row, row + half * 3);
  }
  ResizeRenderer(TestWidth, TestHeight);
  EXPECT_LE(PixelsApart(eachLeft, aloneRows, Steps), EdgePixels);

  const auto [spanLeft, spanRight] = halves(TMonitorArrangement::Span);
  EXPECT_GT(PixelsApart(spanLeft, spanRight, Steps), 1000);
  SetRendererViews({});
}
