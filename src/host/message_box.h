#pragma once
// A modal message box, shown by whichever platform layer is running. Portable code reports
// through here; the platform installs the real box, and tests install a recorder. Every text
// also goes to standard error, so a terminal or a script sees why the program stopped; the
// modes that XScreenSaver drives install no box, so there standard error alone says it.

#include <string>

using MessageBoxHandler = void (*)(const std::string& text, const std::string& caption);

// Installs the platform's box (nullptr: standard error only). Returns the previous handler.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Writes the text to standard error, then shows it in the installed box, if any.
void ShowMessageBox(const std::string& text, const std::string& caption);

// The text as it goes to standard error: every line begins with "benthorix: ", as every other
// message of the program's does, and CR LF line breaks (texts written for Windows) become LF.
std::string StandardErrorLines(const std::string& text);
