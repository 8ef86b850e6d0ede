#include "render/particle_drawing.h"

#include <GL/gl.h>

#include <cmath>
#include <optional>
#include <vector>

#include "render/billboards.h"
#include "render/camera_basis.h"
#include "render/texture_loader.h"
#include "render/view_volume.h"

namespace {

// Every particle is a bubble, drawn with the bubble's picture.
constexpr TTextureSlot BubblePicture = TTextureSlot::Babel;

// A bubble shows when its square reaches into the view (its corners lie Size * sqrt(2) from
// its centre) and it has any opacity left: with the additive blend an alpha of 0 adds nothing.
bool ParticleShows(const TParticle& p) {
  if (!(p.Colour.w > 0)) return false;
  return SphereInView(p.X, p.Y, p.Z, std::fabs(p.Size) * 1.4142135623730951);
}

// The bubbles, drawn as one array of quads in their order. Each turns its picture by its own
// angle, so the turn goes into its texture coordinates rather than into the texture matrix,
// which would end the array at every bubble.
class TParticleRun {
 public:
  void Add(const TParticle& p) {
    if (!Slot) Switch(BubblePicture);
    TBillboardCorner corners[4];
    BillboardCorners(p.X, p.Y, p.Z, p.Size, ViewRight, ViewUp, p.Angle, corners);
    for (const TBillboardCorner& corner : corners) Vertices.push_back({corner, p.Colour});
  }

  // Draws what is gathered; the lighting of every vertex takes the current normal, as before.
  void Flush() {
    if (Vertices.empty()) return;
    constexpr GLsizei stride = sizeof(TVertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, Vertices[0].Corner.Position);
    glTexCoordPointer(2, GL_FLOAT, stride, Vertices[0].Corner.TexCoord);
    glColorPointer(4, GL_FLOAT, stride, &Vertices[0].Colour.x);  // its alpha is the life
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(Vertices.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    Vertices.clear();
  }

  // Hands every texture back with repeating wrap; the next frame starts with none bound.
  void Finish() {
    Flush();
    if (Slot) ClampBoundTexture(false);
    Slot.reset();
    TextureOff();
  }

 private:
  // A turned picture's corners reach outside 0..1 and take the edge texels.
  void Switch(TTextureSlot slot) {
    if (Slot) ClampBoundTexture(false);
    Slot = slot;
    TextureOn(slot);
    ClampBoundTexture(true);
  }

  struct TVertex {
    TBillboardCorner Corner;
    TVector4f Colour;
  };
  std::vector<TVertex> Vertices;
  std::optional<TTextureSlot> Slot;  // none bound yet
};

}  // namespace

void DrawParticles(const std::vector<TParticle>& particles) {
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
  static TParticleRun run;
  for (const TParticle& p : particles) {
    if (ParticleShows(p)) run.Add(p);
  }
  run.Finish();
  glEnable(GL_FOG);
  glPopAttrib();
}
