#include "platform/cp932.h"

#include <gtest/gtest.h>

namespace golvin {
namespace {

struct Cp932Case {
  std::string cp932;
  std::string utf8;
};

TEST(Cp932, ConvertsBothWays) {
  const Cp932Case cases[] = {
      {"GOLVIN", "GOLVIN"},
      {"\x83\x5C", "\xE3\x82\xBD"},        // katakana so: trail byte 0x5C
      {"\x81\x60", "\xEF\xBD\x9E"},        // 0x8160 is the full-width tilde in CP932
      {"\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"\xB1", "\xEF\xBD\xB1"},            // half-width katakana a
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8);
    EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932);
  }
}

TEST(Cp932, ReplacesWhatDoesNotConvert) {
  EXPECT_EQ(Cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");       // lead byte at the end
  EXPECT_EQ(Cp932ToUtf8("\xA0z"), "\xEF\xBF\xBDz");       // unassigned single byte
  EXPECT_EQ(Utf8ToCp932("x\xF0\x9F\x98\x80y"), "x?y");   // no emoji in CP932
}

}  // namespace
}  // namespace golvin
