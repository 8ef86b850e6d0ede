#include "render/particle_drawing.h"

#include <GL/gl.h>

#include "render/billboards.h"
#include "render/frame_composition.h"
#include "render/texture_loader.h"
#include "world/world_state.h"

void DrawParticle(const TParticle& p) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  TextureOn(p.TextureSlot);
  glColor4fv(&p.Colour.x);  // its alpha is the particle's life
  glPushMatrix();
  DrawBillboard(p.X, p.Y, p.Z, p.Size, ViewRight, ViewUp, p.Angle);
  glPopMatrix();
}

void DrawParticles() {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  // Lighting stays on: with colour material each bubble's colour is its ambient and diffuse
  // material under the water light and the shaft lights. Bubbles are not fogged.
  glEnable(GL_COLOR_MATERIAL);
  glPolygonMode(GL_FRONT, GL_FILL);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_FOG);
  glMaterialf(GL_FRONT, GL_SHININESS, 1.0f);
  for (const TParticle& p : ParticleList) DrawParticle(p);
  TextureOff();
  glEnable(GL_FOG);
  glPopAttrib();
}
