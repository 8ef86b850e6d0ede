// Opening a web address on Windows: the shell's "open" verb, which hands it to the browser.

#include <windows.h>
#include <shellapi.h>

#include "host/platform.h"

void OpenUrl(const char* address, void* owner) {
  ShellExecuteA(static_cast<HWND>(owner), "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}
