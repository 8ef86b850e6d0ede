#pragma once
// Camera-facing textured squares: bubbles, light glows and caterpillar eyes.

#include "world/vector_math.h"

// Draws one quad centred on (x, y, z) in the current model coordinates, spanned by `right` and
// `up` (half edge `size` when they are unit vectors), with the bound texture turned by `angle`
// degrees about its centre (0: not turned). The caller sets texture, colour, blending, depth
// mask and lighting; on return the matrix mode is model-view and the texture wraps with repeat.
void DrawBillboard(double x, double y, double z, double size, TVector3f right, TVector3f up,
                   double angle);

// The parts of DrawBillboard, for passes that draw many squares with one texture: the caller
// clamps the bound texture's wrap (a turned picture's corners reach outside 0..1 and take the
// edge texels) and restores it once for the whole run.

// Loads the texture matrix that turns the picture by `angle` degrees about its centre; the
// matrix mode is model-view again on return.
void TurnPicture(double angle);

// Loads the identity texture matrix; the matrix mode is model-view again on return.
void UnturnPicture();

// The square alone, with texture coordinates 0..1 at its corners.
void DrawBillboardQuad(double x, double y, double z, double size, TVector3f right, TVector3f up);

// The square's four corners in DrawBillboardQuad's order, with the texture coordinates the
// texture matrix of TurnPicture(angle) would give them (0..1 when `angle` is 0): for drawing
// many squares, each with its own turn, in one array.
struct TBillboardCorner {
  float Position[3];
  float TexCoord[2];
};
void BillboardCorners(double x, double y, double z, double size, TVector3f right, TVector3f up,
                      double angle, TBillboardCorner corners[4]);

// Clamps (true) or repeats (false) the bound texture at its edges, in both directions. Clamping
// takes the edge texels where the context offers it (GL 1.2), else GL 1.1's GL_CLAMP.
void ClampBoundTexture(bool clamp);

// Looks at the current context for the clamp ClampBoundTexture uses; StartRenderer calls it.
void ChooseClampedWrap();
