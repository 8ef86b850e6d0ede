// The pictures on Windows: resources of the executable itself, written into it by the resource
// compiler. The system matches their names and types without regard to case.

#include <windows.h>

#include <map>
#include <string>

#include "host/platform.h"

namespace {

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

struct FoundResource {
  std::string Type;
  std::string Name;
  TEmbeddedResource Resource{};
};

}  // namespace

const TEmbeddedResource* FindEmbeddedResource(std::string_view type, std::string_view name) {
  // Callers keep the pointer; loaded resources stay mapped for the life of the process, so one
  // record per resource asked for is all that needs keeping.
  static std::map<std::string, FoundResource> found;
  const std::string typeText = UpperAscii(type);
  const std::string nameText = UpperAscii(name);
  const std::string key = typeText + '/' + nameText;
  if (auto known = found.find(key); known != found.end()) return &known->second.Resource;

  HRSRC info = FindResourceA(nullptr, nameText.c_str(), typeText.c_str());
  if (!info) return nullptr;
  HGLOBAL handle = LoadResource(nullptr, info);
  const void* data = handle ? LockResource(handle) : nullptr;
  if (!data) return nullptr;

  FoundResource& entry = found[key];
  entry.Type = typeText;
  entry.Name = nameText;
  entry.Resource = {entry.Type.c_str(), entry.Name.c_str(), static_cast<const std::uint8_t*>(data),
                    SizeofResource(nullptr, info)};
  return &entry.Resource;
}
