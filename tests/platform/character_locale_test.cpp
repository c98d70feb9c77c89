/*
 * Checks that the character type ends up as UTF-8 whatever the environment names, and that the
 * numeric locale is left alone.
 */
#include "platform/character_locale.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <string>

#include "tests/support/scoped_env.h"

namespace golvin {
namespace {

// The process's character type, put back after each case.
class CharacterLocaleTest : public ::testing::Test {
 protected:
  void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }
  // Copied into a string because a later setlocale call may overwrite the buffer it returned.
  std::string saved_ = std::setlocale(LC_CTYPE, nullptr);
};

TEST_F(CharacterLocaleTest, WithoutAUtf8LocaleInTheEnvironmentTheCharacterTypeIsUtf8AllTheSame) {
  for (const char* lang : {"", "C", "POSIX", "xx_YY.NOWHERE"}) {
    SCOPED_TRACE(lang);
    test::ScopedEnv all("LC_ALL", std::nullopt), ctype("LC_CTYPE", std::nullopt), language("LANG", lang);
    UseUtf8CharacterType();
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
  }
}

TEST_F(CharacterLocaleTest, AUtf8LocaleOfTheEnvironmentIsTakenAndNumbersStayAsTheyWere) {
  // LC_CTYPE outranks LANG, so C.utf8 must win over C here; LC_ALL would outrank both and is
  // therefore given no value.
  test::ScopedEnv all("LC_ALL", std::nullopt), ctype("LC_CTYPE", "C.utf8"), language("LANG", "C");
  const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
  EXPECT_EQ(UseUtf8CharacterType(), "C.utf8");
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numeric);
}

}  // namespace
}  // namespace golvin
