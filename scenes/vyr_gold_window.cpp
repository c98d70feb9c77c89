/*
 * Prints the party's gold with the currency word at the right edge, and redraws when the window
 * becomes ready or stops being so.
 */
#include "scenes/vyr_gold_window.h"

#include <cstdio>
#include <string>

#include "data/vyr_vocabulary.h"
#include "game/vyrg_party_info.h"

namespace golvin {

void TVyrGoldWindow::Refresh() {
  TVyrWindow::Refresh();
  if (!IsReady()) return;
  const std::string currency = DbVocabulary ? DbVocabulary->Currency : std::string();
  const int32_t length = static_cast<int32_t>(currency.size());
  char amount[16];
  std::snprintf(amount, sizeof amount, "%6d", GamePartyInfo ? GamePartyInfo->Gold : 0);
  // Six pixels per byte: with a one-byte currency and width 88 the amount starts at 38 and its six
  // digits end at 74, where the currency begins.
  DrawText(Width - 6 * length - 44, 8, amount, 0, true);
  DrawText(Width - 6 * length - 8, 8, currency, 1, true);
}

void TVyrGoldWindow::Update() {
  const bool wasReady = IsReady();
  TVyrWindow::Update();
  if (IsReady() != wasReady) Refresh();
}

}  // namespace golvin
