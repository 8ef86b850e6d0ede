#include "render/particle_drawing.h"

#include <GL/gl.h>

#include <cmath>
#include <optional>

#include "render/billboards.h"
#include "render/frame_composition.h"
#include "render/texture_loader.h"
#include "render/view_volume.h"
#include "world/world_state.h"

namespace {

// A bubble shows when its square reaches into the view (its corners lie Size * sqrt(2) from
// its centre) and it has any opacity left: with the additive blend an alpha of 0 adds nothing.
bool ParticleShows(const TParticle& p) {
  if (!(p.Colour.w > 0)) return false;
  return SphereInView(p.X, p.Y, p.Z, std::fabs(p.Size) * 1.4142135623730951);
}

// Texture, its wrap and the picture's turn are set only when they change from one bubble to the
// next: nearly every bubble uses the same picture, and the driver validates each change again.
class TParticleState {
 public:
  void Use(const TParticle& p) {
    if (!Slot || p.TextureSlot != *Slot) {
      if (Slot) ClampBoundTexture(false);
      Slot = p.TextureSlot;
      TextureOn(*Slot);
      ClampBoundTexture(true);
    }
    if (p.Angle != 0) {
      TurnPicture(p.Angle);
      Turned = true;
    } else if (Turned) {
      UnturnPicture();
      Turned = false;
    }
  }

  // Hands every texture back with repeating wrap and the texture matrix unturned.
  void Finish() {
    if (Slot) ClampBoundTexture(false);
    if (Turned) UnturnPicture();
    TextureOff();
  }

 private:
  std::optional<TTextureSlot> Slot;  // none bound yet
  bool Turned = false;
};

}  // namespace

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
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  TParticleState state;
  for (const TParticle& p : ParticleList) {
    if (!ParticleShows(p)) continue;
    state.Use(p);
    glColor4fv(&p.Colour.x);  // its alpha is the particle's life
    DrawBillboardQuad(p.X, p.Y, p.Z, p.Size, ViewRight, ViewUp);
  }
  state.Finish();
  glEnable(GL_FOG);
  glPopAttrib();
}
