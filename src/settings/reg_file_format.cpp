/*
 * Turns the bytes of a registry export into a document of keys and lines, and writes such a
 * document back as text. Reading decodes to UTF-8, splits and joins lines, then sorts each
 * non-blank one into header, key, preamble, parsed value or raw text. A line that cannot be parsed
 * is kept as it stands, so writing the document back does not lose it. The lookups compare names
 * without regard to ASCII case and return pointers into the caller's document, which must outlive
 * them.
 */
#include "settings/reg_file_format.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::string_view Header = "Windows Registry Editor Version 5.00";
// Accepted when reading; FormatRegFile writes the newer header whichever one was read.
constexpr std::string_view OlderHeader = "REGEDIT4";
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";
constexpr char32_t ReplacementCharacter = 0xFFFD;

// Expects a code point that is no surrogate; the UTF-16 reader replaces lone ones before calling.
void AppendUtf8(std::string& text, char32_t c) {
  const auto byte = [&text](char32_t bits) { text += static_cast<char>(bits); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | c >> 6), byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC gives E2 82 AC: the top 4 bits, then two groups of 6.
    byte(0xE0 | c >> 12), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | c >> 18), byte(0x80 | (c >> 12 & 0x3F)), byte(0x80 | (c >> 6 & 0x3F)),
        byte(0x80 | (c & 0x3F));
  }
}

// The text of a regedit export, which is UTF-16LE. A surrogate without its partner and an odd
// last byte read as U+FFFD, so that nothing in the file is silently dropped.
std::string Utf16LittleEndianToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() / 2);
  const auto unit = [bytes](std::size_t i) -> char32_t {
    // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended into the upper
    // bits.
    return static_cast<std::uint8_t>(bytes[i]) | static_cast<std::uint8_t>(bytes[i + 1]) << 8;
  };
  const auto isHigh = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  const auto isLow = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    // The bound is tested before the second unit is read, so a high surrogate at the very end
    // counts as unpaired.
    if (isHigh(u) && i + 3 < bytes.size() && isLow(unit(i + 2))) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra step below skips the low
      // half, which the loop would otherwise read again as a lone surrogate.
      AppendUtf8(text, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
      i += 2;
    } else {
      AppendUtf8(text, isHigh(u) || isLow(u) ? ReplacementCharacter : u);
    }
  }
  if (i < bytes.size()) AppendUtf8(text, ReplacementCharacter);
  return text;
}

// Bytes outside A-Z pass unchanged, so UTF-8 sequences stay whole, and names differing in the case
// of a non-ASCII letter count as different.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameRegName(text.substr(0, prefix.size()), prefix);
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads 1 to `maxDigits` hex digits making up the whole of `text`.
std::optional<std::uint32_t> ParseHexNumber(std::string_view text, std::size_t maxDigits) {
  // The digit limit also rules out overflow: callers ask for at most 8 digits, which just fill 32
  // bits.
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

// Reads a quoted string at the start of `text`, where \\ and \" stand for \ and ". Leaves
// `text` after the closing quote.
std::optional<std::string> ParseQuoted(std::string_view& text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string result;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '"') {
      text.remove_prefix(i + 1);
      return result;
    }
    // Whatever follows a backslash is taken literally, so an escaped quote does not close the
    // string. On failure `text` is left where it was.
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    result += text[i];
  }
  return std::nullopt;
}

// "01,ff,0a" (possibly empty) into bytes.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  text = Trim(text);
  // No digits at all is a valid value of zero length, not an error.
  if (text.empty()) return bytes;
  while (true) {
    const std::size_t comma = text.find(',');
    // A trailing comma leaves an empty last piece, which ParseHexNumber refuses, so "01," fails as
    // a whole.
    const auto byte = ParseHexNumber(Trim(text.substr(0, comma)), 2);
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(*byte));
    if (comma == std::string_view::npos) return bytes;
    text.remove_prefix(comma + 1);
  }
}

// Reads the name, the equals sign and then one of the data forms, moving `line` past each part.
// Any leftover or malformed part gives nullopt, and ParseRegFile then keeps the line raw.
std::optional<RegFileValue> ParseValueLine(std::string_view line) {
  RegFileValue value;
  line = TrimLeft(line);
  // The default value is the one with an empty name; FormatValue turns that back into @.
  if (!line.empty() && line.front() == '@') {
    line.remove_prefix(1);
  } else {
    auto name = ParseQuoted(line);
    if (!name) return std::nullopt;
    value.Name = std::move(*name);
  }
  line = TrimLeft(line);
  if (line.empty() || line.front() != '=') return std::nullopt;
  line = TrimLeft(line.substr(1));

  if (!line.empty() && line.front() == '"') {
    auto text = ParseQuoted(line);
    if (!text || !Trim(line).empty()) return std::nullopt;
    value.Type = RegType::String;
    value.Data.assign(text->begin(), text->end());
    // The terminating zero is part of the stored data; IsPlainString checks for it and FormatValue
    // drops it again.
    value.Data.push_back(0);
    return value;
  }
  if (StartsWithNoCase(line, "dword:")) {
    const auto number = ParseHexNumber(Trim(line.substr(6)), 8);
    if (!number) return std::nullopt;
    value.Type = RegType::Dword;
    // Lowest byte first: dword:00000102 is stored as 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
      value.Data.push_back(static_cast<std::uint8_t>(*number >> shift));
    }
    return value;
  }
  if (StartsWithNoCase(line, "hex:")) {
    value.Type = RegType::Binary;
    line.remove_prefix(4);
  } else if (StartsWithNoCase(line, "hex(")) {
    // In "hex(2):00" the close is at 5, so the type is the one character at 4 and the bytes start
    // at 7.
    const std::size_t close = line.find("):");
    if (close == std::string_view::npos) return std::nullopt;
    const auto type = ParseHexNumber(line.substr(4, close - 4), 8);
    if (!type) return std::nullopt;
    value.Type = static_cast<RegType>(*type);
    line.remove_prefix(close + 2);
  } else {
    return std::nullopt;
  }
  auto bytes = ParseHexBytes(line);
  if (!bytes) return std::nullopt;
  value.Data = std::move(*bytes);
  return value;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Every carriage return before the line end goes, so that a line reads the same after it
    // is written back with a plain line feed.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // Without this stop npos + 1 would wrap to 0, nothing would be removed and the loop would not
    // end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool IsValueLine(std::string_view line) {
  line = TrimLeft(line);
  return !line.empty() && (line.front() == '"' || line.front() == '@');
}

bool EndsInBackslash(std::string_view line) {
  line = Trim(line);
  return !line.empty() && line.back() == '\\';
}

// Long hex data is continued over several lines, each ending in a backslash. A continuation is
// never blank: a blank line ends the value, whatever came before it.
std::vector<std::string> JoinContinuedLines(const std::vector<std::string>& lines) {
  std::vector<std::string> joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    // Other lines, such as key paths or comments, may end in a backslash without being joined to
    // the next.
    if (IsValueLine(line)) {
      while (EndsInBackslash(line) && i + 1 < lines.size() && !Trim(lines[i + 1]).empty()) {
        // Trimming first makes the backslash the last character, so pop_back removes it and not a
        // trailing space. `"a"=hex:01,\` followed by `  02` becomes `"a"=hex:01,02`.
        line = std::string(Trim(line));
        line.pop_back();
        line += TrimLeft(lines[++i]);
      }
    }
    joined.push_back(std::move(line));
  }
  return joined;
}

// The inverse of ParseQuoted: c:\x is written as "c:\\x".
std::string Quoted(std::string_view text) {
  std::string result = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') result += '\\';
    result += c;
  }
  return result + '"';
}

// A string can be written in quotes when it is one line of text with its terminating zero.
bool IsPlainString(const RegFileValue& value) {
  // Without a final zero the quoted form would be wrong, since reading it back adds one; such data
  // goes out as hex bytes instead.
  if (value.Type != RegType::String || value.Data.empty() || value.Data.back() != 0) return false;
  return std::none_of(value.Data.begin(), value.Data.end() - 1,
                      [](std::uint8_t b) { return b == 0 || b == '\r' || b == '\n'; });
}

std::string HexBytes(const std::vector<std::uint8_t>& data) {
  std::string result;
  char byte[4];
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::snprintf(byte, sizeof byte, "%02x", data[i]);
    if (i > 0) result += ',';
    result += byte;
  }
  return result;
}

std::string FormatValue(const RegFileValue& value) {
  std::string line = value.Name.empty() ? "@" : Quoted(value.Name);
  line += '=';
  if (IsPlainString(value)) {
    return line + Quoted(std::string(value.Data.begin(), value.Data.end() - 1));
  }
  // A dword of any other length falls through to the hex(type) form, which keeps its bytes
  // exactly.
  if (value.Type == RegType::Dword && value.Data.size() == 4) {
    // The top byte is widened to unsigned before the shift, so a value of 128 or more does not
    // land in the sign bit of an int.
    const std::uint32_t number = value.Data[0] | value.Data[1] << 8 | value.Data[2] << 16 |
                                 static_cast<std::uint32_t>(value.Data[3]) << 24;
    char text[16];
    std::snprintf(text, sizeof text, "%08x", number);
    return line + "dword:" + text;
  }
  if (value.Type == RegType::Binary) return line + "hex:" + HexBytes(value.Data);
  char type[16];
  std::snprintf(type, sizeof type, "%x", static_cast<unsigned>(value.Type));
  return line + "hex(" + type + "):" + HexBytes(value.Data);
}

// A line kept as it stood. One that looks like a value continued on the next line was not
// continued where it was read (a blank line or the end followed it): a blank line after it keeps
// it from swallowing the line written next.
std::string KeptLine(const std::string& line) {
  return line + (IsValueLine(line) && EndsInBackslash(line) ? "\n\n" : "\n");
}

}  // namespace

std::string RegFileText(std::string_view bytes) {
  // substr clamps to the length, so input shorter than a mark simply fails the comparison. With no
  // mark the bytes are taken as they stand.
  if (bytes.substr(0, 2) == Utf16LittleEndianMark) return Utf16LittleEndianToUtf8(bytes.substr(2));
  if (bytes.substr(0, 3) == Utf8Mark) bytes.remove_prefix(3);
  return std::string(bytes);
}

bool SameRegName(std::string_view a, std::string_view b) {
  // The length test must come first: std::equal reads as many characters from `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

RegFileDocument ParseRegFile(std::string_view bytes) {
  const std::string text = RegFileText(bytes);
  RegFileDocument document;
  bool headerSeen = false;
  for (const std::string& line : JoinContinuedLines(SplitLines(text))) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) continue;
    // The header counts as such just once, before anything but blank lines; a later copy is kept
    // like other text.
    if (!headerSeen && document.Keys.empty() && document.Preamble.empty() &&
        (trimmed == Header || trimmed == OlderHeader)) {
      headerSeen = true;
      continue;
    }
    // The two brackets differ, so a match has at least two characters and the length below cannot
    // wrap.
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      document.Keys.push_back({std::string(trimmed.substr(1, trimmed.size() - 2)), {}});
      continue;
    }
    if (document.Keys.empty()) {
      document.Preamble.push_back(line);
      continue;
    }
    RegFileLine entry;
    entry.Value = ParseValueLine(line);
    // The text kept here is the joined line, with its leading spaces.
    if (!entry.Value) entry.Raw = line;
    document.Keys.back().Lines.push_back(std::move(entry));
  }
  return document;
}

// Blank lines of the input were not stored; one is written before each key and one at the end.
std::string FormatRegFile(const RegFileDocument& document) {
  std::string text = std::string(Header) + "\n";
  for (const std::string& line : document.Preamble) text += KeptLine(line);
  for (const RegFileKey& key : document.Keys) {
    text += "\n[" + key.Path + "]\n";
    for (const RegFileLine& line : key.Lines) {
      text += line.Value ? FormatValue(*line.Value) + "\n" : KeptLine(line.Raw);
    }
  }
  return text + "\n";
}

// With the same path listed twice, the first entry wins; nullptr when there is none.
RegFileKey* FindKey(RegFileDocument& document, std::string_view path) {
  for (RegFileKey& key : document.Keys) {
    if (SameRegName(key.Path, path)) return &key;
  }
  return nullptr;
}

// An empty name finds the default value. Raw lines are passed over; FindUnreadValue looks at
// those.
RegFileValue* FindValue(RegFileKey& key, std::string_view name) {
  for (RegFileLine& line : key.Lines) {
    if (line.Value && SameRegName(line.Value->Name, name)) return &*line.Value;
  }
  return nullptr;
}

// Tells a value that is present but unreadable from one that is absent: for "a"=dword:xyz
// FindValue returns nullptr while this returns the raw line. An unreadable @ line is not found, as
// its name is not quoted.
const std::string* FindUnreadValue(const RegFileKey& key, std::string_view name) {
  for (const RegFileLine& line : key.Lines) {
    if (line.Value) continue;
    std::string_view text = TrimLeft(line.Raw);
    const std::optional<std::string> lineName = ParseQuoted(text);
    if (lineName && SameRegName(*lineName, name) && TrimLeft(text).starts_with('=')) {
      return &line.Raw;
    }
  }
  return nullptr;
}
