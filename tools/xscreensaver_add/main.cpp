// benthorix-xscreensaver-add: puts Benthorix into the user's list of XScreenSaver hacks, the
// `programs:` of ~/.xscreensaver. XScreenSaver offers only the hacks named there (or in its
// system defaults), so an installed hack does not show up by itself. The file is created from
// XScreenSaver's system defaults when the user has none; an existing file gets one line and
// keeps every other byte; a list that already names benthorix is left alone.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "programs_list.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Usage =
    "Usage: benthorix-xscreensaver-add [--defaults FILE]\n"
    "       benthorix-xscreensaver-add --remove\n"
    "\n"
    "Adds Benthorix to the list of hacks in ~/.xscreensaver, so that XScreenSaver offers it.\n"
    "Without a ~/.xscreensaver it makes one from XScreenSaver's system defaults (or FILE);\n"
    "an existing one gets one line and keeps every other byte. Running it again changes\n"
    "nothing. --remove takes Benthorix out of that list again (run it before removing the\n"
    "package); every other line stays as it is.\n";

// Where XScreenSaver keeps its system defaults: the daemon reads the first; Debian's daemon
// package makes it a link to one of the other two, which its data packages ship.
constexpr const char* SystemDefaults[] = {
    "/etc/X11/app-defaults/XScreenSaver", "/usr/share/X11/app-defaults/XScreenSaver",
    "/etc/X11/app-defaults/XScreenSaver-gl", "/etc/X11/app-defaults/XScreenSaver-nogl"};
// The folder of hacks that XScreenSaver's daemon puts first on the PATH of the hacks it starts.
const fs::path XScreenSaverHacks = "/usr/libexec/xscreensaver";

struct Failure {
  std::string Text;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) throw Failure{"cannot read " + path.string()};
  return text.str();
}

// Writes through a new file renamed over the old one, so that an interrupted run leaves the
// old file whole. The new file keeps the old one's permissions; a link is followed, so that a
// ~/.xscreensaver kept elsewhere stays where it is.
void ReplaceFile(fs::path path, const std::string& text) {
  std::error_code error;
  if (fs::is_symlink(path)) path = fs::canonical(path);
  const fs::path temporary = path.string() + ".benthorix-new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw Failure{"cannot write " + temporary.string()};
  }
  if (fs::exists(path)) {
    fs::permissions(temporary, fs::status(path).permissions(), error);
  }
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    throw Failure{"cannot replace " + path.string()};
  }
}

// The hack as installed beside this command (bin/ and libexec/xscreensaver/ under one prefix),
// or in the same folder, as in a build folder.
fs::path FindHack() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) throw Failure{"cannot tell where this command is installed"};
  const fs::path folder = self.parent_path();
  for (const fs::path& candidate : {folder / BENTHORIX_HACK_FROM_BINDIR, folder / "benthorix"}) {
    if (fs::is_regular_file(candidate)) return candidate.lexically_normal();
  }
  throw Failure{"the benthorix hack is not installed beside " + self.string()};
}

// How the list names the hack: by name where XScreenSaver looks for hacks, else by its path.
std::string HackCommand(const fs::path& hack) {
  std::string program = hack.string();
  if (hack.parent_path() == XScreenSaverHacks) {
    program = hack.filename().string();
  } else if (program.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                        "0123456789/._+-") != std::string::npos) {
    program = "'" + program + "'";  // the daemon runs the entry through /bin/sh
  }
  return program + " --root";
}

struct Defaults {
  fs::path File;  // empty when none was found
  std::string Text;
};

Defaults ReadDefaults(const std::optional<fs::path>& given) {
  if (given) return {*given, ReadFile(*given)};
  for (const char* candidate : SystemDefaults) {
    if (fs::exists(candidate)) return {candidate, ReadFile(candidate)};
  }
  return {};
}

int AddToList(const fs::path& file, const std::optional<fs::path>& defaultsGiven) {
  const std::string entryLine = EntryLine(HackCommand(FindHack()));

  if (!fs::exists(file)) {
    const Defaults defaults = ReadDefaults(defaultsGiven);
    const std::string resource = ProgramsResourceFrom(defaults.Text, entryLine);
    if (defaults.File.empty()) {
      ReplaceFile(file, NewUserFile(resource, "(none found: is XScreenSaver installed?)"));
      std::cout << "Created " << file.string() << " with Benthorix alone in its list of hacks:\n"
                << "XScreenSaver's system defaults were not found, is XScreenSaver installed?\n";
    } else {
      ReplaceFile(file, NewUserFile(resource, defaults.File.string()));
      std::cout << "Created " << file.string() << " from " << defaults.File.string()
                << " with Benthorix added to its list of hacks.\n";
    }
    return 0;
  }

  const std::string text = ReadFile(file);
  const std::optional<ProgramsResource> list = FindProgramsResource(text);
  if (!list) {
    // XScreenSaver takes its system list then; the user's file gets that list with Benthorix.
    const Defaults defaults = ReadDefaults(defaultsGiven);
    const std::string separator = text.empty() || text.ends_with('\n') ? "" : "\n";
    ReplaceFile(file, text + separator + ProgramsResourceFrom(defaults.Text, entryLine));
    std::cout << "Added a list of hacks with Benthorix to the end of " << file.string() << ".\n";
    return 0;
  }
  if (const std::optional<std::string> entry = FindEntry(text, *list, "benthorix")) {
    std::cout << "Benthorix is already in the list of hacks in " << file.string() << " ("
              << *entry << "): nothing changed.\n";
    return 0;
  }
  ReplaceFile(file, InsertEntry(text, *list, entryLine));
  std::cout << "Added Benthorix to the list of hacks in " << file.string() << ".\n";
  return 0;
}

int RemoveFromList(const fs::path& file) {
  const std::string text = fs::exists(file) ? ReadFile(file) : std::string();
  const std::optional<ProgramsResource> list = FindProgramsResource(text);
  if (!list || !FindEntry(text, *list, "benthorix")) {
    std::cout << "Benthorix is not in a list of hacks in " << file.string()
              << ": nothing changed.\n";
    return 0;
  }
  ReplaceFile(file, RemoveEntries(text, *list, "benthorix"));
  std::cout << "Removed Benthorix from the list of hacks in " << file.string() << ".\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<fs::path> defaults;
  bool remove = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "-h" || argument == "-help" || argument == "--help") {
      std::cout << Usage;
      return 0;
    }
    if (argument == "--defaults" && i + 1 < argc) {
      defaults = argv[++i];
      continue;
    }
    if (argument == "--remove") {
      remove = true;
      continue;
    }
    std::cerr << "benthorix-xscreensaver-add: unknown argument '" << argument << "'\n" << Usage;
    return 2;
  }

  const char* home = std::getenv("HOME");
  if (home == nullptr || !fs::path(home).is_absolute()) {
    std::cerr << "benthorix-xscreensaver-add: $HOME does not name a folder\n";
    return 1;
  }
  try {
    if (remove) return RemoveFromList(fs::path(home) / ".xscreensaver");
    const int status = AddToList(fs::path(home) / ".xscreensaver", defaults);
    std::cout << "Pick \"Benthorix\" in xscreensaver-settings to see it; XScreenSaver reads the "
                 "file again by itself.\n";
    return status;
  } catch (const Failure& failure) {
    std::cerr << "benthorix-xscreensaver-add: " << failure.Text << "\n";
    return 1;
  } catch (const fs::filesystem_error& error) {
    std::cerr << "benthorix-xscreensaver-add: " << error.what() << "\n";
    return 1;
  }
}
