#pragma once
// Event command codes, named once for the interpreter, the sample-game builder and the tests, and
// the plain script line that tables of scripts are written in:
//
//   AppendScriptLines(page.Script, {{cmd::kMessage, 0, "Hello!"}, {cmd::kSwitches, 0, "", {0, 3, 0, 0}}});
//
// Blocks are marked by indent alone. What the editor writes to close them (and what the
// interpreter's indent searches land on, while the lines themselves do nothing):
//   kBlockEnd (10)       the last line of every inner block, one indent deeper than its opener;
//   kBranchEnd (22011)   after a conditional branch and its else block;
//   kChoicesEnd (20141)  after the choice cases;
//   kBattleEnd (20713)   after the victory, escape and defeat cases;
//   kShopEnd (20722)     after the shop's traded and no-trade cases;
//   kInnEnd (20732)      after the inn's stay and leave cases;
//   loops end with their own command, kLoopEnd (22210).
// Every list ends with a line of code 0 (kEndOfList).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/vyr_event_script.h"

namespace golvin {

namespace cmd {
inline constexpr int32_t kEndOfList = 0;
inline constexpr int32_t kBlockEnd = 10;
inline constexpr int32_t kCallCommonEvent = 1005;
inline constexpr int32_t kForceEscape = 1006;
inline constexpr int32_t kSetCombo = 1007;
inline constexpr int32_t kChangeClass = 1008;
inline constexpr int32_t kChangeBattleCommands = 1009;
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
inline constexpr int32_t kLevel = 10420;
inline constexpr int32_t kParameters = 10430;
inline constexpr int32_t kSkills = 10440;
inline constexpr int32_t kEquipment = 10450;
inline constexpr int32_t kHP = 10460;
inline constexpr int32_t kSP = 10470;
inline constexpr int32_t kCondition = 10480;
inline constexpr int32_t kFullRecovery = 10490;
inline constexpr int32_t kDamage = 10500;
inline constexpr int32_t kActorName = 10610;
inline constexpr int32_t kActorTitle = 10620;
inline constexpr int32_t kWalkGraphic = 10630;
inline constexpr int32_t kFaceGraphic = 10640;
inline constexpr int32_t kVehicleGraphic = 10650;
inline constexpr int32_t kSystemMusic = 10660;
inline constexpr int32_t kSystemSound = 10670;
inline constexpr int32_t kSystemGraphic = 10680;
inline constexpr int32_t kTransition = 10690;
inline constexpr int32_t kBattle = 10710;
inline constexpr int32_t kVictoryCase = 20710;
inline constexpr int32_t kEscapeCase = 20711;
inline constexpr int32_t kDefeatCase = 20712;
inline constexpr int32_t kBattleEnd = 20713;
inline constexpr int32_t kShop = 10720;
inline constexpr int32_t kShopTradedCase = 20720;
inline constexpr int32_t kShopNoTradeCase = 20721;
inline constexpr int32_t kShopEnd = 20722;
inline constexpr int32_t kInn = 10730;
inline constexpr int32_t kInnStay = 20730;
inline constexpr int32_t kInnLeave = 20731;
inline constexpr int32_t kInnEnd = 20732;
inline constexpr int32_t kNameEntry = 10740;
inline constexpr int32_t kTeleport = 10810;
inline constexpr int32_t kMemorizePlace = 10820;
inline constexpr int32_t kTeleportToMemorized = 10830;
inline constexpr int32_t kRideVehicle = 10840;
inline constexpr int32_t kVehiclePlace = 10850;
inline constexpr int32_t kEventPlace = 10860;
inline constexpr int32_t kSwapEvents = 10870;
inline constexpr int32_t kGetTerrainID = 10910;
inline constexpr int32_t kGetEventID = 10920;
inline constexpr int32_t kEraseScreen = 11010;
inline constexpr int32_t kShowScreen = 11020;
inline constexpr int32_t kTint = 11030;
inline constexpr int32_t kFlash = 11040;
inline constexpr int32_t kShake = 11050;
inline constexpr int32_t kPanScreen = 11060;
inline constexpr int32_t kWeather = 11070;
inline constexpr int32_t kShowPicture = 11110;
inline constexpr int32_t kMovePicture = 11120;
inline constexpr int32_t kErasePicture = 11130;
inline constexpr int32_t kMapAnimation = 11210;
inline constexpr int32_t kPartyTransparency = 11310;
inline constexpr int32_t kFlashCharacter = 11320;
inline constexpr int32_t kMoveRoute = 11330;
inline constexpr int32_t kWaitForMoves = 11340;
inline constexpr int32_t kStopMoves = 11350;
inline constexpr int32_t kWait = 11410;
inline constexpr int32_t kPlayMusic = 11510;
inline constexpr int32_t kFadeOutMusic = 11520;
inline constexpr int32_t kMemorizeMusic = 11530;
inline constexpr int32_t kPlayMemorizedMusic = 11540;
inline constexpr int32_t kPlaySound = 11550;
inline constexpr int32_t kPlayMovie = 11560;
inline constexpr int32_t kKeyInput = 11610;
inline constexpr int32_t kChangeTileset = 11710;
inline constexpr int32_t kChangePanorama = 11720;
inline constexpr int32_t kEncounterRate = 11740;
inline constexpr int32_t kSubstituteTile = 11750;
inline constexpr int32_t kTeleportTarget = 11810;
inline constexpr int32_t kAllowTeleport = 11820;
inline constexpr int32_t kEscapeTarget = 11830;
inline constexpr int32_t kAllowEscape = 11840;
inline constexpr int32_t kOpenSave = 11910;
inline constexpr int32_t kAllowSave = 11930;
inline constexpr int32_t kOpenMenu = 11950;
inline constexpr int32_t kAllowMenu = 11960;
inline constexpr int32_t kBranch = 12010;
inline constexpr int32_t kElse = 22010;
inline constexpr int32_t kBranchEnd = 22011;
inline constexpr int32_t kLabel = 12110;
inline constexpr int32_t kJumpToLabel = 12120;
inline constexpr int32_t kLoop = 12210;
inline constexpr int32_t kBreakLoop = 12220;
inline constexpr int32_t kLoopEnd = 22210;
inline constexpr int32_t kEndEvent = 12310;
inline constexpr int32_t kEraseEvent = 12320;
inline constexpr int32_t kCallEvent = 12330;
inline constexpr int32_t kComment = 12410;
inline constexpr int32_t kCommentMore = 22410;
inline constexpr int32_t kGameOver = 12420;
inline constexpr int32_t kReturnToTitle = 12510;
inline constexpr int32_t kEnemyHP = 13110;
inline constexpr int32_t kEnemySP = 13120;
inline constexpr int32_t kEnemyCondition = 13130;
inline constexpr int32_t kShowHiddenEnemy = 13150;
inline constexpr int32_t kBattleBackground = 13210;
inline constexpr int32_t kBattleAnimation = 13260;
inline constexpr int32_t kBattleBranch = 13310;
inline constexpr int32_t kBattleElse = 23310;
inline constexpr int32_t kEndBattle = 13410;
}  // namespace cmd

// One script line as tables of scripts write it; the text is bytes as the record holds them.
struct TScriptLine {
  TScriptLine(int32_t code = 0, int32_t indent = 0, std::string text = "",
              std::vector<int32_t> params = {})
      : Code(code), Indent(indent), Text(std::move(text)), Params(std::move(params)) {}
  int32_t Code;
  int32_t Indent;
  std::string Text;
  std::vector<int32_t> Params;
};

// Appends the lines as they stand (no closing line of code 0 is added).
void AppendScriptLines(TVyrEventScriptList& list, const std::vector<TScriptLine>& lines);

}  // namespace golvin
