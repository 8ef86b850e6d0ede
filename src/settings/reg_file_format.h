#pragma once
// The text of a registry export file ("Windows Registry Editor Version 5.00"), read into keys
// and values and written back. Values of any type survive a round trip: strings as "text",
// DWORDs as dword:00000001, everything else as hex:.. or hex(N):.. bytes. Lines that are not
// understood (comments, hand-edited mistakes) are kept as they stand.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/registry.h"

struct RegFileValue {
  std::string Name;  // empty for the key's default value, written as @
  RegType Type = RegType::None;
  std::vector<std::uint8_t> Data;

  bool operator==(const RegFileValue&) const = default;
};

// One line of a key: a value, or a line kept verbatim.
struct RegFileLine {
  std::optional<RegFileValue> Value;
  std::string Raw;  // the text when Value is empty

  bool operator==(const RegFileLine&) const = default;
};

struct RegFileKey {
  std::string Path;  // as written between the brackets, e.g. HKEY_CURRENT_USER\Software\...
  std::vector<RegFileLine> Lines;

  bool operator==(const RegFileKey&) const = default;
};

struct RegFileDocument {
  std::vector<std::string> Preamble;  // lines kept verbatim before the first key
  std::vector<RegFileKey> Keys;

  bool operator==(const RegFileDocument&) const = default;
};

// Reads the bytes of a file: UTF-16LE with its byte-order mark (as regedit exports), or UTF-8
// or ANSI with or without a UTF-8 mark.
RegFileDocument ParseRegFile(std::string_view bytes);
// Always UTF-8 without a mark.
std::string FormatRegFile(const RegFileDocument& document);

// The file's text as UTF-8 (or ANSI passed through), its byte-order mark removed.
std::string RegFileText(std::string_view bytes);

// Registry names compare without regard to (ASCII) case.
bool SameRegName(std::string_view a, std::string_view b);

RegFileKey* FindKey(RegFileDocument& document, std::string_view path);
RegFileValue* FindValue(RegFileKey& key, std::string_view name);
// A line of the key kept as it stood because it could not be read, though it starts as a value
// of this name would ("Jasnosc"=dword:zz); nullptr when there is none.
const std::string* FindUnreadValue(const RegFileKey& key, std::string_view name);
