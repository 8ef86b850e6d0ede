/*
 * Keeps registry keys and values in a text file in the registry export format. No document is held
 * in memory: each query parses the whole file again, and a change edits that fresh copy and writes
 * all of it back, so edits made by hand between calls are seen. What lasts between calls is the
 * table of open keys, which maps a handle to a full path and an access level. A key must therefore
 * be opened or created before its values can be read or set.
 */
#include "settings/reg_file_registry.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

// Only for making the temporary file durable before it replaces the old one; standard C++ has
// no way to ask for that.
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* Root = "HKEY_CURRENT_USER";

// "\Software\Quillmark\Benthorix" -> "HKEY_CURRENT_USER\Software\Quillmark\Benthorix".
std::string FullKeyPath(const std::string& path) {
  // Backslashes are stripped from both ends, so differently written paths reach the same section;
  // a path of nothing but backslashes gives the root alone.
  std::string relative = path;
  while (!relative.empty() && relative.front() == '\\') relative.erase(0, 1);
  while (!relative.empty() && relative.back() == '\\') relative.pop_back();
  return relative.empty() ? Root : std::string(Root) + "\\" + relative;
}

bool SyncToDisk(std::FILE* file) {
#if defined(_WIN32)
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// Each step runs even after an earlier one failed, because the call stands left of the &&; the
// file is thus closed on every path once opened. The flush must precede the sync, which only
// covers what has already left the stdio buffer.
bool WriteFileDurably(const fs::path& path, const std::string& text) {
  // Binary mode keeps Windows from turning each \n into \r\n.
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fflush(file) == 0 && ok;
  ok = SyncToDisk(file) && ok;
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

}  // namespace

RegFileRegistry::RegFileRegistry(fs::path file) : Path(std::move(file)) {}

bool RegFileRegistry::ReadDocument(RegFileDocument& document) const {
  std::error_code error;
  // A missing file counts as an empty document, so a first run can create it. An empty path, as
  // DefaultSettingsFile may return, fails instead.
  if (!fs::exists(Path, error)) {
    document = {};
    return !error && !Path.empty();
  }
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) return false;
  document = ParseRegFile(text.str());
  return true;
}

bool RegFileRegistry::WriteDocument(const RegFileDocument& document) {
  std::error_code error;
  fs::create_directories(Path.parent_path(), error);
  if (error) return false;

  fs::path temporary = Path;
  // The temporary file sits beside the target, because a rename cannot move a file to another file
  // system.
  temporary += ".tmp";
  if (!WriteFileDurably(temporary, FormatRegFile(document))) {
    fs::remove(temporary, error);
    return false;
  }
  // The replacement keeps the permissions the user gave the old file.
  const fs::file_status old = fs::status(Path, error);
  // Failing to copy the permissions does not stop the write.
  if (!error) fs::permissions(temporary, old.permissions(), error);
  try {
    ReplaceFile(temporary, Path);
  } catch (const fs::filesystem_error&) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

// Reports failure by throwing, which WriteDocument catches to delete the temporary file.
void RegFileRegistry::ReplaceFile(const fs::path& temporary, const fs::path& target) {
  fs::rename(temporary, target);
}

RegKey RegFileRegistry::Remember(std::string path, RegAccess access) {
  const RegKey key = NextKey++;
  // Only the path is stored, since a pointer into a parsed document would die with that document.
  OpenKeys[key] = {std::move(path), access};
  return key;
}

bool RegFileRegistry::CreateKey(const std::string& path, RegAccess access, RegKey& key) {
  RegFileDocument document;
  if (!ReadDocument(document)) return false;
  const std::string full = FullKeyPath(path);
  // An existing key causes no write, so opening one this way needs only a readable file.
  if (!FindKey(document, full)) {
    document.Keys.push_back({full, {}});
    if (!WriteDocument(document)) return false;
  }
  key = Remember(full, access);
  return true;
}

bool RegFileRegistry::OpenKey(const std::string& path, RegAccess access, RegKey& key) {
  RegFileDocument document;
  const std::string full = FullKeyPath(path);
  if (!ReadDocument(document) || !FindKey(document, full)) return false;
  key = Remember(full, access);
  return true;
}

bool RegFileRegistry::QueryValue(RegKey key, const std::string& name, RegType& type,
                                 std::uint8_t* data, std::uint32_t& size) {
  const auto opened = OpenKeys.find(key);
  RegFileDocument document;
  if (opened == OpenKeys.end() || !ReadDocument(document)) return false;
  RegFileKey* section = FindKey(document, opened->second.Path);
  const RegFileValue* value = section ? FindValue(*section, name) : nullptr;
  if (!value) return false;

  const auto needed = static_cast<std::uint32_t>(value->Data.size());
  type = value->Type;
  // With 4 bytes stored and room for 2, nothing is copied, size becomes 4 and the call fails.
  if (data && size < needed) {
    size = needed;
    return false;
  }
  if (data) std::copy(value->Data.begin(), value->Data.end(), data);
  size = needed;
  return true;
}

bool RegFileRegistry::SetValue(RegKey key, const std::string& name, RegType type,
                               const std::uint8_t* data, std::uint32_t size) {
  const auto opened = OpenKeys.find(key);
  RegFileDocument document;
  if (opened == OpenKeys.end() || opened->second.Access != RegAccess::Full ||
      !ReadDocument(document)) {
    return false;
  }
  // Someone may have removed the key since it was opened; an open key still takes values.
  RegFileKey* section = FindKey(document, opened->second.Path);
  // Adding to Keys may move its elements, so section is taken from the new element.
  if (!section) section = &document.Keys.emplace_back(RegFileKey{opened->second.Path, {}});

  RegFileValue replacement{name, type, std::vector<std::uint8_t>(data, data + size)};
  if (RegFileValue* value = FindValue(*section, name)) {
    replacement.Name = value->Name;  // keep the spelling already in the file
    *value = std::move(replacement);
  } else {
    // A new value goes after the key's other lines; a replaced one keeps its place.
    section->Lines.push_back({std::move(replacement), {}});
  }
  return WriteDocument(document);
}

void RegFileRegistry::CloseKey(RegKey key) { OpenKeys.erase(key); }

fs::path DefaultSettingsFile() {
  fs::path folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as if unset, and HOME is tried next.
  if (config && fs::path(config).is_absolute()) {
    folder = config;
  } else if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) {
    folder = fs::path(home) / ".config";
  } else {
    return {};
  }
  return folder / "Quillmark" / "Benthorix.reg";
}
