#pragma once
// What the renderer needs from the program that runs it, handed over at start: how to tell the
// user of a failure, and where the pictures are. The renderer calls nothing else outside itself
// and the world.

#include <string_view>

#include "render/embedded_resources.h"
#include "render/failure_reporter.h"

// The resource of this type and name, compared without regard to ASCII case; nullptr if there
// is none.
using TPictureFinder = const TEmbeddedResource* (*)(std::string_view type, std::string_view name);

struct TRendererImports {
  TFailureReporter Report = nullptr;  // nullptr: failures go unreported
  TPictureFinder FindPicture = nullptr;  // nullptr: no pictures, everything drawn untextured
};
