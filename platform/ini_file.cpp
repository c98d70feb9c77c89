/*
 * Reads and edits INI text that is kept as lines and parsed afresh at each lookup, so comments,
 * order and lines it does not understand survive a rewrite. Load fills the lines through Parse.
 * The reading methods find a line with FindKey and interpret its value, while WriteString replaces
 * or inserts a single line. Changes stay in memory until Save writes out the result of Text.
 */
#include "platform/ini_file.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/regular_file.h"

namespace golvin {
namespace {

// A carriage return counts as a blank: a line may end in more than one, and the file is written back
// with plain line feeds, so a stray one must not change what a line means.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  size_t end = text.size();
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

enum class LineKind { Other, Section, Key };

// The views point into the line given to ParseLine, so they hold only while that line is alive and
// unchanged.
struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;   // section name or key
  std::string_view value;  // key lines only, trimmed, quotes kept
};

// The first '=' splits a key line, so "a=b=c" is key a with value "b=c". A ';' or '#' starts a
// comment only at the front of a line; after a value it belongs to the value.
ParsedLine ParseLine(std::string_view line) {
  ParsedLine parsed;
  std::string_view text = Trim(line);
  if (text.empty() || text[0] == ';' || text[0] == '#') return parsed;
  if (text[0] == '[') {
    // Without a closing bracket the rest of the line is the name; text after the bracket is
    // ignored.
    size_t close = text.find(']');
    parsed.kind = LineKind::Section;
    parsed.name =
        Trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return parsed;
  }
  size_t equals = text.find('=');
  if (equals == std::string_view::npos) return parsed;
  parsed.kind = LineKind::Key;
  parsed.name = Trim(text.substr(0, equals));
  parsed.value = Trim(text.substr(equals + 1));
  return parsed;
}

// Takes off one matching pair at most. The length test keeps a lone quote character from counting
// as both ends.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// A value that reading would change (outer blanks, outer quotes) is written inside quotes.
std::string QuoteForWriting(std::string_view value) {
  // A value that is itself quoted gets a second pair, of which reading removes only the outer one.
  // Carriage returns need no test, since WriteString refuses them.
  bool needsQuotes =
      !value.empty() && (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
                         value.back() == '\t' || Unquote(value).size() != value.size());
  if (!needsQuotes) return std::string(value);
  return "\"" + std::string(value) + "\"";
}

bool HasLineBreak(std::string_view text) {
  return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Accepts an optional sign, then decimal digits or hex after '$' or "0x". Blanks are refused, so
// callers trim first; result is set only on success.
bool ParseInt32(std::string_view text, int32_t& result) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  int base = 10;
  if (!digits.empty() && digits[0] == '$') {
    base = 16;
    digits.remove_prefix(1);
  } else if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  }
  if (digits.empty()) return false;
  int64_t value = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && FoldAscii(c) >= 'a' && FoldAscii(c) <= 'f')
      digit = FoldAscii(c) - 'a' + 10;
    else
      return false;
    value = value * base + digit;
    // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
    if (value > std::numeric_limits<uint32_t>::max()) return false;
  }
  // Unsigned hex may use all 32 bits: $FFFFFFFF gives -1, while decimal 4294967295 is refused
  // below.
  if (base == 16 && !negative) {
    result = static_cast<int32_t>(static_cast<uint32_t>(value));
    return true;
  }
  // Negated before the range test, so -2147483648 passes although 2147483648 does not.
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return false;
  result = static_cast<int32_t>(value);
  return true;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

bool IniFile::Load(const std::string& path) {
  // Cleared before reading, so a failed load leaves no lines of an earlier file behind.
  lines_.clear();
  byteOrderMark_ = false;
  truncated_ = false;
  std::string text;
  // One byte past the limit tells whether there is more.
  if (!ReadRegularFile(path, text, MaxFileSize + 1)) return false;
  if (text.size() > MaxFileSize) {
    // The keys a program needs stand at the top: keep the whole lines of the first part.
    text.resize(MaxFileSize);
    const size_t lastBreak = text.rfind('\n');
    // Cutting after the last line feed drops a key split by the limit, whose shortened value would
    // look valid. With no line feed, nothing is kept.
    text.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    truncated_ = true;
  }
  Parse(text);
  return true;
}

void IniFile::Parse(std::string_view text) {
  lines_.clear();
  // The mark is taken off so that it does not become part of the first line, and remembered so
  // that Text can put it back.
  byteOrderMark_ = text.substr(0, 3) == "\xEF\xBB\xBF";
  if (byteOrderMark_) text.remove_prefix(3);
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    if (end == std::string_view::npos) break;
    // A final line feed leaves no text and so adds no empty line: "a\nb\n" and "a\nb" both give
    // two lines.
    text.remove_prefix(end + 1);
  }
}

std::string IniFile::Text() const {
  std::string text = byteOrderMark_ ? "\xEF\xBB\xBF" : "";
  for (const auto& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

bool IniFile::Save(const std::string& path) const {
  if (truncated_) return false;  // the lines beyond the part read would be lost
  // Written beside the target and then renamed over it, so a failed write leaves the old file
  // whole. The process id keeps two running programs from sharing a temporary file.
  std::string temporary = path + ".tmp-" + std::to_string(getpid());
  {
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    if (!stream) return false;
    std::string text = Text();
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushed before the check, so that an error in writing buffered data shows up before the
    // rename.
    stream.flush();
    if (!stream) {
      stream.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Sections that repeat a name are searched as one, and the first matching key wins. Keys above the
// first section header are never found.
int IniFile::FindKey(std::string_view section, std::string_view key) const {
  bool inSection = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    ParsedLine parsed = ParseLine(lines_[i]);
    if (parsed.kind == LineKind::Section)
      inSection = EqualsIgnoreAsciiCase(parsed.name, section);
    else if (inSection && parsed.kind == LineKind::Key && EqualsIgnoreAsciiCase(parsed.name, key))
      return static_cast<int>(i);
  }
  return -1;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  int index = FindKey(section, key);
  if (index < 0) return std::string(defaultValue);
  return std::string(Unquote(ParseLine(lines_[index]).value));
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                             int32_t defaultValue) const {
  int32_t value;
  // Trimmed again because blanks inside quotes survive unquoting: a value of " 5 " in quotes reads
  // as 5.
  return ParseInt32(Trim(ReadString(section, key, "")), value) ? value : defaultValue;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  std::string text = ReadString(section, key, "");
  if (EqualsIgnoreAsciiCase(text, "true")) return true;
  if (EqualsIgnoreAsciiCase(text, "false")) return false;
  int32_t value;
  // Any number other than 0 is true; text that is neither a word above nor a number gives the
  // default.
  return ParseInt32(Trim(text), value) ? value != 0 : defaultValue;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::string_view trimmedKey = Trim(key);
  // Refuses what would read back differently: a line break would start another line, a ']' would
  // end the section name early, and an '=' or a leading '[', ';' or '#' would change how the key
  // line is parsed. Nothing is altered then.
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
      section.find(']') != std::string_view::npos || trimmedKey.empty() ||
      trimmedKey.find('=') != std::string_view::npos || trimmedKey[0] == '[' ||
      trimmedKey[0] == ';' || trimmedKey[0] == '#')
    return false;
  int index = FindKey(section, trimmedKey);
  if (index >= 0) {
    // The key keeps the spelling it has in the file.
    lines_[index] = std::string(ParseLine(lines_[index]).name) + "=" + QuoteForWriting(value);
    return true;
  }
  std::string line = std::string(trimmedKey) + "=" + QuoteForWriting(value);
  // After the last key of the first section of that name, or a new section at the end.
  bool inSection = false;
  int insertAt = -1;
  for (size_t i = 0; i < lines_.size(); ++i) {
    ParsedLine parsed = ParseLine(lines_[i]);
    if (parsed.kind == LineKind::Section) {
      if (insertAt >= 0) break;
      inSection = EqualsIgnoreAsciiCase(parsed.name, section);
      if (inSection) insertAt = static_cast<int>(i) + 1;
    } else if (inSection && parsed.kind == LineKind::Key) {
      // Moves past key lines only, so blank lines and comments that close the section stay below
      // the new key. With [A], x=1, a blank line and [B], the new line goes in at index 2.
      insertAt = static_cast<int>(i) + 1;
    }
  }
  if (insertAt >= 0) {
    lines_.insert(lines_.begin() + insertAt, line);
    return true;
  }
  // Sets the new section off with an empty line, unless the text is empty or already ends in a
  // blank one.
  if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
  lines_.push_back("[" + std::string(section) + "]");
  lines_.push_back(line);
  return true;
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  // Stored as a number, which ReadBool takes as well as the words.
  return WriteString(section, key, value ? "1" : "0");
}

}  // namespace golvin
