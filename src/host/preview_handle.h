#pragma once
// The preview window's handle, given on the command line as text ("/P <handle>",
// "-window-id <id>") and converted once the main window exists.

#include <cstdint>
#include <stdexcept>
#include <string>

// Raised when the preview handle is missing or not a number. Its text is the one shown to the
// user: "'<text>' is not a valid integer value".
class InvalidIntegerError : public std::runtime_error {
 public:
  explicit InvalidIntegerError(const std::string& text);
};

// A Windows preview handle: a signed 32-bit decimal integer with an optional sign.
std::int32_t ParseWindowsPreviewHandle(const std::string& text);

// An X window id: decimal, or hexadecimal after "0x" or "0X" as X tools print it. X ids are
// unsigned 32-bit numbers, so a sign is refused.
std::uint32_t ParseXPreviewHandle(const std::string& text);
