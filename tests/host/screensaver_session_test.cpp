// The screensaver session on the offscreen platform (a real GL context from Mesa's surfaceless
// EGL in place of a window), with the platform's clock and presentation faked on purpose: a
// clock the test sets by hand, a swap that records what the world looked like when it came (and
// takes the time a display would), a sleep that only moves the clock on, and a display whose
// refresh rate and swap interval each case chooses.

#include "host/screensaver_session.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/message_box.h"
#include "platform/offscreen/offscreen_context.h"
#include "render/embedded_resources.h"
#include "render/renderer.h"
#include "settings/settings.h"
#include "world/caterpillar.h"
#include "world/jellyfish.h"
#include "world/sea_floor_mesh.h"
#include "world/world_digest.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

constexpr std::int64_t Second = 1'000'000'000;
constexpr std::int32_t Width = 160;
constexpr std::int32_t Height = 90;

std::int64_t Now = 0;
std::vector<std::int32_t> SwapsAtTick;  // FrameCounter at each swap
std::vector<std::int64_t> SwapTimes;    // Now as each swap returned
int SwapIntervalRequests = 0;
int RefreshRateReads = 0;
std::vector<std::int64_t> Idles;  // each IdleFor, in counts

// The display and driver the session runs on.
struct FakeDisplay {
  double RefreshHz = 0;        // what the platform reports; 0: it cannot tell
  double RealHz = 60;          // the rate the swap keeps, where it waits
  bool IntervalTaken = false;  // what RequestSwapIntervalOne answers
  bool SwapWaits = false;      // whether the swap really waits for the next refresh
  std::int64_t SwapCost = 0;   // time a swap takes otherwise
};
FakeDisplay Display;
std::vector<std::pair<std::string, std::string>> Boxes;  // text, caption

void RecordBox(const std::string& text, const std::string& caption) {
  Boxes.emplace_back(text, caption);
}

}  // namespace

// Fakes on purpose, in place of the offscreen platform's clock.cpp and presentation.cpp (and
// the heap's return, to count it): the
// test drives the pacing through them. The platform is a static library, so the linker takes
// only the files of it that define something still missing, and these two are not: every one of
// their functions is defined here. (Were one of them taken for another function, its
// definitions would clash with these and the link would fail, never pass quietly.) The context
// comes from the platform.
std::int64_t ClockReading() { return Now; }
std::int64_t ClockFrequency() { return Second; }
bool CanPresentFrameImage() { return false; }
TPixelPlane* FrameImage(std::int32_t, std::int32_t) { return nullptr; }
void PresentFrameImage() {}
int HeapReturns = 0;
void ReturnFreeHeap() { ++HeapReturns; }
void SwapGlBuffers() {
  SwapsAtTick.push_back(World.FrameCounter);
  Now += Display.SwapCost;
  if (Display.SwapWaits) {
    const double refresh = Second / Display.RealHz;
    Now = static_cast<std::int64_t>(std::ceil(static_cast<double>(Now) / refresh) * refresh);
  }
  SwapTimes.push_back(Now);
}
bool RequestSwapIntervalOne() {
  ++SwapIntervalRequests;
  return Display.IntervalTaken;
}
double DisplayRefreshRate() {
  ++RefreshRateReads;
  return Display.RefreshHz;
}
void IdleFor(std::int64_t counts) {
  Idles.push_back(counts);
  Now += counts;
}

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
    World.FrameCounter = 0;
    Now = 0;
    SwapsAtTick.clear();
    SwapTimes.clear();
    SwapIntervalRequests = 0;
    RefreshRateReads = 0;
    Idles.clear();
    HeapReturns = 0;
    Display = {};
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
  // The classic first line word for word; the second says it plainly.
  const std::pair<GlSetupResult, const char*> failures[] = {
      {GlSetupResult::NoPixelFormat,
       "Cant't Find A Suitable PixelFormat.\nThe display offers no OpenGL to draw with: "
       "Benthorix needs a graphics driver with OpenGL."},
      {GlSetupResult::PixelFormatNotSet,
       "Can't Set The PixelFormat.\nThe window would not take the display's OpenGL format: the "
       "graphics driver's OpenGL may be broken."},
      {GlSetupResult::NoContext,
       "Can't Create A GL Rendering Context.\nThe graphics driver would not start OpenGL for "
       "the window: it may be short of memory, or broken."},
      {GlSetupResult::ContextNotCurrent,
       "Can't activate GLRC.\nThe graphics driver started OpenGL but would not let Benthorix "
       "draw with it."},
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
    EXPECT_EQ(World.FrameCounter, 0) << text;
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
  EXPECT_EQ(World.FrameCounter, 11);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  session.Stop();
  EXPECT_FALSE(RendererRunning());
  PassAfter(session, Second / 60);
  EXPECT_EQ(SwapsAtTick.size(), 3u) << "a stopped session drew";
  EXPECT_EQ(World.FrameCounter, 11) << "a stopped session ticked";
}

// Software GL frees each frame's blocks of triangles; the session hands the free heap back every
// five seconds while it draws, not before its first pass nor after its stop.
TEST_F(SessionTest, HandsTheFreeHeapBackEveryFiveSecondsWhileItDraws) {
  ScreenSaverSession session(RunMode::FullScreen);
  ASSERT_TRUE(session.Start(GlSetupResult::ContextCurrent, Width, Height));
  PassAfter(session, Second / 60);
  for (int tenth = 0; tenth < 120; ++tenth) PassAfter(session, Second / 10);
  EXPECT_EQ(HeapReturns, 2) << "after 12 seconds of passes";
  session.Stop();
  PassAfter(session, 10 * Second);
  EXPECT_EQ(HeapReturns, 2) << "a stopped session handed the heap back";
}

// The tests' GL is Mesa's llvmpipe, which draws on the processor: full screen and XScreenSaver's
// modes take every second refresh there, a preview every one, and a -delay replaces either with
// a rest after each frame.
TEST_F(SessionTest, FewerFramesOnASoftwareRenderer) {
  struct Case {
    RunMode Mode;
    bool SetPace;  // what XScreenSaver's modes do
    std::optional<std::int32_t> Delay;
    std::int64_t FramePeriodInRefreshes;
    std::int64_t Pause;
  };
  const Case cases[] = {
      {RunMode::FullScreen, false, std::nullopt, 2, 0},
      {RunMode::Preview, false, std::nullopt, 1, 0},
      {RunMode::Preview, true, std::nullopt, 2, 0},  // -root and -window-id draw in a host window
      {RunMode::Preview, true, 30000, 1, 30 * Second / 1000},
      {RunMode::Preview, true, 0, 1, 0},
  };
  for (const Case& c : cases) {
    ScreenSaverSession session(c.Mode);
    if (c.SetPace) session.SetFramePace(true, c.Delay);
    ASSERT_TRUE(session.Start(GlSetupResult::ContextCurrent, Width, Height));
    EXPECT_EQ(session.Pacer().FramePeriod(), c.FramePeriodInRefreshes * session.Pacer().Period());
    EXPECT_EQ(session.Pacer().Pause(), c.Pause);
    session.Stop();
  }
}

// On llvmpipe the scene is drawn at a scale the governor chooses, from one half at the start;
// full resolution keeps it at 1, and so does every renderer that draws on a graphics card.
TEST_F(SessionTest, SoftwareGlDrawsAtTheGovernorsScaleUnlessFullResolutionIsKept) {
  for (bool full : {false, true}) {
    ScreenSaverSession session(RunMode::FullScreen);
    CurrentSettings.FullResolution = full;
    ASSERT_TRUE(session.Start(GlSetupResult::ContextCurrent, Width, Height));
    EXPECT_EQ(session.ScaleGovernor().has_value(), !full);
    if (!full) {
      EXPECT_EQ(session.ScaleGovernor()->Scale(), 0.5);
    }
    PassAfter(session, Second / 30);
    PassAfter(session, Second / 30);
    EXPECT_FALSE(SwapsAtTick.empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    session.Stop();
    SwapsAtTick.clear();
  }
}

// XScreenSaver's preview should show creatures at once: a populated start has run the world 30
// seconds, the same world the first 1800 ticks of an ordinary start make, before the first
// frame; an ordinary start shows the world's own beginning.
TEST_F(SessionTest, PopulatedStartRunsThirtySecondsOfWorldBeforeTheFirstFrame) {
  setenv(ScreenSaverSession::SeedVariable, "2024", 1);
  ScreenSaverSession populated(RunMode::Root);
  populated.StartPopulated(true);
  ASSERT_TRUE(populated.Start(GlSetupResult::ContextCurrent, Width, Height));
  EXPECT_EQ(World.FrameCounter, ScreenSaverSession::PopulatedSeaTicks);
  EXPECT_EQ(ScreenSaverSession::PopulatedSeaTicks, 1800);
  EXPECT_FALSE(World.CaterpillarList.empty());
  EXPECT_FALSE(World.JellyfishList.empty());
  const std::uint64_t warmed = WorldDigest(ReadWorld());
  PassAfter(populated, Second / 60);
  EXPECT_EQ(SwapsAtTick, (std::vector<std::int32_t>{1800}));
  populated.Stop();

  ScreenSaverSession ordinary(RunMode::FullScreen);
  ASSERT_TRUE(ordinary.Start(GlSetupResult::ContextCurrent, Width, Height));
  unsetenv(ScreenSaverSession::SeedVariable);
  EXPECT_EQ(World.FrameCounter, 0);
  EXPECT_TRUE(World.CaterpillarList.empty());
  for (int tick = 0; tick < 1800; ++tick) WorldTick();
  EXPECT_EQ(WorldDigest(ReadWorld()), warmed);
  ordinary.Stop();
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
  EXPECT_EQ(World.FrameCounter, 1) << "the world goes on until the window closes";
  session.Stop();
}

// The platform's loop at full speed: pass after pass until `until`, each one either drawing a
// frame or idling as the session asks.
void RunUntil(ScreenSaverSession& session, std::int64_t until) {
  for (int pass = 0; Now < until; ++pass) {
    ASSERT_LT(pass, 100'000) << "passes that neither draw nor idle";
    session.Pass();
  }
}

int SwapsFrom(std::int64_t since) {
  return static_cast<int>(
      std::count_if(SwapTimes.begin(), SwapTimes.end(), [&](std::int64_t t) { return t >= since; }));
}

struct PacedCase {
  const char* Name;
  FakeDisplay Display;
  bool Unpaced;        // BENTHORIX_UNPACED=1
  double ExpectedHz;   // frames per second, once settled
  bool ExpectIdles;
  // Every second refresh, as full screen on a renderer without a graphics card; the other
  // cases draw every refresh, as on a graphics card.
  bool FewerInSoftware = false;
};

void PrintTo(const PacedCase& c, std::ostream* os) { *os << c.Name; }

class SessionPacingTest : public SessionTest, public testing::WithParamInterface<PacedCase> {
 protected:
  void TearDown() override {
    unsetenv(ScreenSaverSession::UnpacedVariable);
    SessionTest::TearDown();
  }
};

// Frames come no faster than the display shows them; the pacer sleeps in the platform for at most
// a refresh period at a time (input wakes the platform anyway, but not a frame later than now);
// and the world keeps its 60 ticks a second, whatever the frame rate.
TEST_P(SessionPacingTest, FramesFollowTheDisplayAndTicksTheClock) {
  const PacedCase& c = GetParam();
  Display = c.Display;
  if (c.Unpaced) setenv(ScreenSaverSession::UnpacedVariable, "1", 1);
  ScreenSaverSession session(RunMode::FullScreen);
  session.SetFramePace(c.FewerInSoftware, std::nullopt);
  ASSERT_TRUE(session.Start(GlSetupResult::ContextCurrent, Width, Height));
  RunUntil(session, 2 * Second);

  EXPECT_NEAR(SwapsFrom(Second), c.ExpectedHz, 1) << "frames in the second second";
  EXPECT_NEAR(World.FrameCounter, 2 * ScreenSaverSession::TicksPerSecond, 2)
      << "ticks in two seconds";
  EXPECT_EQ(!Idles.empty(), c.ExpectIdles);
  const double hz = c.Display.RefreshHz > 0 ? c.Display.RefreshHz : 60;
  const std::int64_t refreshesPerFrame = c.FewerInSoftware ? 2 : 1;
  for (const std::int64_t idle : Idles) {
    ASSERT_LE(idle, refreshesPerFrame * static_cast<std::int64_t>(std::ceil(Second / hz)))
        << "longer than a frame's period";
  }
  EXPECT_EQ(RefreshRateReads, 1);
  session.Stop();
}

constexpr std::int64_t Ms = Second / 1000;

INSTANTIATE_TEST_SUITE_P(
    Table, SessionPacingTest,
    testing::Values(
        // Xvfb, Wine, drivers that ignore the swap interval: the session spaces frames itself.
        PacedCase{"IgnoredIntervalAt60Hz", {60, 60, false, false, 2 * Ms}, false, 60, true},
        PacedCase{"IgnoredIntervalAt144Hz", {144, 144, false, false, 1 * Ms}, false, 144, true},
        PacedCase{"UnknownRateMeans60Hz", {0, 75, false, false, 2 * Ms}, false, 60, true},
        // A driver that says it took the interval but swaps at once is found out.
        PacedCase{"TakenButNotHonoured", {60, 60, true, false, 2 * Ms}, false, 60, true},
        // The swap waits for the display: nothing is added on top of it.
        PacedCase{"HonouredInterval", {60, 60, true, true, 2 * Ms}, false, 60, false},
        // Measuring the frame rate: every frame there is.
        PacedCase{"Unpaced", {60, 60, false, false, 4 * Ms}, true, 250, false},
        // A renderer without a graphics card: every second refresh, whether or not the swap
        // waits; measuring still takes every frame.
        PacedCase{"SoftwareIgnoredInterval", {60, 60, false, false, 2 * Ms}, false, 30, true, true},
        PacedCase{"SoftwareHonouredInterval", {60, 60, true, true, 2 * Ms}, false, 30, true, true},
        PacedCase{"SoftwareUnpaced", {60, 60, false, false, 4 * Ms}, true, 250, false, true}),
    [](const testing::TestParamInfo<PacedCase>& info) { return std::string(info.param.Name); });

// The monitors changed (one went, another came): the display's rate is read again before the
// next pass, and frames follow the new one.
TEST_F(SessionTest, FramesFollowTheRefreshRateAfterTheMonitorsChange) {
  Display = {60, 60, false, false, 1 * Ms};
  ScreenSaverSession session(RunMode::FullScreen);
  session.SetFramePace(false, std::nullopt);  // every refresh, as on a graphics card
  ASSERT_TRUE(session.Start(GlSetupResult::ContextCurrent, Width, Height));
  RunUntil(session, Second);
  EXPECT_NEAR(SwapsFrom(0), 60, 2);

  Display.RefreshHz = 120;
  const TScreenRect screen{0, 0, Width, Height};
  session.SetMonitors(screen, {screen});
  const std::int64_t changed = Now;
  RunUntil(session, 2 * Second);
  EXPECT_EQ(RefreshRateReads, 2);
  EXPECT_NEAR(SwapsFrom(changed), 120 * static_cast<double>(2 * Second - changed) / Second, 2);
  session.Stop();
}

// The sea floor's heights: a world's fingerprint, fixed by its seed at the start.
std::vector<double> FloorHeights() {
  std::vector<double> heights;
  for (const auto& row : World.FloorMesh->Cells) {
    for (const auto& cell : row) heights.push_back(cell.Height);
  }
  return heights;
}

std::vector<double> FloorOfSession(const char* seedVariable) {
  if (seedVariable) setenv(ScreenSaverSession::SeedVariable, seedVariable, 1);
  ScreenSaverSession session(RunMode::FullScreen);
  const bool started = session.Start(GlSetupResult::ContextCurrent, Width, Height);
  unsetenv(ScreenSaverSession::SeedVariable);
  EXPECT_TRUE(started);
  std::vector<double> heights = FloorHeights();
  session.Stop();
  return heights;
}

// Benchmarks set a seed to see the same world in every run; anything but a whole number leaves
// the clock to seed it, so two runs differ.
TEST_F(SessionTest, SeedFromTheEnvironmentOnlyWhenItIsAWholeNumber) {
  StartWorld(2024);
  StartRenderer({Width, Height, {nullptr, FindInResourceTable}}, ReadWorld());
  const std::vector<double> seed2024 = FloorHeights();
  StopRenderer();
  EXPECT_EQ(FloorOfSession("2024"), seed2024);

  for (const char* ignored : {"", "2024x", "-2024", " 2024", "99999999999999999999999"}) {
    const std::vector<double> first = FloorOfSession(ignored);
    EXPECT_NE(first, seed2024) << "'" << ignored << "'";
    EXPECT_NE(FloorOfSession(ignored), first) << "'" << ignored << "' gave one world twice";
  }
  EXPECT_NE(FloorOfSession(nullptr), FloorOfSession(nullptr));
}

}  // namespace
