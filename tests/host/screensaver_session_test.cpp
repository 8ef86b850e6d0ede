// The screensaver session over a platform of the test's own: a clock it sets by hand, a swap
// that records what the world looked like when it came, and a real GL context from Mesa's
// surfaceless EGL in place of a window.

#include "host/screensaver_session.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/message_box.h"
#include "offscreen_context.h"
#include "render/renderer.h"
#include "settings/settings.h"
#include "world/world_state.h"

namespace {

constexpr std::int64_t Second = 1'000'000'000;
constexpr std::int32_t Width = 160;
constexpr std::int32_t Height = 90;

std::int64_t Now = 0;
std::vector<std::int32_t> SwapsAtTick;  // FrameCounter at each swap
int SwapIntervalRequests = 0;
std::vector<std::pair<std::string, std::string>> Boxes;  // text, caption

void RecordBox(const std::string& text, const std::string& caption) {
  Boxes.emplace_back(text, caption);
}

}  // namespace

// The platform, as far as the session reaches into it.
std::int64_t ClockReading() { return Now; }
std::int64_t ClockFrequency() { return Second; }
void SwapGlBuffers() { SwapsAtTick.push_back(FrameCounter); }
void RequestSwapIntervalOne() { ++SwapIntervalRequests; }

namespace {

class SessionTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    Context = OffscreenContext::Create(Width, Height, error);
    ASSERT_TRUE(Context) << "no offscreen GL context: " << error;
  }
  static void TearDownTestSuite() { Context.reset(); }

  void SetUp() override {
    SetDefaultSettings();
    FrameCounter = 0;
    Now = 0;
    SwapsAtTick.clear();
    SwapIntervalRequests = 0;
    Boxes.clear();
    Previous = SetMessageBoxHandler(RecordBox);
  }
  void TearDown() override {
    StopRenderer();
    SetMessageBoxHandler(Previous);
  }

  // One idle pass `elapsed` nanoseconds after the previous reading.
  static void PassAfter(ScreenSaverSession& session, std::int64_t elapsed) {
    Now += elapsed;
    session.Pass();
  }

  static inline std::unique_ptr<OffscreenContext> Context;
  MessageBoxHandler Previous = nullptr;
};

std::vector<GLint> Viewport() {
  std::vector<GLint> viewport(4);
  glGetIntegerv(GL_VIEWPORT, viewport.data());
  return viewport;
}

TEST_F(SessionTest, GlSetupFailuresShowTheirTextOnceAndNothingIsDrawn) {
  const std::pair<GlSetupResult, const char*> failures[] = {
      {GlSetupResult::NoPixelFormat, "Cant't Find A Suitable PixelFormat."},
      {GlSetupResult::PixelFormatNotSet, "Can't Set The PixelFormat."},
      {GlSetupResult::NoContext, "Can't Create A GL Rendering Context."},
      {GlSetupResult::ContextNotCurrent, "Can't activate GLRC."},
  };
  for (const auto& [failure, text] : failures) {
    Boxes.clear();
    ScreenSaverSession session(RunMode::FullScreen);
    EXPECT_FALSE(session.Start(failure, Width, Height)) << text;
    EXPECT_TRUE(Boxes.empty()) << "the platform decides when the box comes";
    session.ReportFailure();
    const std::vector<std::pair<std::string, std::string>> expected = {{text, "Error"}};
    EXPECT_EQ(Boxes, expected);
    EXPECT_TRUE(session.Ended());
    EXPECT_EQ(session.ExitStatus(), 1);

    PassAfter(session, Second / 60);
    EXPECT_TRUE(SwapsAtTick.empty()) << text;
    EXPECT_EQ(FrameCounter, 0) << text;
    EXPECT_EQ(SwapIntervalRequests, 0) << text;
    EXPECT_FALSE(RendererRunning()) << text;
  }
}

// Each pass draws the world as the previous pass left it, presents it, then runs the ticks
// that came due: 60 a second, at most 8 a pass.
TEST_F(SessionTest, StartedSessionPresentsEachFrameBeforeItsTicks) {
  ScreenSaverSession session(RunMode::FullScreen);
  ASSERT_TRUE(session.Start(GlSetupResult::ContextCurrent, Width, Height));
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(SwapIntervalRequests, 1);
  EXPECT_TRUE(RendererRunning());
  EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, Width, Height}));

  PassAfter(session, Second / 60);
  PassAfter(session, Second / 30);
  PassAfter(session, Second / 5);
  EXPECT_EQ(SwapsAtTick, (std::vector<std::int32_t>{0, 1, 3}));
  EXPECT_EQ(FrameCounter, 11);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  session.Stop();
  EXPECT_FALSE(RendererRunning());
  PassAfter(session, Second / 60);
  EXPECT_EQ(SwapsAtTick.size(), 3u) << "a stopped session drew";
  EXPECT_EQ(FrameCounter, 11) << "a stopped session ticked";
}

TEST_F(SessionTest, ResizeSetsTheProjectionOnlyOnceStarted) {
  ScreenSaverSession session(RunMode::Preview);
  glViewport(0, 0, 7, 7);
  session.Resized(100, 50);  // the window is being made: there may be no context yet
  EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 7, 7}));
  ASSERT_TRUE(session.Start(GlSetupResult::ContextCurrent, 120, 60));
  EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 120, 60}));
  session.Resized(80, 40);
  EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 80, 40}));
  session.Stop();
}

TEST_F(SessionTest, PreviewFollowsItsParentsSizeAndEndsWhenItIsGone) {
  ScreenSaverSession session(RunMode::Preview);
  ASSERT_TRUE(session.Start(GlSetupResult::ContextCurrent, Width, Height));
  EXPECT_EQ(session.CheckPreviewParent({true, Width, Height}), PreviewParentChange::Unchanged);
  EXPECT_EQ(session.CheckPreviewParent({true, Width, Height + 1}), PreviewParentChange::Resized);
  EXPECT_EQ(session.CheckPreviewParent({true, Width - 1, Height}), PreviewParentChange::Resized);
  session.Resized(Width, Height + 1);  // the platform sized its window to the parent's
  EXPECT_EQ(session.CheckPreviewParent({true, Width, Height + 1}), PreviewParentChange::Unchanged);
  EXPECT_FALSE(session.Ended());

  EXPECT_EQ(session.CheckPreviewParent({false, 0, 0}), PreviewParentChange::Gone);
  EXPECT_TRUE(session.Ended());
  EXPECT_EQ(session.ExitStatus(), 0);
  session.Stop();
}

// A box over the full-screen window ends the run with 1; the focus change that follows the box
// must not turn that into a clean end.
TEST_F(SessionTest, TheFirstEndDecidesTheStatus) {
  ScreenSaverSession session(RunMode::FullScreen);
  session.End(1);
  session.End(0);
  EXPECT_EQ(session.ExitStatus(), 1);
}

TEST_F(SessionTest, DeactivationStopsDrawingAndIsPassedOnOnlyAfterAStart) {
  int deactivations = 0;
  ScreenSaverSession failed(RunMode::FullScreen);
  failed.OnAppDeactivate = [&] { ++deactivations; };
  failed.Start(GlSetupResult::NoContext, Width, Height);
  failed.AppDeactivated();
  EXPECT_EQ(deactivations, 0);

  ScreenSaverSession session(RunMode::FullScreen);
  session.OnAppDeactivate = [&] { ++deactivations; };
  ASSERT_TRUE(session.Start(GlSetupResult::ContextCurrent, Width, Height));
  session.AppDeactivated();
  EXPECT_EQ(deactivations, 1);
  PassAfter(session, Second / 60);
  EXPECT_TRUE(SwapsAtTick.empty()) << "drew after losing activation";
  EXPECT_EQ(FrameCounter, 1) << "the world goes on until the window closes";
  session.Stop();
}

}  // namespace
