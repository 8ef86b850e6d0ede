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

// A rectangle in window pixels from the lower-left corner.
struct TOverlayRect {
  int Left = 0, Bottom = 0, Width = 0, Height = 0;
};

// Where the overlay's box and each lit glyph pixel go, in font pixels (multiply by `Scale` for
// window pixels).
struct TOverlayLayout {
  int Scale = MinimumScale;
  TOverlayRect Box;
  std::vector<TOverlayRect> Lit;
};

TOverlayLayout LayOutOverlay(const std::vector<std::string>& lines, std::int32_t height) {
  TOverlayLayout layout;
  layout.Scale = ScaleFor(height);
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const int lineCount = static_cast<int>(lines.size());
  layout.Box = {0, 0, static_cast<int>(longest) * GlyphAdvance + 2 * Margin - 1,
                lineCount * LineAdvance + 2 * Margin - 3};
  for (int line = 0; line < lineCount; ++line) {
    const int bottom = Margin + (lineCount - 1 - line) * LineAdvance;
    int left = Margin;
    for (char character : lines[static_cast<std::size_t>(line)]) {
      if (const TOverlayGlyph* glyph = FindOverlayGlyph(character)) {
        for (int row = 0; row < TOverlayGlyph::Height; ++row) {
          const int y = bottom + TOverlayGlyph::Height - 1 - row;
          for (int column = 0; column < TOverlayGlyph::Width; ++column) {
            if (glyph->Rows[row] & (1u << (TOverlayGlyph::Width - 1 - column))) {
              layout.Lit.push_back({left + column, y, 1, 1});
            }
          }
        }
      }
      left += GlyphAdvance;
    }
  }
  return layout;
}

void FillRectangle(const TOverlayRect& rect) {
  glVertex2i(rect.Left, rect.Bottom);
  glVertex2i(rect.Left + rect.Width, rect.Bottom);
  glVertex2i(rect.Left + rect.Width, rect.Bottom + rect.Height);
  glVertex2i(rect.Left, rect.Bottom + rect.Height);
}

// Calls paint(pixel) for each pixel of `rect` (font pixels, scaled) that lies in the image,
// whose rows run top to bottom.
template <typename Paint>
void ForEachPixel(const TPixelPlane& image, const TOverlayRect& rect, int scale, Paint paint) {
  const int left = std::max(rect.Left * scale, 0);
  const int right = std::min((rect.Left + rect.Width) * scale, image.Width);
  const int bottom = std::max(rect.Bottom * scale, 0);
  const int top = std::min((rect.Bottom + rect.Height) * scale, image.Height);
  for (int y = bottom; y < top; ++y) {
    std::uint32_t* row = image.Pixels + static_cast<std::ptrdiff_t>(image.Height - 1 - y) * image.Stride;
    for (int x = left; x < right; ++x) paint(row[x]);
  }
}

// What GL's blend of black at 0.6 leaves of each 8-bit channel: 0.4 of it, rounded.
std::uint32_t Darkened(std::uint32_t pixel) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t channel = (pixel >> shift) & 0xFFu;
    out |= ((channel * 2 + 2) / 5) << shift;
  }
  return out;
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
  const TOverlayLayout layout = LayOutOverlay(lines, height);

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
  SetPixelProjection(width, height, layout.Scale);

  glBegin(GL_QUADS);
  // A dark box keeps the text readable over the bright parts of the scene.
  glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
  FillRectangle(layout.Box);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  for (const TOverlayRect& lit : layout.Lit) FillRectangle(lit);
  glEnd();

  RestoreProjection();
  glPopAttrib();
}

void PaintTextOverlay(const std::vector<std::string>& lines, const TPixelPlane& image) {
  if (lines.empty() || image.Width <= 0 || image.Height <= 0) return;
  const TOverlayLayout layout = LayOutOverlay(lines, image.Height);
  ForEachPixel(image, layout.Box, layout.Scale, [](std::uint32_t& pixel) { pixel = Darkened(pixel); });
  for (const TOverlayRect& lit : layout.Lit) {
    ForEachPixel(image, lit, layout.Scale, [](std::uint32_t& pixel) { pixel = 0xFFFFFFFFu; });
  }
}
