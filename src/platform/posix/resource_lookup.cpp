// The pictures on Linux, with or without a display: compiled into the program as a table of byte
// arrays.

#include "host/platform.h"
#include "render/embedded_resources.h"

const TEmbeddedResource* FindEmbeddedResource(std::string_view type, std::string_view name) {
  return FindInResourceTable(type, name);
}
