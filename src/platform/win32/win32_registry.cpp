/*
 * Serves the settings' registry calls through the ANSI functions of the Win32 API. Creating or
 * opening a key yields a system handle, which the caller holds as a RegKey; queries and writes
 * cast it back, and it stays open until it is passed to CloseKey. Failure comes back as a plain
 * false, without the system's error code.
 */
#include "platform/win32/win32_registry.h"

#include <windows.h>

#include "host/platform.h"

namespace {

// Paths are relative to HKEY_CURRENT_USER; the system wants them without a leading backslash.
std::string RelativePath(const std::string& path) {
  // One leading backslash goes: "\Software\A" becomes "Software\A". The empty test comes first
  // because front() on an empty string is undefined.
  return !path.empty() && path.front() == '\\' ? path.substr(1) : path;
}

// Reading asks only for what a query needs, so a key the user may read but not change still
// counts as existing.
REGSAM AccessRights(RegAccess access) {
  return access == RegAccess::Full ? KEY_ALL_ACCESS
                                   : KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | READ_CONTROL;
}

HKEY Handle(RegKey key) { return reinterpret_cast<HKEY>(key); }

}  // namespace

bool Win32Registry::CreateKey(const std::string& path, RegAccess access, RegKey& key) {
  HKEY handle = nullptr;
  const LONG result =
      RegCreateKeyExA(HKEY_CURRENT_USER, RelativePath(path).c_str(), 0, nullptr,
                      REG_OPTION_NON_VOLATILE, AccessRights(access), nullptr, &handle, nullptr);
  if (result != ERROR_SUCCESS) return false;
  // Written only on success, so after false the caller has no handle to close.
  key = reinterpret_cast<RegKey>(handle);
  return true;
}

bool Win32Registry::OpenKey(const std::string& path, RegAccess access, RegKey& key) {
  HKEY handle = nullptr;
  const LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, RelativePath(path).c_str(), 0,
                                    AccessRights(access), &handle);
  if (result != ERROR_SUCCESS) return false;
  key = reinterpret_cast<RegKey>(handle);
  return true;
}

bool Win32Registry::QueryValue(RegKey key, const std::string& name, RegType& type,
                               std::uint8_t* data, std::uint32_t& size) {
  DWORD valueType = REG_NONE;
  // Without a buffer the capacity goes in as 0 and the system reports the size needed. The size is
  // passed back on failure too: a 4-byte buffer for a 10-byte value gives false and 10.
  DWORD valueSize = data ? size : 0;
  const LONG result =
      RegQueryValueExA(Handle(key), name.c_str(), nullptr, &valueType, data, &valueSize);
  type = static_cast<RegType>(valueType);
  size = valueSize;
  return result == ERROR_SUCCESS;
}

bool Win32Registry::SetValue(RegKey key, const std::string& name, RegType type,
                             const std::uint8_t* data, std::uint32_t size) {
  return RegSetValueExA(Handle(key), name.c_str(), 0, static_cast<DWORD>(type), data, size) ==
         ERROR_SUCCESS;
}

void Win32Registry::CloseKey(RegKey key) { RegCloseKey(Handle(key)); }

Registry& UserRegistry() {
  static Win32Registry registry;
  return registry;
}
