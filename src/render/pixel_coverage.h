#pragma once
// Triangles that cannot touch a pixel.
//
// A filled triangle writes exactly the pixels whose centres it covers (the frame buffer has one
// sample per pixel). Far off, most of a caterpillar's or a hair's triangles are smaller than a
// pixel and fall between the centres: they draw nothing, yet software GL sets each one up, which
// costs more than transforming and lighting its vertices. Finding them on the CPU, from the
// world positions a batch already holds, is far cheaper than handing them to the driver.
//
// The test is conservative: a triangle is reported empty only when no pixel centre lies within
// a margin of it that is wider than every rounding between this arithmetic and the
// rasteriser's (its float transforms, its sub-pixel snapping, the fill rule on shared edges), so
// dropping it leaves the picture the same to the byte.

#include <GL/gl.h>

// A vertex on the window, in pixels, as GL would place it.
struct TWindowPoint {
  double X = 0, Y = 0;
  // How far the rasteriser's own position of the vertex may lie from (X, Y), in pixels.
  double Slack = 0;
  // The columns and rows of the pixel centres within Slack of (X, Y) horizontally and
  // vertically; first after last when there is none.
  int FirstColumn = 0, LastColumn = -1, FirstRow = 0, LastRow = -1;
  // False for a vertex GL would clip at the near plane or that the arithmetic lost: a triangle
  // with such a vertex is never reported empty.
  bool Known = false;
};

// The window rectangle that holds a set of vertices, each where GL would place it.
struct TWindowBox {
  double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
  double Slack = 0;    // as for a point
  bool Known = false;  // as for a point: false for a box that reaches past the near or far plane
};

class TWindowProjection {
 public:
  // GL's projection and model-view matrices and its viewport as they are now, for positions
  // none of whose coordinates is larger than `reach` in size.
  static TWindowProjection Current(double reach);

  // False when pixels are not plain filled single samples (a multisampled frame buffer,
  // polygons drawn as lines or points, or smoothed): then no triangle may be reported empty.
  bool Usable() const { return UsableForCoverage; }
  TWindowPoint Project(const GLfloat position[3]) const;
  // The box around everything in the world box from `low` to `high`.
  TWindowBox Project(const double low[3], const double high[3]) const;
  // A vertex inside the world box that gave `box`: the box's bounds hold for it, which spares
  // working them out again.
  TWindowPoint ProjectWithin(const GLfloat position[3], const TWindowBox& box) const;

  // The sign of the window orientation (counter-clockwise positive) that a triangle shows when
  // it faces the eye with its corners counter-clockwise as seen from its front: +1 or -1, or 0
  // when the matrices are not a plain perspective view and no side can be named.
  int FacingSign() const { return Facing; }

 private:
  TWindowPoint AtNormalised(double x, double y, double slack) const;

  double M[16] = {};     // projection * model-view, column-major
  double Error[4] = {};  // how far GL's float arithmetic may take each clip coordinate
  double ViewportX = 0, ViewportY = 0, HalfWidth = 0, HalfHeight = 0;
  bool UsableForCoverage = false;
  int Facing = 0;
};

// Whether the window triangle a, b, c is turned so that GL shows its back (orientation opposite
// to `frontSign`) wherever within their slack GL places its corners; false when it is near
// edge-on, or for a vertex not known.
bool TriangleShowsItsBack(const TWindowPoint& a, const TWindowPoint& b, const TWindowPoint& c,
                          int frontSign);

// How many pixel centres the box may hold, counted up to `cap` (an unknown box holds `cap`).
int PixelCentresIn(const TWindowBox& box, int cap);

// False only when the triangle certainly covers no pixel centre.
bool TriangleMayCoverAPixel(const TWindowPoint& a, const TWindowPoint& b, const TWindowPoint& c);
