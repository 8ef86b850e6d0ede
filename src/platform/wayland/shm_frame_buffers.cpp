/*
 * Hands out shared-memory images for frames drawn on the processor and shows them on a surface.
 * Prepare picks or makes a buffer, the caller fills the returned plane, and Present attaches it;
 * the compositor's release event then makes the slot free again. The state in each slot ties these
 * steps together, so the display's events must be dispatched between frames for buffers to come
 * back.
 */
#include "platform/wayland/shm_frame_buffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::int32_t BytesPerPixel = 4;

// The listener's data is the slot itself, so a slot must keep its address while its buffer lives.
void OnRelease(void* data, wl_buffer*) {
  static_cast<ShmFrameBuffer*>(data)->State = ShmBufferState::Free;
}
const wl_buffer_listener ReleaseListener = {OnRelease};

}  // namespace

ShmFrameBuffers::~ShmFrameBuffers() {
  for (ShmFrameBuffer& slot : Ring) Drop(slot);
}

TPixelPlane* ShmFrameBuffers::Prepare(std::int32_t width, std::int32_t height) {
  // Cleared first, so that a Present after a failed Prepare does nothing.
  Prepared = nullptr;
  if (!Shm || width <= 0 || height <= 0) return nullptr;
  // A buffer the compositor still holds may go too: what it read stays as it was, since the
  // memory is never written again.
  for (ShmFrameBuffer& slot : Ring) {
    if (slot.State != ShmBufferState::Unmade && (slot.Width != width || slot.Height != height)) {
      Drop(slot);
    }
  }
  // A slot still Filling was handed out but never presented; taking it again keeps a skipped frame
  // from using up the ring.
  auto free = std::find_if(Ring.begin(), Ring.end(), [](const ShmFrameBuffer& slot) {
    return slot.State == ShmBufferState::Free || slot.State == ShmBufferState::Filling;
  });
  // A new buffer is made only when no existing one can be filled, so the ring grows on demand.
  if (free == Ring.end()) {
    free = std::find_if(Ring.begin(), Ring.end(), [](const ShmFrameBuffer& slot) {
      return slot.State == ShmBufferState::Unmade;
    });
    if (free == Ring.end() || !Make(*free, width, height)) return nullptr;
  }
  free->State = ShmBufferState::Filling;
  Prepared = &*free;
  Plane = {free->Pixels, width, height, width};
  return &Plane;
}

void ShmFrameBuffers::Present(wl_surface* surface) {
  if (!Prepared) return;
  wl_surface_attach(surface, Prepared->Buffer, 0, 0);
  wl_surface_damage(surface, 0, 0, INT32_MAX, INT32_MAX);
  wl_surface_commit(surface);
  Prepared->State = ShmBufferState::HeldByCompositor;
  Prepared = nullptr;
}

bool ShmFrameBuffers::Make(ShmFrameBuffer& slot, std::int32_t width, std::int32_t height) {
  const std::int32_t stride = width * BytesPerPixel;
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  // For example, 3840 x 2160 gives a stride of 15360 and 33177600 bytes, well within the limit.
  if (bytes > static_cast<std::size_t>(INT32_MAX)) return false;  // a pool's size is 32-bit
  const int fd = memfd_create("benthorix-frame", MFD_CLOEXEC);
  if (fd < 0) return false;
  void* mapped = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(bytes)) == 0) {
    mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  }
  if (mapped == MAP_FAILED) {
    close(fd);
    return false;
  }
  // The buffer keeps what it needs of the pool, and the compositor its own mapping.
  wl_shm_pool* pool = wl_shm_create_pool(Shm, fd, static_cast<std::int32_t>(bytes));
  slot.Buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_buffer_add_listener(slot.Buffer, &ReleaseListener, &slot);
  slot.Pixels = static_cast<std::uint32_t*>(mapped);
  slot.Bytes = bytes;
  slot.Width = width;
  slot.Height = height;
  slot.State = ShmBufferState::Free;
  return true;
}

// Resetting the slot returns it to Unmade, so Make can use it again.
void ShmFrameBuffers::Drop(ShmFrameBuffer& slot) {
  if (slot.State == ShmBufferState::Unmade) return;
  wl_buffer_destroy(slot.Buffer);
  munmap(slot.Pixels, slot.Bytes);
  slot = ShmFrameBuffer{};
}
