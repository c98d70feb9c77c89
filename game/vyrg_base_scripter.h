#pragma once
// The event interpreter: a stack of call frames and a set of wait states; Step runs one command
// line of the top frame. Three runners drive it: the foreground map interpreter (GameScripter),
// one parallel interpreter per live map event and per common event, and the battle interpreter
// (GameBattleScripter). The command handlers are members spread over files by command group
// (commands_flow.cpp, commands_message.cpp, commands_party.cpp, commands_system.cpp) and reached through one table
// from command code to handler (vyrg_script_commands.cpp).
#include <cstdint>
#include <functional>

#include "data/catalog_base.h"
#include "data/vyr_event_script.h"
#include "game/script_trace.h"
#include "game/vyrg_script_data.h"

namespace golvin {

class TScriptCommandTable;
class TVyrgCharacter;
class TVyrgPlayerItem;

// A runner's passes per call: a script that never waits cannot hang a frame.
inline constexpr int32_t kMaxPassesPerRun = 10000;
// A call command refuses to push onto a stack that already holds more frames than this.
inline constexpr int32_t kMaxFramesBeforeCall = 1000;

class TVyrgBaseScripter : public TCatalogBaseItem {
 public:
  TVyrgBaseScripter();
  ~TVyrgBaseScripter() override;
  const TChunkTable& ChunkTable() const override;
  void LoadFromStream(TReadStream& stream) override;

  TVyrgScriptDataList Frames;
  bool WaitingForMessage = false;
  bool EscapeEndsEvent = false;
  bool WaitingForMovement = false;
  bool WaitingForKey = false;
  int32_t KeyVariable = 0;  // saved as its low byte only
  bool AcceptDirections = false;
  bool AcceptDecision = false;
  bool AcceptCancel = false;
  int32_t WaitCounter = 0;
  bool WaitingForDecision = false;
  bool KeyTiming = false;
  int32_t KeyTimeVariable = 0;
  int32_t KeyTimingCounter = 0;  // not saved
  bool AcceptDigits = false;
  bool AcceptOperators = false;
  bool AcceptShift = false;
  bool AcceptDown = false;
  bool AcceptLeft = false;
  bool AcceptRight = false;
  bool AcceptUp = false;

  bool IsRunning() const { return Frames.Count() > 0; }
  bool IsWaiting() const { return WaitCounter > 0; }
  TVyrgScriptData& TopFrame() const { return Frames.ItemByIndex(Frames.Count() - 1); }
  // Clear, then one frame running a copy of the list.
  void StartScript(int32_t eventID, const TVyrEventScriptList& script);
  // Runs one command of the top frame; false: the interpreter waits and its runner stops.
  bool Step();
  virtual void EndOfScript();
  // The foreground runner (GameScripter only).
  void RunForeground();
  // Pushes a copy of the common event's list (EventID 0), under the call limit.
  void CallCommonEvent(int32_t id);
  // Moves LineIndex forward from its value to the first line of the line's indent.
  void SkipToSameIndent(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  // 10001 the hero, 10002-10004 the boat, ship and airship, 10005 the frame's own event, any
  // other code the live event with that ID (the invalid-event text when there is none).
  static TVyrgCharacter& CharacterByCode(int32_t code, int32_t frameEventID);
  // 0 to 24: the key-input code of the newly pressed (pressed) or held keys.
  int32_t ReadKeyCode(bool pressed);

  ScriptRunner Runner() const { return runner_; }
  void SetRunner(ScriptRunner runner) { runner_ = runner; }

  // Whether Step is running a command now (a page change of the owner waits until it returns).
  bool InStep() const { return inStep_; }
  // Set by an owner that asks for a clear while Step runs; the clear follows Step's return.
  void RequestClear();

  // Handlers: the frame's LineIndex already points past the line.
  using Handler = void (TVyrgBaseScripter::*)(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdEndOfList(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  // Flow control (commands_flow.cpp).
  void CmdCallCommonEvent(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdConditionalBranch(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdLabel(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdJumpToLabel(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdLoop(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdBreakLoop(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdEndLoop(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdEndEventProcessing(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdEraseEvent(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdCallEvent(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdComment(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdElseBranch(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  // The case lines of choices, battle, shop and inn share the case-line rule.
  void CmdCaseLine(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  // Messages, choices, number and key input (commands_message.cpp).
  void CmdShowMessage(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdMessageOptions(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdSelectFace(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdShowChoices(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdInputNumber(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdKeyInput(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  // Waits (commands_system.cpp).
  void CmdWaitForAllMovement(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdWait(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  // Switches (commands_party.cpp).
  void CmdControlSwitches(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  // Transfer and game over (commands_system.cpp).
  void CmdTeleport(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdGameOver(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  // Variables, timers, gold, items, party and actors (commands_party.cpp).
  void CmdControlVariables(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdControlTimer(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeMoney(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeItems(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangePartyMembers(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeExp(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeLevel(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeParameters(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeSkills(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeEquipment(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeHP(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeSP(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeCondition(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdFullRecovery(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdDealDamage(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeClass(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeBattleCommands(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeActorName(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeActorTitle(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeWalkGraphic(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeFaceGraphic(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  // Places, vehicles, screen, pictures, walkers, sound, live map, permissions and system
  // settings, scene calls (commands_system.cpp).
  void CmdMemorizePlace(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdTeleportToMemorized(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdRideVehicle(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdSetVehiclePlace(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdSetEventPlace(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdSwapEvents(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdGetTerrainID(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdGetEventID(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdEraseScreen(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdShowScreen(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdTintScreen(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdFlashScreen(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdShakeScreen(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdPanScreen(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdSetWeather(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdShowMapAnimation(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdShowPicture(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdMovePicture(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdErasePicture(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdSetPartyTransparency(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdFlashCharacter(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdSetMoveRoute(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdStopAllMovement(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdPlayMusic(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdFadeOutMusic(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdMemorizeMusic(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdPlayMemorizedMusic(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdPlaySound(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdPlayMovie(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeTileset(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangePanorama(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeEncounterRate(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdSubstituteTile(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdSetTeleportTarget(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdAllowTeleport(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdSetEscapeTarget(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdAllowEscape(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdAllowSave(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdAllowMenu(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeVehicleGraphic(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeSystemMusic(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeSystemSound(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeSystemGraphic(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdChangeTransition(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdOpenSaveMenu(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdOpenMenu(TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  void CmdReturnToTitle(TVyrgScriptData& frame, const TVyrEventScriptLine& line);

  // The expected value of a case line (the case-line rule).
  static int32_t CaseValue(const TVyrEventScriptLine& line);
  // The operand of the variable command (p4 with p5 and p6), evaluated anew for each variable.
  int32_t VariableOperand(const TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  // The transfer of the teleport commands (direction 0 keeps the facing).
  void TransferTo(int32_t map, int32_t x, int32_t y, int32_t direction);
  // The actor commands' targets by p0 (0 the party in order, 1 actor p1, other the actor held by
  // variable p1), then the field's game-over test; an empty party: nothing at all.
  void ForEachTargetActor(const TVyrEventScriptLine& line, const std::function<void(TVyrgPlayerItem&)>& act);

 protected:
  void AfterClear() override;
  // A pushed frame under the call limit.
  TVyrgScriptData& PushCalledFrame();
  // The parallel and battle runners' first tests: true stops the run for this frame (no frame,
  // or a frame of the wait counted off); a message still shown; then the key timing counts.
  bool TakeFrameWait();
  bool MessageWaitHolds();

 private:
  bool StepWaits();
  bool WindowGateHolds(int32_t code);
  void PushForegroundStarts();
  void MovePoolIntoWindow();
  bool EvaluateCondition(const TVyrgScriptData& frame, const TVyrEventScriptLine& line);
  // A line a command runs itself (choices or number input right after a message).
  void TraceInlineLine(const TVyrgScriptData& frame, int32_t lineIndex, const TVyrEventScriptLine& line);

  const TScriptCommandTable* commands_;
  ScriptRunner runner_ = ScriptRunner::Map;
  bool inStep_ = false;
  bool clearRequested_ = false;
};

// The foreground map interpreter.
class TVyrgScripter : public TVyrgBaseScripter {
 public:
  // Its save section: what the stream holds counts only when the map save counter kept with the
  // hero equals the loaded map file's; otherwise it stays cleared (the stream is read either way).
  void LoadSection(TReadStream& stream);
};

// The interpreter of a live map event or a common event: a script that ends starts over.
class TVyrgRegularScripter : public TVyrgBaseScripter {
 public:
  void EndOfScript() override;
  void RunParallel();
};

// The battle event interpreter.
class TVyrgBattleScripter : public TVyrgBaseScripter {
 public:
  TVyrgBattleScripter() { SetRunner(ScriptRunner::Battle); }
  void EndOfScript() override;
  void RunBattle();
  // One flag per battle event page ID 1 to 100.
  uint8_t PagesDone[100] = {};

 protected:
  void AfterClear() override;
};

extern TVyrgScripter* GameScripter;
extern TVyrgBattleScripter* GameBattleScripter;

}  // namespace golvin
