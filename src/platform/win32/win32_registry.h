/*
 * Puts the settings' Registry interface on the system's registry; a key from CreateKey or OpenKey
 * serves QueryValue and SetValue until the caller passes it to CloseKey, since the class closes
 * nothing by itself.
 */
#pragma once
// The settings' registry on Windows: the real one, under HKEY_CURRENT_USER.

#include "settings/registry.h"

class Win32Registry : public Registry {
 public:
  bool CreateKey(const std::string& path, RegAccess access, RegKey& key) override;
  bool OpenKey(const std::string& path, RegAccess access, RegKey& key) override;
  bool QueryValue(RegKey key, const std::string& name, RegType& type, std::uint8_t* data,
                  std::uint32_t& size) override;
  bool SetValue(RegKey key, const std::string& name, RegType type, const std::uint8_t* data,
                std::uint32_t size) override;
  void CloseKey(RegKey key) override;
};
