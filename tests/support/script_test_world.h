#pragma once
// A stand-in for what the interpreter asks of the rest of the game, for interpreter tests: plain
// switches and variables, a message window reduced to its visible, closing and line state, a
// pool, scripted input, live events by ID and a log of the calls that change something. Installed
// for its lifetime, with a trace of every line run:
//
//   test::TScriptTestWorld world;
//   world.Variables[3] = 7;
//   ... scripter.RunForeground(); world.NextFrame(); ...
//   EXPECT_EQ(world.Trace, (std::vector<std::string>{"0 1 12010 0", ...}));
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game/script_trace.h"
#include "game/script_world.h"
#include "game/vyrg_base_scripter.h"

namespace golvin::test {

class TScriptTestWorld : public TScriptWorld, public TScriptTrace {
 public:
  TScriptTestWorld();
  ~TScriptTestWorld() override;
  TScriptTestWorld(const TScriptTestWorld&) = delete;
  TScriptTestWorld& operator=(const TScriptTestWorld&) = delete;

  // Frames counted by the test; presses last one frame.
  int32_t Frame = 0;
  void NextFrame();

  std::map<int32_t, bool> Switches;
  std::map<int32_t, int32_t> Variables;
  int32_t Scene = 0;
  bool TestPlayMode = false;
  bool F10 = false;
  uint32_t PressedKeys = 0;
  uint32_t HeldKeys = 0;
  int32_t InputDirection = 0;
  int32_t GoldAmount = 0;
  bool RouteRunning = false;
  bool InTransit = false;
  bool EnemiesActFlag = true;
  bool EnemyAlive = true;
  int32_t BattleResultByte = 0;
  bool DatabaseCountsMatch = true;
  int32_t TimerFramesOf[2] = {0, 0};
  std::map<int32_t, bool> Items;
  int32_t Vehicle = 0;
  bool MusicHasLooped = false;
  int32_t Facing = 2;

  struct Event {
    bool Active = true;
    bool Started = false;
    bool ByKey = false;
    int32_t PageID = 1;
  };
  std::map<int32_t, Event> Events;

  // The window.
  bool Visible = false;
  int32_t CloseStep = 0;
  bool WasOpen = false;
  std::vector<std::string> WindowLines;
  std::vector<std::string> WindowChoices;
  int32_t CancelBranch = 0;
  TFrameByte ChoiceResult;
  int32_t NumberDigits = 0;
  int32_t NumberVariable = 0;
  bool PriceCheckFlag = false;
  int32_t PriceValue = 0;
  uint8_t InnChoiceValue = 1;
  // The window's own life: Close starts closing, HideWindow ends it.
  void HideWindow();
  std::deque<std::string> Pool;

  // "frame runner event line code indent" per line run; runner m, b or c.
  std::vector<std::string> Trace;
  // Calls that change something beyond the fields above ("ClearFace", "Erase 3", ...).
  std::vector<std::string> Calls;

  // TScriptWorld.
  bool SwitchOn(int32_t id) override;
  void SetSwitch(int32_t id, bool on) override;
  int32_t Variable(int32_t id) override;
  void SetVariable(int32_t id, int32_t value) override;
  int32_t SceneRequest() override { return Scene; }
  bool TestPlay() override { return TestPlayMode; }
  void SetMessageFaceOn(bool on) override;
  void SetMessageOptions(int32_t transparent, int32_t position, int32_t avoidHero,
                         int32_t keepMoving) override;
  void SelectFace(const std::string& name, int32_t index, int32_t right, int32_t flipped) override;
  void ClearFace() override { Calls.push_back("ClearFace"); }
  bool DatabaseSaveCountMatches() override { return DatabaseCountsMatch; }
  int32_t TimerFrames(int32_t timer) override { return TimerFramesOf[timer & 1]; }
  bool HasItem(int32_t id) override { return Items.count(id) > 0 && Items[id]; }
  int32_t HeroVehicle() override { return Vehicle; }
  bool MusicLooped() override { return MusicHasLooped; }
  int32_t WalkerFacing(int32_t, int32_t) override { return Facing; }
  int32_t Gold() override { return GoldAmount; }
  void RemoveGold(int32_t amount) override;
  bool AnyForcedRouteRunning() override { return RouteRunning; }
  void LeaveVehicleAtOnce() override { Calls.push_back("LeaveVehicle"); }
  void PlaceHero(int32_t mapID, int32_t x, int32_t y) override;
  void SetHeroDirection(int32_t direction) override;
  void RefreshEventPages() override { Calls.push_back("Refresh"); }
  void CancelHeroRoute() override { Calls.push_back("CancelRoute"); }
  bool HeroInTransit() override { return InTransit; }
  StartedEvent TakeStartedEvent() override;
  bool EventActive(int32_t id) override;
  void EraseEvent(int32_t id) override;
  void EventScriptEnded(int32_t id) override;
  bool EnemiesAct() override { return EnemiesActFlag; }
  bool AnyEnemyAlive() override { return EnemyAlive; }
  void ClearRunEvents() override { Calls.push_back("ClearRunEvents"); }
  int32_t BattleResult() override { return BattleResultByte; }
  bool WindowVisible() override { return Visible; }
  int32_t WindowCloseStep() override { return CloseStep; }
  bool WindowWasOpen() override { return WasOpen; }
  void OpenWindow() override;
  void CloseWindow() override;
  void ResetWindowToBattle() override;
  void AddWindowLine(const std::string& text) override;
  void AddWindowChoice(const std::string& text) override;
  int32_t WindowLineCount() override;
  void SetWindowChoice(int32_t cancelBranch, TFrameByte result) override;
  void SetWindowNumberInput(int32_t digits, int32_t variable) override;
  bool PriceCheck() override { return PriceCheckFlag; }
  void ClearPriceCheck() override { PriceCheckFlag = false; }
  int32_t Price() override { return PriceValue; }
  uint8_t InnChoice() override { return InnChoiceValue; }
  void RestAtInn() override { Calls.push_back("RestAtInn"); }
  int32_t PoolCount() override { return static_cast<int32_t>(Pool.size()); }
  std::string PoolPopFront() override;
  uint32_t Pressed() override { return PressedKeys; }
  uint32_t Held() override { return HeldKeys; }
  int32_t Direction() override { return InputDirection; }
  void TakeInputSnapshot() override { Calls.push_back("Snapshot"); }
  void FlushInput() override { Calls.push_back("Flush"); }
  bool F10Held() override { return F10; }

  // TScriptTrace.
  void Line(const TVyrgBaseScripter& scripter, const TVyrgScriptData& frame, int32_t lineIndex,
            const TVyrEventScriptLine& line) override;

 private:
  TScriptWorld* oldWorld_;
  TScriptTrace* oldTrace_;
};

}  // namespace golvin::test
