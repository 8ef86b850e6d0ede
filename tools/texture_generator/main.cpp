// Writes the pictures named on the command line (all six when none is named) into the folder
// given first, under the upper-case names the program looks them up by. The build names the ones
// it builds in, so a name it asks for that nothing here draws fails the build.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "pictures.h"
#include "tga_writer.h"

namespace {

struct NamedPicture {
  const char* Name;
  Picture (*Draw)();
};

constexpr NamedPicture Pictures[] = {
    {"SWIATLO", DrawSwiatlo}, {"SNOP", DrawSnop}, {"TLO", DrawTlo},
    {"SYF", DrawSyf},         {"WAZ", DrawWaz},   {"BABEL", DrawBabel},
};

const NamedPicture* FindPicture(const char* name) {
  for (const NamedPicture& entry : Pictures)
    if (std::strcmp(entry.Name, name) == 0) return &entry;
  return nullptr;
}

bool WritePicture(const std::filesystem::path& folder, const NamedPicture& entry) {
  const std::string path = (folder / (std::string(entry.Name) + ".tga")).string();
  if (WriteTga(path, entry.Draw())) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder> [NAME...]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (argc == 2) {
    for (const NamedPicture& entry : Pictures)
      if (!WritePicture(folder, entry)) return 1;
    return 0;
  }
  for (int i = 2; i < argc; ++i) {
    const NamedPicture* entry = FindPicture(argv[i]);
    if (entry == nullptr) {
      std::fprintf(stderr, "no picture is named %s\n", argv[i]);
      return 2;
    }
    if (!WritePicture(folder, *entry)) return 1;
  }
  return 0;
}
