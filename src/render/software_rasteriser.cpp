#include "render/software_rasteriser.h"

#include <algorithm>
#include <cctype>

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view rendererName) {
  // As the drivers spell themselves: "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe",
  // "Software Rasterizer" (swrast), "Mesa X11" (the Xlib driver) and "GDI Generic".
  constexpr std::string_view Names[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer",
                                         "Mesa X11", "GDI Generic"};
  return std::any_of(std::begin(Names), std::end(Names),
                     [&](std::string_view name) { return ContainsIgnoringCase(rendererName, name); });
}
