#pragma once
// Everything the renderer keeps from one call to the next, in one place: the GL objects its
// start makes and its stop deletes, the drawing area, what each frame captures of the camera for
// the passes after it, the spine cache, and the switches that tests and benchmarks turn.
// Private to src/render. The one instance, Renderer, belongs to renderer.cpp: StartRenderer
// fills it, StopRenderer empties it; every pass reads it while a frame is drawn.

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

#include "render/quadric_geometry.h"
#include "render/scene_passes.h"
#include "render/view_layout.h"
#include "world/vector_math.h"

// The GL objects of one start, all on the context it ran on. StopRenderer deletes them.
struct TRendererObjects {
  // The one GLU quadric, for every sphere, cylinder and disk; made before anything is built
  // from it. Not null exactly while the renderer runs.
  GLUquadric* Quadric = nullptr;
  // Texture names by slot (TTextureSlot): 0 "swiatlo", 1 "snop", 2 "tlo", 3 "syf", 4 "waz",
  // 5 and 6 "babel"; 7..9 keep a name but never get a picture. All ten are generated together
  // before the first load.
  GLuint TextureIds[10] = {};
  // The larger side of each slot's largest level in texels, 0 while it has no picture.
  int PictureSizes[10] = {};
  // The display lists compiled once at start-up.
  GLuint FloorList = 0;
  GLuint SurfaceList = 0;
  GLuint ConeList = 0;  // double cone (spindle jellyfish)
  GLuint BellList = 0;  // bell jellyfish body
  // The texture a frame drawn at a render scale is copied into before it is stretched
  // (scaled_frame.h), made at the first such frame, and its size in texels.
  GLuint StretchTexture = 0;
  std::int32_t StretchWidth = 0, StretchHeight = 0;
};

// The drawing area: the window's size in pixels, from which every frame sets its projection,
// and its views (empty: the whole window is one view).
struct TDrawingArea {
  std::int32_t Width = 1;
  std::int32_t Height = 1;
  std::vector<TView> Views;
  double Scale = 1.0;  // the render scale the scene is drawn at (render_scale.h)
  // A frame drawn below scale 1 is left in the lower-left corner for the caller to stretch
  // (SetStretchLeftToCaller), and the size of what the last frame left there.
  bool StretchLeftToCaller = false;
  std::int32_t DrawnWidth = 1, DrawnHeight = 1;
  // The last frame drawn below scale 1: each view at full size and as drawn, for the read-back.
  std::vector<TView> FullViews, DrawnViews;
};

// The camera as the billboards and the culling need it: the model-view matrix right after the
// camera is applied (column-major, as GL returns it), and the camera's right and up axes in
// world space taken from it. Captured once a frame by ApplyCamera, read by every pass after.
struct TCameraBasis {
  GLfloat ViewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  TVector3f ViewRight{1, 0, 0};
  TVector3f ViewUp{0, 1, 0};
};

// The frame's view volume as six planes in world coordinates, captured with the camera.
struct TPlane {
  double A = 0, B = 0, C = 0, D = 0;  // A x + B y + C z + D >= 0 inside; (A, B, C) unit length
};
struct TViewVolume {
  TPlane Planes[6];
  bool Captured = false;  // no frame yet: everything counts as inside
};

// The spines drawn in recent frames, by size (see spine_cache.h).
struct TSpineSize {
  double Base, Length;
  bool operator==(const TSpineSize& o) const {
    // Bitwise, like the geometry: two sizes share a shape only if they are the same input.
    return std::memcmp(this, &o, sizeof *this) == 0;
  }
};
struct TSpineSizeHash {
  std::size_t operator()(const TSpineSize& s) const {
    std::uint64_t a, b;
    std::memcpy(&a, &s.Base, sizeof a);
    std::memcpy(&b, &s.Length, sizeof b);
    return std::hash<std::uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ull));
  }
};
struct TCachedSpine {
  TQuadricShape Shape;
  std::uint32_t LastFrame = 0;
};
struct TSpineCache {
  std::unordered_map<TSpineSize, TCachedSpine, TSpineSizeHash> Spines;
  std::uint32_t SpineFrame = 0;
  TQuadricShape Passing;  // the latest size asked for once, not kept
};

// What tests and benchmarks switch off to compare or measure; a stop and a start keep them.
struct TRendererSwitches {
  bool Culling = true;      // skip what lies outside the view volume (view_volume.h)
  bool BackRemoval = true;  // leave out the hidden backs of closed shapes (hidden_backs.h)
  TScenePasses Passes;      // the passes DrawScene draws (frame_composition.h)
};

// Scratch of the read-back of a frame drawn small (frame_readback.h), kept between frames.
struct TReadbackScratch {
  std::vector<std::uint32_t> Corner;    // the drawn corner, GL's rows bottom to top
  std::vector<std::uint32_t> RowCache;  // the stretch's
};

struct TRendererState {
  TRendererObjects Objects;
  // The wrap of a clamped picture on the context of this start: GL_CLAMP, or clamping to the
  // edge where the context offers it (ChooseClampedWrap, billboards.h).
  GLint ClampedWrap = GL_CLAMP;
  // Whether the context can bias the choice of mipmap level (ChooseLodBias, texture_loader.h).
  bool LodBiasAvailable = false;
  TDrawingArea Area;
  TCameraBasis Camera;
  TViewVolume Volume;
  TSpineCache SpineCache;
  TRendererSwitches Switches;
  TReadbackScratch Readback;
};

extern TRendererState Renderer;
