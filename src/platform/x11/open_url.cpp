// Opening a web address: xdg-open, started directly with the address as its one argument (no
// shell reads it). Without xdg-open the user is told, with the address, so that a click never
// seems to do nothing; what xdg-open then does is its own business.

#include <FL/Fl.H>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <string>

#include "host/message_box.h"
#include "host/platform.h"

extern char** environ;

namespace {

constexpr double ReapInterval = 1.0;  // seconds

// xdg-open hands the address on and ends; collect it so it does not linger as a zombie.
void Reap(void* data) {
  const pid_t child = static_cast<pid_t>(reinterpret_cast<std::intptr_t>(data));
  if (waitpid(child, nullptr, WNOHANG) == 0) Fl::repeat_timeout(ReapInterval, Reap, data);
}

}  // namespace

void OpenUrl(const char* address, void*) {
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(address), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) {
    ShowMessageBox(std::string("Cannot open ") + address +
                       ": xdg-open was not found. Install xdg-utils, or open the address in a "
                       "browser.",
                   "Benthorix");
    return;
  }
  Fl::add_timeout(ReapInterval, Reap, reinterpret_cast<void*>(static_cast<std::intptr_t>(child)));
}
