#pragma once
// Which of the two programs is running. The edition object carries the older edition's differences
// so that shared code asks it instead of branching on a build flag.
#include <cstdint>
#include <string>

namespace golvin {

enum class EditionKind { Newer, Older };

struct Edition {
  EditionKind Kind;
  const char* ProductName;    // caption of the start-up message boxes
  const char* RegistryKey;    // the current user's key that holds "RuntimePackagePath"
  const char* ConfigSubdir;   // where the registry stand-in lives under $XDG_CONFIG_HOME
  bool SignatureErrorIsReadError;  // a file with a wrong signature raises the stream-read error
  // Windows: rows of 15 pixels in battle (battle settings chunk 20), and a background sheet under
  // the frame (translucent windows, battle settings chunk 24; the message-transparency option;
  // the black underlay).
  bool SmallBattleWindows;
  bool WindowBackgroundSheet;
  // Levels of an actor's parameter curves, and whether a fresh actor's curves come from the
  // edition's preset tables (else every stat starts at 1, maximum SP at 0).
  int32_t ActorCurveLevels;
  bool PresetActorCurves;
  const char* LogoResource;        // the start-up logo's resource name
  int32_t InputButtons;            // buttons of the input object's key table
  // Chip sets: the loader's checks of tile ids, and autotiles joined to their neighbours.
  bool ChipSetAssertions;
  bool JoinsAutotiles;
  bool SecondSystemPicture;        // the system graphic's "System2" picture and the frame
  bool BattleTestFullArguments;    // a battle test reads arguments 5 to 7 besides the troop
  bool PackageMissingOlderText;    // the missing-package message names the older product
  bool IsOlder() const { return Kind == EditionKind::Older; }
  // This edition's bit in the edition masks of chunk and section tables.
  uint8_t Bit() const { return Kind == EditionKind::Older ? 2 : 1; }
};

// Edition masks of chunk and section tables.
inline constexpr uint8_t kNewerOnly = 1;
inline constexpr uint8_t kOlderOnly = 2;
inline constexpr uint8_t kBothEditions = 3;

inline const Edition& NewerEdition() {
  static const Edition edition{EditionKind::Newer, "Mirelda", "Software\\Quorvis\\Mirelda",
                               "Quorvis/Mirelda", false, true, true,
                               99, false, "LOGO1", 25, true, true, true, true, false};
  return edition;
}

inline const Edition& OlderEdition() {
  static const Edition edition{EditionKind::Older, "Sorelan", "Software\\Tembral\\Sorelan",
                               "Tembral/Sorelan", true, false, false,
                               50, true, "LOGO", 10, false, false, false, false, true};
  return edition;
}

// The edition the record classes read, write and clear for: chosen once at program start; tests
// and tools that handle both editions switch it with TEditionScope.
inline const Edition*& ActiveEditionSlot() {
  static const Edition* active = &NewerEdition();
  return active;
}
inline const Edition& ActiveEdition() { return *ActiveEditionSlot(); }
inline void SetActiveEdition(const Edition& edition) { ActiveEditionSlot() = &edition; }

// Sets the active edition for its lifetime and restores the previous one.
class TEditionScope {
 public:
  explicit TEditionScope(const Edition& edition) : FPrevious(ActiveEditionSlot()) {
    SetActiveEdition(edition);
  }
  ~TEditionScope() { ActiveEditionSlot() = FPrevious; }
  TEditionScope(const TEditionScope&) = delete;
  TEditionScope& operator=(const TEditionScope&) = delete;

 private:
  const Edition* FPrevious;
};

}  // namespace golvin
