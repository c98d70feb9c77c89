#pragma once
// A small ini file: "[Section]" lines, "key=value" lines, ";" or "#" comments. Sections and keys
// compare without regard to ASCII letter case; the first section and the first key of a name win.
// Reading never fails: a missing, empty or garbled file reads as empty, so every lookup gives its
// default. Writing keeps every other line of the file as it was.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace golvin {

class IniFile {
 public:
  // Settings files are a few lines: of a larger file only the whole lines of its first
  // MaxFileSize bytes are read, and such contents are never saved over the file.
  static constexpr uintmax_t MaxFileSize = 1 << 20;

  IniFile() = default;
  // Loads path; see Load.
  explicit IniFile(const std::string& path) { Load(path); }

  // Replaces the contents by the file's (a regular file only). False (and empty contents) when
  // the file is missing or unreadable.
  bool Load(const std::string& path);
  void Parse(std::string_view text);
  // The file as it would be saved.
  std::string Text() const;
  // Writes the file (through a temporary file beside it, so a failed write leaves the old one).
  // False, and nothing written, when the contents came from a file cut at MaxFileSize.
  bool Save(const std::string& path) const;

  // The value with surrounding blanks and one pair of surrounding quotes removed.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // Decimal, or hexadecimal after "$" or "0x", with an optional sign; anything else, or a value
  // outside 32 bits, gives the default.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
  // A non-zero integer is true and 0 false; the words "true" and "false" (any letter case) are
  // accepted too, since people edit these files by hand; anything else gives the default.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // Sets the value, adding the key (and the section) when missing. False, and nothing changed, when
  // the section, key or value cannot be stored in an ini line (a line break, a key with "=" or one
  // that starts like a section or a comment, a section with "]").
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  // Index of the line holding the key, or -1.
  int FindKey(std::string_view section, std::string_view key) const;

  std::vector<std::string> lines_;
  // A leading UTF-8 byte-order mark goes back out as it came in: dropping it would let a second
  // mark behind it become the start of the first line.
  bool byteOrderMark_ = false;
  bool truncated_ = false;
};

// ASCII-only case-insensitive comparison; bytes above 0x7F compare exactly.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);
// An integer as settings and command lines write it: decimal, or hexadecimal after "$" or "0x",
// with an optional sign and no blanks, within 32 bits (hexadecimal up to "$FFFFFFFF", which is
// -1). False, and result unchanged, for anything else.
bool ParseInt32(std::string_view text, int32_t& result);

}  // namespace golvin
