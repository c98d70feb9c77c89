#include "game/vyrg_script_commands.h"

#include "data/event_codes.h"

namespace golvin {

TScriptCommandTable::TScriptCommandTable(std::initializer_list<Entry> entries) : handlers_{nullptr} {
  for (const Entry& e : entries) Set(e.Code, e.Run);
}

void TScriptCommandTable::Set(int32_t code, Handler run) {
  if (code < 0) return;
  if (static_cast<size_t>(code) >= slots_.size()) slots_.resize(static_cast<size_t>(code) + 1, 0);
  uint16_t& slot = slots_[static_cast<size_t>(code)];
  if (slot == 0) {
    slot = static_cast<uint16_t>(handlers_.size());
    handlers_.push_back(run);
  } else {
    handlers_[slot] = run;
  }
}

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
  };
  return table;
}

}  // namespace golvin
