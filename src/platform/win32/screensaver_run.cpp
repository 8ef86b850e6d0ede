// The two screensaver modes on Windows, full screen and the preview inside the screensaver
// host's window: the windows, the WGL context and the message loop, around one
// ScreenSaverSession driven from the loop's idle passes.

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <optional>

#include "host/command_line.h"
#include "host/exit_on_input.h"
#include "host/idle_wait.h"
#include "host/message_box.h"
#include "host/platform.h"
#include "host/preview_handle.h"
#include "host/screensaver_session.h"
#include "platform/win32/exit_hook.h"
#include "platform/win32/main_window.h"
#include "platform/win32/monitors.h"

namespace {

// Everything one run holds; window procedures find it here.
struct Session {
  bool Preview = false;
  HWND ApplicationWindow = nullptr;
  HWND Window = nullptr;         // frmGlowny
  HWND PreviewParent = nullptr;  // the host's window, in preview mode
  bool ScreenSaverRunningSet = false;
  std::optional<ScreenSaverSession> Saver;  // made with the windows
  // The exit-on-input rule, from the moment the full-screen window is shown.
  std::optional<ExitOnInputRule> ExitRule;
};
Session* Current = nullptr;

// Like the end of any Windows program: the loop stops when it next looks at the queue.
void Terminate() {
  Current->Saver->End(0);
  PostQuitMessage(0);
}

void OnResized(int width, int height) { Current->Saver->Resized(width, height); }

void OnDestroyed() {
  // The main window is gone: closed on deactivation, or taken along by the preview host's.
  Terminate();
}

void OnAppDeactivated() { Current->Saver->AppDeactivated(); }

void CloseMainWindow() {
  if (IsWindow(Current->Window)) DestroyWindow(Current->Window);
}

// The window's creation: everything that must be ready before the first frame. Returns false
// after a failure, which it has reported; the frame clock then stays off.
bool FormCreate(Session& session) {
  // No task-bar button: the application's window becomes a tool window, and nothing else.
  SetWindowLongA(session.ApplicationWindow, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  if (!session.Preview) {
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, 1, nullptr, 0);
    session.ScreenSaverRunningSet = true;
    SetCapture(session.Window);
  }
  const GlSetupResult glSetup = CreateGlContext(session.Window);
  RECT client{};
  GetClientRect(session.Window, &client);
  session.Saver->OnAppDeactivate = CloseMainWindow;
  if (!session.Saver->Start(glSetup, client.right, client.bottom)) {
    session.Saver->ReportFailure();
    PostQuitMessage(0);
    return false;
  }
  return true;
}

// Creates the application's and the main window with the session, then runs FormCreate.
void CreateWindows(Session& session) {
  const RunMode mode = session.Preview ? RunMode::Preview : RunMode::FullScreen;
  session.ApplicationWindow = CreateApplicationWindow(ApplicationTitle(mode));
  session.Saver.emplace(mode);
  session.Window = CreateMainWindow(session.ApplicationWindow);
  FormCreate(session);
}

// Full screen covers every monitor: the window is placed over the whole virtual screen, which
// starts left of or above the primary monitor when one is there, and each monitor gets its
// view. Asking for the maximised state would cover the primary monitor only.
// `flags`: SWP_SHOWWINDOW when it first appears, which also activates it, so that keys reach it.
void CoverAllMonitors(Session& session, UINT flags) {
  const TScreenRect screen = VirtualScreen();
  SetWindowPos(session.Window, HWND_TOPMOST, screen.X, screen.Y, screen.Width, screen.Height,
               flags);
  session.Saver->SetMonitors(screen, QueryMonitors());
}

void OnDisplayChanged() {
  if (Current && !Current->Preview) CoverAllMonitors(*Current, SWP_NOACTIVATE);
}

// The window appears: over every monitor, or filling the host's window in a preview.
void ShowMainWindow(Session& session) {
  if (session.Preview) {
    RECT host;
    GetClientRect(session.PreviewParent, &host);
    SetWindowPos(session.Window, nullptr, 0, 0, host.right, host.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  } else {
    CoverAllMonitors(session, SWP_SHOWWINDOW);
  }
  UpdateWindow(session.Window);
  if (session.Preview) return;  // a preview listens to no input
  // FormShow: the pointer's position now is where the slack is measured from, in the window's
  // own coordinates as mouse messages give them. Where the system cannot say, the first move
  // is the reference instead.
  POINT start;
  if (GetCursorPos(&start) && ScreenToClient(session.Window, &start)) {
    session.ExitRule.emplace(ScreenPoint{start.x, start.y});
  } else {
    session.ExitRule = ExitOnInputRule::WithStartUnknown();
  }
}

// A window can vanish at any moment without a message to us: the host's is looked at on every
// pass.
void WatchPreviewParent(Session& session) {
  PreviewParentState parent;
  parent.Exists = IsWindow(session.PreviewParent);
  if (parent.Exists) {
    RECT host;
    GetClientRect(session.PreviewParent, &host);
    parent.Width = host.right;
    parent.Height = host.bottom;
  }
  switch (session.Saver->CheckPreviewParent(parent)) {
    case PreviewParentChange::Gone:
      PostQuitMessage(0);
      break;
    case PreviewParentChange::Resized:
      SetWindowPos(session.Window, nullptr, 0, 0, parent.Width, parent.Height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case PreviewParentChange::Unchanged:
      break;
  }
}

void IdlePass(Session& session) {
  if (session.Preview) WatchPreviewParent(session);
  session.Saver->Pass();
}

// Windows wakes a sleeping thread on its timer tick, by default every 15.6 ms: a wait for the
// next refresh 60 times a second would mostly sleep a tick too long and show about half the
// frames. A one-millisecond tick while frames run keeps the waits to what they ask for.
class FineTimerTick {
 public:
  FineTimerTick() : Set(timeBeginPeriod(1) == TIMERR_NOERROR) {}
  ~FineTimerTick() {
    if (Set) timeEndPeriod(1);
  }
  FineTimerTick(const FineTimerTick&) = delete;
  FineTimerTick& operator=(const FineTimerTick&) = delete;

 private:
  bool Set;
};

// Takes every waiting message, shows it to the exit rule and dispatches it; when none waits,
// runs one pass of the frame clock, which may instead sleep until the display is ready for the
// next frame (IdleFor). Ends with the quit message.
void RunMessageLoop(Session& session) {
  const FineTimerTick fineTimerTick;
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return;
      if (session.ExitRule && EndsScreenSaver(*session.ExitRule, message)) Terminate();
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    IdlePass(session);
  }
}

void TearDown(Session& session) {
  session.Saver->Stop();
  session.ExitRule.reset();
  ReleaseGlContext(session.Window);
  if (session.ScreenSaverRunningSet) {
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, 0, nullptr, 0);
  }
  ReleaseCapture();
  MainWindowHandlers = {};
  if (IsWindow(session.Window)) DestroyWindow(session.Window);
  DestroyWindow(session.ApplicationWindow);
  Current = nullptr;
}

int Run(Session& session) {
  ShowMainWindow(session);
  RunMessageLoop(session);
  const int status = session.Saver->ExitStatus();
  TearDown(session);
  return status;
}

void Begin(Session& session) {
  Current = &session;
  MainWindowHandlers.Resized = OnResized;
  MainWindowHandlers.Destroyed = OnDestroyed;
  MainWindowHandlers.AppDeactivated = OnAppDeactivated;
  MainWindowHandlers.DisplayChanged = OnDisplayChanged;
  CreateWindows(session);
}

}  // namespace

int RunFullScreen() {
  Session session;
  Begin(session);
  ShowCursor(FALSE);
  return Run(session);
}

int RunPreview(const std::string& handleText) {
  Session session;
  session.Preview = true;
  Begin(session);
  // The handle is read only now that the window exists, and a bad one ends the program before
  // anything is shown.
  std::int32_t handle = 0;
  try {
    handle = ParseWindowsPreviewHandle(handleText);
  } catch (const InvalidIntegerError& error) {
    ShowMessageBox(error.what(), "Error");
    session.Saver->End(1);
    TearDown(session);
    return 1;
  }
  // Handles carry 32 significant bits and widen with their sign.
  session.PreviewParent = reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle));
  // A number that names no window (a stale handle, 0) has no size to fill and nothing to end
  // with: say so, as the X11 build does, and draw nothing.
  if (!IsWindow(session.PreviewParent)) {
    ShowMessageBox("'" + handleText + "' is not a window", "Error");
    session.Saver->End(1);
    TearDown(session);
    return 1;
  }
  // A window moved into another must be a child window, or the system keeps treating it as a
  // top-level one that merely has an owner: it would not be drawn inside the host.
  const LONG style = GetWindowLongA(session.Window, GWL_STYLE);
  SetWindowLongA(session.Window, GWL_STYLE, (style & ~WS_POPUP) | WS_CHILD);
  SetParent(session.Window, session.PreviewParent);
  return Run(session);
}

double DisplayRefreshRate() { return MonitorRefreshRate(Current->Window); }

void IdleFor(std::int64_t counts) {
  // Any message ends the sleep, so input still ends the run at once.
  MsgWaitForMultipleObjects(0, nullptr, FALSE, IdleWaitMilliseconds(counts, ClockFrequency()),
                            QS_ALLINPUT);
}

// Windows has no XScreenSaver: its command line is /S, /P and the settings dialog.
const XScreenSaverModes* XScreenSaverRunModes() { return nullptr; }
