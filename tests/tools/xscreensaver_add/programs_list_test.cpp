/*
 * Checks the edits that add a screen saver's command to the programs list of an XScreenSaver
 * preferences text and take it out again. The work is done on strings: FindProgramsResource
 * locates the list as a Begin and End offset, and FindEntry, InsertEntry and RemoveEntries use
 * those offsets on the same text. An edit returns a new text, so the list has to be located again
 * before the result is searched or edited further. Most expectations spell out the whole result,
 * because tabs, the literal \n separators and the continuation backslashes all have to survive.
 */
#include "programs_list.h"

#include <gtest/gtest.h>

namespace {

// A ~/.xscreensaver as xscreensaver-settings writes it, with a decoy in a comment and in the
// continued value of another resource.
const std::string UserFile =
    "# XScreenSaver Preferences File\n"
    "! programs: not a resource\n"
    "timeout:\t0:10:00\n"
    "textLiteral:\tline one \\\n"
    "programs: still textLiteral\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "\t\t\t\txlyap --root\t\t\t\t    \\n\n"
    "\n"
    "pointerHysteresis:\t10\n";

// Built once during static initialisation and shared by the tests, so EntryLine must not depend on
// objects of other source files that may not be initialised yet. The line ends in a continuation
// backslash, ready to stand before further entries.
const std::string Entry = EntryLine("benthorix --root");

// Searches the text afresh on each call, so it can be used on an edited text without stale
// offsets. An absent list and a list without the entry both give nullopt.
std::optional<std::string> BenthorixIn(const std::string& text) {
  const std::optional<ProgramsResource> list = FindProgramsResource(text);
  if (!list) return std::nullopt;
  return FindEntry(text, *list, "benthorix");
}

TEST(ProgramsList, FindsTheResourceNotItsDecoys) {
  const std::optional<ProgramsResource> list = FindProgramsResource(UserFile);
  ASSERT_TRUE(list);
  EXPECT_EQ(UserFile.substr(list->Begin, 10), "programs:\t");
  // End lies just past the newline that closes the list, so the blank line after it belongs to the
  // rest of the file.
  EXPECT_EQ(UserFile.substr(list->End), "\npointerHysteresis:\t10\n");
  // The found text keeps the leading "- " of a disabled entry and the tabs inside it, but loses
  // the padding and separator at its end.
  EXPECT_EQ(FindEntry(UserFile, *list, "superquadrics"), "- GL: \t\t\t\tsuperquadrics --root");
  EXPECT_EQ(FindEntry(UserFile, *list, "xlyap"), "xlyap --root");
  EXPECT_FALSE(FindEntry(UserFile, *list, "benthorix"));
  EXPECT_FALSE(FindProgramsResource("timeout: 1\n! programs: x\n"));
}

TEST(ProgramsList, InsertedAsOneLineWithEveryOtherByteKept) {
  const std::optional<ProgramsResource> list = FindProgramsResource(UserFile);
  ASSERT_TRUE(list);
  const std::string added = InsertEntry(UserFile, *list, Entry);
  // The new entry goes in at the start of the line after the one holding the resource name, ahead
  // of maze, which was first.
  const std::size_t lineStart = UserFile.find('\n', list->Begin) + 1;
  EXPECT_EQ(added, UserFile.substr(0, lineStart) + Entry + "\n" + UserFile.substr(lineStart));
  EXPECT_EQ(BenthorixIn(added), "GL: \t\t\t\tbenthorix --root");
  // The old first entry must still be found, which shows that the inserted line carries the list
  // on and does not end it.
  EXPECT_EQ(FindEntry(added, *FindProgramsResource(added), "maze"), "maze --root");
}

// What counts is the last path component of the program being run, whatever stands before it: a
// disabling dash, a visual such as default-n, a quoted title or a folder. Longer names such as
// mybenthorix and benthorix-shot are different programs, and benthorix as an argument of xmatrix
// is not a match.
TEST(ProgramsList, AnyEntryOfTheHackCountsAsListed) {
  const std::pair<const char*, bool> cases[] = {
      {"programs: \\\n  GL: benthorix --root \\n\\\n maze --root \\n\n", true},
      {"programs: \\\n- GL: /opt/b/libexec/xscreensaver/benthorix --root \\n\n", true},
      {"programs: \\\n  \"Benthorix\"  /home/u/b/build/benthorix /P $XSCREENSAVER_WINDOW \\n\n",
       true},
      {"programs: benthorix -root\n", true},
      {"*programs: maze -root \\n\\\n  default-n: benthorix --window \\n\n", true},
      {"programs: \\\n  maze --root \\n\\\n  benthorix-shot --out x \\n\n", false},
      {"programs: \\\n  mybenthorix --root \\n\\\n  xmatrix --program benthorix \\n\n", false},
  };
  for (const auto& [text, listed] : cases) {
    EXPECT_EQ(BenthorixIn(text).has_value(), listed) << text;
  }
}

// Here the entry goes last, after a separator and a continuation added to the existing line. As
// the final line it loses its own trailing backslash, which would otherwise pull "b: 2" into the
// list's value.
TEST(ProgramsList, ListOnOneLineIsContinuedToTakeTheEntry) {
  const std::pair<std::string, std::string> cases[] = {
      {"a: 1\nprograms: maze -root\nb: 2\n",
       "a: 1\nprograms: maze -root \\n\\\n  GL: \t\t\t\tbenthorix --root\t\t\t    \\n\nb: 2\n"},
      {"programs:\n", "programs:\t\\\n  GL: \t\t\t\tbenthorix --root\t\t\t    \\n\n"},
  };
  for (const auto& [before, after] : cases) {
    const std::string added = InsertEntry(before, *FindProgramsResource(before), Entry);
    EXPECT_EQ(added, after);
    EXPECT_TRUE(BenthorixIn(added));
  }
  const std::string oneLine = InsertEntry(cases[0].first, *FindProgramsResource(cases[0].first),
                                          Entry);
  EXPECT_EQ(FindEntry(oneLine, *FindProgramsResource(oneLine), "maze"), "maze -root");
}

TEST(ProgramsList, NewFileTakesTheSystemList) {
  const std::string appDefaults =
      "! comment\n*timeout: 0:10:00\n*programs:\t\t\\\n\t\tmaze --root \\n\\\n"
      "- GL: \t\tsproingies --root \\n\n*hacks.maze.name: Maze\n";
  // Only the programs list is taken from the defaults. Its leading asterisk is dropped, the entry
  // is put first, and the timeout and hacks lines around it are left behind.
  const std::string resource = ProgramsResourceFrom(appDefaults, Entry);
  EXPECT_EQ(resource, "programs:\t\t\\\n" + Entry + "\n\t\tmaze --root \\n\\\n"
                      "- GL: \t\tsproingies --root \\n\n");
  const std::string file = NewUserFile(resource, "/etc/X11/app-defaults/XScreenSaver");
  EXPECT_TRUE(file.starts_with("# XScreenSaver Preferences File\n"));
  EXPECT_TRUE(file.ends_with(resource));
  EXPECT_TRUE(BenthorixIn(file));

  // No system list: the entry alone, closing the resource.
  EXPECT_EQ(ProgramsResourceFrom("", Entry),
            "programs:\t\\\n  GL: \t\t\t\tbenthorix --root\t\t\t    \\n\n");
}

// Removal gives back the text before the entry was added, wherever the list stood,
// and takes out an entry written by hand too: alone on its line, disabled, last in the list, or
// among others on one line. Other hacks named like it stay.
TEST(ProgramsList, RemovalTakesOutEveryEntryOfTheHackAndNothingElse) {
  // Three shapes of list go through insertion and removal: spread over lines, all on one line, and
  // empty. Only the first comes back byte for byte.
  for (const std::string& before :
       {UserFile, std::string("a: 1\nprograms: maze -root\nb: 2\n"), std::string("programs:\n")}) {
    const std::string added = InsertEntry(before, *FindProgramsResource(before), Entry);
    const std::string removed = RemoveEntries(added, *FindProgramsResource(added), "benthorix");
    // A one-line list keeps the separator it was given, as lists written over lines end.
    if (before == "programs:\n") {
      // The tab added by the insertion stays, but the backslash has to go, since with no entry
      // after it the next resource would be read as part of this one.
      EXPECT_EQ(removed, "programs:\t\n");
    } else if (before.starts_with("a: 1")) {
      EXPECT_EQ(removed, "a: 1\nprograms: maze -root \\n\nb: 2\n");
    } else {
      EXPECT_EQ(removed, before);
    }
    EXPECT_FALSE(BenthorixIn(removed));
  }

  // Taking out the last entry also has to drop the backslash from the line before it, or "x: 1"
  // would join the list. On a shared line one separator goes with the entry, leaving the
  // neighbours parted by a single one.
  const std::pair<std::string, std::string> cases[] = {
      {"programs: \\\n- GL: /opt/b/libexec/xscreensaver/benthorix --root \\n\\\n maze --root \\n\nx: 1\n",
       "programs: \\\n maze --root \\n\nx: 1\n"},
      {"programs: \\\n maze --root \\n\\\n  GL: benthorix --root \\n\nx: 1\n",
       "programs: \\\n maze --root \\n\nx: 1\n"},
      {"programs: maze -root \\n benthorix -root \\n xlyap -root\n",
       "programs: maze -root \\n xlyap -root\n"},
      {"programs: \\\n maze --root \\n\\\n  benthorix-shot --out x \\n\n",
       "programs: \\\n maze --root \\n\\\n  benthorix-shot --out x \\n\n"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(RemoveEntries(text, *FindProgramsResource(text), "benthorix"), expected) << text;
  }
}

}  // namespace
