#include "platform/win32/main_window.h"

#include <GL/gl.h>

#include "platform/win32/dib_frame_image.h"

HDC MainDC = nullptr;
HGLRC MainRC = nullptr;
MainWindowEvents MainWindowHandlers;

namespace {

// A frame drawn small, stretched on the processor, is shown through it.
DibFrameImage FrameImageOfWindow;

constexpr const char* ApplicationClass = "BenthorixApplication";
constexpr const char* MainWindowClass = "TfrmGlowny";
constexpr const char* MainWindowCaption = "frmGlowny";  // no title bar shows it
// The size the window is made with; it is placed over the monitors or the host's window when
// shown, so this size is never seen.
constexpr int DesignWidth = 796;
constexpr int DesignHeight = 579;

// Double-buffered RGBA drawn into a window, 32 colour bits and a 32-bit depth buffer; nothing
// else asked for.
const PIXELFORMATDESCRIPTOR MainPixelFormat = {
    sizeof(PIXELFORMATDESCRIPTOR),
    1,
    PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER,
    PFD_TYPE_RGBA,
    32,
    0, 0, 0, 0, 0, 0,  // colour bits and shifts
    0, 0,              // alpha
    0, 0, 0, 0, 0,     // accumulation
    32,                // depth
    0,                 // stencil
    0,                 // auxiliary buffers
    PFD_MAIN_PLANE,
    0,
    0, 0, 0,
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATEAPP && !wParam && MainWindowHandlers.AppDeactivated) {
    MainWindowHandlers.AppDeactivated();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (MainWindowHandlers.Resized) MainWindowHandlers.Resized(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_ERASEBKGND:
      // Once frames are drawn they cover the whole window; erasing first would only flicker.
      if (MainRC) return 1;
      break;
    case WM_DESTROY:
      if (MainWindowHandlers.Destroyed) MainWindowHandlers.Destroyed();
      return 0;
    case WM_DISPLAYCHANGE:
      if (MainWindowHandlers.DisplayChanged) MainWindowHandlers.DisplayChanged();
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClasses() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA application{};
  application.lpfnWndProc = ApplicationWindowProc;
  application.hInstance = GetModuleHandleA(nullptr);
  application.lpszClassName = ApplicationClass;
  RegisterClassA(&application);

  WNDCLASSA main{};
  main.style = CS_OWNDC;  // the GL context lives on this window's one device context
  main.lpfnWndProc = MainWindowProc;
  main.hInstance = GetModuleHandleA(nullptr);
  main.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  main.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  main.lpszClassName = MainWindowClass;
  RegisterClassA(&main);
  registered = true;
}

}  // namespace

HWND CreateApplicationWindow(const char* title) {
  RegisterClasses();
  return CreateWindowExA(0, ApplicationClass, title, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

HWND CreateMainWindow(HWND applicationWindow) {
  RegisterClasses();
  return CreateWindowExA(WS_EX_TOPMOST, MainWindowClass, MainWindowCaption,
                         WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, DesignWidth,
                         DesignHeight, applicationWindow, nullptr, GetModuleHandleA(nullptr),
                         nullptr);
}

GlSetupResult CreateGlContext(HWND window) {
  MainDC = GetDC(window);
  const int format = ChoosePixelFormat(MainDC, &MainPixelFormat);
  if (format == 0) return GlSetupResult::NoPixelFormat;
  if (!SetPixelFormat(MainDC, format, &MainPixelFormat)) return GlSetupResult::PixelFormatNotSet;
  MainRC = wglCreateContext(MainDC);
  if (!MainRC) return GlSetupResult::NoContext;
  if (!wglMakeCurrent(MainDC, MainRC)) return GlSetupResult::ContextNotCurrent;
  return GlSetupResult::ContextCurrent;
}

bool RequestSwapIntervalOne() {
  // The extension's entry point exists exactly where the driver offers it.
  using SwapIntervalProc = BOOL(WINAPI*)(int);
  // Through void (*)(): the one function pointer type GCC lets any other be cast from quietly.
  auto swapInterval = reinterpret_cast<SwapIntervalProc>(
      reinterpret_cast<void (*)()>(wglGetProcAddress("wglSwapIntervalEXT")));
  return swapInterval && swapInterval(1);
}

void SwapGlBuffers() { SwapBuffers(MainDC); }

// GDI copies a DIB into any window's device context, full screen or inside a preview's host.
bool CanPresentFrameImage() { return true; }

TPixelPlane* FrameImage(std::int32_t width, std::int32_t height) {
  return FrameImageOfWindow.Prepare(MainDC, width, height);
}

void PresentFrameImage() { FrameImageOfWindow.Put(MainDC); }

void ReleaseGlContext(HWND window) {
  FrameImageOfWindow.Release();
  if (MainRC) {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(MainRC);
    MainRC = nullptr;
  }
  if (MainDC) {
    ReleaseDC(window, MainDC);
    MainDC = nullptr;
  }
}
