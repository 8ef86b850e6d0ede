/* Counts the frames a GL program presents: an LD_PRELOAD shim around glXSwapBuffers and
 * eglSwapBuffers (XScreenSaver's hacks present through EGL), and around XShmPutImage for a frame
 * Benthorix stretched on the processor and put into its window itself, that keeps the running
 * count in the file named by SWAP_COUNT_FILE, so that the benchmark can read it while the program
 * runs (and after it was stopped without a chance to say anything). Software GL's own swap puts
 * its image the same way: an image put during a swap is that swap's. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

typedef void (*glx_swap_fn)(void *display, unsigned long drawable);
typedef unsigned (*egl_swap_fn)(void *display, void *surface);

static int count_fd = -2;
static uint64_t frames;
static int in_swap;

static void count_frame(void) {
  if (count_fd == -2) {
    const char *path = getenv("SWAP_COUNT_FILE");
    count_fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
  }
  ++frames;
  if (count_fd >= 0) {
    /* Eight bytes at the start of the file, rewritten in place: one small write a frame. */
    if (pwrite(count_fd, &frames, sizeof frames, 0) != (ssize_t)sizeof frames) count_fd = -1;
  }
}

void glXSwapBuffers(void *display, unsigned long drawable) {
  static glx_swap_fn real;
  if (!real) real = (glx_swap_fn)dlsym(RTLD_NEXT, "glXSwapBuffers");
  in_swap = 1;
  if (real) real(display, drawable);
  in_swap = 0;
  count_frame();
}

typedef int (*shm_put_fn)(void *display, unsigned long drawable, void *gc, void *image, int src_x,
                          int src_y, int dst_x, int dst_y, unsigned width, unsigned height,
                          int send_event);

int XShmPutImage(void *display, unsigned long drawable, void *gc, void *image, int src_x,
                 int src_y, int dst_x, int dst_y, unsigned width, unsigned height,
                 int send_event) {
  static shm_put_fn real;
  if (!real) real = (shm_put_fn)dlsym(RTLD_NEXT, "XShmPutImage");
  const int ok = real ? real(display, drawable, gc, image, src_x, src_y, dst_x, dst_y, width,
                             height, send_event)
                      : 0;
  if (ok && !in_swap) count_frame();
  return ok;
}

unsigned eglSwapBuffers(void *display, void *surface) {
  static egl_swap_fn real;
  if (!real) real = (egl_swap_fn)dlsym(RTLD_NEXT, "eglSwapBuffers");
  const unsigned ok = real ? real(display, surface) : 0;
  if (ok) count_frame();
  return ok;
}
