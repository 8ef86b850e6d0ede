#pragma once
// Waiting on the compositor's connection, and the signals that end a run from outside
// (SIGTERM, SIGINT, SIGHUP): while a SignalWatch lives, they only mark that they came, and the
// wait returns at once; the handlers from before come back when it goes.

#include <wayland-client.h>

#include <csignal>

class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  int Fd() const;   // readable once a signal came
  bool Came();      // whether one came since the watch began

 private:
  struct sigaction Previous[3];
};

// What a wait found.
struct WaitResult {
  bool ConnectionLost = false;
  bool SignalCame = false;
};

// Dispatches what the compositor sent, sends what we asked, and waits up to `timeoutMs` (0: not
// at all, -1: without end) for more events or a signal, then dispatches those.
WaitResult DispatchAndWait(wl_display* display, SignalWatch& signals, int timeoutMs);
