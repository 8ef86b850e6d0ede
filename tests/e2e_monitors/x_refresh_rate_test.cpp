// The refresh rate the X11 program paces its frames by, read from RandR on a server with two
// monitors at different rates (x11_refresh_rate_test.sh arranges them: DUMMY0 at 50 Hz on the
// left, DUMMY1 at 60 Hz on the right). DISPLAY names that server.

// GoogleTest first: X's headers define macros (Bool, None) that its own would trip over.
#include <gtest/gtest.h>

#include <string>

#include <X11/extensions/Xrandr.h>

#include "platform/x11/x_monitors.h"

namespace {

// A window placed where asked, window manager or not.
Window PlaceWindow(Display* display, int x, int y, int width, int height) {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  const Window window = XCreateWindow(
      display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
      CWOverrideRedirect, &attributes);
  XMapWindow(display, window);
  XSync(display, False);
  return window;
}

// Makes the output of this name the primary one.
void MakePrimary(Display* display, const std::string& name) {
  const Window root = DefaultRootWindow(display);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  ASSERT_NE(resources, nullptr);
  for (int i = 0; i < resources->noutput; ++i) {
    XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
    if (output && name == output->name) XRRSetOutputPrimary(display, root, resources->outputs[i]);
    if (output) XRRFreeOutputInfo(output);
  }
  XRRFreeScreenResources(resources);
  XSync(display, False);
}

struct RateCase {
  const char* Name;
  int X, Y, Width, Height;  // the window, in root coordinates
  double ExpectedHz;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.Name; }

class RefreshRateTest : public testing::TestWithParam<RateCase> {
 protected:
  void SetUp() override {
    Connection = XOpenDisplay(nullptr);
    ASSERT_NE(Connection, nullptr) << "no X display";
  }
  void TearDown() override {
    if (Connection) XCloseDisplay(Connection);
  }
  Display* Connection = nullptr;
};

TEST_P(RefreshRateTest, IsTheRateOfTheMonitorTheWindowIsOn) {
  const RateCase& c = GetParam();
  const Window window = PlaceWindow(Connection, c.X, c.Y, c.Width, c.Height);
  EXPECT_NEAR(MonitorRefreshRate(Connection, window), c.ExpectedHz, 0.01);
  XDestroyWindow(Connection, window);
}

INSTANTIATE_TEST_SUITE_P(
    TwoMonitors, RefreshRateTest,
    testing::Values(RateCase{"OnTheLeft", 100, 100, 300, 200, 50},
                    RateCase{"OnTheRight", 1380, 100, 300, 200, 60}),
    [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.Name); });

// Full screen over both monitors, a window half on each, or one on neither: the primary's rate,
// whichever monitor that is.
TEST_F(RefreshRateTest, OnSeveralMonitorsOrNoneIsThePrimarysRate) {
  const struct {
    const char* Output;
    double Hz;
  } primaries[] = {{"DUMMY0", 50}, {"DUMMY1", 60}};
  const Window overBoth = PlaceWindow(Connection, 0, 0, 2560, 720);
  const Window acrossTheEdge = PlaceWindow(Connection, 1180, 100, 200, 200);
  const Window offEveryMonitor = PlaceWindow(Connection, 3000, 1000, 100, 100);
  for (const auto& primary : primaries) {
    MakePrimary(Connection, primary.Output);
    EXPECT_NEAR(MonitorRefreshRate(Connection, overBoth), primary.Hz, 0.01) << primary.Output;
    EXPECT_NEAR(MonitorRefreshRate(Connection, acrossTheEdge), primary.Hz, 0.01)
        << primary.Output;
    EXPECT_NEAR(MonitorRefreshRate(Connection, offEveryMonitor), primary.Hz, 0.01)
        << primary.Output;
  }
  XDestroyWindow(Connection, overBoth);
  XDestroyWindow(Connection, acrossTheEdge);
  XDestroyWindow(Connection, offEveryMonitor);
}

}  // namespace
