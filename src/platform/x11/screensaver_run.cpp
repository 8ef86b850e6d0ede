#include "platform/x11/screensaver_run.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <GL/glu.h>

#include <ctime>
#include <exception>
#include <memory>
#include <optional>

#include "host/command_line.h"
#include "host/frame_clock.h"
#include "host/message_box.h"
#include "host/render_frame.h"
#include "host/world_tick.h"
#include "platform/x11/fltk_message_box.h"
#include "platform/x11/full_screen.h"
#include "platform/x11/gl_window.h"
#include "platform/x11/preview_host.h"
#include "platform/x11/x_display.h"
#include "render/gl_startup.h"
#include "render/render_state.h"

namespace {

constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;
constexpr std::int32_t TicksPerSecond = 60;

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * NanosecondsPerSecond + now.tv_nsec;
}

// Everything one run of the screensaver holds. FLTK calls plain functions, which find it here.
struct Session {
  bool Preview = false;
  std::unique_ptr<ScreenSaverWindow> Window;
  std::unique_ptr<FrameClock> Clock;
  FullScreenCapture Capture;
  PreviewHost Host;
  bool Quit = false;
  int ExitStatus = 0;
};
Session* Current = nullptr;

void EndSession(int status) {
  if (!Current->Quit) Current->ExitStatus = status;
  Current->Quit = true;
}

void IdlePass(void*) {
  // A box runs its own event loop, idle callbacks included: no frame or tick underneath it.
  if (Current->Quit || MessageBoxOpen()) return;
  Current->Clock->Pass(MonotonicNanoseconds());
}

void PresentFrame() { Current->Window->Present(); }

int OnXEvent(void* event, void*) {
  const XEvent& xevent = *static_cast<const XEvent*>(event);
  if (Current->Capture.Active() && Current->Capture.Ends(xevent)) EndSession(0);
  if (Current->Preview) {
    switch (HostChangeOf(xevent, Current->Host, Current->Window->Xid())) {
      case HostChange::Gone:
        EndSession(0);
        // FLTK's own answer to a window destroyed from outside crashes in FLTK 1.3; the
        // window is torn down with the session instead.
        return 1;
      case HostChange::Resized:
        Current->Window->resize(0, 0, xevent.xconfigure.width, xevent.xconfigure.height);
        break;
      case HostChange::Unchanged:
        break;
    }
  }
  return 0;  // FLTK still handles the event as usual
}

// A box over the full-screen window takes the screen, the input and the focus away from the
// screensaver: it lets go of them first, and since that is a change of focus, the screensaver
// ends once the box is closed. A preview just stops drawing while a box is open.
void BeforeMessageBox() {
  if (!Current->Capture.Active()) return;
  Current->Capture.End();
  XUnmapWindow(fl_display, Current->Window->Xid());
  XFlush(fl_display);
  EndSession(1);
}

void TearDown(Session& session) {
  Fl::remove_idle(IdlePass);
  Fl::remove_system_handler(OnXEvent);
  SetBeforeMessageBox(nullptr);
  if (session.Clock) {
    session.Clock->MayRender = false;
    session.Clock->MayProcess = false;
  }
  session.Capture.End();
  if (Quadric) {
    gluDeleteQuadric(Quadric);
    Quadric = nullptr;
  }
  SwapFrameBuffers = nullptr;
  if (session.Window) {
    session.Window->ReleaseGl();
    XErrorTrap trap;  // a preview's window may have gone with its host
    session.Window.reset();
  }
  XSync(fl_display, False);
  Current = nullptr;
}

int FailStartUp(Session& session, const std::string& text) {
  TearDown(session);
  ShowMessageBox(text, "Error");
  return 1;
}

// Creates the window and its GL context, starts the renderer and the world, and switches the
// frame clock on; the window is not shown yet. Returns the status to end with, if it failed.
std::optional<int> StartUp(Session& session, int width, int height) {
  session.Window = std::make_unique<ScreenSaverWindow>(width, height, ApplicationTitle(
      session.Preview ? RunMode::Preview : RunMode::FullScreen));
  // No window manager may move, decorate or list it; in full screen it stays above the rest.
  session.Window->set_override();
  // The clock's first reading is taken with the window, so the first pass sees the start-up.
  session.Clock = std::make_unique<FrameClock>(NanosecondsPerSecond, MonotonicNanoseconds());
  session.Clock->SetFPS(TicksPerSecond);

  if (const char* failure = session.Window->CreateGl()) return FailStartUp(session, failure);
  session.Window->RequestSwapIntervalOne();
  MainWindowWidth = width;
  MainWindowHeight = height;
  SwapFrameBuffers = PresentFrame;

  try {
    SetProjection(width, height);
    Quadric = gluNewQuadric();
    InitGL();
  } catch (const std::exception& error) {
    return FailStartUp(session, error.what());
  }

  session.Clock->OnRender = RenderFrame;
  session.Clock->OnProcess = WorldTick;
  session.Clock->MayProcess = true;
  session.Clock->MayRender = true;
  return std::nullopt;
}

int RunLoop(Session& session) {
  SetBeforeMessageBox(BeforeMessageBox);
  Fl::add_system_handler(OnXEvent, nullptr);
  Fl::add_idle(IdlePass);
  // The idle pass keeps FLTK from waiting for events: passes follow each other without pause.
  while (!session.Quit) Fl::wait();
  const int status = session.ExitStatus;
  TearDown(session);
  return status;
}

}  // namespace

int RunFullScreen() {
  if (!OpenXDisplay()) {
    ShowMessageBox("Cannot open the X display.", "Error");
    return 1;
  }
  Session session;
  Current = &session;
  const int width = DisplayWidth(fl_display, DefaultScreen(fl_display));
  const int height = DisplayHeight(fl_display, DefaultScreen(fl_display));
  if (std::optional<int> failed = StartUp(session, width, height)) return *failed;
  session.Capture.Begin(session.Window->Xid());
  return RunLoop(session);
}

int RunPreview(const std::string& handleText) {
  std::uint32_t handle = 0;
  try {
    handle = ParseXPreviewHandle(handleText);
  } catch (const InvalidIntegerError& error) {
    ShowMessageBox(error.what(), "Error");
    return 1;
  }
  if (!OpenXDisplay()) {
    ShowMessageBox("Cannot open the X display.", "Error");
    return 1;
  }
  const std::optional<PreviewHost> host = WatchPreviewHost(handle);
  if (!host) {
    ShowMessageBox("'" + handleText + "' is not a window on this display", "Error");
    return 1;
  }
  Session session;
  Current = &session;
  session.Preview = true;
  session.Host = *host;
  if (std::optional<int> failed = StartUp(session, host->Width, host->Height)) return *failed;
  EmbedInHost(session.Host, *session.Window);
  return RunLoop(session);
}
