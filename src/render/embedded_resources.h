#pragma once
// Resources built into the program: the six pictures under the type "TGA". Names are stored in
// upper case and looked up without regard to case, as resources are on Windows.
//
// FindEmbeddedResource is one of the services a platform provides (host/platform.h): Windows
// defines it over the executable's own resources, elsewhere embedded_resources.cpp does over the
// table below.
//
// Not named FindResource: windows.h turns that name into a macro.

#include <cstddef>
#include <cstdint>
#include <string_view>

struct EmbeddedResource {
  const char* Type;            // "TGA"
  const char* Name;            // upper case, e.g. "SWIATLO"
  const std::uint8_t* Data;
  std::size_t Size;            // bytes
};

// The resource of this type and name, both compared without regard to ASCII case; nullptr if
// there is none.
const EmbeddedResource* FindEmbeddedResource(std::string_view type, std::string_view name);

// The table itself, written at build time into a generated source file.
extern const EmbeddedResource EmbeddedResourceTable[];
extern const std::size_t EmbeddedResourceCount;
