#include "platform/x11/termination_signals.h"

#include <FL/Fl.H>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace {

constexpr int EndedByHandStatus = 0;
constexpr int ErrorStatus = 1;

int Pipe[2] = {-1, -1};  // read end, write end
void (*Listener)() = nullptr;
volatile std::sig_atomic_t LoopListens = 0;
volatile std::sig_atomic_t BoxesUp = 0;

void OnSignal(int) {
  // Only what is safe inside a signal handler: one write, whose failure (a full pipe) loses
  // nothing, since one byte waiting is enough; or the end of the process.
  if (LoopListens && BoxesUp == 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(Pipe[1], &byte, 1);
    return;
  }
  _exit(BoxesUp > 0 ? ErrorStatus : EndedByHandStatus);
}

void OnPipeReadable(int fd, void*) {
  char bytes[16];
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
  if (Listener) Listener();
}

}  // namespace

void InstallTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void SetErrorBoxUp(bool up) { BoxesUp = BoxesUp + (up ? 1 : -1); }

TerminationSignalWatch::TerminationSignalWatch(void (*onSignal)()) {
  Listener = onSignal;
  if (pipe(Pipe) != 0) {
    Pipe[0] = Pipe[1] = -1;
    return;  // a signal then ends the program on the spot: less tidily, but at once
  }
  for (int fd : Pipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  Fl::add_fd(Pipe[0], FL_READ, OnPipeReadable);
  LoopListens = 1;
}

TerminationSignalWatch::~TerminationSignalWatch() {
  LoopListens = 0;
  if (Pipe[0] < 0) return;
  Fl::remove_fd(Pipe[0]);
  close(Pipe[0]);
  close(Pipe[1]);
  Pipe[0] = Pipe[1] = -1;
  Listener = nullptr;
}
