#include "game/vyrg_rule_links.h"

#include "media/nimbra_sheet.h"

namespace golvin {

TVyrgRuleLinks& RuleLinks() {
  static TVyrgRuleLinks links;
  return links;
}

// Interim: the system state answers these once it is part of the game state.
int32_t CurrentScene() { return 0; }
bool TeleportAllowedNow() { return true; }
bool EscapeAllowedNow() { return true; }
void TakeSystemPalette(TNimbraSheet&) {}
void DrawSystemText(TNimbraSheet&, int32_t, int32_t, const std::string&, int32_t) {}

}  // namespace golvin
