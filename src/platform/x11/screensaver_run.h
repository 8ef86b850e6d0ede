#pragma once
// The run of XScreenSaver's hack modes on X11: a preview inside the given window (decimal or
// 0x hex, as after /P) with the hack's options, which SIGTERM and SIGINT end cleanly, with
// status 0, as the loss of that window does. Input never ends it: whoever started it ends it.

#include <string>

#include "host/platform.h"

int RunHackInWindow(const std::string& handleText, const HackOptions& options);
