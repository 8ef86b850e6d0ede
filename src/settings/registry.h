#pragma once
// The few registry operations the settings need, under the current user's root. Windows
// implements them with the real registry; Linux with a file (reg_file_registry.h). Value types
// and sizes are the registry's own: a string's data holds its terminating zero byte, a DWORD is
// 4 bytes little-endian.

#include <cstdint>
#include <string>

// Registry value types, numbered as the registry numbers them. Other numbers may occur and are
// kept as they are.
enum class RegType : std::uint32_t {
  None = 0,
  String = 1,          // REG_SZ
  ExpandString = 2,    // REG_EXPAND_SZ
  Binary = 3,          // REG_BINARY
  Dword = 4,           // REG_DWORD, little-endian
  DwordBigEndian = 5,  // REG_DWORD_BIG_ENDIAN
  MultiString = 7,     // REG_MULTI_SZ
  Qword = 11,          // REG_QWORD
};

enum class RegAccess {
  Read,  // query values only
  Full,  // query and set values
};

// An open key. 0 is never a valid key.
using RegKey = std::uintptr_t;

class Registry {
 public:
  virtual ~Registry() = default;

  // Opens the key, creating it and any missing parents first. `path` is relative to the
  // current user's root; a leading backslash is allowed.
  virtual bool CreateKey(const std::string& path, RegAccess access, RegKey& key) = 0;

  // Opens an existing key.
  virtual bool OpenKey(const std::string& path, RegAccess access, RegKey& key) = 0;

  // Reads a value. `size` holds the capacity of `data` on entry and the value's size on return.
  // With `data` null only the type and size are returned. Fails when the value does not exist,
  // or when its data is larger than the capacity (the size is then still returned).
  virtual bool QueryValue(RegKey key, const std::string& name, RegType& type, std::uint8_t* data,
                          std::uint32_t& size) = 0;

  // Creates or replaces a value. Needs a key opened with full access.
  virtual bool SetValue(RegKey key, const std::string& name, RegType type,
                        const std::uint8_t* data, std::uint32_t size) = 0;

  virtual void CloseKey(RegKey key) = 0;
};
