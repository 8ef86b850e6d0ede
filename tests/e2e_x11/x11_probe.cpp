// A small Xlib tool for the end-to-end tests: makes and destroys windows and looks at pixels,
// so that the tests need few X utilities. Every command prints its answer on one line.
//
//   x11_probe create W H     maps a W x H window that outlives this process; prints its id
//   x11_probe destroy ID     destroys a window
//   x11_probe close ID       asks a window to close, as a close box does (WM_DELETE_WINDOW)
//   x11_probe pixels ID      checksum and mean brightness (0..255) of a window's contents
//   x11_probe pixels ID X Y W H   the same of the W x H part of it at X,Y (window coordinates)
//   x11_probe halves ID W H  from one read of the 2W x H part at the window's origin: the
//                            share (0..1) of pixels in which its two halves differ, and the
//                            share in which the left half differs from itself moved 10 pixels
//   x11_probe top            the topmost mapped window: id, x, y, width, height,
//                            override-redirect (1 or 0)
//   x11_probe geometry ID    x, y, width, height (in root coordinates) and the window's parent
//   x11_probe children ID    the ids of a window's children, bottom to top, on one line
//   x11_probe resize ID W H  resizes a window
//   x11_probe grabbed        whether another client holds the pointer and the keyboard grab:
//                            "pointer keyboard", each 1 or 0
//   x11_probe cursor         whether the server draws the pointer where it is now: "shown",
//                            or "hidden" when every pixel of its cursor image is transparent
//
// Window ids are read in decimal or with 0x; "root" names the root window.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

Display* display = nullptr;
bool failed = false;

int OnError(Display*, XErrorEvent*) {
  failed = true;
  return 0;
}

Window ParseWindow(const char* text) {
  if (std::strcmp(text, "root") == 0) return DefaultRootWindow(display);
  return static_cast<Window>(std::strtoul(text, nullptr, 0));
}

int Create(int width, int height) {
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
  const Window window =
      XCreateWindow(display, DefaultRootWindow(display), 10, 10, width, height, 0,
                    CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
  XStoreName(display, window, "probe window");
  XMapWindow(display, window);
  // The window must outlive this process: the test destroys it when it chooses.
  XSetCloseDownMode(display, RetainPermanent);
  XSync(display, False);
  std::printf("%lu\n", window);
  return 0;
}

// The part at x,y of width x height; a width of 0 means the whole window.
int Pixels(Window window, int x, int y, int width, int height) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  if (width == 0) {
    width = attributes.width;
    height = attributes.height;
  }
  XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
  if (!image) return 1;
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  double brightness = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      hash = (hash ^ pixel) * 1099511628211ull;
      const unsigned long r = (pixel & image->red_mask) >> __builtin_ctzl(image->red_mask);
      const unsigned long g = (pixel & image->green_mask) >> __builtin_ctzl(image->green_mask);
      const unsigned long b = (pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask);
      brightness += (r + g + b) / 3.0;
    }
  }
  std::printf("%016llx %.1f\n", static_cast<unsigned long long>(hash),
              brightness / (static_cast<double>(image->width) * image->height));
  XDestroyImage(image);
  return 0;
}

// Share (0..1) of the W x H pixels at x1,y1 and x2,y2 of one image that differ.
double DifferingShare(XImage* image, int width, int height, int x1, int y1, int x2, int y2) {
  long differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      differing += XGetPixel(image, x1 + x, y1 + y) != XGetPixel(image, x2 + x, y2 + y);
    }
  }
  return differing / (static_cast<double>(width) * height);
}

// Compares the left and right W x H halves of the 2W x H part at the window's origin, both
// from one read so that a frame arriving between two reads cannot make them differ, and the
// left half with itself moved 10 pixels down and right (next to 0 when it is one flat colour).
int Halves(Window window, int width, int height) {
  constexpr int kShift = 10;
  if (width <= kShift || height <= kShift) return 2;
  XImage* image = XGetImage(display, window, 0, 0, 2 * width, height, AllPlanes, ZPixmap);
  if (!image) return 1;
  const double between = DifferingShare(image, width, height, 0, 0, width, 0);
  const double flat =
      DifferingShare(image, width - kShift, height - kShift, 0, 0, kShift, kShift);
  XDestroyImage(image);
  std::printf("%.6f %.6f\n", between, flat);
  return 0;
}

int Top() {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    return 1;
  }
  // Children come bottom to top.
  for (unsigned int i = count; i-- > 0;) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable) {
      std::printf("%lu %d %d %d %d %d\n", children[i], attributes.x, attributes.y,
                  attributes.width, attributes.height, attributes.override_redirect ? 1 : 0);
      XFree(children);
      return 0;
    }
  }
  if (children) XFree(children);
  return 1;
}

int Geometry(Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  Window root = None, parent = None, child = None;
  Window* children = nullptr;
  unsigned int count = 0;
  XQueryTree(display, window, &root, &parent, &children, &count);
  if (children) XFree(children);
  int x = 0, y = 0;
  XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
  std::printf("%d %d %d %d %lu\n", x, y, attributes.width, attributes.height, parent);
  return 0;
}

int Children(Window window) {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 1;
  for (unsigned int i = 0; i < count; ++i) std::printf(i ? " %lu" : "%lu", children[i]);
  std::printf("\n");
  if (children) XFree(children);
  return 0;
}

int Grabbed() {
  const Window root = DefaultRootWindow(display);
  const int pointer = XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync,
                                   GrabModeAsync, None, None, CurrentTime);
  if (pointer == GrabSuccess) XUngrabPointer(display, CurrentTime);
  const int keyboard =
      XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  if (keyboard == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
  XSync(display, False);
  std::printf("%d %d\n", pointer == AlreadyGrabbed ? 1 : 0, keyboard == AlreadyGrabbed ? 1 : 0);
  return 0;
}

// The cursor image the server shows, whichever window or grab chose it: a program that hides
// the pointer does so with a cursor of transparent pixels.
int PointerCursor() {
  int eventBase = 0, errorBase = 0;
  if (!XFixesQueryExtension(display, &eventBase, &errorBase)) return 1;
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) return 1;
  bool shown = false;
  for (int i = 0; i < image->width * image->height; ++i) {
    if ((image->pixels[i] >> 24) != 0) shown = true;  // ARGB: any pixel not fully transparent
  }
  XFree(image);
  std::printf("%s\n", shown ? "shown" : "hidden");
  return 0;
}

int CloseRequest(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

int Usage() {
  std::fprintf(stderr, "usage: x11_probe create W H | destroy ID | close ID | "
                       "pixels ID [X Y W H] | halves ID W H | top | geometry ID | "
                       "children ID | resize ID W H | grabbed | cursor\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_probe: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(OnError);
  const std::string command = argv[1];
  int status = 2;
  if (command == "create" && argc == 4) {
    status = Create(std::atoi(argv[2]), std::atoi(argv[3]));
  } else if (command == "destroy" && argc == 3) {
    XDestroyWindow(display, ParseWindow(argv[2]));
    XSync(display, False);
    status = 0;
  } else if (command == "close" && argc == 3) {
    status = CloseRequest(ParseWindow(argv[2]));
  } else if (command == "pixels" && argc == 3) {
    status = Pixels(ParseWindow(argv[2]), 0, 0, 0, 0);
  } else if (command == "pixels" && argc == 7) {
    status = Pixels(ParseWindow(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                    std::atoi(argv[5]), std::atoi(argv[6]));
  } else if (command == "halves" && argc == 5) {
    status = Halves(ParseWindow(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
  } else if (command == "top" && argc == 2) {
    status = Top();
  } else if (command == "geometry" && argc == 3) {
    status = Geometry(ParseWindow(argv[2]));
  } else if (command == "children" && argc == 3) {
    status = Children(ParseWindow(argv[2]));
  } else if (command == "resize" && argc == 5) {
    XResizeWindow(display, ParseWindow(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    XSync(display, False);
    status = 0;
  } else if (command == "grabbed" && argc == 2) {
    status = Grabbed();
  } else if (command == "cursor" && argc == 2) {
    status = PointerCursor();
  } else {
    return Usage();
  }
  XCloseDisplay(display);
  return failed ? 1 : status;
}
