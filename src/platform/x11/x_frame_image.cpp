/*
 * Keeps a client-side pixel buffer of the window's size and copies it to the window. Prepare
 * reuses the current image while display and size stay the same; otherwise Make releases it and
 * builds another, in shared memory first and in heap memory if that fails. The caller fills the
 * returned plane and then calls Put, which draws from that same image. Shared records which kind
 * is held, since drawing and freeing differ between the two.
 */
#include "platform/x11/x_frame_image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

#include "platform/x11/x_display.h"

namespace {

// Pixels as GL_BGRA reads them: blue in the lowest byte of a little-endian 32-bit word.
bool SuitsBgraWords(const XImage& image) {
  const bool littleEndianHost = [] {
    // The number 1 has its 1 in the first byte only on a little-endian host.
    const std::uint32_t one = 1;
    return *reinterpret_cast<const unsigned char*>(&one) == 1;
  }();
  return image.bits_per_pixel == 32 && littleEndianHost && image.byte_order == LSBFirst &&
         image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

// An image in a shared memory segment the server attached, or nullptr.
XImage* MakeSharedImage(Display* display, const XWindowAttributes& attributes, std::int32_t width,
                        std::int32_t height, XShmSegmentInfo& segment) {
  if (!XShmQueryExtension(display)) return nullptr;
  XImage* image = XShmCreateImage(display, attributes.visual,
                                  static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                                  &segment, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height));
  if (!image) return nullptr;
  segment.shmid = shmget(IPC_PRIVATE,
                         static_cast<std::size_t>(image->bytes_per_line) *
                             static_cast<std::size_t>(height),
                         IPC_CREAT | 0600);
  void* memory = segment.shmid >= 0 ? shmat(segment.shmid, nullptr, 0) : nullptr;
  // shmat reports failure as the address -1, not as null, so both are ruled out.
  const bool mapped = memory != nullptr && memory != reinterpret_cast<void*>(-1);
  segment.shmaddr = image->data = mapped ? static_cast<char*>(memory) : nullptr;
  segment.readOnly = False;
  bool attached = false;
  if (mapped) {
    // A server on another machine, or one that may not read this process's memory, refuses.
    XErrorTrap trap;
    // A nonzero return only means the request was sent; a refusal arrives later as an X error,
    // which the sync brings in while the trap still stands.
    attached = XShmAttach(display, &segment) != 0;
    XSync(display, False);
    attached = attached && !trap.Failed();
  }
  // Marked for removal at once: the segment goes with the last process detached from it, even
  // if this one dies.
  if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
  if (attached) return image;
  if (mapped) shmdt(memory);
  // The segment is already unmapped here, so the image must not keep its address.
  image->data = nullptr;
  XDestroyImage(image);
  return nullptr;
}

}  // namespace

XFrameImage::~XFrameImage() { Release(); }

void XFrameImage::Release() {
  if (Image) {
    if (Shared) {
      // The server detaches first, and the sync waits until it has done so before the memory is
      // unmapped here.
      XShmDetach(OnDisplay, &Segment);
      XSync(OnDisplay, False);
      shmdt(Segment.shmaddr);
      Image->data = nullptr;
    }
    XDestroyImage(Image);  // frees the data of an unshared image
    Image = nullptr;
  }
  if (Context) XFreeGC(OnDisplay, Context);
  Context = nullptr;
  Shared = false;
  Plane = {};
}

bool XFrameImage::Make(Display* display, Window window, std::int32_t width,
                       std::int32_t height) {
  Release();
  // Set only after Release, which needs the previous display to free the old image and context.
  OnDisplay = display;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  Image = MakeSharedImage(display, attributes, width, height, Segment);
  Shared = Image != nullptr;
  if (!Image) {
    Image = XCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth),
                         ZPixmap, 0, nullptr, static_cast<unsigned>(width),
                         static_cast<unsigned>(height), 32, 0);
    if (!Image) return false;
    // Taken from calloc because XDestroyImage hands the pixels of an unshared image to free.
    Image->data = static_cast<char*>(std::calloc(
        static_cast<std::size_t>(Image->bytes_per_line), static_cast<std::size_t>(height)));
    if (!Image->data) {
      XDestroyImage(Image);
      Image = nullptr;
      return false;
    }
  }
  if (!SuitsBgraWords(*Image)) {
    // Release leaves this flag set, so later Prepare calls return nullptr without building an
    // image again.
    VisualUnsuited = true;
    Release();
    return false;
  }
  Context = XCreateGC(display, window, 0, nullptr);
  // The row step is counted in 32-bit pixels: 404 bytes a row give 101.
  Plane = {reinterpret_cast<std::uint32_t*>(Image->data), width, height,
           Image->bytes_per_line / 4};
  return true;
}

TPixelPlane* XFrameImage::Prepare(Display* display, Window window, std::int32_t width,
                                  std::int32_t height) {
  if (VisualUnsuited || width <= 0 || height <= 0) return nullptr;
  const bool fits = Image && OnDisplay == display && Image->width == width &&
                    Image->height == height;
  if (!fits && !Make(display, window, width, height)) return nullptr;
  return &Plane;
}

void XFrameImage::Put(Window window) {
  if (!Image) return;
  const unsigned width = static_cast<unsigned>(Image->width);
  const unsigned height = static_cast<unsigned>(Image->height);
  if (Shared) {
    // False asks for no completion event, as the XSync below does the waiting.
    XShmPutImage(OnDisplay, window, Context, Image, 0, 0, 0, 0, width, height, False);
  } else {
    XPutImage(OnDisplay, window, Context, Image, 0, 0, 0, 0, width, height);
  }
  // The next frame writes the image again: the server must have read it by then.
  XSync(OnDisplay, False);
}
