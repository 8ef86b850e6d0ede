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

// A caterpillar's body sphere whose radius spans fewer pixels than this is drawn coarse.
constexpr double CoarseBodySphereBelowPixels = 3;
