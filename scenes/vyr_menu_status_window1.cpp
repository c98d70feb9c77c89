/*
 * Writes the party's names and figures once in ShowParty, which must be called again after they
 * change, while Draw reads the live party to lay the faces over the window.
 */
#include "scenes/vyr_menu_status_window1.h"

#include "data/vyr_vocabulary.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "scenes/window_text.h"

namespace golvin {

void TVyrMenuStatusWindow1::ShowParty() {
  Hide();
  Open(88, 0, 232, 240, false);
  const TVyrVocabulary& words = *DbVocabulary;
  const int32_t members = GamePartyInfo->MemberCount;
  for (int32_t i = 0; i < members; ++i) {
    const TVyrgPlayerItem* actor = GamePartyInfo->GetMember(i);
    // An empty slot keeps its place: its row stays blank and later members do not move up.
    if (!actor) continue;
    const int32_t y0 = i * 58;
    DrawText(64, y0 + 8, actor->GetName(), 0, true);
    DrawText(152, y0 + 8, actor->GetTitle(), 0, true);
    DrawText(64, y0 + 24, words.LevelShort, 1, true);
    DrawText(76, y0 + 24, Formatted("%2d", actor->Level), 0, true);
    DrawText(106, y0 + 24, actor->GetConditionName(), actor->GetConditionColor(), true);
    DrawText(158, y0 + 24, words.HpShort, 1, true);
    // At 6 pixels a character, the four characters from 170 end at 194, where the slash begins.
    DrawText(170, y0 + 24, Formatted("%4d", actor->HP), actor->GetHPColor(), true);
    DrawText(194, y0 + 24, Formatted("/%4d", actor->GetMaxHP()), 0, true);
    DrawText(64, y0 + 40, ExpText(*actor), 0, true);
    DrawText(158, y0 + 40, words.SpShort, 1, true);
    DrawText(170, y0 + 40, Formatted("%4d", actor->SP), actor->GetSPColor(), true);
    DrawText(194, y0 + 40, Formatted("/%4d", actor->GetMaxSP()), 0, true);
  }
  CursorX = 64;
  CursorWidth = 160;
  CursorHeight = 48;
  // Must match the 58-pixel step of y0: cursor row 2 belongs to the text block starting at 2 * 58
  // = 116.
  RowHeight = 58;
  Rows = ItemCount = members;
}

void TVyrMenuStatusWindow1::Draw() {
  TVyrWindow::Draw();
  if (!IsVisible()) return;
  for (int32_t i = 0; i < GamePartyInfo->MemberCount; ++i) {
    const TVyrgPlayerItem* actor = GamePartyInfo->GetMember(i);
    if (!actor) continue;
    GamePartyInfo->DrawFace(i, X + (actor->Row == 0 ? 4 : 12), Y + i * 58 + 8);
  }
}

}  // namespace golvin
