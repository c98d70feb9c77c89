/*
 * Reads JSON text into a tree of TJsonValue by recursive descent. ParseJson makes a TParser over
 * the text, and Document reads one value and insists on nothing but white space after it. Value
 * picks the kind from the first character and calls itself for nested elements and members; FPos,
 * shared by the parsing steps, moves forward only. Lookups on the finished tree do not fail:
 * whatever is absent comes back as one shared Null value.
 */
#include "tests/support/json_value.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace golvin::test {
namespace {

const TJsonValue& NullValue() {
  // Static so that the reference outlives the call; a chain such as v["a"]["b"] on missing members
  // therefore ends in Null rather than a dangling reference.
  static const TJsonValue value;
  return value;
}

class TParser {
 public:
  explicit TParser(std::string_view text) : FText(text) {}

  TJsonValue Document() {
    TJsonValue value = Value();
    SkipSpace();
    if (FPos != FText.size()) Fail("trailing text");
    return value;
  }

 private:
  [[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string("json: ") + what + " at " + std::to_string(FPos));
  }
  void SkipSpace() {
    while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\n' ||
                                   FText[FPos] == '\r' || FText[FPos] == '\t'))
      ++FPos;
  }
  // Skips white space but does not consume the character, and fails at the end of the text, so a
  // caller may read FText[FPos] afterwards.
  char Peek() {
    SkipSpace();
    if (FPos >= FText.size()) Fail("unexpected end");
    return FText[FPos];
  }
  void Expect(char c) {
    if (Peek() != c) Fail("unexpected character");
    ++FPos;
  }
  bool Literal(std::string_view word) {
    if (FText.substr(FPos, word.size()) != word) return false;
    FPos += word.size();
    return true;
  }

  TJsonValue Value() {
    TJsonValue v;
    const char c = Peek();
    if (c == '{') {
      v.Kind = TJsonValue::Type::Object;
      ++FPos;
      // The empty object is settled before the loop, which demands a key each time round; a comma
      // before the closing brace thus fails in String.
      if (Peek() == '}') { ++FPos; return v; }
      for (;;) {
        std::string key = String();
        Expect(':');
        // Repeated keys are all kept, and operator[] finds the first.
        v.Members.push_back({std::move(key), Value()});
        if (Peek() == ',') { ++FPos; continue; }
        Expect('}');
        return v;
      }
    }
    if (c == '[') {
      v.Kind = TJsonValue::Type::Array;
      ++FPos;
      if (Peek() == ']') { ++FPos; return v; }
      for (;;) {
        v.Elements.push_back(Value());
        if (Peek() == ',') { ++FPos; continue; }
        Expect(']');
        return v;
      }
    }
    if (c == '"') {
      v.Kind = TJsonValue::Type::String;
      v.Text = String();
      return v;
    }
    if (Literal("true")) { v.Kind = TJsonValue::Type::Bool; v.BoolValue = true; return v; }
    if (Literal("false")) { v.Kind = TJsonValue::Type::Bool; return v; }
    if (Literal("null")) return v;
    const size_t start = FPos;
    while (FPos < FText.size() && std::string_view("+-0123456789.eE").find(FText[FPos]) != std::string_view::npos)
      ++FPos;
    if (start == FPos) Fail("bad value");
    v.Kind = TJsonValue::Type::Number;
    v.Text = std::string(FText.substr(start, FPos - start));
    char* end = nullptr;
    v.Number = std::strtod(v.Text.c_str(), &end);
    // The scan takes any run of number characters, so strtod has to use up the whole run: for 1-2
    // it stops after the 1, and this fails.
    if (end != v.Text.c_str() + v.Text.size()) Fail("bad number");
    return v;
  }

  // The code comes from four hex digits, so three bytes are enough: 0xE9 becomes C3 A9, and 0x20AC
  // becomes E2 82 AC.
  void AppendUtf8(uint32_t code, std::string& out) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string String() {
    // White space may come before the opening quote; after it characters are read directly, so
    // spaces inside the string stay.
    Expect('"');
    std::string out;
    for (;;) {
      if (FPos >= FText.size()) Fail("unterminated string");
      const char c = FText[FPos++];
      if (c == '"') return out;
      // A writer must escape these; taking them raw would hide its fault.
      if (static_cast<unsigned char>(c) < 0x20) Fail("control character in string");
      if (c != '\\') { out += c; continue; }
      if (FPos >= FText.size()) Fail("bad escape");
      const char e = FText[FPos++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          const char* first = FText.data() + FPos;
          const char* last = first + std::min<size_t>(4, FText.size() - FPos);
          uint32_t code = 0;
          const auto [stop, ec] = std::from_chars(first, last, code, 16);
          // Fewer than four characters left, or a non-hex digit among them as in 12G4, is refused;
          // from_chars stops at last and needs no terminating zero.
          if (last - first != 4 || ec != std::errc() || stop != last) Fail("bad escape");
          FPos += 4;
          AppendUtf8(code, out);
          break;
        }
        default: Fail("bad escape");
      }
    }
  }

  std::string_view FText;
  size_t FPos = 0;
};

}  // namespace

const TJsonValue& TJsonValue::operator[](std::string_view key) const {
  for (const auto& [name, value] : Members)
    if (name == key) return value;
  return NullValue();
}

const TJsonValue& TJsonValue::operator[](size_t index) const {
  return index < Elements.size() ? Elements[index] : NullValue();
}

bool TJsonValue::Has(std::string_view key) const {
  for (const auto& member : Members)
    if (member.first == key) return true;
  return false;
}

std::vector<std::string> TJsonValue::Keys() const {
  std::vector<std::string> keys;
  for (const auto& member : Members) keys.push_back(member.first);
  return keys;
}

TJsonValue ParseJson(std::string_view text) { return TParser(text).Document(); }

}  // namespace golvin::test
