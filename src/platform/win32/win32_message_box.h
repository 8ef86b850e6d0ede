#pragma once
// Message boxes on Windows: the system's own box, with no owner window.

// Makes ShowMessageBox show the system's box. A box captioned "Error" gets the error icon;
// every other box is plain, with OK alone.
void InstallWin32MessageBox();
