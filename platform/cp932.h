#pragma once
// Game texts stay CP932 bytes inside the program; these convert at the edges only (file names,
// window caption, message boxes, tool output).
#include <string>
#include <string_view>

namespace golvin {

// Undecodable bytes become U+FFFD.
std::string Cp932ToUtf8(std::string_view bytes);
// Characters CP932 lacks become '?'.
std::string Utf8ToCp932(std::string_view text);

// True when byte is the lead byte of a double-byte CP932 character.
inline bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace golvin
