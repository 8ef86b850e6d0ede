#pragma once
// Everything a platform layer provides, and nothing more. Each platform (src/platform/x11,
// src/platform/win32, and src/platform/offscreen for programs with no display) defines every
// function below exactly once, so the linker tells when one is missing. The portable code calls down only through these; the platform calls up through
// RunProgram (host/entry_point.h) and ScreenSaverSession (host/screensaver_session.h).
//
// No system header is needed to read this one: handles travel as void* or plain integers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "render/cpu_stretch.h"
#include "render/embedded_resources.h"

class Registry;

// ---- Run modes: each runs until it ends and returns the program's exit status.

// The full-screen screensaver, on a window made by the platform (a ScreenSaverSession).
int RunFullScreen();
// The preview inside the host's window named by `handleText`, the argument after /P, in the
// platform's own notation; a bad handle is reported ('<text>' is not a valid integer value).
int RunPreview(const std::string& handleText);
// The settings dialog; Save writes through `registry`.
int RunSettingsDialog(Registry& registry);

// How XScreenSaver's modes draw, besides the world.
struct HackOptions {
  bool ShowFps = false;  // the frame-rate overlay in the lower-left corner
  // The world has run 30 seconds when the first frame is drawn, so that a preview chosen in
  // XScreenSaver's settings shows creatures at once instead of an empty sea. XScreenSaver's
  // modes set it unless told -empty-sea; /S and /P keep the world's own start.
  bool PopulatedSea = false;
  // A rest after every frame, in microseconds, as XScreenSaver's -delay asks; none: the
  // session's own pace (the display's refresh, every second one on a software renderer).
  std::optional<std::int32_t> DelayMicroseconds;
  // Set by the entry point for XScreenSaver's modes; false for /S and /P.
  bool XScreenSaverMode = false;
};

// XScreenSaver's ways of running a hack: into the window it hands over (-root), into a given
// window (-window-id), or in an ordinary window of the hack's own (-window).
struct XScreenSaverModes {
  int (*Root)(const HackOptions& options);
  int (*WindowId)(const std::string& handleText, const HackOptions& options);
  int (*Window)(const HackOptions& options);
};

// The platform's XScreenSaver modes, or nullptr where there is no XScreenSaver: the command line
// then takes only /S, /P and "anything else opens the settings dialog".
const XScreenSaverModes* XScreenSaverRunModes();

// ---- Window and GL context: the platform makes the screensaver's window, not yet shown, and a
// double-buffered RGBA context with a depth buffer current on it, then tells the session how
// that went (ScreenSaverSession::Start) with one of these. (No value is called None: X's
// headers make that name a macro.)

enum class GlSetupResult {
  ContextCurrent,     // all went well
  NoPixelFormat,      // no pixel format or visual matches the request
  PixelFormatNotSet,  // the window could not take it
  NoContext,          // no rendering context could be made
  ContextNotCurrent,  // the context could not be made current
};

// Asks the driver to wait for the display's refresh at each swap, where it can. Called once,
// right after the context became current. Returns whether the driver took the request, as far
// as the platform can tell; the session's frame pacer checks that against the swaps themselves.
bool RequestSwapIntervalOne();

// Presents the frame just drawn on the screensaver's window (the buffer swap).
void SwapGlBuffers();

// ---- Presenting a frame as an image
// Software GL charges a whole window of fragments for any full-window write, so a frame drawn
// small is cheapest stretched on the processor into an image of the window's size, which the
// platform shows in place of the buffer swap.

// Whether the platform can show such images on the screensaver's window at all. Asked once,
// when the session starts.
bool CanPresentFrameImage();
// An image of width x height pixels for the next frame (its top row first, each pixel the bytes
// blue, green, red and one more, unused, in memory), where the platform can show one on the
// window now; nullptr where it cannot, and the frame is then swapped as usual. The caller fills
// every pixel and calls PresentFrameImage before asking again.
TPixelPlane* FrameImage(std::int32_t width, std::int32_t height);
// Shows the image that FrameImage gave, in place of the buffer swap.
void PresentFrameImage();

// ---- Memory

// Hands the memory the heap holds free back to the system where the allocator keeps it (glibc's
// does; Windows' heap gives large free blocks back by itself). The session calls it every few
// seconds while it draws: software GL frees each frame's blocks of triangles, and a heap that
// keeps them all grows to the largest frame of the run.
void ReturnFreeHeap();

// ---- Frame pacing

// The refresh rate in Hz of the display the screensaver's window is on (of the primary one when
// the window is on none or on several); 0 when it is not known.
double DisplayRefreshRate();

// The session has no frame to draw for the next `counts` of ClockFrequency() (at most one
// refresh period). The platform's loop sleeps until then, or until an event comes, which it
// handles at once as always; then it runs the next pass. Called from a pass, which returns
// right after: the platform may sleep here or in its loop.
void IdleFor(std::int64_t counts);

// ---- Message box

// A modal box with `text`, titled `caption`, with no owner window; it returns when the user
// closes it. Portable code calls ShowMessageBox (host/message_box.h), which writes the text to
// standard error first; RunProgram installs this box behind it.
void ShowSystemMessageBox(const std::string& text, const std::string& caption);

// ---- Registry

// The current user's registry, where the settings live (on Windows the real one under
// HKEY_CURRENT_USER; on Linux a file in the user's configuration folder). Lives for the run.
Registry& UserRegistry();

// ---- Resources

// The built-in resource of this type and name (the six pictures, type "TGA"), both compared
// without regard to ASCII case; nullptr if there is none. The data stays for the whole run.
// Windows looks in the executable's resources; elsewhere the pictures are compiled into the
// program (FindInResourceTable, render/embedded_resources.h). The session hands it to the
// renderer at start.
const TEmbeddedResource* FindEmbeddedResource(std::string_view type, std::string_view name);

// ---- Time

// A monotonic clock for the frame clock: its reading now, in counts of ClockFrequency().
std::int64_t ClockReading();
// Counts per second of ClockReading() (1000000000 for nanoseconds; the performance counter's
// frequency on Windows).
std::int64_t ClockFrequency();

// ---- Open URL

// Opens the web address in the user's browser and returns at once. When the system has nothing
// to open it with, the user is told so. `owner`: the window that any box of the system's
// belongs to, or nullptr.
void OpenUrl(const char* address, void* owner);
