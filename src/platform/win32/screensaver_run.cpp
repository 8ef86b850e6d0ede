#include "platform/win32/screensaver_run.h"

#include <windows.h>

#include <exception>
#include <memory>
#include <optional>

#include "host/command_line.h"
#include "host/exit_on_input.h"
#include "host/frame_clock.h"
#include "host/message_box.h"
#include "host/render_frame.h"
#include "host/world_tick.h"
#include "platform/win32/exit_hook.h"
#include "platform/win32/main_window.h"
#include "render/gl_startup.h"
#include "render/render_state.h"

namespace {

constexpr std::int32_t TicksPerSecond = 60;

std::int64_t CounterReading() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

std::int64_t CounterFrequency() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

// Everything one run of the screensaver holds; window procedures find it here.
struct Session {
  bool Preview = false;
  HWND ApplicationWindow = nullptr;
  HWND Window = nullptr;         // frmGlowny
  HWND PreviewParent = nullptr;  // the host's window, in preview mode
  bool ScreenSaverRunningSet = false;
  std::unique_ptr<FrameClock> Clock;
  // The exit-on-input rule, from the moment the full-screen window is shown.
  std::optional<ExitOnInputRule> ExitRule;
  int ExitStatus = 0;
};
Session* Current = nullptr;

// Like the end of any Windows program: the loop stops when it next looks at the queue.
void Terminate() { PostQuitMessage(0); }

void OnResized(int width, int height) {
  MainWindowWidth = width;
  MainWindowHeight = height;
  // A resize while the window is being made comes before any context is current.
  if (MainRC && wglGetCurrentContext() == MainRC) SetProjection(width, height);
}

void OnDestroyed() {
  // The main window is gone: closed on deactivation, or taken along by the preview host's.
  Terminate();
}

void OnAppDeactivated() {
  if (Current->Clock) Current->Clock->AppDeactivated();
}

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
  if (const char* failure = CreateGlContext(session.Window)) {
    ShowMessageBox(failure, "Error");
    PostQuitMessage(0);
    session.ExitStatus = 1;
    return false;
  }
  RequestSwapIntervalOne();
  SwapFrameBuffers = SwapMainWindowBuffers;

  RECT client;
  GetClientRect(session.Window, &client);
  MainWindowWidth = client.right;
  MainWindowHeight = client.bottom;
  try {
    SetProjection(client.right, client.bottom);
    Quadric = gluNewQuadric();
    InitGL();
  } catch (const std::exception& error) {
    ShowMessageBox(error.what(), "Error");
    PostQuitMessage(0);
    session.ExitStatus = 1;
    return false;
  }
  session.Clock->OnRender = RenderFrame;
  session.Clock->OnProcess = WorldTick;
  session.Clock->OnAppDeactivate = CloseMainWindow;
  session.Clock->MayProcess = true;
  session.Clock->MayRender = true;
  return true;
}

// Creates the application's and the main window with the frame clock, then runs FormCreate.
void CreateWindows(Session& session) {
  session.ApplicationWindow =
      CreateApplicationWindow(ApplicationTitle(session.Preview ? RunMode::Preview
                                                               : RunMode::FullScreen));
  // The clock's first reading is taken with the window, so the first pass sees the start-up.
  session.Clock = std::make_unique<FrameClock>(CounterFrequency(), CounterReading());
  session.Clock->SetFPS(TicksPerSecond);
  session.Window = CreateMainWindow(session.ApplicationWindow);
  FormCreate(session);
}

// The window appears: maximised over the screen, or filling the host's window in a preview.
void ShowMainWindow(Session& session) {
  if (session.Preview) {
    RECT host;
    GetClientRect(session.PreviewParent, &host);
    SetWindowPos(session.Window, nullptr, 0, 0, host.right, host.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  } else {
    ShowWindow(session.Window, SW_SHOWMAXIMIZED);
  }
  UpdateWindow(session.Window);
  // FormShow: the pointer's position now is where the slack is measured from. A preview
  // listens to no input.
  POINT start;
  GetCursorPos(&start);
  if (!session.Preview) session.ExitRule.emplace(ScreenPoint{start.x, start.y});
}

// A preview ends with its host's window, and follows its size.
void WatchPreviewParent(Session& session) {
  if (!IsWindow(session.PreviewParent)) {
    Terminate();
    return;
  }
  RECT host;
  GetClientRect(session.PreviewParent, &host);
  if (host.right != MainWindowWidth || host.bottom != MainWindowHeight) {
    SetWindowPos(session.Window, nullptr, 0, 0, host.right, host.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void IdlePass(Session& session) {
  if (session.Preview) WatchPreviewParent(session);
  session.Clock->Pass(CounterReading());
}

// Takes every waiting message, shows it to the exit rule and dispatches it; when none waits,
// runs one pass of the frame clock. Ends with the quit message.
void RunMessageLoop(Session& session) {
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
  session.Clock->MayRender = false;
  session.Clock->MayProcess = false;
  session.ExitRule.reset();
  if (Quadric) {
    gluDeleteQuadric(Quadric);
    Quadric = nullptr;
  }
  SwapFrameBuffers = nullptr;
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
  const int status = session.ExitStatus;
  TearDown(session);
  return status;
}

void Begin(Session& session) {
  Current = &session;
  MainWindowHandlers.Resized = OnResized;
  MainWindowHandlers.Destroyed = OnDestroyed;
  MainWindowHandlers.AppDeactivated = OnAppDeactivated;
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
    session.ExitStatus = 1;
    TearDown(session);
    return 1;
  }
  // Handles carry 32 significant bits and widen with their sign.
  session.PreviewParent = reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle));
  // A window moved into another must be a child window, or the system keeps treating it as a
  // top-level one that merely has an owner: it would not be drawn inside the host.
  const LONG style = GetWindowLongA(session.Window, GWL_STYLE);
  SetWindowLongA(session.Window, GWL_STYLE, (style & ~WS_POPUP) | WS_CHILD);
  SetParent(session.Window, session.PreviewParent);
  return Run(session);
}
