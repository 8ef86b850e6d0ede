// Looks at windows of other Wine programs for the Wine tests, and shows the program's own
// message box to look at that. Every answer is printed on standard output.
//
//   window_probe controls TITLE   waits for the top-level window titled TITLE and prints its
//                                 client size, "client <width> <height>", and then one line
//                                 per child window: "<class>|<text>|<left> <top> <width>
//                                 <height>" in client pixels
//   window_probe box CAPTION TEXT shows TEXT in the program's message box with CAPTION, as the
//                                 screensaver shows it, and prints what the box holds: "icon
//                                 yes" or "icon no", then "buttons" and the buttons' texts;
//                                 then presses OK
//   window_probe manifest PROGRAM prints the manifest embedded in PROGRAM for the system to
//                                 read when it starts it
//   window_probe input TITLE      waits for the window titled TITLE, top-level or the child of
//                                 one, and prints how its program holds the input: "running
//                                 1" or "running 0", whether the system is told a screensaver
//                                 runs; "capture yes" or "capture no", whether the window's
//                                 thread has captured the mouse; "cursor shown" or "cursor
//                                 hidden" for that thread's cursor

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/platform.h"

namespace {

constexpr int WaitMilliseconds = 30000;

HWND WaitForWindow(const char* windowClass, const char* title) {
  for (int waited = 0; waited < WaitMilliseconds; waited += 50) {
    HWND window = FindWindowA(windowClass, title);
    if (window && IsWindowVisible(window)) return window;
    Sleep(50);
  }
  return nullptr;
}

// The child window titled `title` of any top-level window.
struct ChildSearch {
  const char* Title;
  HWND Found;
};

BOOL CALLBACK FindChildIn(HWND topLevel, LPARAM search) {
  auto* childSearch = reinterpret_cast<ChildSearch*>(search);
  childSearch->Found = FindWindowExA(topLevel, nullptr, nullptr, childSearch->Title);
  return childSearch->Found == nullptr;
}

HWND WaitForAnyWindow(const char* title) {
  for (int waited = 0; waited < WaitMilliseconds; waited += 50) {
    if (HWND window = FindWindowA(nullptr, title)) return window;
    ChildSearch search{title, nullptr};
    EnumWindows(FindChildIn, reinterpret_cast<LPARAM>(&search));
    if (search.Found) return search.Found;
    Sleep(50);
  }
  return nullptr;
}

std::string TextOf(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

BOOL CALLBACK PrintControl(HWND child, LPARAM parent) {
  if (GetParent(child) != reinterpret_cast<HWND>(parent)) return TRUE;
  RECT bounds{};
  GetWindowRect(child, &bounds);
  MapWindowPoints(nullptr, reinterpret_cast<HWND>(parent), reinterpret_cast<POINT*>(&bounds), 2);
  std::printf("%s|%s|%ld %ld %ld %ld\n", ClassOf(child).c_str(), TextOf(child).c_str(),
              bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  return TRUE;
}

int PrintControls(const char* title) {
  HWND window = WaitForWindow(nullptr, title);
  if (!window) {
    std::printf("no window \"%s\"\n", title);
    return 1;
  }
  RECT client{};
  GetClientRect(window, &client);
  std::printf("client %ld %ld\n", client.right, client.bottom);
  EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(window));
  return 0;
}

// What a message box holds, printed from a second thread while the first one shows it.
struct BoxInspection {
  const char* Caption;
};

BOOL CALLBACK PrintButton(HWND child, LPARAM) {
  if (ClassOf(child) == "Button" && IsWindowVisible(child)) std::printf(" %s", TextOf(child).c_str());
  return TRUE;
}

BOOL CALLBACK FindShownIcon(HWND child, LPARAM found) {
  const auto style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
  if (ClassOf(child) == "Static" && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
      SendMessageA(child, STM_GETICON, 0, 0) != 0) {
    *reinterpret_cast<bool*>(found) = true;
  }
  return TRUE;
}

DWORD WINAPI InspectBox(void* parameter) {
  const auto* inspection = static_cast<BoxInspection*>(parameter);
  HWND box = WaitForWindow("#32770", inspection->Caption);
  if (!box) {
    std::printf("no box \"%s\"\n", inspection->Caption);
    std::fflush(stdout);
    ExitProcess(1);
  }
  bool icon = false;
  EnumChildWindows(box, FindShownIcon, reinterpret_cast<LPARAM>(&icon));
  std::printf("icon %s\nbuttons", icon ? "yes" : "no");
  EnumChildWindows(box, PrintButton, 0);
  std::printf("\n");
  std::fflush(stdout);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  return 0;
}

int ShowBox(const char* caption, const char* text) {
  BoxInspection inspection{caption};
  HANDLE inspector = CreateThread(nullptr, 0, InspectBox, &inspection, 0, nullptr);
  ShowSystemMessageBox(text, caption);
  WaitForSingleObject(inspector, INFINITE);
  CloseHandle(inspector);
  return 0;
}

// The manifest the system reads when it starts the program: resource 1 of the manifest type.
int PrintManifest(const char* program) {
  HMODULE module = LoadLibraryExA(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  HRSRC resource = module ? FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)) : nullptr;
  HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  if (!loaded) {
    std::printf("no manifest in %s\n", program);
    return 1;
  }
  std::fwrite(LockResource(loaded), 1, SizeofResource(module, resource), stdout);
  return 0;
}

// The cursor's show count belongs to the input state a thread shares with the threads attached
// to it: joined to the window's thread for a moment, ShowCursor tells the count there, and the
// second call puts it back.
bool CursorShownFor(DWORD thread) {
  const bool attached = AttachThreadInput(GetCurrentThreadId(), thread, TRUE);
  const int count = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  if (attached) AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
  return count >= 0;
}

int PrintInputState(const char* title) {
  HWND window = WaitForAnyWindow(title);
  if (!window) {
    std::printf("no window \"%s\"\n", title);
    return 1;
  }
  BOOL running = FALSE;
  SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  GUITHREADINFO input{};
  input.cbSize = sizeof input;
  GetGUIThreadInfo(thread, &input);
  std::printf("running %d\ncapture %s\ncursor %s\n", running ? 1 : 0,
              input.hwndCapture ? "yes" : "no", CursorShownFor(thread) ? "shown" : "hidden");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Window places in real pixels, as the DPI-aware screensaver sees them.
  SetProcessDPIAware();
  if (argc == 3 && std::strcmp(argv[1], "controls") == 0) return PrintControls(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "box") == 0) return ShowBox(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "manifest") == 0) return PrintManifest(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "input") == 0) return PrintInputState(argv[2]);
  std::fprintf(stderr,
               "usage: window_probe controls TITLE | box CAPTION TEXT | manifest PROGRAM | "
               "input TITLE\n");
  return 2;
}
