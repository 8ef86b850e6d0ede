#pragma once
// The names of a recording's numbered pictures: an output name holding one printf-style %d
// (frame%04d.png), which each frame's number replaces.

#include <string>

struct FrameNamePattern {
  std::string Before;   // the name up to the number, "%%" already made "%"
  std::string After;    // the name after it
  int Width = 0;        // digits at least, as in %4d; 0: as many as the number has
  bool ZeroPad = false; // %04d pads with zeros, %4d with spaces
};

enum class FrameNameKind {
  Plain,     // no % at all: one file of that name
  Numbered,  // exactly one %d, %Nd or %0Nd
  Bad,       // anything else after a % (%s, %x, a second %d, a % at the end ...)
};

// Reads `name`. For Numbered, `pattern` holds its parts; for Bad, `error` says what is wrong.
FrameNameKind ReadFrameNamePattern(const std::string& name, FrameNamePattern& pattern,
                                   std::string& error);

// The name of the picture numbered `number` (at least 0).
std::string FrameName(const FrameNamePattern& pattern, int number);
