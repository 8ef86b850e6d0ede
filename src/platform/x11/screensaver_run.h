#pragma once
// The run of XScreenSaver's hack modes on X11: a preview inside the given window (decimal or
// 0x hex, as after /P) with the hack's options, which SIGTERM, SIGINT and SIGHUP end cleanly, with
// status 0, as the loss of that window does. Input never ends it: whoever started it ends it.

#include <string>

#include "host/platform.h"

int RunHackInWindow(const std::string& handleText, const HackOptions& options);

// Ends the hack's run with status 0, as the close box of its own window asks. A run that is still
// starting ends as soon as its loop begins, so a close that comes early is not lost.
void EndHackRun();
