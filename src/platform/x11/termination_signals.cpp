#include "platform/x11/termination_signals.h"

#include <FL/Fl.H>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace {

int Pipe[2] = {-1, -1};  // read end, write end
void (*Listener)() = nullptr;
struct sigaction EarlierTerm {};
struct sigaction EarlierInt {};

void OnSignal(int) {
  // Only what is safe inside a signal handler: one write, whose failure (a full pipe) loses
  // nothing, since one byte waiting is enough.
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(Pipe[1], &byte, 1);
}

void OnPipeReadable(int fd, void*) {
  char bytes[16];
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
  if (Listener) Listener();
}

}  // namespace

TerminationSignalWatch::TerminationSignalWatch(void (*onSignal)()) {
  Listener = onSignal;
  if (pipe(Pipe) != 0) {
    Pipe[0] = Pipe[1] = -1;
    return;  // the signals keep their default: the program still ends, only less tidily
  }
  for (int fd : Pipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  Fl::add_fd(Pipe[0], FL_READ, OnPipeReadable);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &EarlierTerm);
  sigaction(SIGINT, &action, &EarlierInt);
}

TerminationSignalWatch::~TerminationSignalWatch() {
  if (Pipe[0] < 0) return;
  sigaction(SIGTERM, &EarlierTerm, nullptr);
  sigaction(SIGINT, &EarlierInt, nullptr);
  Fl::remove_fd(Pipe[0]);
  close(Pipe[0]);
  close(Pipe[1]);
  Pipe[0] = Pipe[1] = -1;
  Listener = nullptr;
}
