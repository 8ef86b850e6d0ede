#pragma once
// The few registry operations the settings need, under the current user's root. Windows
// implements them with the real registry; Linux with a file (platform/posix/reg_file_registry.h).
// Value types and sizes are the registry's own: a string's data holds its terminating zero byte,
// a DWORD is 4 bytes little-endian.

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

  // What a user needs to mend a failure, where the platform's own words do not say it. Windows'
  // registry says nothing more; a registry kept in a file names the file and the system's reason.

  // Where the values live, for the user: the settings file's path. Empty: nothing to add.
  virtual std::string Location() const { return {}; }
  // Why the last call that failed failed, in the system's words ("Permission denied").
  virtual std::string LastFailure() const { return {}; }
  // After the last read, what was wrong when the store could not be read as it is (empty,
  // unreadable, not in its format), as words that can end a sentence; empty when it read fine.
  virtual std::string ReadProblem() const { return {}; }
  // The store's own text for a value of the key that it holds in a form it cannot read (a
  // hand-edited "Jasnosc"=dword:zz), which a query does not find; empty when there is none.
  // Windows' registry has no such values.
  virtual std::string UnreadableValue(RegKey /*key*/, const std::string& /*name*/) { return {}; }
  // True when a write now would replace contents that could not be read: a file the user may
  // still want, unreadable to us or in another format.
  virtual bool WriteReplacesUnreadContents() const { return false; }
};
