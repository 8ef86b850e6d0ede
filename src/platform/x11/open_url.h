#pragma once
// Opens a web address in the user's browser through xdg-open, started directly with the
// address as its one argument (no shell reads it). The result is not looked at: when nothing
// can open the address, nothing is said.
void OpenUrl(const char* address);
