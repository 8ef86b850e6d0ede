#include "render/text_overlay.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>

#include "render/overlay_font.h"

namespace {

// In font pixels: the space after each glyph and below each line, and the box's margin.
constexpr int GlyphAdvance = TOverlayGlyph::Width + 1;
constexpr int LineAdvance = TOverlayGlyph::Height + 3;
constexpr int Margin = 3;
// Screen pixels per font pixel: 2 up to 480 lines, one more for each further 240.
constexpr int MinimumScale = 2;
constexpr int LinesPerScaleStep = 240;

int ScaleFor(std::int32_t height) { return std::max(MinimumScale, height / LinesPerScaleStep); }

void FillRectangle(int left, int bottom, int width, int height) {
  glVertex2i(left, bottom);
  glVertex2i(left + width, bottom);
  glVertex2i(left + width, bottom + height);
  glVertex2i(left, bottom + height);
}

// The glyph's lit pixels as quads, its lower-left corner at (left, bottom), in font pixels.
void DrawGlyph(const TOverlayGlyph& glyph, int left, int bottom) {
  for (int row = 0; row < TOverlayGlyph::Height; ++row) {
    const int y = bottom + TOverlayGlyph::Height - 1 - row;
    for (int column = 0; column < TOverlayGlyph::Width; ++column) {
      if (glyph.Rows[row] & (1u << (TOverlayGlyph::Width - 1 - column))) {
        FillRectangle(left + column, y, 1, 1);
      }
    }
  }
}

void SetPixelProjection(std::int32_t width, std::int32_t height, int scale) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // One unit is one font pixel, the origin the lower-left corner.
  glOrtho(0.0, static_cast<double>(width) / scale, 0.0, static_cast<double>(height) / scale,
          -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void RestoreProjection() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

}  // namespace

void DrawTextOverlay(const std::vector<std::string>& lines, std::int32_t width,
                     std::int32_t height) {
  if (lines.empty() || width <= 0 || height <= 0) return;
  const int scale = ScaleFor(height);
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const int lineCount = static_cast<int>(lines.size());

  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
               GL_VIEWPORT_BIT | GL_TRANSFORM_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT |
               GL_FOG_BIT | GL_TEXTURE_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_COLOR_MATERIAL);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glShadeModel(GL_FLAT);
  SetPixelProjection(width, height, scale);

  glBegin(GL_QUADS);
  // A dark box keeps the text readable over the bright parts of the scene.
  glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
  FillRectangle(0, 0, static_cast<int>(longest) * GlyphAdvance + 2 * Margin - 1,
                lineCount * LineAdvance + 2 * Margin - 3);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  for (int line = 0; line < lineCount; ++line) {
    const int bottom = Margin + (lineCount - 1 - line) * LineAdvance;
    int left = Margin;
    for (char character : lines[static_cast<std::size_t>(line)]) {
      if (const TOverlayGlyph* glyph = FindOverlayGlyph(character)) DrawGlyph(*glyph, left, bottom);
      left += GlyphAdvance;
    }
  }
  glEnd();

  RestoreProjection();
  glPopAttrib();
}
