// The run modes with no display: the screensaver, its preview and the settings dialog all need
// one, so each says plainly that there is none. A program without a display draws through
// OffscreenContext (offscreen_context.h) instead.

#include <string>

#include "host/message_box.h"
#include "host/platform.h"

namespace {

constexpr int NoDisplayStatus = 1;

int ReportNoDisplay(const char* what) {
  ShowMessageBox(std::string("There is no display to show ") + what +
                     " on: this program draws offscreen only.",
                 "Benthorix");
  return NoDisplayStatus;
}

}  // namespace

int RunFullScreen() { return ReportNoDisplay("the screensaver"); }

int RunPreview(const std::string&) { return ReportNoDisplay("the preview"); }

int RunSettingsDialog(Registry&) { return ReportNoDisplay("the settings dialog"); }

// XScreenSaver runs its hacks on a display.
const XScreenSaverModes* XScreenSaverRunModes() { return nullptr; }
