#pragma once
// frmGlowny, the one window of the full-screen and preview modes: a borderless, topmost, black
// window that owns the GL context every frame is drawn with.

#include <windows.h>

#include "host/platform.h"

// The window's device context, kept for the whole run, and its GL rendering context.
extern HDC MainDC;
extern HGLRC MainRC;

// Creates the hidden window that stands for the program in the system (its task-bar entry and
// its activation), titled `title`. Every other window of the program is owned by it.
HWND CreateApplicationWindow(const char* title);

// Creates the main window, not yet shown, owned by the application window.
HWND CreateMainWindow(HWND applicationWindow);

// The GL set-up of a new main window: device context, pixel format, rendering context made
// current. Returns ContextCurrent, or the step that failed. The swap and the swap interval on
// this context are host/platform.h's SwapGlBuffers and RequestSwapIntervalOne.
GlSetupResult CreateGlContext(HWND window);

// Makes no context current, deletes ours and releases the device context.
void ReleaseGlContext(HWND window);

// The window procedures call these; the screensaver run sets them before creating windows.
struct MainWindowEvents {
  void (*Resized)(int width, int height) = nullptr;
  void (*Destroyed)() = nullptr;
  void (*AppDeactivated)() = nullptr;
  void (*DisplayChanged)() = nullptr;  // monitors added, removed, moved or resized
};
extern MainWindowEvents MainWindowHandlers;
