#pragma once
// Composes every frame: per-frame GL state, camera, lights, then the scene in a fixed order.

// Sets up the frame, then draws floor, surface, light shafts, caterpillars, jellyfish and
// particles, in that order.
void DrawScene();

// Projection, water colour as ambient light, fog and next clear colour, camera, the seven
// spotlights, and the per-frame polygon mode, depth mask and texture matrix.
void SetupFrame();

// Looks from CameraEye at CameraLookAt and captures ViewMatrix, ViewRight and ViewUp.
void ApplyCamera();
