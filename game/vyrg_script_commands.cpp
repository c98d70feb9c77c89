/*
 * Maps script command codes to interpreter handlers through two levels: a code indexes slots_, and
 * the slot number found there indexes handlers_. Slot 0 is reserved for the null handler, so
 * unknown codes, gaps between codes and removed codes all resolve to null by the same path. The
 * full command set is built once, on first request, and handed out read-only, so a variant table
 * has to start from a copy and then apply its own Set and Remove calls.
 */
#include "game/vyrg_script_commands.h"

#include "data/event_codes.h"

namespace golvin {

// The braces give handlers_ exactly one null element before the body runs, so the first code
// registered gets slot 1 and never the reserved 0. When a code appears twice in the list, the
// later entry wins, because Set overwrites.
TScriptCommandTable::TScriptCommandTable(std::initializer_list<Entry> entries) : handlers_{nullptr} {
  for (const Entry& e : entries) Set(e.Code, e.Run);
}

// Adds a handler or replaces the one a code already has; a negative code is ignored. On a new
// table, Set(5, run) grows slots_ to six entries, stores 1 in slots_[5] and puts run in
// handlers_[1]. A null run is accepted and makes Find return null, as for a code never set.
void TScriptCommandTable::Set(int32_t code, Handler run) {
  if (code < 0) return;
  // Growing comes before the reference below is taken, since a resize may move the elements. The
  // codes skipped over get 0 and so have no handler. The table's size follows the highest code,
  // not the number of commands.
  if (static_cast<size_t>(code) >= slots_.size()) slots_.resize(static_cast<size_t>(code) + 1, 0);
  uint16_t& slot = slots_[static_cast<size_t>(code)];
  if (slot == 0) {
    // The slot number is read before the push, when the size equals the index the new handler will
    // have. Slots are 16 bits wide, which bounds handlers_ at 65536 entries including the null
    // one.
    slot = static_cast<uint16_t>(handlers_.size());
    handlers_.push_back(run);
  } else {
    // Overwriting in place touches this code alone: codes that share a function, such as the case
    // lines below, still own separate slots.
    handlers_[slot] = run;
  }
}

// Only the code's slot goes back to 0; the handler stays in handlers_, unreachable, because
// erasing it would shift the slot numbers of the codes after it. Setting the code again therefore
// appends a new entry.
void TScriptCommandTable::Remove(int32_t code) {
  if (code >= 0 && static_cast<size_t>(code) < slots_.size()) slots_[static_cast<size_t>(code)] = 0;
}

const TScriptCommandTable& NewerScriptCommands() {
  using S = TVyrgBaseScripter;
  static const TScriptCommandTable table{
      {cmd::kEndOfList, &S::CmdEndOfList},
      {cmd::kCallCommonEvent, &S::CmdCallCommonEvent},
      {cmd::kMessage, &S::CmdShowMessage},
      {cmd::kMessageOptions, &S::CmdMessageOptions},
      {cmd::kFace, &S::CmdSelectFace},
      {cmd::kChoices, &S::CmdShowChoices},
      {cmd::kNumberInput, &S::CmdInputNumber},
      {cmd::kWaitForMoves, &S::CmdWaitForAllMovement},
      {cmd::kWait, &S::CmdWait},
      {cmd::kKeyInput, &S::CmdKeyInput},
      {cmd::kBranch, &S::CmdConditionalBranch},
      {cmd::kLabel, &S::CmdLabel},
      {cmd::kJumpToLabel, &S::CmdJumpToLabel},
      {cmd::kLoop, &S::CmdLoop},
      {cmd::kBreakLoop, &S::CmdBreakLoop},
      {cmd::kEndEvent, &S::CmdEndEventProcessing},
      {cmd::kEraseEvent, &S::CmdEraseEvent},
      {cmd::kCallEvent, &S::CmdCallEvent},
      {cmd::kComment, &S::CmdComment},
      {cmd::kChoiceCase, &S::CmdCaseLine},
      {cmd::kVictoryCase, &S::CmdCaseLine},
      {cmd::kEscapeCase, &S::CmdCaseLine},
      {cmd::kDefeatCase, &S::CmdCaseLine},
      {cmd::kShopTradedCase, &S::CmdCaseLine},
      {cmd::kShopNoTradeCase, &S::CmdCaseLine},
      {cmd::kInnStay, &S::CmdCaseLine},
      {cmd::kInnLeave, &S::CmdCaseLine},
      {cmd::kElse, &S::CmdElseBranch},
      {cmd::kLoopEnd, &S::CmdEndLoop},
      {cmd::kBattleElse, &S::CmdCaseLine},
      {cmd::kSwitches, &S::CmdControlSwitches},
      {cmd::kTeleport, &S::CmdTeleport},
      {cmd::kGameOver, &S::CmdGameOver},
      {cmd::kVariables, &S::CmdControlVariables},
      {cmd::kTimer, &S::CmdControlTimer},
      {cmd::kChangeGold, &S::CmdChangeMoney},
      {cmd::kItems, &S::CmdChangeItems},
      {cmd::kParty, &S::CmdChangePartyMembers},
      {cmd::kExp, &S::CmdChangeExp},
      {cmd::kLevel, &S::CmdChangeLevel},
      {cmd::kParameters, &S::CmdChangeParameters},
      {cmd::kSkills, &S::CmdChangeSkills},
      {cmd::kEquipment, &S::CmdChangeEquipment},
      {cmd::kHP, &S::CmdChangeHP},
      {cmd::kSP, &S::CmdChangeSP},
      {cmd::kCondition, &S::CmdChangeCondition},
      {cmd::kFullRecovery, &S::CmdFullRecovery},
      {cmd::kDamage, &S::CmdDealDamage},
      {cmd::kChangeClass, &S::CmdChangeClass},
      {cmd::kChangeBattleCommands, &S::CmdChangeBattleCommands},
      {cmd::kActorName, &S::CmdChangeActorName},
      {cmd::kActorTitle, &S::CmdChangeActorTitle},
      {cmd::kWalkGraphic, &S::CmdChangeWalkGraphic},
      {cmd::kFaceGraphic, &S::CmdChangeFaceGraphic},
      {cmd::kVehicleGraphic, &S::CmdChangeVehicleGraphic},
      {cmd::kSystemMusic, &S::CmdChangeSystemMusic},
      {cmd::kSystemSound, &S::CmdChangeSystemSound},
      {cmd::kSystemGraphic, &S::CmdChangeSystemGraphic},
      {cmd::kTransition, &S::CmdChangeTransition},
      {cmd::kMemorizePlace, &S::CmdMemorizePlace},
      {cmd::kTeleportToMemorized, &S::CmdTeleportToMemorized},
      {cmd::kRideVehicle, &S::CmdRideVehicle},
      {cmd::kVehiclePlace, &S::CmdSetVehiclePlace},
      {cmd::kEventPlace, &S::CmdSetEventPlace},
      {cmd::kSwapEvents, &S::CmdSwapEvents},
      {cmd::kGetTerrainID, &S::CmdGetTerrainID},
      {cmd::kGetEventID, &S::CmdGetEventID},
      {cmd::kEraseScreen, &S::CmdEraseScreen},
      {cmd::kShowScreen, &S::CmdShowScreen},
      {cmd::kTint, &S::CmdTintScreen},
      {cmd::kFlash, &S::CmdFlashScreen},
      {cmd::kShake, &S::CmdShakeScreen},
      {cmd::kPanScreen, &S::CmdPanScreen},
      {cmd::kWeather, &S::CmdSetWeather},
      {cmd::kShowPicture, &S::CmdShowPicture},
      {cmd::kMovePicture, &S::CmdMovePicture},
      {cmd::kErasePicture, &S::CmdErasePicture},
      {cmd::kMapAnimation, &S::CmdShowMapAnimation},
      {cmd::kPartyTransparency, &S::CmdSetPartyTransparency},
      {cmd::kFlashCharacter, &S::CmdFlashCharacter},
      {cmd::kMoveRoute, &S::CmdSetMoveRoute},
      {cmd::kStopMoves, &S::CmdStopAllMovement},
      {cmd::kPlayMusic, &S::CmdPlayMusic},
      {cmd::kFadeOutMusic, &S::CmdFadeOutMusic},
      {cmd::kMemorizeMusic, &S::CmdMemorizeMusic},
      {cmd::kPlayMemorizedMusic, &S::CmdPlayMemorizedMusic},
      {cmd::kPlaySound, &S::CmdPlaySound},
      {cmd::kPlayMovie, &S::CmdPlayMovie},
      {cmd::kChangeTileset, &S::CmdChangeTileset},
      {cmd::kChangePanorama, &S::CmdChangePanorama},
      {cmd::kEncounterRate, &S::CmdChangeEncounterRate},
      {cmd::kSubstituteTile, &S::CmdSubstituteTile},
      {cmd::kTeleportTarget, &S::CmdSetTeleportTarget},
      {cmd::kAllowTeleport, &S::CmdAllowTeleport},
      {cmd::kEscapeTarget, &S::CmdSetEscapeTarget},
      {cmd::kAllowEscape, &S::CmdAllowEscape},
      {cmd::kOpenSave, &S::CmdOpenSaveMenu},
      {cmd::kAllowSave, &S::CmdAllowSave},
      {cmd::kOpenMenu, &S::CmdOpenMenu},
      {cmd::kAllowMenu, &S::CmdAllowMenu},
      {cmd::kReturnToTitle, &S::CmdReturnToTitle},
  };
  return table;
}

}  // namespace golvin
