#pragma once
// A file written beside its target under a temporary name and put in the target's place in one
// rename once it is complete, so that the file it replaces is never lost: until Commit the
// target is as it was, and a write that fails, or a run that ends early, removes the temporary
// file and leaves nothing behind.

#include <cstdio>
#include <memory>
#include <string>

class ReplacingFile {
 public:
  // Creates the temporary file in the target's folder, which is how a path that cannot be
  // written is found before anything is drawn. A target that is a symbolic link has its final
  // target replaced, the link staying; one that is not a regular file (/dev/null, a pipe) is
  // written directly, as there is nothing there to keep. Null with `error` in plain words
  // ("cannot write ...") when the file cannot be made.
  static std::unique_ptr<ReplacingFile> Open(const std::string& path, std::string& error);

  // Removes the temporary file unless Commit succeeded.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Where to write; valid until Commit or the end.
  std::FILE* Stream() const { return OpenStream; }
  // Whether a file of the target's name was there when the file was opened.
  bool Replaces() const { return TargetExisted; }

  // Flushes what was written, puts it on disk before the rename when it replaces a file, and
  // renames it to the target. False with `error` set ("writing ... failed: ...") when any step
  // fails; the target is then as it was.
  bool Commit(std::string& error);

 private:
  ReplacingFile(std::string path, std::string temporary, std::string target, std::FILE* stream,
                bool replaces);

  std::string Path;           // as the user named it, for messages
  std::string TemporaryPath;  // empty when writing the target directly
  std::string TargetPath;     // what the rename replaces: the path, or where its link leads
  std::FILE* OpenStream;
  bool TargetExisted;
  bool Committed = false;
};
