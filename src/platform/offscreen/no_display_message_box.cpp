// The message box with no display: ShowMessageBox has written the text to standard error
// already (host/message_box.h), and there is no screen to show a box on, so nothing is left to do.
// Writing it once more would print every message twice.

#include "host/platform.h"

void ShowSystemMessageBox(const std::string&, const std::string&) {}
