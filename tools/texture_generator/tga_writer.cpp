/*
 * Builds the whole file in memory, an 18-byte header and a pixel copy in TGA's channel order, then
 * writes both in one go, so the caller's picture is never altered.
 */
#include "tga_writer.h"

#include <array>
#include <fstream>

bool WriteTga(const std::string& path, const Picture& picture) {
  std::array<std::uint8_t, 18> header{};
  header[2] = 2;  // uncompressed true colour
  header[12] = static_cast<std::uint8_t>(picture.Width & 0xFF);
  // Sizes are stored low byte first: 512 becomes 0x00, 0x02.
  header[13] = static_cast<std::uint8_t>(picture.Width >> 8);
  header[14] = static_cast<std::uint8_t>(picture.Height & 0xFF);
  header[15] = static_cast<std::uint8_t>(picture.Height >> 8);
  header[16] = static_cast<std::uint8_t>(picture.Channels * 8);
  header[17] = picture.Channels == 4 ? 0x08 : 0x00;  // alpha bits; origin lower left

  std::vector<std::uint8_t> body(picture.Pixels);
  for (std::size_t i = 0; i + 2 < body.size(); i += picture.Channels) std::swap(body[i], body[i + 2]);

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(header.data()), header.size());
  file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
  // Flushing first makes a failed open, write or flush show in the returned state.
  return static_cast<bool>(file.flush());
}
