// The two screensaver modes on X11, full screen and the preview inside a host's window: the
// window, its GL context and the X events, around one ScreenSaverSession driven from FLTK's
// event loop.

#include <FL/Fl.H>
#include <FL/x.H>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "host/command_line.h"
#include "host/display_choice.h"
#include "host/message_box.h"
#include "host/platform.h"
#include "host/preview_handle.h"
#include "host/screensaver_session.h"
#include "host/wayland_platform.h"
#include "platform/x11/fltk_message_box.h"
#include "platform/x11/full_screen.h"
#include "platform/x11/gl_window.h"
#include "platform/x11/preview_host.h"
#include "platform/x11/screensaver_run.h"
#include "platform/x11/termination_signals.h"
#include "platform/x11/x_display.h"
#include "platform/x11/x_monitors.h"

namespace {

// Everything one run holds. FLTK calls plain functions, which find it here.
struct Session {
  bool Preview = false;
  std::unique_ptr<ScreenSaverWindow> Window;
  std::optional<ScreenSaverSession> Saver;  // made with the window
  FullScreenCapture Capture;
  PreviewHost Host;
  int MonitorEvents = -1;  // RandR's event base while full screen follows the monitors
};
Session* Current = nullptr;

void IdlePass(void*) {
  // A box runs its own event loop, idle callbacks included: no frame or tick underneath it.
  if (Current->Saver->Ended() || MessageBoxOpen()) return;
  Current->Saver->Pass();
}

void ResumePasses(void*) {
  if (Current) Fl::add_idle(IdlePass);
}

void WindowResized(int width, int height) {
  if (Current && Current->Saver) Current->Saver->Resized(width, height);
}

// Full screen covers the whole X screen, which holds every monitor, and each monitor gets its
// view. Monitors come and go while it runs: the screen and the views follow.
void CoverAllMonitors(Session& session) {
  const int screen = DefaultScreen(fl_display);
  const TScreenRect whole{0, 0, DisplayWidth(fl_display, screen), DisplayHeight(fl_display, screen)};
  if (session.Window->w() != whole.Width || session.Window->h() != whole.Height) {
    session.Window->resize(0, 0, whole.Width, whole.Height);
  }
  session.Saver->SetMonitors(whole, QueryMonitors(fl_display));
}

int OnXEvent(void* event, void*) {
  const XEvent& xevent = *static_cast<const XEvent*>(event);
  if (Current->Capture.Active() && Current->Capture.Ends(xevent)) Current->Saver->End(0);
  if (!Current->Preview && IsMonitorChange(xevent, Current->MonitorEvents)) {
    CoverAllMonitors(*Current);
  }
  if (Current->Preview) {
    const std::optional<PreviewParentState> host =
        HostStateOf(xevent, Current->Host, Current->Window->Xid());
    if (!host) return 0;
    switch (Current->Saver->CheckPreviewParent(*host)) {
      case PreviewParentChange::Gone:
        // FLTK's own answer to a window destroyed from outside crashes in FLTK 1.3; the
        // window is torn down with the session instead.
        return 1;
      case PreviewParentChange::Resized:
        Current->Window->resize(0, 0, host->Width, host->Height);
        break;
      case PreviewParentChange::Unchanged:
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
  Current->Saver->End(1);
}

void TearDown(Session& session) {
  Fl::remove_idle(IdlePass);
  Fl::remove_timeout(ResumePasses);
  Fl::remove_system_handler(OnXEvent);
  SetBeforeMessageBox(nullptr);
  if (session.Saver) session.Saver->Stop();
  session.Capture.End();
  if (session.Window) {
    session.Window->ReleaseGl();
    XErrorTrap trap;  // a preview's window may have gone with its host
    session.Window.reset();
  }
  XSync(fl_display, False);
  Current = nullptr;
}

// Set when the run was asked to end before its session could take the request.
bool EndAsked = false;

void EndOnSignal() {
  if (Current && Current->Saver) {
    Current->Saver->End(0);
  } else {
    EndAsked = true;
  }
}

// Creates the window and its GL context and starts the session on it; the window is not shown
// yet. Returns the status to end with, if it failed.
std::optional<int> StartUp(Session& session, int width, int height,
                           const HackOptions& options = {}) {
  const RunMode mode = session.Preview ? RunMode::Preview : RunMode::FullScreen;
  session.Window = std::make_unique<ScreenSaverWindow>(width, height, ApplicationTitle(mode));
  // No window manager may move, decorate or list it; in full screen it stays above the rest.
  session.Window->set_override();
  session.Window->OnResize = WindowResized;
  session.Saver.emplace(mode);
  session.Saver->ShowFrameRate(options.ShowFps);
  session.Saver->StartPopulated(options.PopulatedSea);
  // XScreenSaver's modes pace themselves as full screen does, or as their -delay says; the
  // classic preview (/P, which has no options) keeps every refresh.
  if (session.Preview && options.XScreenSaverMode) {
    session.Saver->SetFramePace(true, options.DelayMicroseconds);
  }
  if (!session.Saver->Start(session.Window->CreateGl(), width, height)) {
    // The window goes first: nothing of ours may cover the box.
    TearDown(session);
    session.Saver->ReportFailure();
    return session.Saver->ExitStatus();
  }
  return std::nullopt;
}

int RunLoop(Session& session) {
  // From here on a signal ends the loop, as any other end does.
  const TerminationSignalWatch signals(EndOnSignal);
  SetBeforeMessageBox(BeforeMessageBox);
  Fl::add_system_handler(OnXEvent, nullptr);
  Fl::add_idle(IdlePass);
  if (EndAsked) session.Saver->End(0);
  // While the idle pass is set, FLTK does not wait for events: passes follow each other without
  // pause, until one finds that the display needs time (IdleFor).
  while (!session.Saver->Ended()) Fl::wait();
  const int status = session.Saver->ExitStatus();
  TearDown(session);
  return status;
}

}  // namespace

// While full screen runs on Wayland, the window is the Wayland platform's.
bool RequestSwapIntervalOne() {
  if (WaylandRunActive()) return WaylandRequestSwapIntervalOne();
  return Current->Window->RequestSwapIntervalOne();
}

double DisplayRefreshRate() {
  if (WaylandRunActive()) return WaylandDisplayRefreshRate();
  XErrorTrap trap;  // a preview's window may have gone with its host
  return MonitorRefreshRate(fl_display, Current->Window->Xid());
}

void IdleFor(std::int64_t counts) {
  if (WaylandRunActive()) {
    WaylandIdleFor(counts);
    return;
  }
  // FLTK never sleeps while an idle callback is set. The passes stop for the time asked, and
  // Fl::wait sleeps until the timeout brings them back or an event comes, which is handled at
  // once: input still ends the run without waiting for the display.
  Fl::remove_idle(IdlePass);
  Fl::remove_timeout(ResumePasses);
  Fl::add_timeout(static_cast<double>(counts) / static_cast<double>(ClockFrequency()),
                  ResumePasses);
}

// Into an X image; a Wayland run swaps as usual.
bool CanPresentFrameImage() { return !WaylandRunActive(); }

TPixelPlane* FrameImage(std::int32_t width, std::int32_t height) {
  if (WaylandRunActive()) return nullptr;
  return Current->Window->FrameImage(width, height);
}

void PresentFrameImage() { Current->Window->PresentFrameImage(); }

void SwapGlBuffers() {
  if (WaylandRunActive()) {
    WaylandSwapGlBuffers();
    return;
  }
  Current->Window->Present();
}

namespace {

// Full screen on Wayland where it can run there; nullopt when it is to run on X11 instead,
// which a desktop that is Wayland's is told in one line.
std::optional<int> TryWaylandFullScreen() {
  if (ChosenDisplaySystem() == DisplaySystem::X11) return std::nullopt;
  std::string whyNot;
  if (std::optional<int> status = RunWaylandFullScreen(whyNot)) return status;
  if (ChosenDisplaySystem() == DisplaySystem::Wayland) {
    // An idle tool starts it unseen: standard error is where the reason can reach someone.
    std::cerr << "benthorix: cannot run on Wayland: " << whyNot << std::endl;
    return 1;
  }
  if (!whyNot.empty()) std::cerr << "benthorix: " << whyNot << "; running on X11" << std::endl;
  return std::nullopt;
}

}  // namespace

int RunFullScreen() {
  if (std::optional<int> status = TryWaylandFullScreen()) return *status;
  if (!OpenXDisplay()) {
    ShowMessageBox(CannotOpenXDisplayText(), "Error");
    return 1;
  }
  Session session;
  Current = &session;
  const int width = DisplayWidth(fl_display, DefaultScreen(fl_display));
  const int height = DisplayHeight(fl_display, DefaultScreen(fl_display));
  if (std::optional<int> failed = StartUp(session, width, height)) return *failed;
  session.MonitorEvents = WatchMonitorChanges(fl_display, DefaultRootWindow(fl_display));
  CoverAllMonitors(session);
  session.Capture.Begin(session.Window->Xid());
  return RunLoop(session);
}

namespace {

// A preview inside the host's window named by `handleText`, with XScreenSaver's options.
int RunInHostWindow(const std::string& handleText, const HackOptions& options) {
  std::uint32_t handle = 0;
  try {
    handle = ParseXPreviewHandle(handleText);
  } catch (const InvalidIntegerError& error) {
    // The text of every platform, then what a user typing the command needs to know.
    ShowMessageBox(std::string(error.what()) +
                       "\n/P takes the X window to draw in: its id, in decimal or as 0x... in "
                       "hexadecimal, as xwininfo prints it.",
                   "Error");
    return 1;
  }
  if (!OpenXDisplay()) {
    ShowMessageBox(CannotOpenXDisplayText(), "Error");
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
  if (std::optional<int> failed = StartUp(session, host->Width, host->Height, options)) {
    return *failed;
  }
  EmbedInHost(session.Host, *session.Window);
  return RunLoop(session);
}

}  // namespace

int RunPreview(const std::string& handleText) { return RunInHostWindow(handleText, {}); }

int RunHackInWindow(const std::string& handleText, const HackOptions& options) {
  const int status = RunInHostWindow(handleText, options);
  EndAsked = false;
  return status;
}

void EndHackRun() { EndOnSignal(); }
