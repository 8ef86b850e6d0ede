#pragma once
// The images a Wayland surface shows a frame finished on the processor in, in place of EGL's
// buffer: a small ring of wl_shm buffers of the surface's buffer size, each in shared memory of
// its own, lent to the compositor when attached and filled again only once it has handed the
// buffer back (wl_buffer.release). The pixels are XRGB8888, on a little-endian processor the
// bytes blue, green, red and one unused in memory: what a frame's read-back writes.

#include <wayland-client.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "render/cpu_stretch.h"

// Where one buffer of the ring is.
enum class ShmBufferState {
  Unmade,            // no buffer in this place of the ring yet
  Free,              // ours to fill
  Filling,           // handed out for the next frame, not yet attached
  HeldByCompositor,  // attached; the compositor reads it until it releases it
};

struct ShmFrameBuffer {
  ShmBufferState State = ShmBufferState::Unmade;
  wl_buffer* Buffer = nullptr;
  std::uint32_t* Pixels = nullptr;  // the shared memory, mapped
  std::size_t Bytes = 0;
  std::int32_t Width = 0, Height = 0;
};

class ShmFrameBuffers {
 public:
  // Three buffers: one the compositor shows, one it may still be reading while it takes the
  // next, and one being filled.
  static constexpr std::size_t RingSize = 3;

  explicit ShmFrameBuffers(wl_shm* shm) : Shm(shm) {}
  ~ShmFrameBuffers();
  ShmFrameBuffers(const ShmFrameBuffers&) = delete;
  ShmFrameBuffers& operator=(const ShmFrameBuffers&) = delete;

  // The image to fill for the next frame, width x height pixels, top row first: a buffer the
  // compositor does not hold, made as needed (buffers of another size are dropped). nullptr
  // when the compositor holds every buffer of the ring, or no shared memory can be had.
  TPixelPlane* Prepare(std::int32_t width, std::int32_t height);
  // Attaches the image Prepare gave to `surface`, all of it damaged, and commits: it takes the
  // place of whatever buffer the surface showed before, EGL's too.
  void Present(wl_surface* surface);

 private:
  bool Make(ShmFrameBuffer& slot, std::int32_t width, std::int32_t height);
  static void Drop(ShmFrameBuffer& slot);

  wl_shm* Shm = nullptr;
  std::array<ShmFrameBuffer, RingSize> Ring;
  ShmFrameBuffer* Prepared = nullptr;
  TPixelPlane Plane;
};
