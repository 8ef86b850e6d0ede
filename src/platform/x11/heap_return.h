#pragma once
// Hands the heap's free pages back to the system every few seconds, from FLTK's event loop.
//
// Software GL bins each frame's triangles into blocks it frees when the frame is drawn; the
// allocator keeps them for the next frame, so the process stays as large as its largest frame
// ever needed, and a long run (the sea filling, the camera passing a crowd) only grows. Pages
// handed back come back zeroed when a frame needs them again.
void ReturnFreeHeapPeriodically();
