#pragma once
// Resources built into the program: the six pictures under the type "TGA". Names are stored in
// upper case and looked up without regard to case, as resources are on Windows.
//
// Where the pictures are is the platform's to say (FindEmbeddedResource, host/platform.h), and
// the host hands that to the renderer at start: Windows looks in the executable's own resources;
// elsewhere the pictures are compiled in, in the table below, which FindInResourceTable searches.

#include <cstddef>
#include <cstdint>
#include <string_view>

struct TEmbeddedResource {
  const char* Type;            // "TGA"
  const char* Name;            // upper case, e.g. "SWIATLO"
  const std::uint8_t* Data;
  std::size_t Size;            // bytes
};

// The resource of this type and name in the compiled-in table, both compared without regard to
// ASCII case; nullptr if there is none. Not built for Windows, whose pictures are resources.
const TEmbeddedResource* FindInResourceTable(std::string_view type, std::string_view name);

// The table itself, written at build time into a generated source file.
extern const TEmbeddedResource EmbeddedResourceTable[];
extern const std::size_t EmbeddedResourceCount;
