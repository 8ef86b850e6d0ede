#pragma once
// GL renderers that draw on the processor rather than on a graphics card: Mesa's llvmpipe,
// softpipe and swrast, and the "GDI Generic" renderer Windows falls back to. A screensaver on
// such a machine draws fewer frames, since every one of them costs the processor.

#include <string_view>

// True when `rendererName` (GL_RENDERER) names one of them.
bool IsSoftwareRasteriser(std::string_view rendererName);
