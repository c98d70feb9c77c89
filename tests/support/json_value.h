#pragma once
// A small JSON reader for tests of tool output. Objects keep their keys in file order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace golvin::test {

struct TJsonMember;

struct TJsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object } Kind = Type::Null;
  bool BoolValue = false;
  double Number = 0;
  std::string Text;  // a string's UTF-8, or a number as written
  std::vector<TJsonValue> Elements;
  std::vector<TJsonMember> Members;  // a pair would need TJsonValue complete here

  // The member of an object; a Null value when absent.
  const TJsonValue& operator[](std::string_view key) const;
  const TJsonValue& operator[](size_t index) const;
  bool Has(std::string_view key) const;
  int64_t Int() const { return static_cast<int64_t>(Number); }
  std::vector<std::string> Keys() const;
};

struct TJsonMember {
  std::string first;
  TJsonValue second;
};

// Parses text; throws std::runtime_error on malformed JSON or trailing text.
TJsonValue ParseJson(std::string_view text);

}  // namespace golvin::test
