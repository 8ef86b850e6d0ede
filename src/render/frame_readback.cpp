#include "render/frame_readback.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>

#include "render/render_state.h"

#ifndef GL_BGRA
#define GL_BGRA 0x80E1  // GL 1.2; every GL this program meets reads it
#endif

void ReadBackStretchedFrame(const TPixelPlane& image) {
  const std::vector<TView>& full = Renderer.Area.FullViews;
  const std::vector<TView>& drawn = Renderer.Area.DrawnViews;
  const TViewport covering{0, 0, Renderer.Area.DrawnWidth, Renderer.Area.DrawnHeight};
  std::vector<std::uint32_t>& corner = Renderer.Readback.Corner;
  corner.resize(static_cast<std::size_t>(covering.Width) * static_cast<std::size_t>(covering.Height));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, covering.Width, covering.Height, GL_BGRA, GL_UNSIGNED_BYTE, corner.data());

  for (std::size_t i = 0; i < full.size() && i < drawn.size(); ++i) {
    const TViewport& from = drawn[i].Viewport;
    const TViewport& to = full[i].Viewport;
    // GL's rows run bottom to top, the image's top to bottom; the parts of a view outside the
    // image (a window smaller than its views) are not stretched.
    const std::int32_t top = image.Height - (to.Y + to.Height);
    if (to.X < 0 || top < 0 || to.X + to.Width > image.Width || to.Width <= 0 ||
        to.Height <= 0) {
      continue;
    }
    const TConstPixelPlane source{
        corner.data() + static_cast<std::ptrdiff_t>(from.Y) * covering.Width + from.X,
        from.Width, from.Height, covering.Width};
    const TPixelPlane target{image.Pixels + static_cast<std::ptrdiff_t>(top) * image.Stride + to.X,
                             to.Width, to.Height, image.Stride};
    StretchBilinear(source, target, true, Renderer.Readback.RowCache);
  }
}
