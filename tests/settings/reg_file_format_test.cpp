/*
 * Checks that registry export text becomes a document and goes back to text without losing
 * anything. Most tests parse a text and compare its lines with ones built by Value and Raw, or
 * write a document and parse the result again. A line holds either an understood value or the raw
 * text of something the reader could not interpret, and both kinds must survive a save. Separate
 * cases cover the decoding of file bytes to UTF-8 and the lookup of keys and values by name.
 */
#include "settings/reg_file_format.h"

#include <gtest/gtest.h>

namespace {

// The text part stays empty, so comparing whole lines also proves that a line was understood and
// not merely kept as text.
RegFileLine Value(std::string name, RegType type, std::vector<std::uint8_t> data) {
  return {RegFileValue{std::move(name), type, std::move(data)}, {}};
}

RegFileLine Raw(std::string text) { return {std::nullopt, std::move(text)}; }

// Takes the length from the view. A bare literal ends before its terminator, so data with zero
// bytes must come from a std::string of explicit length: "text\0" with length 5 keeps the final
// zero.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(RegFileFormat, EveryKindOfValueSurvivesARoundTrip) {
  RegFileDocument document;
  document.Preamble = {"; written by hand"};
  // Number data is stored low byte first, so {0xfe, 0xff, 0xff, 0xff} is fffffffe. "Short" has two
  // bytes where a dword needs four, and "Unended" lacks the final zero; the dword and quoted forms
  // would lose that difference, so both are expected as hex with an explicit type.
  document.Keys.push_back({"HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix",
                           {
                               Value("Jasnosc", RegType::Dword, {1, 0, 0, 0}),
                               Value("Negative", RegType::Dword, {0xfe, 0xff, 0xff, 0xff}),
                               Value("Name", RegType::String, Bytes(std::string("text\0", 5))),
                               Value("Quoted \"\\ name", RegType::String,
                                     Bytes(std::string("C:\\dir \"x\"\0", 11))),
                               Value("", RegType::String, Bytes(std::string("\0", 1))),
                               Value("Empty", RegType::Binary, {}),
                               Value("Blob", RegType::Binary, {0x00, 0xab, 0xff}),
                               Value("Big", RegType::Qword, {1, 2, 3, 4, 5, 6, 7, 8}),
                               Value("List", RegType::MultiString, Bytes(std::string("a\0b\0\0", 5))),
                               Value("Short", RegType::Dword, {1, 2}),
                               Value("Unended", RegType::String, Bytes("abc")),
                               Value("Two lines", RegType::String, Bytes(std::string("a\nb\0", 4))),
                               Value("Nothing", RegType::None, {}),
                               Value("Odd", static_cast<RegType>(0x1234), {9}),
                               Raw("; a comment"),
                               Raw("\"Broken\"=dword:xyz"),
                           }});
  // A second key shows that lines stay with the key they were written under.
  document.Keys.push_back({"HKEY_CURRENT_USER\\Software\\Other", {Value("X", RegType::Dword, {0, 0, 0, 0})}});

  const std::string text = FormatRegFile(document);
  EXPECT_EQ(ParseRegFile(text), document) << text;

  // The forms a registry export uses.
  for (const char* line : {"\"Jasnosc\"=dword:00000001\n", "\"Negative\"=dword:fffffffe\n",
                           "\"Name\"=\"text\"\n", "\"Quoted \\\"\\\\ name\"=\"C:\\\\dir \\\"x\\\"\"\n",
                           "@=\"\"\n", "\"Empty\"=hex:\n", "\"Blob\"=hex:00,ab,ff\n",
                           "\"Big\"=hex(b):01,02,03,04,05,06,07,08\n", "\"Short\"=hex(4):01,02\n",
                           "\"Unended\"=hex(1):61,62,63\n", "\"Odd\"=hex(1234):09\n"}) {
    // The number in hex(...) is the value's type in hexadecimal: 1 for a string, 4 for a dword, b
    // for a qword. Type 0x1234 has no name and still keeps its number. The line end is part of
    // each search, so extra text after a value fails too.
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  // Searching backwards from position 0 can match only at the very start, so the header must come
  // before the preamble.
  EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\n", 0), 0u);
}

TEST(RegFileFormat, ReadsExportsAsWrittenByOtherTools) {
  // Mixes a UTF-8 byte-order mark, the older header, capitals in the type and digits, spaces
  // around the parts, and a hex list continued after a backslash.
  const std::string text =
      "\xEF\xBB\xBFREGEDIT4\r\n"
      "\r\n"
      "[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\r\n"
      "\"MaxWezy\"=DWORD:0000000A\r\n"
      "  \"Long\" = hex:01,02,\\\r\n"
      "    03,04\r\n"
      "\"Spaced\"=hex(7): 61 , 00\r\n";
  RegFileDocument document = ParseRegFile(text);
  ASSERT_EQ(document.Keys.size(), 1u);
  // The header and the blank line after it are not kept as preamble; otherwise they would be
  // written again beneath the new header.
  EXPECT_TRUE(document.Preamble.empty());
  RegFileKey& key = document.Keys[0];
  ASSERT_EQ(key.Lines.size(), 3u);
  EXPECT_EQ(key.Lines[0], Value("MaxWezy", RegType::Dword, {10, 0, 0, 0}));
  EXPECT_EQ(key.Lines[1], Value("Long", RegType::Binary, {1, 2, 3, 4}));
  EXPECT_EQ(key.Lines[2], Value("Spaced", RegType::MultiString, {0x61, 0}));
}

// The bytes of a file as regedit exports it: UTF-16LE after a byte-order mark.
std::string Utf16Export(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    // Low byte first: U+017C becomes 7C 01.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

TEST(RegFileFormat, ReadsRegeditsUtf16Export) {
  const std::string bytes = Utf16Export(
      u"Windows Registry Editor Version 5.00\r\n"
      u"\r\n"
      u"[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\r\n"
      u"\"MaxWezy\"=dword:0000000a\r\n"
      u"\"Opis\"=\"Zażółć \U0001F41B\"\r\n"
      u"\"Path\"=hex(2):25,00,41,00,\\\r\n"
      u"  25,00,00,00\r\n"
      u"\r\n");
  const RegFileDocument document = ParseRegFile(bytes);
  ASSERT_EQ(document.Keys.size(), 1u);
  EXPECT_TRUE(document.Preamble.empty());
  const RegFileKey& key = document.Keys[0];
  EXPECT_EQ(key.Path, "HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix");
  ASSERT_EQ(key.Lines.size(), 3u);
  EXPECT_EQ(key.Lines[0], Value("MaxWezy", RegType::Dword, {10, 0, 0, 0}));
  // Text comes out as UTF-8, a character beyond 16 bits included.
  EXPECT_EQ(key.Lines[1], Value("Opis", RegType::String,
                                Bytes(std::string("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 "
                                                  "\xF0\x9F\x90\x9B\0", 16))));
  // Hex data is taken byte for byte. It stays UTF-16 here, while the quoted text above is turned
  // into UTF-8.
  EXPECT_EQ(key.Lines[2], Value("Path", RegType::ExpandString, {0x25, 0, 0x41, 0, 0x25, 0, 0, 0}));
}

TEST(RegFileFormat, TextOfEachEncoding) {
  // EF BF BD is U+FFFD, the replacement character, expected once for each unit or byte that cannot
  // be decoded. The valid pair D83D DC1B gives 0x10000 + (0x3D << 10) + 0x1B = 0x1F41B.
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"\xEF\xBB\xBFmarked", "marked"},
      {"ANSI \xE9", "ANSI \xE9"},                                       // passed through
      {Utf16Export(u"a\u00E9\u20AC"), "a\xC3\xA9\xE2\x82\xAC"},
      {Utf16Export(u"\xD83D\xDC1B"), "\xF0\x9F\x90\x9B"},            // a surrogate pair
      {Utf16Export(u"x\xD83Dy"), "x\xEF\xBF\xBDy"},                     // high surrogate alone
      {Utf16Export(u"\xDC1Bz"), "\xEF\xBF\xBDz"},                       // low surrogate alone
      {Utf16Export(u"x\xD83D"), "x\xEF\xBF\xBD"},                       // cut after a high one
      {Utf16Export(u"ab") + "c", "ab\xEF\xBF\xBD"},                     // an odd last byte
      {"\xFF\xFE", ""},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(RegFileText(bytes), text) << bytes;
}

TEST(RegFileFormat, LinesNotUnderstoodAreKeptAsTheyStand) {
  // Each line breaks one rule: nine digits do not fit a dword, a list ends in a comma, a type is
  // not a number, a quote is not closed, text follows the value, or the equals sign is missing.
  // The "=-" form, which asks regedit to delete a value, is kept as text as well.
  for (const char* line : {"\"A\"=dword:123456789", "\"A\"=hex:1,2,", "\"A\"=hex(zz):01",
                           "\"A\"=\"unterminated", "\"A\"=\"x\" trailing", "\"A\"=-",
                           "\"A\" dword:00000001", "garbage"}) {
    const RegFileDocument document = ParseRegFile(std::string("[K]\n") + line + "\n");
    ASSERT_EQ(document.Keys.size(), 1u) << line;
    ASSERT_EQ(document.Keys[0].Lines.size(), 1u) << line;
    EXPECT_EQ(document.Keys[0].Lines[0], Raw(line));
  }
}

// The file is rewritten on every save: what was read must read the same after writing, also
// where a hand-edited line is odd.
TEST(RegFileFormat, ReadsTheSameAfterWriting) {
  // A kept line that ends in a backslash is the main hazard: written as it stands, it could take
  // in the line after it on the next read, and a value or a whole key would vanish.
  for (const char* text : {
           "[K]\n\"A\"=hex:01,\\\n",                // a continuation with nothing after it
           "[K]\n\"A\"=hex:01,\\\n\n\"B\"=dword:00000001\n",  // ... or a blank line
           "\"A\"=x\\\n\n[K]\n",                        // the same before the first key
           "[K]\n\"A\"=x\r\r\n\"B\"=\"y\"\r\r\r\n",     // carriage returns piled up
           "[K]\n\"A\"=hex:01,\\\n[L]\n",               // a key line taken in as a continuation
       }) {
    const RegFileDocument document = ParseRegFile(text);
    const std::string written = FormatRegFile(document);
    // Compares documents and not texts, so the writer may spell a line differently as long as it
    // reads the same.
    EXPECT_EQ(ParseRegFile(written), document) << text << "\nwritten as\n" << written;
  }
}

TEST(RegFileFormat, NamesMatchWithoutRegardToCase) {
  RegFileDocument document = ParseRegFile("[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\n"
                                          "\"Jasnosc\"=dword:00000003\n");
  RegFileKey* key = FindKey(document, "hkey_current_user\\SOFTWARE\\quillmark\\benthorix");
  ASSERT_NE(key, nullptr);
  const RegFileValue* value = FindValue(*key, "JASNOSC");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->Data[0], 3);
  // Part of a name must not match, nor may the path of a parent key find its child.
  EXPECT_EQ(FindValue(*key, "Jasnos"), nullptr);
  EXPECT_EQ(FindKey(document, "HKEY_CURRENT_USER\\Software\\Quillmark"), nullptr);
}

}  // namespace
