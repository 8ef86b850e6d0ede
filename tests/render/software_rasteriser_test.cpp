// Which GL renderers draw on the processor: the names the drivers give, and the context the tests
// run on, which is Mesa's llvmpipe.

#include "render/software_rasteriser.h"

#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "render/renderer.h"

TEST(SoftwareRasteriser, KnownByTheNamesDriversGive) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"Mesa X11", true},
      {"GDI Generic", true},
      {"gdi generic", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (llvmpipe (LLVM 15.0.6, 256 bits))", true},  // a guest drawing on its host's processor
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.name), c.software) << c.name;
}

TEST_F(GlTest, TheTestContextDrawsInSoftware) { EXPECT_TRUE(RendererDrawsInSoftware()); }
