#include "settings/reg_file_format.h"

#include <gtest/gtest.h>

namespace {

RegFileLine Value(std::string name, RegType type, std::vector<std::uint8_t> data) {
  return {RegFileValue{std::move(name), type, std::move(data)}, {}};
}

RegFileLine Raw(std::string text) { return {std::nullopt, std::move(text)}; }

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(RegFileFormat, EveryKindOfValueSurvivesARoundTrip) {
  RegFileDocument document;
  document.Preamble = {"; written by hand"};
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
  document.Keys.push_back({"HKEY_CURRENT_USER\\Software\\Other", {Value("X", RegType::Dword, {0, 0, 0, 0})}});

  const std::string text = FormatRegFile(document);
  EXPECT_EQ(ParseRegFile(text), document) << text;

  // The forms a registry export uses.
  for (const char* line : {"\"Jasnosc\"=dword:00000001\n", "\"Negative\"=dword:fffffffe\n",
                           "\"Name\"=\"text\"\n", "\"Quoted \\\"\\\\ name\"=\"C:\\\\dir \\\"x\\\"\"\n",
                           "@=\"\"\n", "\"Empty\"=hex:\n", "\"Blob\"=hex:00,ab,ff\n",
                           "\"Big\"=hex(b):01,02,03,04,05,06,07,08\n", "\"Short\"=hex(4):01,02\n",
                           "\"Unended\"=hex(1):61,62,63\n", "\"Odd\"=hex(1234):09\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\n", 0), 0u);
}

TEST(RegFileFormat, ReadsExportsAsWrittenByOtherTools) {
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
  EXPECT_TRUE(document.Preamble.empty());
  RegFileKey& key = document.Keys[0];
  ASSERT_EQ(key.Lines.size(), 3u);
  EXPECT_EQ(key.Lines[0], Value("MaxWezy", RegType::Dword, {10, 0, 0, 0}));
  EXPECT_EQ(key.Lines[1], Value("Long", RegType::Binary, {1, 2, 3, 4}));
  EXPECT_EQ(key.Lines[2], Value("Spaced", RegType::MultiString, {0x61, 0}));
}

TEST(RegFileFormat, LinesNotUnderstoodAreKeptAsTheyStand) {
  for (const char* line : {"\"A\"=dword:123456789", "\"A\"=hex:1,2,", "\"A\"=hex(zz):01",
                           "\"A\"=\"unterminated", "\"A\"=\"x\" trailing", "\"A\"=-",
                           "\"A\" dword:00000001", "garbage"}) {
    const RegFileDocument document = ParseRegFile(std::string("[K]\n") + line + "\n");
    ASSERT_EQ(document.Keys.size(), 1u) << line;
    ASSERT_EQ(document.Keys[0].Lines.size(), 1u) << line;
    EXPECT_EQ(document.Keys[0].Lines[0], Raw(line));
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
  EXPECT_EQ(FindValue(*key, "Jasnos"), nullptr);
  EXPECT_EQ(FindKey(document, "HKEY_CURRENT_USER\\Software\\Quillmark"), nullptr);
}

}  // namespace
