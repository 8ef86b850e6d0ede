// libFuzzer entry for the registry export reader: any bytes at all must read without touching
// memory outside the input (AddressSanitizer) or undefined arithmetic (UBSan), and whatever was
// read must survive being written and read again unchanged: the settings file is rewritten on
// every save, so a line that changed meaning on the way would lose what the user had there.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "settings/reg_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const RegFileDocument first = ParseRegFile(bytes);
  const std::string written = FormatRegFile(first);
  const RegFileDocument second = ParseRegFile(written);
  if (!(second == first)) {
    std::fprintf(stderr, "read back differently after writing:\n%s\n", written.c_str());
    std::abort();
  }
  // Writing is settled after one round: a second save writes the same bytes.
  if (FormatRegFile(second) != written) std::abort();
  return 0;
}
