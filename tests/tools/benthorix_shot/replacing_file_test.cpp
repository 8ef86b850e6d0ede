// Writing a file in place of another: the old one stays until the new one is complete, and
// nothing else is left in the folder.

#include "replacing_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a mismatch
// with the expected text and not as an error of its own.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary destroyed at the end of the statement, which flushes and closes the
// file before the function returns; the code under test then finds the whole text on disk.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Gives every test a scratch folder of its own, so that Names() can be compared with the complete
// list of what should be there and a leftover temporary file shows up as an extra name.
class ReplacingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string scratch = (fs::temp_directory_path() / "benthorix-replacing-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's writable buffer,
    // and the finished name is copied to dir_ only afterwards.
    ASSERT_NE(mkdtemp(scratch.data()), nullptr);
    dir_ = scratch;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration comes in no particular order; sorting lets tests compare against a fixed
    // list. Subfolders count as one name and are not entered.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

}  // namespace

TEST_F(ReplacingFileTest, OldFileStaysUntilCommitThenTheNewOneTakesItsPlace) {
  WriteFile(Path("a.png"), "old");
  // chmod is not subject to the umask, so the old file has exactly 0640, a mode that a newly
  // created file would not have under the common umask of 022 (0644).
  chmod(Path("a.png").c_str(), 0640);
  std::string error;
  auto file = ReplacingFile::Open(Path("a.png"), error);
  ASSERT_TRUE(file) << error;
  EXPECT_TRUE(file->Replaces());
  std::fputs("new", file->Stream());
  // Without the flush the text could still sit in the stdio buffer, and the old content would be
  // read back even if the stream wrote straight to a.png.
  std::fflush(file->Stream());
  EXPECT_EQ(ReadFile(Path("a.png")), "old");
  ASSERT_TRUE(file->Commit(error)) << error;
  // The object is destroyed before the folder is listed, so the checks below also cover what its
  // destructor does after a successful commit.
  file.reset();
  EXPECT_EQ(ReadFile(Path("a.png")), "new");
  EXPECT_EQ(fs::status(Path("a.png")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
      << "the replaced file's permissions are kept";
  EXPECT_EQ(Names(), std::vector<std::string>{"a.png"});
}

TEST_F(ReplacingFileTest, AFileNeverCommittedLeavesTheOldOneAndNoTrace) {
  WriteFile(Path("a.webp"), "old");
  std::string error;
  {
    // The enclosing block ends without a Commit, so the destructor alone has to remove the partial
    // file.
    auto replacing = ReplacingFile::Open(Path("a.webp"), error);
    ASSERT_TRUE(replacing) << error;
    std::fputs("half a picture", replacing->Stream());
    std::fflush(replacing->Stream());
    EXPECT_EQ(Names().size(), 2u) << "the new file is written beside the old one";
  }
  EXPECT_EQ(ReadFile(Path("a.webp")), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"a.webp"});

  {
    auto fresh = ReplacingFile::Open(Path("new.webp"), error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_FALSE(fresh->Replaces());
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"a.webp"});
}

TEST_F(ReplacingFileTest, ALinkStaysALinkAndADeviceIsWrittenDirectly) {
  fs::create_directory(dir_ / "real");
  WriteFile(Path("real/a.png"), "old");
  // The target is relative and is resolved from the link's own folder, not from the working
  // directory of the test.
  fs::create_symlink("real/a.png", dir_ / "link.png");
  std::string error;
  auto linked = ReplacingFile::Open(Path("link.png"), error);
  ASSERT_TRUE(linked) << error;
  std::fputs("new", linked->Stream());
  ASSERT_TRUE(linked->Commit(error)) << error;
  // Renaming a new file onto the link's own path would have turned the link into a plain file; the
  // replacement has to happen at the link's target.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
  EXPECT_EQ(ReadFile(Path("real/a.png")), "new");

  // A full disk, as a device: the failure is the write's, and the device stays.
  fs::create_symlink("/dev/full", dir_ / "full.png");
  auto full = ReplacingFile::Open(Path("full.png"), error);
  ASSERT_TRUE(full) << error;
  // The result is not checked here, since a buffered stream can accept the text and meet the full
  // device only when flushed. The error is expected from Commit, and it names the path as given,
  // not the link's target.
  std::fputs("new", full->Stream());
  EXPECT_FALSE(full->Commit(error));
  EXPECT_EQ(error, "writing " + Path("full.png") + " failed: No space left on device");
  full.reset();
  // The status query follows the link, so this holds only while full.png still leads to a
  // character device.
  EXPECT_TRUE(fs::is_character_file(dir_ / "full.png"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"full.png", "link.png", "real"}));
}

TEST_F(ReplacingFileTest, APathThatCannotBeWrittenIsToldInPlainWords) {
  WriteFile(Path("plain"), "");
  fs::create_directory(dir_ / "folder");
  // The member called Path hides the fixture's Path() only inside this struct; the initialisers
  // below still call the fixture's function.
  struct FailureCase {
    std::string Path;
    std::string Message;
  };
  const FailureCase cases[] = {
      {Path("missing/a.png"), "cannot write " + Path("missing/a.png") + ": the folder " +
                                  Path("missing") + " does not exist"},
      {Path("plain/a.png"), "cannot write " + Path("plain/a.png") + ": a part of " +
                                Path("plain") + " is not a folder"},
      {Path("folder"), "cannot write " + Path("folder") + ": it is a folder"},
  };
  for (const FailureCase& c : cases) {
    std::string error;
    EXPECT_FALSE(ReplacingFile::Open(c.Path, error)) << c.Path;
    EXPECT_EQ(error, c.Message);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "plain"}));
}
