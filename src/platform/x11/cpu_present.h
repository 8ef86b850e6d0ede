#pragma once
// Presenting a frame drawn small by GL without GL's stretch: the drawn corner is read back at
// its own size, stretched on the processor into an X image and put into the window (through
// MIT-SHM where the server has it), in place of the buffer swap. Software GL charges a full
// window's worth of fragments for any full-window write; this leaves GL small.

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <vector>

class CpuFramePresenter {
 public:
  ~CpuFramePresenter();
  // Reads the back buffer's lower-left cornerWidth x cornerHeight, stretches it over the
  // window's width x height and puts it into `window`. Returns false if no image could be made.
  bool Present(Display* display, Window window, std::int32_t cornerWidth,
               std::int32_t cornerHeight, std::int32_t width, std::int32_t height);
  void Release();

 private:
  bool Prepare(Display* display, Window window, std::int32_t width, std::int32_t height);

  Display* OnDisplay = nullptr;
  XImage* Image = nullptr;
  XShmSegmentInfo Segment{};
  bool Shared = false;
  GC Context = nullptr;
  std::vector<std::uint32_t> Corner, RowCache;
};

// Measuring aid: with BENTHORIX_PRESENT_TIMES=1, the time of each presenting step is summed and
// printed to standard error every 300 frames (thread CPU and wall, milliseconds a frame).
enum class PresentStep { Finish, Readback, Stretch, Put, Swap, Count };
bool PresentTimesWanted();
void AddPresentTime(PresentStep step, double threadMs, double wallMs);
// Ends a frame's timing.
void PresentTimingEnded();

struct TStepTimer {
  explicit TStepTimer(PresentStep step);
  ~TStepTimer();
  PresentStep Step;
  double Thread0, Wall0;
};
