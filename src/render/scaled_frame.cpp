/*
 * Clears the corner of the frame buffer that the small views take up, then copies that corner into
 * one texture and draws each small view's piece of it over its full-size view. The texture and its
 * allocated size stay in Renderer.Objects between frames, so storage is made again only when a
 * larger corner comes along. ClearDrawnPart must run before the scene is drawn and
 * StretchOverViews after it.
 */
#include "render/scaled_frame.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>

#include "render/render_scale.h"
#include "render/render_state.h"

namespace {

// A texture at least `covering` in size, its texels undefined until copied into.
void PrepareTexture(const TViewport& covering) {
  TRendererObjects& objects = Renderer.Objects;
  if (objects.StretchTexture == 0) glGenTextures(1, &objects.StretchTexture);
  glBindTexture(GL_TEXTURE_2D, objects.StretchTexture);
  const std::int32_t width = TextureSideFor(covering.Width);
  const std::int32_t height = TextureSideFor(covering.Height);
  // Neither side ever shrinks: a 256 by 512 texture asked for 512 by 256 becomes 512 by 512, and
  // then serves both shapes without a new allocation.
  if (width > objects.StretchWidth || height > objects.StretchHeight) {
    objects.StretchWidth = std::max(width, objects.StretchWidth);
    objects.StretchHeight = std::max(height, objects.StretchHeight);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, objects.StretchWidth, objects.StretchHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and GL would draw untextured.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  }
}

void DrawStretchedQuad(const TViewport& full, const TViewport& drawn) {
  const TStretchSpan span = StretchSpan(full, drawn);
  // Texels are divided by the allocated size, not the copied size, as the texture may be larger:
  // texel 320 of 512 gives 0.625.
  const double width = Renderer.Objects.StretchWidth, height = Renderer.Objects.StretchHeight;
  const auto s = [width](double texel) { return static_cast<GLfloat>(texel / width); };
  const auto t = [height](double texel) { return static_cast<GLfloat>(texel / height); };
  // All matrices are identity here, so the quad from -1 to 1 fills exactly this viewport.
  glViewport(full.X, full.Y, full.Width, full.Height);
  glBegin(GL_QUADS);
  glTexCoord2f(s(span.Left), t(span.Bottom));
  glVertex2f(-1, -1);
  glTexCoord2f(s(span.Right), t(span.Bottom));
  glVertex2f(1, -1);
  glTexCoord2f(s(span.Right), t(span.Top));
  glVertex2f(1, 1);
  glTexCoord2f(s(span.Left), t(span.Top));
  glVertex2f(-1, 1);
  glEnd();
}

}  // namespace

void ClearDrawnPart(const std::vector<TView>& drawn) {
  const TViewport covering = CoveringViewport(drawn);
  // glClear ignores the viewport but obeys the scissor test.
  glScissor(0, 0, covering.Width, covering.Height);
  glEnable(GL_SCISSOR_TEST);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void StretchOverViews(const std::vector<TView>& full, const std::vector<TView>& drawn) {
  const TViewport covering = CoveringViewport(drawn);
  // Pushed before PrepareTexture binds its texture, so that the pop also brings back the caller's
  // binding.
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT |
               GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT);
  PrepareTexture(covering);
  // Has to come before the first quad, which may overwrite the small frame in the same buffer.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, covering.Width, covering.Height);

  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  // The attribute stack saves the matrix mode but not the matrices, so each is pushed on its own
  // stack.
  for (GLenum matrix : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
    glMatrixMode(matrix);
    glPushMatrix();
    glLoadIdentity();
  }

  for (std::size_t i = 0; i < full.size() && i < drawn.size(); ++i) {
    DrawStretchedQuad(full[i].Viewport, drawn[i].Viewport);
  }

  for (GLenum matrix : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
    glMatrixMode(matrix);
    glPopMatrix();
  }
  glPopAttrib();
}

void ReleaseStretchTexture() {
  TRendererObjects& objects = Renderer.Objects;
  if (objects.StretchTexture != 0) glDeleteTextures(1, &objects.StretchTexture);
  objects.StretchTexture = 0;
  // With the old size left in place, PrepareTexture would give a newly generated name no storage.
  objects.StretchWidth = objects.StretchHeight = 0;
}
