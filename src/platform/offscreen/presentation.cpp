// Presenting frames with no display: a pbuffer is never shown, so there is no refresh to wait
// for and no rate to report. A swap finishes the frame, so that whoever reads the pixels or times
// the frame after it sees the whole of it.

#include <GL/gl.h>

#include <chrono>
#include <thread>

#include "host/platform.h"

// EGL's swap interval applies to window surfaces only.
bool RequestSwapIntervalOne() { return false; }

void SwapGlBuffers() { glFinish(); }

// The offscreen programs read the frame buffer themselves: GL's stretch is the picture they get.
bool CanPresentFrameImage() { return false; }
TPixelPlane* FrameImage(std::int32_t, std::int32_t) { return nullptr; }
void PresentFrameImage() {}

double DisplayRefreshRate() { return 0; }

// There is no event loop to wake: the rest is slept here. Counts are nanoseconds (clock.cpp).
void IdleFor(std::int64_t counts) {
  if (counts > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(counts));
}
