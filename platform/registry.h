#pragma once
// The current user's registry key of an edition, kept in an ini file:
// ConfigHome()/<configSubdir>/registry.ini, whose section named like the key holds the key's own
// values ("Software\Quorvis\Mirelda"), and "<key>\<sub key>" the values of a sub-key. The file is
// read afresh on every call, so a change made by another program is seen at once.
#include <string>
#include <string_view>

#include "platform/exceptions.h"

namespace golvin {

// A registry value that cannot be written.
class ERegistryError : public Exception {
 public:
  using Exception::Exception;
};

class Registry {
 public:
  Registry(std::string key, std::string configSubdir)
      : key_(std::move(key)), configSubdir_(std::move(configSubdir)) {}

  const std::string& Key() const { return key_; }
  // The ini file, from the environment at the time of the call.
  std::string FilePath() const;

  // section "" is the key itself. A missing, unreadable or garbled file gives the default.
  std::string ReadString(std::string_view section, std::string_view name,
                         std::string_view defaultValue) const;
  // Creates the folder and the file when missing. Raises ERegistryError when the value cannot be
  // stored, or when an existing file cannot be read (it is never overwritten blindly).
  void WriteString(std::string_view section, std::string_view name, std::string_view value);

 private:
  std::string SectionName(std::string_view section) const;

  std::string key_;
  std::string configSubdir_;
};

}  // namespace golvin
