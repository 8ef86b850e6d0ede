/*
 * Splits an output name around its one %d and later joins the parts again with a number between
 * them. ReadFrameNamePattern scans the name once and fills a FrameNamePattern, from which
 * FrameName builds each picture's name without looking at the % signs again.
 */
#include "frame_names.h"

#include <cctype>

namespace {

// A file name never needs more; a wider field is surely a typing error.
constexpr int MaxWidth = 20;

std::string BadPattern(const std::string& name, const std::string& why) {
  return "bad frame name pattern '" + name + "': " + why +
         " (numbered pictures take one %d, %4d or %04d, such as frame%04d.png; %% stands for a "
         "percent sign)";
}

}  // namespace

FrameNameKind ReadFrameNamePattern(const std::string& name, FrameNamePattern& pattern,
                                   std::string& error) {
  // Clears what an earlier call left, since the parts are built by appending.
  pattern = FrameNamePattern{};
  bool numbered = false;
  // Literal text goes to Before until the %d is met, then to After.
  std::string* part = &pattern.Before;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '%') {
      *part += name[i];
      continue;
    }
    std::size_t j = i + 1;
    if (j < name.size() && name[j] == '%') {
      *part += '%';
      i = j;
      continue;
    }
    // Just the first 0 is the flag: %04d gives zero padding and width 4, %0d width 0.
    const bool zeroPad = j < name.size() && name[j] == '0';
    if (zeroPad) ++j;
    int width = 0;
    while (j < name.size() && std::isdigit(static_cast<unsigned char>(name[j]))) {
      width = width * 10 + (name[j] - '0');
      // Tested at each digit, so a long run of digits cannot overflow the int.
      if (width > MaxWidth) {
        error = BadPattern(name, "the number's width is more than " + std::to_string(MaxWidth));
        return FrameNameKind::Bad;
      }
      ++j;
    }
    if (j >= name.size() || name[j] != 'd') {
      error = BadPattern(name, "'%' at position " + std::to_string(i + 1) + " is not a %d");
      return FrameNameKind::Bad;
    }
    if (numbered) {
      error = BadPattern(name, "it holds more than one %d");
      return FrameNameKind::Bad;
    }
    numbered = true;
    pattern.Width = width;
    pattern.ZeroPad = zeroPad;
    part = &pattern.After;
    i = j;
  }
  if (!numbered) {
    // A plain name is used as it is, "%%" included.
    pattern.Before = name;
    return FrameNameKind::Plain;
  }
  return FrameNameKind::Numbered;
}

std::string FrameName(const FrameNamePattern& pattern, int number) {
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < pattern.Width) {
    // With width 4, 7 becomes 0007, while 12345 is left whole.
    digits.insert(0, pattern.Width - digits.size(), pattern.ZeroPad ? '0' : ' ');
  }
  return pattern.Before + digits + pattern.After;
}
