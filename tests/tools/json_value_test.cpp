// The JSON reader that the tool tests parse output with: it must read what a JSON writer may
// write and refuse what no JSON writer may, or a printer's escaping fault would pass unseen.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/json_value.h"

namespace golvin {
namespace {

TEST(JsonReader, ReadsEveryEscapeAndNumberForm) {
  const test::TJsonValue json = test::ParseJson(
      R"({"s": "q\" b\\ s\/ \b\f\n\r\t \u0001\u00e9\u30bd", "n": [-12, 0.5, 1e3, -2.5E-1]})");
  EXPECT_EQ(json["s"].Text, "q\" b\\ s/ \b\f\n\r\t \x01\xC3\xA9\xE3\x82\xBD");
  ASSERT_EQ(json["n"].Elements.size(), 4u);
  EXPECT_EQ(json["n"][0].Number, -12);
  EXPECT_EQ(json["n"][1].Number, 0.5);
  EXPECT_EQ(json["n"][2].Number, 1000);
  EXPECT_EQ(json["n"][3].Number, -0.25);
}

TEST(JsonReader, RefusesWhatNoWriterMayWrite) {
  const char* cases[] = {
      "\"a\nb\"",    // a raw line feed in a string
      "\"a\tb\"",    // a raw tab
      "\"\\x41\"",   // no such escape
      "\"\\u12zz\"", // not four hex digits
      "\"\\u12\"",   // cut short
      "\"\\u+123\"", // a sign is no hex digit
      "1.2.3",       // a number that does not read whole
      "--1",
      "[1, 2",       // unclosed
      "{\"a\": 1} x",  // trailing text
  };
  for (const char* text : cases) EXPECT_THROW(test::ParseJson(text), std::runtime_error) << text;
}

}  // namespace
}  // namespace golvin
