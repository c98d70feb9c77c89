#pragma once
// Event script lines for the sample game's database and maps, written as tables:
//
//   SetScript(page, {{10110, 0, "Hello!"}, {10210, 0, "", {0, 3, 0, 0}}});
//
// Texts are UTF-8 here and become CP932 bytes in the record. A final line of code 0 is added.
// Blocks (branches, choices, battle and inn cases) close their inner lines with code 10, which
// the interpreter passes over, and end with a closing line at the opener's indent.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/vyr_base_event_page.h"

namespace golvin::sample {

struct TLine {
  TLine(int32_t code, int32_t indent, std::string text = "", std::vector<int32_t> params = {})
      : Code(code), Indent(indent), Text(std::move(text)), Params(std::move(params)) {}
  int32_t Code;
  int32_t Indent;
  std::string Text;
  std::vector<int32_t> Params;
};

void SetScript(TVyrBaseEventPageItem& page, const std::vector<TLine>& lines);
// A game text: UTF-8 to CP932 bytes.
std::string Game(const std::string& utf8);

// Command codes used by the sample game.
namespace cmd {
inline constexpr int32_t kBlockEnd = 10;
inline constexpr int32_t kCallCommonEvent = 1005;
inline constexpr int32_t kMessage = 10110;
inline constexpr int32_t kMessageMore = 20110;
inline constexpr int32_t kMessageOptions = 10120;
inline constexpr int32_t kFace = 10130;
inline constexpr int32_t kChoices = 10140;
inline constexpr int32_t kChoiceCase = 20140;
inline constexpr int32_t kChoicesEnd = 20141;
inline constexpr int32_t kNumberInput = 10150;
inline constexpr int32_t kSwitches = 10210;
inline constexpr int32_t kVariables = 10220;
inline constexpr int32_t kTimer = 10230;
inline constexpr int32_t kChangeGold = 10310;
inline constexpr int32_t kItems = 10320;
inline constexpr int32_t kParty = 10330;
inline constexpr int32_t kExp = 10410;
inline constexpr int32_t kFullRecovery = 10490;
inline constexpr int32_t kBattle = 10710;
inline constexpr int32_t kVictoryCase = 20710;
inline constexpr int32_t kEscapeCase = 20711;
inline constexpr int32_t kDefeatCase = 20712;
inline constexpr int32_t kBattleEnd = 20713;
inline constexpr int32_t kShop = 10720;
inline constexpr int32_t kInn = 10730;
inline constexpr int32_t kInnStay = 20730;
inline constexpr int32_t kInnLeave = 20731;
inline constexpr int32_t kInnEnd = 20732;
inline constexpr int32_t kNameEntry = 10740;
inline constexpr int32_t kTeleport = 10810;
inline constexpr int32_t kEraseScreen = 11010;
inline constexpr int32_t kShowScreen = 11020;
inline constexpr int32_t kTint = 11030;
inline constexpr int32_t kFlash = 11040;
inline constexpr int32_t kShake = 11050;
inline constexpr int32_t kWeather = 11070;
inline constexpr int32_t kShowPicture = 11110;
inline constexpr int32_t kMovePicture = 11120;
inline constexpr int32_t kErasePicture = 11130;
inline constexpr int32_t kMapAnimation = 11210;
inline constexpr int32_t kMoveRoute = 11330;
inline constexpr int32_t kWaitForMoves = 11340;
inline constexpr int32_t kWait = 11410;
inline constexpr int32_t kPlayMusic = 11510;
inline constexpr int32_t kFadeOutMusic = 11520;
inline constexpr int32_t kPlaySound = 11550;
inline constexpr int32_t kKeyInput = 11610;
inline constexpr int32_t kTeleportTarget = 11810;
inline constexpr int32_t kEscapeTarget = 11830;
inline constexpr int32_t kOpenSave = 11910;
inline constexpr int32_t kBranch = 12010;
inline constexpr int32_t kElse = 22010;
inline constexpr int32_t kBranchEnd = 22011;
inline constexpr int32_t kEndEvent = 12310;
inline constexpr int32_t kEraseEvent = 12320;
inline constexpr int32_t kCallEvent = 12330;
inline constexpr int32_t kComment = 12410;
inline constexpr int32_t kGameOver = 12420;
inline constexpr int32_t kReturnToTitle = 12510;
inline constexpr int32_t kEnemyHP = 13110;
inline constexpr int32_t kBattleAnimation = 13260;
}  // namespace cmd

}  // namespace golvin::sample
