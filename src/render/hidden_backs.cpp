#include "render/hidden_backs.h"

#include "render/render_state.h"

namespace {

GLint Integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

bool Boolean(GLenum name) {
  GLboolean value = GL_FALSE;
  glGetBooleanv(name, &value);
  return value == GL_TRUE;
}

// The depth test lets only a nearer fragment through and every fragment that passes is
// written, depth too; no other test could drop a nearer fragment and leave a farther one, and
// GL's own face culling is off, so that a shape's front is drawn.
bool DepthDecides() {
  if (!glIsEnabled(GL_DEPTH_TEST) || glIsEnabled(GL_ALPHA_TEST) ||
      glIsEnabled(GL_STENCIL_TEST) || glIsEnabled(GL_CULL_FACE) || !Boolean(GL_DEPTH_WRITEMASK)) {
    return false;
  }
  const GLint function = Integer(GL_DEPTH_FUNC);
  return function == GL_LESS || function == GL_LEQUAL;
}

// A fragment's alpha is its vertex colours' alpha: unlit, or lit with colour material giving
// the front's diffuse colour (the lit alpha is the diffuse alpha) and one-sided lighting; and
// no texture, or one without alpha under an environment that keeps the fragment's alpha.
bool AlphaFromVertexColours() {
  if (glIsEnabled(GL_LIGHTING)) {
    if (!glIsEnabled(GL_COLOR_MATERIAL) || Boolean(GL_LIGHT_MODEL_TWO_SIDE)) return false;
    const GLint face = Integer(GL_COLOR_MATERIAL_FACE);
    const GLint parameter = Integer(GL_COLOR_MATERIAL_PARAMETER);
    if (face != GL_FRONT && face != GL_FRONT_AND_BACK) return false;
    if (parameter != GL_DIFFUSE && parameter != GL_AMBIENT_AND_DIFFUSE) return false;
  }
  if (glIsEnabled(GL_TEXTURE_1D)) return false;
  if (glIsEnabled(GL_TEXTURE_2D)) {
    GLint mode = 0, alphaBits = 1;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    if ((mode != GL_MODULATE && mode != GL_DECAL) || alphaBits != 0) return false;
  }
  return true;
}

}  // namespace

float AlphaThatHidesBacks(bool coloured) {
  if (!Renderer.Switches.BackRemoval || !DepthDecides()) return NoAlphaHidesBacks;
  if (!glIsEnabled(GL_BLEND)) return 0;
  const bool byVertexAlpha =
      coloured && Integer(GL_BLEND_SRC) == GL_SRC_ALPHA &&
      Integer(GL_BLEND_DST) == GL_ONE_MINUS_SRC_ALPHA && Integer(GL_RED_BITS) <= 8 &&
      Integer(GL_GREEN_BITS) <= 8 && Integer(GL_BLUE_BITS) <= 8 && AlphaFromVertexColours();
  return byVertexAlpha ? NearlyOpaqueAlpha : NoAlphaHidesBacks;
}

void SetBackRemoval(bool on) { Renderer.Switches.BackRemoval = on; }

bool BackRemovalOn() { return Renderer.Switches.BackRemoval; }
