// A stand-in for the screensaver host's preview window, for the Wine tests. It opens a grey
// window titled "Preview host" and prints the window's handle as a signed decimal, as the host
// passes it after /P. Then it answers requests, one per line on standard input:
//   children   prints one line per child window, "<class> <width> <height>", then "end"
//   destroy    destroys the window, prints "destroyed" once DestroyWindow has returned, and
//              ends (so does the end of the input)

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr UINT DestroyRequest = WM_APP + 1;

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case DestroyRequest:
      DestroyWindow(window);
      std::printf("destroyed\n");
      std::fflush(stdout);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
  char className[64] = {};
  GetClassNameA(child, className, sizeof className);
  RECT client{};
  GetClientRect(child, &client);
  std::printf("%s %ld %ld\n", className, client.right, client.bottom);
  return TRUE;
}

DWORD WINAPI AnswerRequests(void* window) {
  char line[64];
  while (std::fgets(line, sizeof line, stdin)) {
    if (std::strncmp(line, "children", 8) != 0) break;
    EnumChildWindows(static_cast<HWND>(window), PrintChild, 0);
    std::printf("end\n");
    std::fflush(stdout);
  }
  PostMessageA(static_cast<HWND>(window), DestroyRequest, 0, 0);
  return 0;
}

}  // namespace

int main() {
  WNDCLASSA hostClass{};
  hostClass.lpfnWndProc = HostWindowProc;
  hostClass.hInstance = GetModuleHandleA(nullptr);
  hostClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  hostClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  hostClass.lpszClassName = "PreviewHost";
  RegisterClassA(&hostClass);

  HWND window = CreateWindowExA(0, "PreviewHost", "Preview host",
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 20, 20, 320,
                                240, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) return 1;
  UpdateWindow(window);
  RECT client{};
  GetClientRect(window, &client);
  std::printf("%d %ld %ld\n", static_cast<int>(reinterpret_cast<std::intptr_t>(window)),
              client.right, client.bottom);
  std::fflush(stdout);

  CreateThread(nullptr, 0, AnswerRequests, window, 0, nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
