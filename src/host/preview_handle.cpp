/*
 * Turns the handle's text into a 32-bit number. Both parsers settle sign or prefix, base and limit
 * first, then share one digit loop; when that loop refuses the text, they throw an error quoting
 * all of it.
 */
#include "host/preview_handle.h"

#include <limits>

namespace {

int DigitValue(char c, int base) {
  // 99 exceeds either base used here, so a character that is no digit ends as -1, just as 'a' does
  // in base 10.
  int value = 99;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// Reads digits[begin..] as a number no larger than limit; nothing else may follow.
bool ParseDigits(const std::string& text, std::size_t begin, int base, std::uint64_t limit,
                 std::uint64_t& result) {
  // Refuses empty text, a lone sign and a bare "0x".
  if (begin >= text.size()) return false;
  std::uint64_t value = 0;
  for (std::size_t i = begin; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return false;
    value = value * base + digit;
    // Checked after each digit, so the value is within 32 bits before the next multiplication and
    // cannot overflow 64.
    if (value > limit) return false;
  }
  result = value;
  return true;
}

}  // namespace

InvalidIntegerError::InvalidIntegerError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value") {}

std::int32_t ParseWindowsPreviewHandle(const std::string& text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t begin = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  // The magnitude of the most negative value is one more than the largest positive one.
  const std::uint64_t limit =
      std::uint64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  std::uint64_t magnitude = 0;
  if (!ParseDigits(text, begin, 10, limit, magnitude)) throw InvalidIntegerError(text);
  // Negated in 64 bits because the magnitude of "-2147483648" does not fit a signed 32-bit
  // integer.
  const std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(value);
}

std::uint32_t ParseXPreviewHandle(const std::string& text) {
  const bool hex = text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  std::uint64_t value = 0;
  if (!ParseDigits(text, hex ? 2 : 0, hex ? 16 : 10, std::numeric_limits<std::uint32_t>::max(),
                   value)) {
    throw InvalidIntegerError(text);
  }
  return static_cast<std::uint32_t>(value);
}
