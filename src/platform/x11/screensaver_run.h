#pragma once
// The two screensaver modes: full screen, and the preview inside a host's window. Each runs
// until it ends and returns the program's exit status (0, or non-zero after an error).

#include <string>

int RunFullScreen();

// `handleText` is the argument after /P: an X window id, in decimal or with 0x in hexadecimal.
int RunPreview(const std::string& handleText);
