// The platform's entry into the program, apart from the flow itself so that tests can link the
// flow with modes of their own and no platform.

#include "host/entry_point.h"
#include "host/message_box.h"
#include "host/platform.h"

int RunProgram(const std::vector<std::string>& arguments) {
  SetMessageBoxHandler(ShowSystemMessageBox);
  ModeRunners run{&RunFullScreen, &RunPreview, &RunSettingsDialog};
  if (const XScreenSaverModes* hack = XScreenSaverRunModes()) {
    run.Root = hack->Root;
    run.WindowId = hack->WindowId;
    run.Window = hack->Window;
  }
  return RunProgram(UserRegistry(), arguments, run);
}
