/*
 * Turns glyph pictures written as text into packed bitmaps at compile time and finds them by
 * character with a linear search. Each row string becomes one byte, seven bytes make a glyph, and
 * lookups hand out pointers into the constant table, so nothing is built or freed at run time.
 */
#include "render/overlay_font.h"

#include <string_view>

namespace {

struct TGlyphEntry {
  char Character;
  TOverlayGlyph Glyph;
};

// Each row written as five pixels, '#' lit, so that the shapes can be read here.
constexpr std::uint8_t Row(std::string_view pixels) {
  // Each step shifts the earlier pixels left, so the first ends up highest: ".##.." gives 0, 1, 3,
  // 6, 12, which is bits 3 and 2. Rows must be exactly five characters, as a shorter one would
  // slide its picture to the right.
  std::uint8_t bits = 0;
  for (char pixel : pixels) bits = static_cast<std::uint8_t>((bits << 1) | (pixel == '#'));
  return bits;
}

constexpr TGlyphEntry Glyph(char character, std::string_view r0, std::string_view r1,
                            std::string_view r2, std::string_view r3, std::string_view r4,
                            std::string_view r5, std::string_view r6) {
  return {character, {{Row(r0), Row(r1), Row(r2), Row(r3), Row(r4), Row(r5), Row(r6)}}};
}

// Upper and lower case are separate entries: 'o' is here but 'O' is not. Order affects only search
// time while each character appears once; of duplicates, the first would win.
constexpr TGlyphEntry Font[] = {
    Glyph('0', ".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."),
    Glyph('1', "..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."),
    Glyph('2', ".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"),
    Glyph('3', "#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."),
    Glyph('4', "...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."),
    Glyph('5', "#####", "#....", "####.", "....#", "....#", "#...#", ".###."),
    Glyph('6', "..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."),
    Glyph('7', "#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."),
    Glyph('8', ".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."),
    Glyph('9', ".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."),
    Glyph('.', ".....", ".....", ".....", ".....", ".....", ".##..", ".##.."),
    Glyph(':', ".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."),
    Glyph('%', "##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"),
    Glyph('F', "#####", "#....", "#....", "####.", "#....", "#....", "#...."),
    Glyph('P', "####.", "#...#", "#...#", "####.", "#....", "#....", "#...."),
    Glyph('S', ".####", "#....", "#....", ".###.", "....#", "....#", "####."),
    Glyph('L', "#....", "#....", "#....", "#....", "#....", "#....", "#####"),
    Glyph('o', ".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."),
    Glyph('a', ".....", ".....", ".###.", "....#", ".####", "#...#", ".####"),
    Glyph('d', "....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"),
};

}  // namespace

// The result points into static storage, so callers may keep it and must not free it.
const TOverlayGlyph* FindOverlayGlyph(char character) {
  for (const TGlyphEntry& entry : Font) {
    if (entry.Character == character) return &entry.Glyph;
  }
  return nullptr;
}
