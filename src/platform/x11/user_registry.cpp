// The settings' registry on Linux: a file in the user's configuration folder.

#include "host/platform.h"
#include "settings/reg_file_registry.h"

Registry& UserRegistry() {
  static RegFileRegistry registry(DefaultSettingsFile());
  return registry;
}
