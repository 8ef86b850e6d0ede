#include "replacing_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Why a file could not be made in `folder`, in the words a user would use for the common cases.
std::string WhyNotMade(int error, const std::string& folder) {
  switch (error) {
    case ENOENT:
      return "the folder " + folder + " does not exist";
    case ENOTDIR:
      return "a part of " + folder + " is not a folder";
    case EACCES:
    case EPERM:
      return "no permission to write in the folder " + folder;
    case EROFS:
      return "the folder " + folder + " is on a read-only file system";
    default:
      return std::strerror(error);
  }
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// The permissions a new file gets from a plain open, as a file written directly would have.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::unique_ptr<ReplacingFile> ReplacingFile::Open(const std::string& path, std::string& error) {
  const std::string cannot = "cannot write " + path + ": ";
  struct stat found {};
  const bool exists = stat(path.c_str(), &found) == 0;
  if (exists && S_ISDIR(found.st_mode)) {
    error = cannot + "it is a folder";
    return nullptr;
  }
  if (exists && !S_ISREG(found.st_mode)) {
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    if (!stream) {
      error = cannot + std::strerror(errno);
      return nullptr;
    }
    return std::unique_ptr<ReplacingFile>(new ReplacingFile(path, "", path, stream, true));
  }

  std::string target = path;
  struct stat link {};
  if (exists && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) {
      error = cannot + std::strerror(errno);
      return nullptr;
    }
    target = resolved;
  }
  const std::string name = std::filesystem::path(target).filename().string();
  if (name.empty() || name == "." || name == "..") {
    error = cannot + "the name is a folder's, not a file's";
    return nullptr;
  }
  const std::string folder = FolderOf(target);
  // Hidden, so that a listing of the pictures (frame*.png) never shows it.
  std::string temporary = folder + "/." + name + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = cannot + WhyNotMade(errno, folder);
    return nullptr;
  }
  // mkstemp makes the file private; give it what the file it replaces had, or what a new one
  // would have.
  fchmod(fd, exists ? (found.st_mode & 07777) : NewFileMode());
  std::FILE* stream = fdopen(fd, "wb");
  if (!stream) {
    error = cannot + std::strerror(errno);
    close(fd);
    unlink(temporary.c_str());
    return nullptr;
  }
  return std::unique_ptr<ReplacingFile>(
      new ReplacingFile(path, std::move(temporary), std::move(target), stream, exists));
}

ReplacingFile::ReplacingFile(std::string path, std::string temporary, std::string target,
                             std::FILE* stream, bool replaces)
    : Path(std::move(path)),
      TemporaryPath(std::move(temporary)),
      TargetPath(std::move(target)),
      OpenStream(stream),
      TargetExisted(replaces) {}

ReplacingFile::~ReplacingFile() {
  if (OpenStream) std::fclose(OpenStream);
  if (!Committed && !TemporaryPath.empty()) unlink(TemporaryPath.c_str());
}

bool ReplacingFile::Commit(std::string& error) {
  const std::string failed = "writing " + Path + " failed: ";
  if (!OpenStream) {
    error = failed + "the file is already closed";
    return false;
  }
  if (std::fflush(OpenStream) != 0) {
    error = failed + std::strerror(errno);
    return false;
  }
  // Without this a crash soon after the rename can leave an empty file where the old one was.
  // A new file has nothing to lose, and syncing every numbered frame would slow a recording.
  if (!TemporaryPath.empty() && TargetExisted && fsync(fileno(OpenStream)) != 0) {
    error = failed + std::strerror(errno);
    return false;
  }
  std::FILE* stream = OpenStream;
  OpenStream = nullptr;
  if (std::fclose(stream) != 0) {
    error = failed + std::strerror(errno);
    return false;
  }
  if (!TemporaryPath.empty() && std::rename(TemporaryPath.c_str(), TargetPath.c_str()) != 0) {
    error = failed + std::strerror(errno);
    return false;
  }
  Committed = true;
  return true;
}
