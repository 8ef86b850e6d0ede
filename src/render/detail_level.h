#pragma once
// Level of detail: how large a shape shows on the window, for drawing the ones that cover few
// pixels with fewer triangles. Far off, a caterpillar's body sphere spans a pixel or two and its
// six-sided outline cannot be told from a coarser one, while every triangle costs software GL
// its set-up however few pixels it covers.

#include <GL/gl.h>

class TDetailLevel {
 public:
  // GL's projection and model-view matrices (the camera applied) and its viewport as they are
  // now: the drawing size counts, so a frame drawn at a smaller render scale needs less detail.
  static TDetailLevel Current();

  // About how many pixels the radius of a sphere of `radius` around (x, y, z), in the current
  // model coordinates, spans on the window; as large as can be for one reaching the eye's plane.
  double PixelRadius(double x, double y, double z, double radius) const;

 private:
  GLdouble Depth[4] = {0, 0, 0, 0};  // the clip matrix's w row: a point's distance before the eye
  double PixelsPerUnitAtDepthOne = 1e30;  // every shape large: full detail until Current is taken
};

// How finely a caterpillar's body sphere is drawn: its slices and stacks (as many of each) by
// how many pixels its radius spans, finest first; the last step holds down to nothing. An n-sided
// outline lies within r (1 - cos(180/n degrees)) of the round one, so at the largest radius of
// each coarser step the outline moves by at most about three quarters of a pixel from the
// six-sided one's. Spheres from the first step's size up are drawn exactly as before.
struct TBodySphereStep {
  double FromPixels;  // the step holds for a radius of at least this many pixels
  int Sides;
};
inline constexpr TBodySphereStep BodySphereSteps[] = {{8, 6}, {4, 5}, {2, 4}, {0, 3}};
inline constexpr int FinestBodySphereSides = BodySphereSteps[0].Sides;

// The sides of a body sphere whose radius spans `pixelRadius` pixels (PixelRadius's figure); a
// figure that is not a number counts as large.
int BodySphereSides(double pixelRadius);
