#include "platform/wayland/event_wait.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int WatchedSignals[3] = {SIGTERM, SIGINT, SIGHUP};
int Pipe[2] = {-1, -1};  // read end, write end
volatile std::sig_atomic_t SignalArrived = 0;

void OnSignal(int) {
  // Only what is safe in a handler: a flag and one write, whose failure (a full pipe) loses
  // nothing, since one byte waiting is enough.
  SignalArrived = 1;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(Pipe[1], &byte, 1);
}

}  // namespace

SignalWatch::SignalWatch() {
  SignalArrived = 0;
  if (pipe2(Pipe, O_NONBLOCK | O_CLOEXEC) != 0) Pipe[0] = Pipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(WatchedSignals[i], &action, &Previous[i]);
}

SignalWatch::~SignalWatch() {
  for (int i = 0; i < 3; ++i) sigaction(WatchedSignals[i], &Previous[i], nullptr);
  for (int& fd : Pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

int SignalWatch::Fd() const { return Pipe[0]; }

bool SignalWatch::Came() { return SignalArrived != 0; }

WaitResult DispatchAndWait(wl_display* display, SignalWatch& signals, int timeoutMs) {
  WaitResult result;
  while (wl_display_prepare_read(display) != 0) {
    if (wl_display_dispatch_pending(display) < 0) {
      result.ConnectionLost = true;
      return result;
    }
  }
  // A full socket is flushed on a later round; a broken one shows in the read below.
  wl_display_flush(display);
  pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {signals.Fd(), POLLIN, 0}};
  const int nfds = signals.Fd() >= 0 ? 2 : 1;
  const int ready = signals.Came() ? 0 : poll(fds, nfds, timeoutMs);
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLERR | POLLHUP))) {
    if (wl_display_read_events(display) < 0) result.ConnectionLost = true;
  } else {
    wl_display_cancel_read(display);
  }
  if (!result.ConnectionLost && wl_display_dispatch_pending(display) < 0) {
    result.ConnectionLost = true;
  }
  if (nfds == 2 && (fds[1].revents & POLLIN)) {
    char bytes[16];
    while (read(signals.Fd(), bytes, sizeof bytes) > 0) {
    }
  }
  result.SignalCame = signals.Came();
  return result;
}
