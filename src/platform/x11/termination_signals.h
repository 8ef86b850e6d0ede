#pragma once
// SIGTERM and SIGINT as events of FLTK's loop. XScreenSaver ends its hack with SIGTERM, and a
// hack started from a terminal is ended with Ctrl+C: either way the run should end like any
// other, with its GL context released and status 0, not cut off in the middle of a frame. The
// handler only writes a byte to a pipe that the loop watches; the rest happens in the loop.

// While it lives, the two signals call `onSignal` from FLTK's loop (once per signal caught,
// the first one included if it came before the loop began waiting). The signals' earlier
// handlers come back when it goes.
class TerminationSignalWatch {
 public:
  explicit TerminationSignalWatch(void (*onSignal)());
  ~TerminationSignalWatch();
  TerminationSignalWatch(const TerminationSignalWatch&) = delete;
  TerminationSignalWatch& operator=(const TerminationSignalWatch&) = delete;
};
