#include "render/frame_composition.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>

#include "render/camera_basis.h"
#include "render/caterpillar_drawing.h"
#include "render/jellyfish_drawing.h"
#include "render/light_shaft_drawing.h"
#include "render/particle_drawing.h"
#include "render/projection.h"
#include "render/render_state.h"
#include "render/sea_floor_drawing.h"
#include "world/camera.h"
#include "world/caterpillar.h"
#include "world/jellyfish.h"
#include "world/light_shafts.h"
#include "world/particles.h"
#include "world/sea_floor_mesh.h"

namespace {

constexpr GLfloat SpotExponent = 20.0f;

// Each light shaft is also a positional spotlight, and every shaft keeps a light switched on,
// a dark one too: software GL builds its lighting code for each set of enabled lights it meets
// and keeps each build for good. With lights switched off for dark shafts, the count of lit
// shafts chose the set, and over a long run the shafts fading in and out met all eight counts,
// each compiled for every lit pass in the middle of the animation (about 3 MB a set at the
// largest settings). One set of seven is compiled once, when each pass first draws, and its
// lighting code for seven lights costs less than the eight sets together.
//
// The lit shafts take the lowest light numbers, in shaft order, and the dark ones follow: GL
// sums the lights in number order, and a dark light adds exactly zero (its colours are all 0),
// so each vertex gets the very same sum as with every shaft on its own number.
void SetShaftLights(const std::vector<TLightShaft>& shafts) {
  GLenum light = GL_LIGHT0;
  const auto setLight = [&light](const TLightShaft& shaft) {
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
  };
  for (const TLightShaft& shaft : shafts) {
    if (!ShaftIsDark(shaft)) setLight(shaft);
  }
  for (const TLightShaft& shaft : shafts) {
    if (ShaftIsDark(shaft)) setLight(shaft);
  }
}

}  // namespace

void SetupFrame(const TWorld& world, const TView* view) {
  ApplyFrameProjection(view);
  const TVector4f c = world.WaterColour;  // one copy serves the whole set-up
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, &c.x);
  glEnable(GL_LIGHTING);
  ApplyCamera(world.CameraEye, world.CameraLookAt);
  SetShaftLights(world.LightShafts);
  glFogfv(GL_FOG_COLOR, &c.x);
  // This frame is already cleared: the colour set here clears the next one.
  glClearColor(c.x, c.y, c.z, 0);
  glPolygonMode(GL_FRONT, GL_FILL);
  glDepthMask(GL_TRUE);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

void SetScenePasses(const TScenePasses& passes) { Renderer.Switches.Passes = passes; }

void DrawScene(const TWorld& world, const TView* view) {
  SetupFrame(world, view);
  const TScenePasses& passes = Renderer.Switches.Passes;
  const TRendererObjects& objects = Renderer.Objects;
  if (world.ShowFloor && passes.Floor) {
    DrawMeshList(objects.FloorList, *world.FloorMesh, world.CameraEye);
  }
  if (world.ShowSurface && passes.Surface) {
    DrawMeshList(objects.SurfaceList, *world.SurfaceMesh, world.CameraEye);
  }
  if (passes.LightShafts) DrawLightShafts(world.LightShafts);
  if (passes.Creatures) {
    DrawCaterpillars(world.CaterpillarList);
    DrawJellyfishes(world.JellyfishList);
  }
  if (passes.Bubbles) DrawParticles(world.ParticleList);
}
