#pragma once
// XScreenSaver's ways of running a hack, on X11. Each runs until it ends and returns the
// program's exit status. All three draw as a preview does, inside a window they are given, which
// input does not end: -root into XScreenSaver's window (or the root window), -window-id into
// the given window, -window into an ordinary window of their own. SIGTERM, SIGINT and SIGHUP end them
// cleanly, as does the loss of their window.

#include <string>

#include "host/platform.h"

int RunRoot(const HackOptions& options);
int RunWindowId(const std::string& handleText, const HackOptions& options);
int RunWindow(const HackOptions& options);
