#pragma once
// The view volume of the current frame, for skipping objects that cannot show.
//
// Every test is conservative: an object is reported outside only when its bounding sphere lies
// wholly behind one of the six clip planes, so anything that could touch a pixel is still drawn.

// Takes the projection matrix and the model-view matrix as they are right now (the camera just
// applied) and keeps the six planes of the volume in world coordinates.
void CaptureViewVolume();

// False only when the sphere of `radius` around (x, y, z), world units, is certainly outside.
bool SphereInView(double x, double y, double z, double radius);

// Culling on (the default) or off: with it off every sphere counts as inside, which draws the
// picture as it is without culling, for comparison.
void SetViewCulling(bool on);
bool ViewCullingOn();
