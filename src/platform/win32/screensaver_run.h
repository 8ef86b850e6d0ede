#pragma once
// The two screensaver modes on Windows. Each runs its message loop until the program ends and
// returns the program's exit status (0, or 1 after an error).

#include <string>

int RunFullScreen();

// `handleText` is the argument after /P: the host's window handle, a signed 32-bit decimal.
int RunPreview(const std::string& handleText);
