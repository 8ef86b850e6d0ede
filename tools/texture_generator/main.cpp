// Writes the six pictures into the folder given on the command line, under the upper-case names
// the program looks them up by.

#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const NamedPicture& entry : Pictures) {
    const std::string path = (folder / (std::string(entry.Name) + ".tga")).string();
    if (!WriteTga(path, entry.Draw())) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
