#pragma once
// When the back of a closed shape cannot show.
//
// Seen from outside, every point of a closed surface lies behind a part of the same surface that
// faces the eye, and GL fills the triangles facing the eye over every pixel those turned away
// fill. So while the depth test lets only the nearest fragment through and that fragment takes
// the place of what lies under it, the triangles turned away draw nothing that stays. Software
// GL sets each of them up all the same; leaving them out of a draw spares that.
//
// Blending by source alpha counts as taking the place when every alpha is at least
// NearlyOpaqueAlpha: what lies behind then adds at most one level of an 8-bit colour. (A
// caterpillar's segments fade in towards an alpha of 1 that float rounding never quite reaches,
// so they are drawn blended for good.)

#include <GL/gl.h>

inline constexpr float NearlyOpaqueAlpha = 254.0f / 255.0f;
// Above any alpha: no shape's back is hidden.
inline constexpr float NoAlphaHidesBacks = 2.0f;

// The least alpha of a closed shape's vertex colours at which, under GL's current state, each of
// its fragments takes the place of anything farther at its pixel, so that its back is hidden:
// 0 when nothing blends, NearlyOpaqueAlpha when blending by source alpha takes the alpha from
// the vertex colours, and NoAlphaHidesBacks when no alpha will do (or, with `coloured` false,
// when the draw has no vertex colours and blends), as too while SetBackRemoval(false) is in
// force.
float AlphaThatHidesBacks(bool coloured);

// On by default; off draws every triangle as given, for comparison.
void SetBackRemoval(bool on);
bool BackRemovalOn();
