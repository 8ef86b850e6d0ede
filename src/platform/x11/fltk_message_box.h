#pragma once
// Message boxes through FLTK (ShowSystemMessageBox of host/platform.h). Every text also goes to
// standard error (ShowMessageBox does that before it calls the box), so a program started
// without a display still says why it stopped.

// True while a box is open. A box runs its own event loop, which also runs FLTK's idle
// callbacks: the frame clock must not draw or tick underneath a box.
bool MessageBoxOpen();

// Runs just before each box appears; the full-screen screensaver uses it to let go of the
// keyboard and pointer and step aside, or the box could be neither seen nor answered.
void SetBeforeMessageBox(void (*hook)());
