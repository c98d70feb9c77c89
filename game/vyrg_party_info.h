#pragma once
// The party: who is in it and in which order, the inventory with counts and use counters, the
// gold, two count-down timers and the game's counters. It keeps one face sheet per party slot for
// the menu and the battle windows. The actors themselves are GamePlayers; the party holds ids.
#include <cstdint>

#include "data/catalog_base.h"
#include "media/nimbra_sheet.h"

namespace golvin {

class TVyrgPlayerItem;

class TVyrgPartyInfo : public TCatalogBaseItem {
 public:
  static constexpr int kMaxMembers = 4;
  static constexpr int32_t kMaxGold = 999999;
  static constexpr int32_t kMaxTimerFrames = 359999;

  TVyrgPartyInfo();
  const TChunkTable& ChunkTable() const override;
  void Clear() override;
  // The chunk list, counts kept within their blocks, then the faces and the hero's graphic.
  void LoadFromStream(TReadStream& stream) override;

  // ---- Members ----
  TVyrgPlayerItem* GetMember(int32_t index) const;
  int32_t GetMemberId(int32_t index) const;
  void AddMember(int32_t actorId);
  void RemoveMember(int32_t actorId);
  bool IsMember(int32_t actorId) const;
  TNimbraSheet& GetFaceSheet(int32_t index) { return FaceSheets[index & 3]; }
  void LoadMemberFace(int32_t index);
  void DrawFace(int32_t index, int32_t x, int32_t y);

  // ---- Inventory ----
  int32_t GetItemId(int32_t index) const;
  int32_t GetItemCountAt(int32_t index) const;
  void AddItem(int32_t itemId, int32_t n);
  void RemoveItem(int32_t itemId, int32_t n);
  void UseItem(int32_t itemId);
  bool HasItem(int32_t itemId) const { return FindItem(itemId) >= 0; }
  int32_t GetItemCount(int32_t itemId) const;
  int32_t GetEquippedCount(int32_t itemId) const;
  bool CanUseItemNow(int32_t itemId) const;

  // ---- Gold ----
  void AddGold(int32_t n);
  void RemoveGold(int32_t n);

  // ---- Timers: 0 is timer 1, 1 is timer 2 ----
  void SetTimer(int32_t timer, int32_t seconds);
  void StartTimer(int32_t timer, bool visible, bool inBattle);
  void StopTimer(int32_t timer);
  void UpdateTimers();
  int32_t GetTimer1Seconds() const { return Timer1Frames / 60; }
  int32_t GetTimer2Seconds() const { return Timer2Frames / 60; }

  // ---- Counters ----
  // A counter loaded at the top of its range stays there rather than overflowing.
  void CountBattle() { CountUp(BattleCount); }
  void CountVictory() { CountUp(VictoryCount); }
  void CountDefeat() { CountUp(DefeatCount); }
  void CountEscape() { CountUp(EscapeCount); }
  void ResetTurnCount() { TurnCount = 0; }
  void CountTurn() { CountUp(TurnCount); }
  void CountStep() { CountUp(StepCount); }
  bool TurnConditionHolds(int32_t a, int32_t b) const;

  // ---- Party measures ----
  int32_t GetAverageAgility() const;
  int32_t GetAverageLevel() const;
  int32_t GetExhaustionPercent() const;

  int32_t MemberCount = 0;
  TDynBlock MemberIds;   // 16-bit actor ids
  int32_t ItemCount = 0;
  TDynBlock ItemIds;     // 16-bit item ids, ascending
  TDynBlock ItemCounts;  // one byte each, 1 to 99
  TDynBlock ItemUses;    // one byte each
  int32_t Gold = 0;
  TNimbraSheet FaceSheets[kMaxMembers];
  int32_t Timer1Frames = 0;
  bool Timer1Running = false, Timer1Visible = false, Timer1InBattle = false;
  int32_t BattleCount = 0, VictoryCount = 0, DefeatCount = 0, EscapeCount = 0;
  int32_t TurnCount = 0;
  int32_t StepCount = 0;
  int32_t Timer2Frames = 0;
  bool Timer2Running = false, Timer2Visible = false, Timer2InBattle = false;

 private:
  struct TTimerFields {
    int32_t& Frames;
    bool& Running;
    bool& Visible;
    bool& InBattle;
  };
  TTimerFields TimerOf(int32_t timer);
  int32_t FindItem(int32_t itemId) const;
  void KeepCountsInBlocks();
  static void CountUp(int32_t& counter) {
    if (counter < INT32_MAX) ++counter;
  }
};

extern TVyrgPartyInfo* GamePartyInfo;

}  // namespace golvin
