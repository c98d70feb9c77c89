/*
 * Answers the rules' questions from the system state and the teleport list through null-checked
 * globals, so a rule may ask before either object exists and gets 0, false or no drawing, while
 * the hooks that owners install sit in one shared table.
 */
#include "game/vyrg_rule_links.h"

#include "game/vyrg_system.h"
#include "game/vyrg_teleport.h"
#include "media/nimbra_sheet.h"
#include "media/vyr_system_graphic.h"

namespace golvin {

// The table is built on the first call, so an owner can install its hook without depending on the
// order of static initialisation.
TVyrgRuleLinks& RuleLinks() {
  static TVyrgRuleLinks links;
  return links;
}

int32_t CurrentScene() { return GameSystem ? GameSystem->SceneRequest : 0; }
bool TeleportAllowedNow() { return GameSystem && GameSystem->TeleportAllowed; }
bool EscapeAllowedNow() { return GameSystem && GameSystem->EscapeAllowed; }

int32_t TeleportEntryCount() { return GameTeleports ? GameTeleports->Count() : 0; }

int32_t EscapeMapId() {
  // An empty list answers 0 just as an absent one does, so GetEscapePoint is only asked when there
  // are entries.
  return GameTeleports && GameTeleports->Count() > 0 ? GameTeleports->GetEscapePoint().MapID : 0;
}

void TakeSystemPalette(TNimbraSheet& sheet) {
  if (!GameSystem || !GameSystem->SystemGraphic) return;
  sheet.Palette = GameSystem->SystemGraphic->System.Palette;
  sheet.UpdatePalette();
}

void DrawSystemText(TNimbraSheet& sheet, int32_t x, int32_t y, const std::string& text, int32_t color) {
  if (GameSystem && GameSystem->SystemGraphic) GameSystem->SystemGraphic->DrawText(sheet, x, y, text, color);
}

}  // namespace golvin
