// The settings' registry on Linux, with a display or without one: a file in the user's
// configuration folder, so that a program without a display reads what the settings dialog
// saved.

#include "host/platform.h"
#include "platform/posix/reg_file_registry.h"

Registry& UserRegistry() {
  static RegFileRegistry registry(DefaultSettingsFile());
  return registry;
}
