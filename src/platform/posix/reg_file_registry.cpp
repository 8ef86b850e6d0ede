#include "platform/posix/reg_file_registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

// Only for making the temporary file unique and durable, and for the folder lock; standard C++
// has no way to ask for those.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* Root = "HKEY_CURRENT_USER";
constexpr const char* NoSettingsFolderReason =
    "neither XDG_CONFIG_HOME nor HOME names an absolute folder";

// "\Software\Quillmark\Benthorix" -> "HKEY_CURRENT_USER\Software\Quillmark\Benthorix".
std::string FullKeyPath(const std::string& path) {
  std::string relative = path;
  while (!relative.empty() && relative.front() == '\\') relative.erase(0, 1);
  while (!relative.empty() && relative.back() == '\\') relative.pop_back();
  return relative.empty() ? Root : std::string(Root) + "\\" + relative;
}

bool SyncToDisk(std::FILE* file) { return fsync(fileno(file)) == 0; }

// Creates a file that did not exist before, named after `target` with a random ending, in the
// same folder so that the rename stays on one file system. Two programs saving at once each get
// their own. It is made as fopen would make it (mode 0666 less the umask).
std::FILE* CreateUniqueTemporary(const fs::path& target, fs::path& temporary) {
  static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, sizeof Letters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string ending = ".tmp-";
    for (int i = 0; i < 8; ++i) ending += Letters[letter(generator)];
    temporary = target;
    temporary += ending;
    const int descriptor =
        open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      std::FILE* file = fdopen(descriptor, "wb");
      if (file) return file;
      close(descriptor);
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return nullptr;
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

// Writes the text into a new temporary file beside `target` and syncs it. On failure nothing
// is left behind.
bool WriteTemporaryDurably(const fs::path& target, const std::string& text, fs::path& temporary) {
  std::FILE* file = CreateUniqueTemporary(target, temporary);
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fflush(file) == 0 && ok;
  ok = SyncToDisk(file) && ok;
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    const int reason = errno;  // for the caller, whatever the clean-up does to it
    std::error_code ignored;
    fs::remove(temporary, ignored);
    errno = reason;
  }
  return ok;
}

}  // namespace

RegFileRegistry::RegFileRegistry(fs::path file) : Path(std::move(file)) {}

bool RegFileRegistry::Fail(std::string reason) const {
  Failure = std::move(reason);
  return false;
}

bool RegFileRegistry::FailWithErrno() const {
  return Fail(std::generic_category().message(errno));
}

RegFileRegistry::~RegFileRegistry() { Unlock(); }

bool RegFileRegistry::Lock(bool createFolder) {
  if (FolderLock >= 0) return true;
  const fs::path folder = Path.parent_path();
  if (folder.empty()) {
    Problem = "There is no settings file: " + std::string(NoSettingsFolderReason);
    return Fail(NoSettingsFolderReason);
  }
  if (createFolder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Fail(error.message());
  }
  FolderLock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (FolderLock < 0) return FailWithErrno();
  while (flock(FolderLock, LOCK_EX) != 0) {
    if (errno != EINTR) {
      FailWithErrno();
      Unlock();
      return false;
    }
  }
  return true;
}

void RegFileRegistry::Unlock() {
  if (FolderLock >= 0) close(FolderLock);  // closing releases the lock
  FolderLock = -1;
}

void RegFileRegistry::UnlockWhenNoKeyIsOpen() {
  if (OpenKeys.empty()) Unlock();
}

bool RegFileRegistry::ReadDocument(RegFileDocument& document) const {
  Problem.clear();
  Unread = false;
  if (Path.empty()) {
    Problem = "There is no settings file: " + std::string(NoSettingsFolderReason);
    return Fail(NoSettingsFolderReason);
  }
  std::error_code error;
  if (!fs::exists(Path, error)) {
    document = {};
    if (!error) return true;
    Problem = "The settings file " + Path.string() + " cannot be read: " + error.message();
    return Fail(error.message());
  }
  // A file far larger than settings ever are is not read at all: reading it whole would take
  // the machine's memory and minutes before the first frame.
  const std::uintmax_t bytes = fs::file_size(Path, error);
  if (!error && bytes > LargestSettingsFileBytes) {
    Problem = "The settings file " + Path.string() + " is " + std::to_string(bytes) +
              " bytes long, over the 1 MiB a settings file may be";
    Unread = true;
    document = {};
    return true;
  }
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream text;
  // An empty file fails the copy too, with nothing to report but its emptiness.
  if (!in || (!(text << in.rdbuf()) && fs::file_size(Path, error) != 0)) {
    const std::string reason = std::generic_category().message(errno ? errno : EIO);
    Problem = "The settings file " + Path.string() + " cannot be read: " + reason;
    Unread = true;
    return Fail(reason);
  }
  document = ParseRegFile(text.str());
  if (text.str().empty()) {
    Problem = "The settings file " + Path.string() + " is empty";
  } else if (document.Keys.empty()) {
    Problem = "The settings file " + Path.string() + " is not a registry export";
    Unread = true;
    document = {};  // a Save replaces all of it, keeping none of what could not be read
  }
  return true;
}

bool RegFileRegistry::WriteDocument(const RegFileDocument& document) {
  std::error_code error;
  fs::create_directories(Path.parent_path(), error);
  if (error) return Fail(error.message());

  fs::path temporary;
  if (!WriteTemporaryDurably(Path, FormatRegFile(document), temporary)) return FailWithErrno();
  // The replacement keeps the permissions the user gave the old file.
  const fs::file_status old = fs::status(Path, error);
  if (fs::exists(old)) fs::permissions(temporary, old.permissions(), error);
  try {
    ReplaceFile(temporary, Path);
  } catch (const fs::filesystem_error& failure) {
    fs::remove(temporary, error);
    return Fail(failure.code().message());
  }
  Unread = false;  // what could not be read is gone now
  return true;
}

void RegFileRegistry::ReplaceFile(const fs::path& temporary, const fs::path& target) {
  fs::rename(temporary, target);
}

RegKey RegFileRegistry::Remember(std::string path, RegAccess access) {
  const RegKey key = NextKey++;
  OpenKeys[key] = {std::move(path), access};
  return key;
}

bool RegFileRegistry::CreateKey(const std::string& path, RegAccess access, RegKey& key) {
  Failure.clear();
  if (!Lock(true)) return false;
  RegFileDocument document;
  const std::string full = FullKeyPath(path);
  bool ready = ReadDocument(document);
  // A file that is not a registry export is left as it stands until a Save replaces it; the key
  // lives on in this registry meanwhile, empty.
  if (ready && !FindKey(document, full) && !Unread) {
    document.Keys.push_back({full, {}});
    ready = WriteDocument(document);
  }
  if (!ready) {
    UnlockWhenNoKeyIsOpen();
    return false;
  }
  key = Remember(full, access);
  return true;
}

bool RegFileRegistry::OpenKey(const std::string& path, RegAccess access, RegKey& key) {
  Failure.clear();
  // No folder, no file, no key: there is nothing to lock.
  if (!Lock(false)) return false;
  RegFileDocument document;
  const std::string full = FullKeyPath(path);
  if (!ReadDocument(document) || !FindKey(document, full)) {
    UnlockWhenNoKeyIsOpen();
    return false;
  }
  key = Remember(full, access);
  return true;
}

bool RegFileRegistry::QueryValue(RegKey key, const std::string& name, RegType& type,
                                 std::uint8_t* data, std::uint32_t& size) {
  Failure.clear();
  const auto opened = OpenKeys.find(key);
  RegFileDocument document;
  if (opened == OpenKeys.end() || !ReadDocument(document)) return false;
  RegFileKey* section = FindKey(document, opened->second.Path);
  const RegFileValue* value = section ? FindValue(*section, name) : nullptr;
  if (!value) return false;

  const auto needed = static_cast<std::uint32_t>(value->Data.size());
  type = value->Type;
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
  Failure.clear();
  const auto opened = OpenKeys.find(key);
  RegFileDocument document;
  if (opened == OpenKeys.end() || opened->second.Access != RegAccess::Full ||
      !ReadDocument(document)) {
    return false;
  }
  // Someone may have removed the key since it was opened; an open key still takes values.
  RegFileKey* section = FindKey(document, opened->second.Path);
  if (!section) section = &document.Keys.emplace_back(RegFileKey{opened->second.Path, {}});

  RegFileValue replacement{name, type, std::vector<std::uint8_t>(data, data + size)};
  if (RegFileValue* value = FindValue(*section, name)) {
    replacement.Name = value->Name;  // keep the spelling already in the file
    *value = std::move(replacement);
  } else {
    section->Lines.push_back({std::move(replacement), {}});
  }
  return WriteDocument(document);
}

std::string RegFileRegistry::UnreadableValue(RegKey key, const std::string& name) {
  const auto opened = OpenKeys.find(key);
  RegFileDocument document;
  if (opened == OpenKeys.end() || !ReadDocument(document)) return {};
  const RegFileKey* section = FindKey(document, opened->second.Path);
  const std::string* line = section ? FindUnreadValue(*section, name) : nullptr;
  if (!line) return {};
  const std::size_t first = line->find_first_not_of(" \t");
  return line->substr(first, line->find_last_not_of(" \t") + 1 - first);
}

void RegFileRegistry::CloseKey(RegKey key) {
  OpenKeys.erase(key);
  UnlockWhenNoKeyIsOpen();
}

fs::path DefaultSettingsFile() {
  fs::path folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && fs::path(config).is_absolute()) {
    folder = config;
  } else if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) {
    folder = fs::path(home) / ".config";
  } else {
    return {};
  }
  return folder / "Quillmark" / "Benthorix.reg";
}
