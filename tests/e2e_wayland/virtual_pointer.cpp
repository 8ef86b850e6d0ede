// virtual_pointer X Y [X Y]...: moves a pointer of its own on the compositor's seat to each
// layout position in turn (absolute, over the layout's WIDTHxHEIGHT given by the environment's
// LAYOUT_SIZE, default 1280x720), a quarter of a second apart, then holds the pointer a second
// more and leaves. The compositor must offer the wlroots virtual-pointer protocol (sway does).
// With no positions given, it reads them from standard input, "X Y" a line, and moves to each
// as it comes: a test can then hold the pointer still until the client has heard of it.
//
// A headless seat has a pointer only while this runs: a client learns of it a moment after it
// came, and asks for its pointer then. The second's hold lets a busy client get there before
// the pointer goes, and so hear where the last move took it.

#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace {

zwlr_virtual_pointer_manager_v1* Manager = nullptr;
wl_seat* Seat = nullptr;

void OnGlobal(void*, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
  if (std::string_view(interface) == zwlr_virtual_pointer_manager_v1_interface.name) {
    Manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::string_view(interface) == wl_seat_interface.name && !Seat) {
    Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemove};

}  // namespace

void MoveTo(wl_display* display, zwlr_virtual_pointer_v1* pointer, unsigned x, unsigned y,
            unsigned width, unsigned height) {
  static std::uint32_t time = 0;
  zwlr_virtual_pointer_v1_motion_absolute(pointer, time += 10, x, y, width, height);
  zwlr_virtual_pointer_v1_frame(pointer);
  wl_display_roundtrip(display);
}

int main(int argc, char** argv) {
  if (argc == 2 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: virtual_pointer [X Y]...\n");
    return 2;
  }
  unsigned width = 1280, height = 720;
  if (const char* size = std::getenv("LAYOUT_SIZE")) std::sscanf(size, "%ux%u", &width, &height);
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "virtual_pointer: no Wayland compositor\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &RegistryListener, nullptr);
  wl_display_roundtrip(display);
  if (!Manager) {
    std::fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointer\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(Manager, Seat);
  if (argc == 1) {
    unsigned x = 0, y = 0;
    while (std::scanf("%u %u", &x, &y) == 2) MoveTo(display, pointer, x, y, width, height);
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    MoveTo(display, pointer, static_cast<unsigned>(std::atoi(argv[i])),
           static_cast<unsigned>(std::atoi(argv[i + 1])), width, height);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  wl_display_disconnect(display);
  return 0;
}
