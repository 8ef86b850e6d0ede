#pragma once
// Level of detail: how large a shape shows on the window, for drawing the ones that cover few
// pixels with fewer triangles. Far off, a caterpillar's body sphere spans a pixel or two and its
// six-sided outline cannot be told from a coarser one, while every triangle costs software GL
// its set-up however few pixels it covers.

#include <GL/gl.h>

#include <cstddef>
#include <vector>

#include "world/jellyfish.h"

class TDetailLevel {
 public:
  // GL's projection and model-view matrices (the camera applied) and its viewport as they are
  // now: the drawing size counts, so a frame drawn at a smaller render scale needs less detail.
  static TDetailLevel Current();

  // About how many pixels the radius of a sphere of `radius` around (x, y, z), in the current
  // model coordinates, spans on the window; as large as can be for one reaching the eye's plane.
  double PixelRadius(double x, double y, double z, double radius) const;

  // The same view for coordinates that are drawn moved by (x, y, z).
  TDetailLevel Moved(double x, double y, double z) const;

 private:
  GLdouble Depth[4] = {0, 0, 0, 0};  // the clip matrix's w row: a point's distance before the eye
  double PixelsPerUnitAtDepthOne = 1e30;  // every shape large: full detail until Current is taken
};

// A jellyfish's hair is a chain of thin tubes, one a link. Up to MostHairLinksJoined links in a
// row are drawn as one straight tube where the hair is thinner than HairThinBelowPixels on the
// window and each point between them lies within HairBendBelowPixels of that tube's axis: far
// off, a hair is a line narrower than a pixel, and its curve is smooth at that size.
inline constexpr double HairTubeRadius = 0.2;
inline constexpr double HairThinBelowPixels = 0.5;   // the tube's radius
inline constexpr double HairBendBelowPixels = 0.25;  // a point's distance from the chord
inline constexpr std::size_t MostHairLinksJoined = 4;

// How many links of the hair through `points` are drawn as one tube from points[first] on: at
// least one (while one is left), and as many more as the rule above allows. `detail` measures
// the points as given (TDetailLevel::Moved for points drawn shifted).
std::size_t HairLinksJoined(const TDetailLevel& detail, const std::vector<TWlosPoint>& points,
                            std::size_t first);

// How finely a caterpillar's body sphere is drawn (its slices and stacks) by how many pixels its
// radius spans, finest first; the last step holds down to nothing. Every point of a sphere
// drawn so lies between its inradius (the least distance from the centre to a face) and its
// radius; at the largest radius of each coarser step, its faces sink at most 0.6, 0.6 and 0.8
// of a pixel deeper than the finest sphere's, and fewer stacks than slices keep it roundest for
// the triangles (five slices and four stacks are as round as five and five). Spheres from
// the first step's size up are drawn exactly as before.
struct TBodySphereStep {
  double FromPixels;  // the step holds for a radius of at least this many pixels
  int Slices, Stacks;
};
inline constexpr TBodySphereStep BodySphereSteps[] = {
    {8, 6, 6}, {4, 5, 4}, {2, 5, 3}, {0, 3, 3}};

// The step (its place in BodySphereSteps) of a body sphere whose radius spans `pixelRadius`
// pixels (PixelRadius's figure); a figure that is not a number counts as large.
std::size_t BodySphereStep(double pixelRadius);
