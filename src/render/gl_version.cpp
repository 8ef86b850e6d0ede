/*
 * Both checks read the driver's own strings afresh on every call, so answers follow whichever
 * context is current.
 */
#include "render/gl_version.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

// Numbers compare as integers, major first: "2.1" satisfies 1.3, and text not starting with
// major.minor gives false.
bool GlVersionAtLeast(int major, int minor) {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int have = 0, haveMinor = 0;
  if (version == nullptr || std::sscanf(version, "%d.%d", &have, &haveMinor) != 2) return false;
  return have > major || (have == major && haveMinor >= minor);
}

bool GlHasExtension(const char* name) {
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions != nullptr && std::strstr(extensions, name) != nullptr;
}
