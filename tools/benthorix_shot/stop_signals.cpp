/*
 * Turns three signals into one flag: StopSignals installs the handler and later restores the
 * earlier ones, while StopRequested reads the flag.
 */
#include "stop_signals.h"

#include <csignal>

namespace {

constexpr int CaughtSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int CaughtCount = sizeof CaughtSignals / sizeof CaughtSignals[0];

// Nothing resets it, so a request outlives the StopSignals object that caught it.
volatile std::sig_atomic_t Requested = 0;
struct sigaction Earlier[CaughtCount];

void NoteRequest(int) { Requested = 1; }

}  // namespace

StopSignals::StopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteRequest;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < CaughtCount; ++i) sigaction(CaughtSignals[i], &action, &Earlier[i]);
}

StopSignals::~StopSignals() {
  for (int i = 0; i < CaughtCount; ++i) sigaction(CaughtSignals[i], &Earlier[i], nullptr);
}

bool StopRequested() { return Requested != 0; }
