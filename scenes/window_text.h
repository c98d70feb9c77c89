#pragma once
// Numbers as the windows print them: printf formats of one or two ints.
#include <cstdint>
#include <cstdio>
#include <string>

namespace golvin {

inline std::string Formatted(const char* format, int32_t a) {
  char text[48];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

inline std::string Formatted(const char* format, int32_t a, int32_t b) {
  char text[48];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace golvin

namespace golvin {

class TVyrgPlayerItem;

// "%7d/%7d" of the experience and the next level's, or dashes once the level cap is reached.
std::string ExpText(const TVyrgPlayerItem& actor);

}  // namespace golvin
