/*
 * Copies a GL-drawn corner into an X window and keeps running times of the steps. Present drives
 * each frame: Prepare makes or reuses the image and graphics context, then each step runs in a
 * scope whose timer adds to the shared Sums as it closes. The GL context that drew the frame must
 * be current, since glReadPixels reads from it, and the display must still be open when Release
 * runs on a prepared image.
 */
#include "platform/x11/cpu_present.h"

#include <GL/gl.h>
#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/x11/x_display.h"
#include "render/cpu_stretch.h"

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

namespace {

// Milliseconds with their fraction: 2 s and 500000000 ns give 2500.0. Only the difference between
// two readings of one clock is used.
double Now(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct TStepSums {
  double Thread[static_cast<int>(PresentStep::Count)] = {};
  double Wall[static_cast<int>(PresentStep::Count)] = {};
  int Frames = 0;
};
TStepSums Sums;

}  // namespace

bool PresentTimesWanted() {
  // The environment is read on the first call alone; only the exact value 1 turns the printing on.
  static const bool wanted = [] {
    const char* value = std::getenv("BENTHORIX_PRESENT_TIMES");
    return value && std::string_view(value) == "1";
  }();
  return wanted;
}

void AddPresentTime(PresentStep step, double threadMs, double wallMs) {
  Sums.Thread[static_cast<int>(step)] += threadMs;
  Sums.Wall[static_cast<int>(step)] += wallMs;
}

TStepTimer::TStepTimer(PresentStep step)
    : Step(step), Thread0(Now(CLOCK_THREAD_CPUTIME_ID)), Wall0(Now(CLOCK_MONOTONIC)) {}

TStepTimer::~TStepTimer() {
  AddPresentTime(Step, Now(CLOCK_THREAD_CPUTIME_ID) - Thread0, Now(CLOCK_MONOTONIC) - Wall0);
}

void PresentTimingEnded() {
  if (!PresentTimesWanted()) return;
  // Frames is raised here alone, so this must run once a frame, after its steps. A step that took
  // 600 ms over 300 frames prints 2.00. The names must keep the order of PresentStep.
  if (++Sums.Frames < 300) return;
  static const char* const names[] = {"finish", "readback", "stretch", "put", "swap"};
  std::fprintf(stderr, "present ms/frame (thread cpu / wall):");
  for (int i = 0; i < static_cast<int>(PresentStep::Count); ++i) {
    std::fprintf(stderr, " %s %.2f/%.2f", names[i], Sums.Thread[i] / Sums.Frames,
                 Sums.Wall[i] / Sums.Frames);
  }
  std::fprintf(stderr, "\n");
  Sums = {};
}

CpuFramePresenter::~CpuFramePresenter() { Release(); }

void CpuFramePresenter::Release() {
  if (Image) {
    if (Shared) {
      // The server lets go first, and XSync waits for that, before shmdt unmaps the memory. It
      // came from shmat, not malloc, so the pointer is cleared and XDestroyImage is left with the
      // structure alone.
      XShmDetach(OnDisplay, &Segment);
      XSync(OnDisplay, False);
      shmdt(Segment.shmaddr);
      Image->data = nullptr;
    }
    XDestroyImage(Image);
    Image = nullptr;
  }
  if (Context) XFreeGC(OnDisplay, Context);
  Context = nullptr;
  Shared = false;
}

bool CpuFramePresenter::Prepare(Display* display, Window window, std::int32_t width,
                                std::int32_t height) {
  if (Image && OnDisplay == display && Image->width == width && Image->height == height) {
    return true;
  }
  Release();
  OnDisplay = display;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  if (XShmQueryExtension(display)) {
    Image = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth),
                            ZPixmap, nullptr, &Segment, static_cast<unsigned>(width),
                            static_cast<unsigned>(height));
    if (Image) {
      Segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(Image->bytes_per_line) *
                                              static_cast<std::size_t>(height),
                             IPC_CREAT | 0600);
      Segment.shmaddr = Image->data =
          Segment.shmid >= 0 ? static_cast<char*>(shmat(Segment.shmid, nullptr, 0)) : nullptr;
      Segment.readOnly = False;
      XErrorTrap trap;
      Shared = Image->data != reinterpret_cast<char*>(-1) && Image->data &&
               XShmAttach(display, &Segment);
      // XShmAttach only queues a request; a server that cannot reach the segment, as over a
      // network, answers with an error later. Waiting here brings that error in while the trap is
      // set.
      XSync(display, False);
      // The server has handled the attach by now, so the segment can be marked for removal: the
      // kernel frees it after the last detach, even if the program dies.
      if (Segment.shmid >= 0) shmctl(Segment.shmid, IPC_RMID, nullptr);
      if (trap.Failed()) Shared = false;
      if (!Shared) {
        Image->data = nullptr;
        XDestroyImage(Image);
        Image = nullptr;
      }
    }
  }
  if (!Image) {
    // Given 0 as line length, Xlib works out bytes_per_line from width and padding, and the buffer
    // is sized from that.
    Image = XCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth),
                         ZPixmap, 0, nullptr, static_cast<unsigned>(width),
                         static_cast<unsigned>(height), 32, 0);
    if (!Image) return false;
    Image->data = static_cast<char*>(
        std::malloc(static_cast<std::size_t>(Image->bytes_per_line) * static_cast<std::size_t>(height)));
  }
  // The stretch writes whole 32-bit pixels, so any other pixel size is refused.
  if (Image->bits_per_pixel != 32) {
    Release();
    return false;
  }
  Context = XCreateGC(display, window, 0, nullptr);
  if (PresentTimesWanted()) std::fprintf(stderr, "cpu present: %s\n", Shared ? "MIT-SHM" : "XPutImage");
  return true;
}

bool CpuFramePresenter::Present(Display* display, Window window, std::int32_t cornerWidth,
                                std::int32_t cornerHeight, std::int32_t width,
                                std::int32_t height) {
  if (!Prepare(display, window, width, height)) return false;
  const bool timed = PresentTimesWanted();
  if (timed) {
    TStepTimer timer(PresentStep::Finish);
    glFinish();  // so that the readback's time is the copy's alone
  }
  Corner.resize(static_cast<std::size_t>(cornerWidth) * static_cast<std::size_t>(cornerHeight));
  {
    TStepTimer timer(PresentStep::Readback);
    // Four-byte pixels always fit an alignment of 4, so rows arrive unpadded and the stride is
    // cornerWidth.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, cornerWidth, cornerHeight, GL_BGRA, GL_UNSIGNED_BYTE, Corner.data());
  }
  {
    TStepTimer timer(PresentStep::Stretch);
    StretchBilinear({Corner.data(), cornerWidth, cornerHeight, cornerWidth},
                    {reinterpret_cast<std::uint32_t*>(Image->data), width, height,
                     Image->bytes_per_line / 4},
                    true, RowCache);
  }
  {
    TStepTimer timer(PresentStep::Put);
    if (Shared) {
      XShmPutImage(display, window, Context, Image, 0, 0, 0, 0, static_cast<unsigned>(width),
                   static_cast<unsigned>(height), False);
    } else {
      XPutImage(display, window, Context, Image, 0, 0, 0, 0, static_cast<unsigned>(width),
                static_cast<unsigned>(height));
    }
    // The image is written again next frame: the server must have read it by then.
    XSync(display, False);
  }
  PresentTimingEnded();
  return true;
}
