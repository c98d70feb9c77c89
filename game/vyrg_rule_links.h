#pragma once
// The battler and party rules ask a few things of game-state objects that other parts of the game
// runtime own or that sit above it: the hero walker and the live map (installed by the live map)
// and the battle scene. Each owner installs its answer here when it is created; while one is absent a rule skips
// the call, or takes the answer noted beside it.
#include <cstdint>
#include <string>

namespace golvin {

class TNimbraSheet;

struct TVyrgRuleLinks {
  bool (*HeroFlying)() = nullptr;             // the hero rides the airship; false while absent
  void (*RefreshEventPages)() = nullptr;      // the live map's events pick their pages again
  void (*RefreshHeroGraphic)() = nullptr;     // the hero takes the first member's walking graphic
  int32_t (*BattleCondition)() = nullptr;     // 0 normal .. 4 pincer; 0 while absent
};

TVyrgRuleLinks& RuleLinks();

// The system state's scene number (0 while no system state exists) and its permissions (refused
// while it is absent).
int32_t CurrentScene();
inline bool InBattleScene() { return CurrentScene() == 2; }
bool TeleportAllowedNow();
bool EscapeAllowedNow();
// The teleport list's entries (escape point included) and the escape point's map, 0 while absent.
int32_t TeleportEntryCount();
int32_t EscapeMapId();
// Prepares a popup sheet with the system graphic's palette and draws text into it in a font colour;
// both do nothing while no system state exists.
void TakeSystemPalette(TNimbraSheet& sheet);
void DrawSystemText(TNimbraSheet& sheet, int32_t x, int32_t y, const std::string& text, int32_t color);

}  // namespace golvin
