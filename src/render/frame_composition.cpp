#include "render/frame_composition.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>

#include "render/caterpillar_drawing.h"
#include "render/display_lists.h"
#include "render/jellyfish_drawing.h"
#include "render/light_shaft_drawing.h"
#include "render/particle_drawing.h"
#include "render/projection.h"
#include "render/sea_floor_drawing.h"
#include "render/view_volume.h"
#include "world/world_state.h"

GLfloat ViewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
TVector3f ViewRight{1, 0, 0};
TVector3f ViewUp{0, 1, 0};

namespace {

constexpr GLfloat SpotExponent = 20.0f;

// Each light shaft is also a positional spotlight. A dark shaft's light would add exactly zero
// to every vertex while llvmpipe still evaluates it per vertex, so it gets no light at all.
// The lit shafts take the lowest light numbers, in shaft order, and the rest are switched off:
// GL sums the lights in number order, so each vertex gets the very same sum as with every
// shaft on its own number, while the set of enabled lights is only ever the first k. Software
// GL builds its lighting code for each set of enabled lights it meets; with shafts fading in
// and out one by one, a light per shaft met up to 128 sets over a run, each compiled in the
// middle of the animation and kept for good, which grew the process by tens of megabytes.
void SetShaftLights() {
  GLenum light = GL_LIGHT0;
  for (const TLightShaft& shaft : LightShafts) {
    if (ShaftIsDark(shaft)) continue;
    glEnable(light);
    // The view is already on the model-view matrix, so the position is in world coordinates.
    glLightfv(light, GL_POSITION, &shaft.Position.x);
    glLightfv(light, GL_AMBIENT, &shaft.Colour.x);
    glLightfv(light, GL_DIFFUSE, &shaft.Colour.x);
    glLightfv(light, GL_SPECULAR, &shaft.Colour.x);
    glLightfv(light, GL_SPOT_DIRECTION, &shaft.Direction.x);
    glLightf(light, GL_SPOT_CUTOFF, static_cast<GLfloat>(shaft.Cutoff));
    glLightf(light, GL_SPOT_EXPONENT, SpotExponent);
    ++light;
  }
  const GLenum end = GL_LIGHT0 + static_cast<GLenum>(LightShafts.size());
  for (; light < end; ++light) glDisable(light);
}

}  // namespace

void ApplyCamera() {
  gluLookAt(CameraEye.x, CameraEye.y, CameraEye.z, CameraLookAt.x, CameraLookAt.y,
            CameraLookAt.z, 0, 1, 0);
  glGetFloatv(GL_MODELVIEW_MATRIX, ViewMatrix);
  ViewRight = {ViewMatrix[0], ViewMatrix[4], ViewMatrix[8]};
  ViewUp = {ViewMatrix[1], ViewMatrix[5], ViewMatrix[9]};
  CaptureViewVolume();
}

void SetupFrame() {
  ApplyFrameProjection();
  const TVector4f c = WaterColour;  // one copy serves the whole set-up
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, &c.x);
  glEnable(GL_LIGHTING);
  ApplyCamera();
  SetShaftLights();
  glFogfv(GL_FOG_COLOR, &c.x);
  // This frame is already cleared: the colour set here clears the next one.
  glClearColor(c.x, c.y, c.z, 0);
  glPolygonMode(GL_FRONT, GL_FILL);
  glDepthMask(GL_TRUE);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

namespace {
TScenePasses Passes;
}  // namespace

void SetScenePasses(const TScenePasses& passes) { Passes = passes; }

void DrawScene() {
  SetupFrame();
  if (ShowFloor && Passes.Floor) DrawMeshList(FloorList, *FloorMesh, CameraEye);
  if (ShowSurface && Passes.Surface) DrawMeshList(SurfaceList, *SurfaceMesh, CameraEye);
  if (Passes.LightShafts) DrawLightShafts();
  if (Passes.Creatures) {
    DrawCaterpillars();
    DrawJellyfishes();
  }
  if (Passes.Bubbles) DrawParticles();
}
