#pragma once
// How the renderer tells the user that something went wrong (a picture that would not load):
// a text and the caption of its box.

#include <string>

using TFailureReporter = void (*)(const std::string& text, const std::string& caption);
