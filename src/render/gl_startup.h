#pragma once
// One-time start-up of the renderer. Needs a current GL context, the projection set and the
// quadric created: StartRenderer (renderer.h) does all three, then calls this.

#include "render/renderer_imports.h"
#include "world/world_state.h"

// Creates the texture names and loads the six pictures through `host` (a failed load goes to its
// reporter), sets the fixed GL state, and compiles the display lists from the started `world`.
void InitGL(const TRendererImports& host, const TWorld& world);

// Deletes the texture names and display lists InitGL made, on the context they were made on.
void ReleaseGL();
