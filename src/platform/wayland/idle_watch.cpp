// The idle watch: the compositor says when the seat has been idle for the time asked and when
// the user is back (ext-idle-notify-v1, or KDE's older idle protocol where that is all it
// offers), and each idle spell shows the screensaver, this very
// program run again with --wayland /S, which ends itself on input; when the compositor says the
// user is back first, the watch ends it. It never locks the screen.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>

#include "ext-idle-notify-v1-client.h"
#include "kde-idle-client.h"
#include "host/wayland_platform.h"
#include "platform/wayland/event_wait.h"
#include "platform/wayland/wayland_globals.h"

extern char** environ;

namespace {

constexpr int ChildCheckMs = 250;  // how soon a saver that ended by itself is noticed

struct Watch {
  pid_t Saver = 0;  // the screensaver's process while it runs
  bool Idle = false;
  bool BackNow = false;
};

void OnIdled(void* data, ext_idle_notification_v1*) {
  static_cast<Watch*>(data)->Idle = true;
}
void OnResumed(void* data, ext_idle_notification_v1*) {
  Watch& watch = *static_cast<Watch*>(data);
  watch.Idle = false;
  watch.BackNow = true;
}
const ext_idle_notification_v1_listener NotificationListener = {OnIdled, OnResumed};

void OnKdeIdle(void* data, org_kde_kwin_idle_timeout*) { OnIdled(data, nullptr); }
void OnKdeResumed(void* data, org_kde_kwin_idle_timeout*) { OnResumed(data, nullptr); }
const org_kde_kwin_idle_timeout_listener KdeTimeoutListener = {OnKdeIdle, OnKdeResumed};

pid_t StartSaver() {
  // The program that runs is the one running now, whatever the name it was started by.
  std::string self = "/proc/self/exe";
  char* arguments[] = {const_cast<char*>("benthorix"), const_cast<char*>("--wayland"),
                       const_cast<char*>("/S"), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments, environ) != 0) {
    std::cerr << "benthorix: could not start the screensaver" << std::endl;
    return 0;
  }
  return child;
}

void EndSaver(Watch& watch) {
  if (watch.Saver == 0) return;
  kill(watch.Saver, SIGTERM);
  waitpid(watch.Saver, nullptr, 0);
  watch.Saver = 0;
}

void NoticeSaverEnded(Watch& watch) {
  if (watch.Saver != 0 && waitpid(watch.Saver, nullptr, WNOHANG) == watch.Saver) watch.Saver = 0;
}

}  // namespace

int RunWaylandIdleWatch(std::int64_t idleSeconds) {
  WaylandGlobals globals;
  std::string whyNot;
  if (!globals.Connect(whyNot)) {
    std::cerr << "benthorix: --idle needs a Wayland desktop: " << whyNot << std::endl;
    return 1;
  }
  if ((!globals.IdleNotifier && !globals.KdeIdle) || !globals.Seat) {
    std::cerr << "benthorix: this compositor does not tell when the desktop is idle "
                 "(neither ext-idle-notify-v1 nor KDE's idle protocol); start the screensaver from an idle tool instead, such "
                 "as: swayidle -w timeout 300 'benthorix /S'"
              << std::endl;
    return 1;
  }
  Watch watch;
  const auto milliseconds = static_cast<std::uint32_t>(idleSeconds * 1000);
  ext_idle_notification_v1* notification = nullptr;
  org_kde_kwin_idle_timeout* kdeTimeout = nullptr;
  if (globals.IdleNotifier) {
    notification = ext_idle_notifier_v1_get_idle_notification(globals.IdleNotifier, milliseconds,
                                                              globals.Seat);
    ext_idle_notification_v1_add_listener(notification, &NotificationListener, &watch);
  } else {
    kdeTimeout = org_kde_kwin_idle_get_idle_timeout(globals.KdeIdle, globals.Seat, milliseconds);
    org_kde_kwin_idle_timeout_add_listener(kdeTimeout, &KdeTimeoutListener, &watch);
  }

  SignalWatch signals;
  int status = 0;
  while (true) {
    const WaitResult waited = DispatchAndWait(globals.Display, signals, ChildCheckMs);
    if (waited.SignalCame) break;
    if (waited.ConnectionLost) {
      status = 1;
      break;
    }
    NoticeSaverEnded(watch);
    if (watch.BackNow) {
      watch.BackNow = false;
      EndSaver(watch);
    }
    // One showing per idle spell: a saver that input ended waits for the next.
    if (watch.Idle && watch.Saver == 0) {
      watch.Saver = StartSaver();
      watch.Idle = false;
    }
  }
  EndSaver(watch);
  if (notification) ext_idle_notification_v1_destroy(notification);
  if (kdeTimeout) org_kde_kwin_idle_timeout_release(kdeTimeout);
  return status;
}
