/*
 * Shows the party as a list of targets beside two header windows, with Setup opening all three and
 * fixing the cursor grid, Refresh rewriting the figures after a change, and Hide and Draw passing
 * on to the headers so that the three act as one.
 */
#include "scenes/vyr_menu_status_window2.h"

#include "data/vyr_vocabulary.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "scenes/window_text.h"

namespace golvin {

void TVyrMenuStatusWindow2::Setup() {
  NameHeader.Open(0, 0, 136, 32, false);
  CountHeader.Open(0, 32, 136, 32, false);
  Open(136, 0, 184, 240, false);
  CursorX = 64;
  CursorWidth = 112;
  CursorHeight = 48;
  RowHeight = 58;
  Rows = ItemCount = GamePartyInfo->MemberCount;
}

void TVyrMenuStatusWindow2::Refresh() {
  TVyrWindow::Refresh();
  const TVyrVocabulary& words = *DbVocabulary;
  for (int32_t i = 0; i < GamePartyInfo->MemberCount; ++i) {
    const TVyrgPlayerItem* actor = GamePartyInfo->GetMember(i);
    if (!actor) continue;
    const int32_t y0 = i * 58;
    DrawText(64, y0 + 8, actor->GetName(), 0, true);
    DrawText(64, y0 + 24, words.LevelShort, 1, true);
    DrawText(76, y0 + 24, Formatted("%2d", actor->Level), 0, true);
    DrawText(110, y0 + 24, words.HpShort, 1, true);
    DrawText(122, y0 + 24, Formatted("%4d", actor->HP), actor->GetHPColor(), true);
    DrawText(146, y0 + 24, Formatted("/%4d", actor->GetMaxHP()), 0, true);
    DrawText(64, y0 + 40, actor->GetConditionName(), actor->GetConditionColor(), true);
    DrawText(110, y0 + 40, words.SpShort, 1, true);
    // SP takes three characters from 128 and HP four from 122; at 6 pixels each, both end at 146,
    // so the slashes line up.
    DrawText(128, y0 + 40, Formatted("%3d", actor->SP), actor->GetSPColor(), true);
    DrawText(146, y0 + 40, Formatted("/%4d", actor->GetMaxSP()), 0, true);
  }
}

void TVyrMenuStatusWindow2::Hide() {
  NameHeader.Hide();
  CountHeader.Hide();
  TVyrWindow::Hide();
}

void TVyrMenuStatusWindow2::Draw() {
  NameHeader.Draw();
  CountHeader.Draw();
  TVyrWindow::Draw();
  // DrawFace gets only a position, so without this check the faces would still be drawn after the
  // window is hidden.
  if (!IsVisible()) return;
  for (int32_t i = 0; i < GamePartyInfo->MemberCount; ++i) GamePartyInfo->DrawFace(i, X + 8, Y + i * 58 + 8);
}

}  // namespace golvin
