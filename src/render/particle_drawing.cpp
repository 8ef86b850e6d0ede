#include "render/particle_drawing.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "render/billboard_footprint.h"
#include "render/billboards.h"
#include "render/render_state.h"
#include "render/texture_loader.h"
#include "render/view_volume.h"

namespace {

// Every particle is a bubble, drawn with the bubble's picture; the near ones with its twin that
// samples the largest level alone, which they would take from the mipmapped one too.
constexpr TTextureSlot BubblePicture = TTextureSlot::Babel;
constexpr TTextureSlot NearBubblePicture = TTextureSlot::BabelMagnified;

// A bubble shows when its square reaches into the view (its corners lie Size * sqrt(2) from
// its centre) and it has any opacity left: with the additive blend an alpha of 0 adds nothing.
bool ParticleShows(const TParticle& p) {
  if (!(p.Colour.w > 0)) return false;
  return SphereInView(p.X, p.Y, p.Z, std::fabs(p.Size) * 1.4142135623730951);
}

// Bubbles as one array of quads a picture. Each turns its picture by its own angle, so the turn
// goes into its texture coordinates rather than into the texture matrix, which would end the
// array at every bubble. The far and the near bubbles make two arrays: the blend adds each
// bubble's light to what lies behind it, and the frame buffer's sums (capped at full
// brightness) come out the same in any order.
class TParticleArray {
 public:
  void Add(const TBillboardCorner corners[4], const TVector4f& colour) {
    for (int k = 0; k < 4; ++k) Vertices.push_back({corners[k], colour});
  }

  // Draws what is gathered with the picture; the lighting of every vertex takes the current
  // normal, as before.
  void Draw(TTextureSlot picture) {
    if (Vertices.empty()) return;
    TextureOn(picture);
    // A turned picture's corners reach outside 0..1 and take the edge texels.
    ClampBoundTexture(true);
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
    // Hands the texture back with repeating wrap.
    ClampBoundTexture(false);
    Vertices.clear();
  }

 private:
  struct TVertex {
    TBillboardCorner Corner;
    TVector4f Colour;
  };
  std::vector<TVertex> Vertices;
};

void DrawBubbles(const std::vector<TParticle>& particles) {
  static TParticleArray far, near;
  const TBillboardFootprint footprint = TBillboardFootprint::Current();
  const int nearPictureSize = PictureSize(NearBubblePicture);
  const TCameraBasis& camera = Renderer.Camera;
  for (const TParticle& p : particles) {
    if (!ParticleShows(p)) continue;
    TBillboardCorner corners[4];
    BillboardCorners(p.X, p.Y, p.Z, p.Size, camera.ViewRight, camera.ViewUp, p.Angle, corners);
    if (SamplesOnlyTheLargestLevel(footprint.ShorterSide(corners), nearPictureSize)) {
      near.Add(corners, p.Colour);
    } else {
      far.Add(corners, p.Colour);
    }
  }
  far.Draw(BubblePicture);
  near.Draw(NearBubblePicture);
  // The next frame starts with no texture on.
  TextureOff();
}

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
  DrawBubbles(particles);
  glEnable(GL_FOG);
  glPopAttrib();
}
