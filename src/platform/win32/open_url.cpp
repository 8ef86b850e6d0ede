// Opening a web address on Windows: the shell's "open" verb, which hands it to the browser.
// When the shell cannot (no browser is set for web addresses), the user is told in a box that
// names the address, so that a click never seems to do nothing.

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>

#include "host/message_box.h"
#include "host/platform.h"

void OpenUrl(const char* address, void* owner) {
  const HINSTANCE result =
      ShellExecuteA(static_cast<HWND>(owner), "open", address, nullptr, nullptr, SW_SHOWNORMAL);
  // Values above 32 mean the address was handed on; the rest are the shell's reasons it was not.
  if (reinterpret_cast<std::intptr_t>(result) > 32) return;
  ShowMessageBox(std::string("Cannot open ") + address +
                     ": no web browser could open it. Open the address in a browser.",
                 "Benthorix");
}
