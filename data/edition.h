#pragma once
// Which of the two programs is running. The edition object carries the older edition's differences
// so that shared code asks it instead of branching on a build flag.
#include <string>

namespace golvin {

enum class EditionKind { Newer, Older };

struct Edition {
  EditionKind Kind;
  const char* ProductName;    // caption of the start-up message boxes
  const char* RegistryKey;    // the current user's key that holds "RuntimePackagePath"
  const char* ConfigSubdir;   // where the registry stand-in lives under $XDG_CONFIG_HOME
  bool IsOlder() const { return Kind == EditionKind::Older; }
};

inline const Edition& NewerEdition() {
  static const Edition edition{EditionKind::Newer, "Mirelda", "Software\\Quorvis\\Mirelda",
                               "Quorvis/Mirelda"};
  return edition;
}

inline const Edition& OlderEdition() {
  static const Edition edition{EditionKind::Older, "Sorelan", "Software\\Tembral\\Sorelan",
                               "Tembral/Sorelan"};
  return edition;
}

inline const Edition& EditionOf(EditionKind kind) {
  return kind == EditionKind::Older ? OlderEdition() : NewerEdition();
}

}  // namespace golvin
