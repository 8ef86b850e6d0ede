// Opening a web address: xdg-open, started directly with the address as its one argument (no
// shell reads it). Without xdg-open, or when it ends without opening the address (it finds no
// browser), the user is told in a box that names the address, so that a click never seems to do
// nothing. What xdg-open and the browser it starts print is theirs: it goes nowhere, rather than
// into our standard error as lines the user cannot act on.

#include <FL/Fl.H>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "host/message_box.h"
#include "host/platform.h"

extern char** environ;

namespace {

constexpr double ReapInterval = 0.25;  // seconds

struct Opening {
  pid_t Child;
  const char* Address;
};

void SayNotOpened(const char* address, const char* why) {
  ShowMessageBox(std::string("Cannot open ") + address + ": " + why, "Benthorix");
}

// xdg-open hands the address on and ends; collect it so it does not linger as a zombie, and say
// so when it could not open the address.
void Reap(void* data) {
  auto* opening = static_cast<Opening*>(data);
  int status = 0;
  const pid_t reaped = waitpid(opening->Child, &status, WNOHANG);
  if (reaped == 0) {
    Fl::repeat_timeout(ReapInterval, Reap, data);
    return;
  }
  const char* address = opening->Address;
  delete opening;
  if (reaped > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    SayNotOpened(address, "no web browser could open it. Open the address in a browser.");
  }
}

}  // namespace

void OpenUrl(const char* address, void*) {
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(address), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failure = posix_spawnp(&child, program, &quiet, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (failure != 0) {
    SayNotOpened(address,
                 "xdg-open was not found. Install xdg-utils, or open the address in a browser.");
    return;
  }
  Fl::add_timeout(ReapInterval, Reap, new Opening{child, address});
}
