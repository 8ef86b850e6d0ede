#include "render/gl_startup.h"

#include <GL/gl.h>

#include "render/billboards.h"
#include "render/display_lists.h"
#include "render/render_state.h"
#include "render/texture_loader.h"

namespace {

void LoadPictures(const TRendererImports& host) {
  glGenTextures(10, Renderer.Objects.TextureIds);
  // A picture that fails to load has shown its messages; its slot draws untextured.
  LoadTexture(TTextureSlot::Swiatlo, "swiatlo", TTextureMode::Mipmapped, host);
  LoadTexture(TTextureSlot::Snop, "snop", TTextureMode::Mipmapped, host);
  LoadTexture(TTextureSlot::Tlo, "tlo", TTextureMode::Mipmapped, host);
  LoadTexture(TTextureSlot::Syf, "syf", TTextureMode::Mipmapped, host);
  LoadTexture(TTextureSlot::Waz, "waz", TTextureMode::Mipmapped, host);
  if (LoadTexture(TTextureSlot::Babel, "babel", TTextureMode::Mipmapped, host)) {
    // Near bubbles take the same picture without its smaller levels, which they would not use.
    // Its failures were told once already.
    TRendererImports quiet = host;
    quiet.Report = nullptr;
    if (LoadTexture(TTextureSlot::BabelMagnified, "babel", TTextureMode::Mipmapped, quiet)) {
      SampleLargestLevelOnly(TTextureSlot::BabelMagnified);
    }
  }
  // The light-shaft cones stand near and large, their streaks a few texels wide: filtered from
  // the largest level, as when magnified, they look the same where the smaller levels would
  // have been chosen (on edge-on strips at their outline), and software GL chooses no level.
  SampleLargestLevelOnly(TTextureSlot::Snop);
}

void SetFixedState() {
  glClearColor(0, 0, 0, 0);  // the first frame is black; later ones clear to the water colour
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glShadeModel(GL_SMOOTH);

  // Exponential-squared fog hides the far reaches of the floor and surface. Start and end take
  // no part in this mode; the colour is replaced by the water colour every frame.
  glEnable(GL_FOG);
  glFogf(GL_FOG_START, 100.0f);
  glFogf(GL_FOG_END, 880.0f);
  glFogi(GL_FOG_MODE, GL_EXP2);
  glFogf(GL_FOG_DENSITY, 0.001f);
  const GLfloat fogColour[4] = {0.4f, 0.7f, 0.9f, 1.0f};
  glFogfv(GL_FOG_COLOR, fogColour);
  glHint(GL_FOG_HINT, GL_FASTEST);

  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // blending itself is switched per pass
  glEdgeFlag(GL_TRUE);
  glDisable(GL_NORMALIZE);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLfloat>(GL_MODULATE));
}

}  // namespace

void InitGL(const TRendererImports& host, const TWorld& world) {
  ChooseClampedWrap();
  ChooseLodBias();
  LoadPictures(host);
  SetFixedState();
  BuildDisplayLists(world);
}

void ReleaseGL() {
  DeletePictures();
  DeleteDisplayLists();
}
