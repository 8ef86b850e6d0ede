#pragma once
// How many window pixels a camera-facing square spans, for choosing how its picture is sampled.
//
// A billboard lies parallel to the window, so its picture is stretched evenly over it: when its
// sides span at least as many pixels as the picture has texels (and a little less, down to
// 1/sqrt(2) of that), GL samples the picture's largest level, filtered, whichever level a
// mipmapped texture would otherwise choose. Software GL then draws the same pixels faster from a
// texture without mipmaps, since it no longer works out a level for every four pixels.

#include <GL/gl.h>

#include "render/billboards.h"

class TBillboardFootprint {
 public:
  // GL's projection and model-view matrices and its viewport as they are now.
  static TBillboardFootprint Current();

  // The shorter side, in pixels, of the square with these corners (BillboardCorners' order);
  // 0 when a corner lies on or behind the eye's plane, where the square is clipped.
  double ShorterSide(const TBillboardCorner corners[4]) const;

 private:
  struct TWindowPosition {
    double X = 0, Y = 0;
    bool InFront = false;
  };
  TWindowPosition Place(const float position[3]) const;

  GLdouble M[16] = {};  // projection * model-view, column-major
  double HalfWidth = 0, HalfHeight = 0;
};

// Whether a billboard whose shorter side spans `side` pixels samples only the largest level of
// a picture `pictureSize` texels wide and high. The bound is a quarter short of the picture's
// size, where GL's nearest level is still the largest; any wider margin of rounding is kept.
bool SamplesOnlyTheLargestLevel(double side, int pictureSize);
