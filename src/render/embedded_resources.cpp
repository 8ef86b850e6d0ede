/*
 * Searches the compiled-in table from the front and returns a pointer into it, so the earliest of
 * duplicate entries wins.
 */
#include "render/embedded_resources.h"

namespace {

char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // Equal lengths let one index serve both views without running past the shorter.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ToUpperAscii(a[i]) != ToUpperAscii(b[i])) return false;
  return true;
}

}  // namespace

const TEmbeddedResource* FindInResourceTable(std::string_view type, std::string_view name) {
  for (std::size_t i = 0; i < EmbeddedResourceCount; ++i) {
    const TEmbeddedResource& resource = EmbeddedResourceTable[i];
    if (EqualIgnoringCase(resource.Type, type) && EqualIgnoringCase(resource.Name, name))
      return &resource;
  }
  return nullptr;
}
