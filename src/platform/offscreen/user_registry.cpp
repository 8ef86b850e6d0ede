// The settings' registry: the same file in the user's configuration folder as on X11, so that a
// program without a display reads what the settings dialog saved.

#include "host/platform.h"
#include "settings/reg_file_registry.h"

Registry& UserRegistry() {
  static RegFileRegistry registry(DefaultSettingsFile());
  return registry;
}
