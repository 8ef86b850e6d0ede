#pragma once
// The registry of the current user kept in one text file, in the format of a registry export
// (settings/reg_file_format.h). This is where Linux keeps the settings. Every change rewrites
// the whole file through a temporary file of its own in the same folder that is synced and then
// renamed over the old one, so a crash at any moment leaves either the old file or the new one,
// never a torn one.
//
// Several programs may use the file at once (a dialog's Save and a screensaver creating the
// key on its first run). Each holds a lock on the file's folder from opening its first key to
// closing its last, so one program's reads and writes between those never mix with another's:
// a save of all the settings lands whole, and nobody writes back a copy read before it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "settings/reg_file_format.h"
#include "settings/registry.h"

// A settings file larger than this is not read: settings take a few hundred bytes.
inline constexpr std::uintmax_t LargestSettingsFileBytes = 1024 * 1024;

class RegFileRegistry : public Registry {
 public:
  explicit RegFileRegistry(std::filesystem::path file);
  ~RegFileRegistry() override;
  RegFileRegistry(const RegFileRegistry&) = delete;
  RegFileRegistry& operator=(const RegFileRegistry&) = delete;

  bool CreateKey(const std::string& path, RegAccess access, RegKey& key) override;
  bool OpenKey(const std::string& path, RegAccess access, RegKey& key) override;
  bool QueryValue(RegKey key, const std::string& name, RegType& type, std::uint8_t* data,
                  std::uint32_t& size) override;
  bool SetValue(RegKey key, const std::string& name, RegType type, const std::uint8_t* data,
                std::uint32_t size) override;
  void CloseKey(RegKey key) override;
  std::string UnreadableValue(RegKey key, const std::string& name) override;

  const std::filesystem::path& File() const { return Path; }

  std::string Location() const override { return Path.string(); }
  std::string LastFailure() const override { return Failure; }
  std::string ReadProblem() const override { return Problem; }
  bool WriteReplacesUnreadContents() const override { return Unread; }

 protected:
  // The last step of every write: moves the synced temporary file over the real one. Throws
  // std::filesystem::filesystem_error on failure.
  virtual void ReplaceFile(const std::filesystem::path& temporary,
                           const std::filesystem::path& target);

 private:
  struct OpenedKey {
    std::string Path;  // full path as written in the file
    RegAccess Access;
  };

  // A missing file reads as an empty registry; a file that exists but cannot be read fails.
  bool ReadDocument(RegFileDocument& document) const;
  bool WriteDocument(const RegFileDocument& document);
  RegKey Remember(std::string path, RegAccess access);
  // Waits for the folder's lock, unless this registry already holds it. `createFolder` makes a
  // missing folder first; without it a missing folder fails.
  bool Lock(bool createFolder);
  void Unlock();
  void UnlockWhenNoKeyIsOpen();

  // Records why a step failed and returns false, for `return Fail(...)`.
  bool Fail(std::string reason) const;
  bool FailWithErrno() const;

  std::filesystem::path Path;
  mutable std::string Failure;  // the last failure's reason
  mutable std::string Problem;  // what the last read found wrong with the file
  mutable bool Unread = false;  // the file holds contents that could not be read
  std::map<RegKey, OpenedKey> OpenKeys;
  RegKey NextKey = 1;
  int FolderLock = -1;  // the open folder while its lock is held
};

// ${XDG_CONFIG_HOME:-$HOME/.config}/Quillmark/Benthorix.reg; empty when neither variable gives
// an absolute folder.
std::filesystem::path DefaultSettingsFile();
