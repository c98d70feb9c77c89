/*
 * Changes and reads the values of one battler: HP and SP, battle modifiers, attribute shifts, held
 * states, and its flash, shake and popup. HP and state 1 are tied together: damage that kills goes
 * through AddState(1), which sets HP to 0, and RemoveState(1) brings HP back to at least 1. The
 * turn and shift lists grow to the database size when first used, while the const queries stop at
 * StateLimit and never grow them. In battle, adding or removing a state can also replace the
 * chosen action and the pose.
 */
#include "game/vyrg_unit_item.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/vyr_attrib.h"
#include "data/vyr_status.h"
#include "data/vyr_system.h"
#include "data/vyr_vocabulary.h"
#include "game/rule_math.h"
#include "game/shake_step.h"
#include "game/vyrg_rule_links.h"
#include "media/nimbra_board.h"

namespace golvin {

const TVyrStatusItem& StateRecord(int32_t id) { return DbStatuses->ItemByID(id); }

int32_t DatabaseStateCount() { return DbStatuses ? DbStatuses->Count() : 0; }
int32_t DatabaseAttributeCount() { return DbAttribs ? DbAttribs->Count() : 0; }

TVyrgUnitItem::TVyrgUnitItem(int32_t id) : TCatalogItem(id) {
  PopupSheet.SetSize(64, 16);
  PopupSheet.Transparent = true;
  TakeSystemPalette(PopupSheet);
  TVyrgUnitItem::Clear();
}

const TChunkTable& TVyrgUnitItem::ChunkTable() const {
  static const TChunkTable table{std::span<const TChunkDef>{}};
  return table;
}

void TVyrgUnitItem::Clear() {
  TCatalogBaseItem::Clear();
  Present = true;
  Action.Reset();
  HP = SP = 0;
  AttackModifier = DefenseModifier = SpiritModifier = AgilityModifier = 0;
  AttributeShiftCount = 0;
  AttributeShifts.clear();
  StateCount = 0;
  StateTurns.Bytes.clear();
  Charged = false;
  NextRow = Row = 0;
  PopupTimer = 0;
  ActionPhase = 0;
  ActionProgress = 0;
  ClassId = -1;
}

// ---- Life cycle ----

void TVyrgUnitItem::EndBattle() {
  Action.Reset();
  AttackModifier = DefenseModifier = SpiritModifier = AgilityModifier = 0;
  for (int32_t id = 1; id <= StateLimit(); ++id) {
    if (!HoldsState(id)) continue;
    const TVyrStatusItem& state = StateRecord(id);
    // States with Persistence 0 or a chance of automatic release end with the battle. RemoveState
    // may still refuse when armour inflicts the state.
    if (state.Persistence == 0 || state.AutoReleaseChance > 0) RemoveState(id);
  }
  AttributeShiftCount = 0;
  AttributeShifts.clear();
  Charged = false;
  ActionProgress = 0;
}

void TVyrgUnitItem::RecoverAll() {
  // The turns are zeroed directly, not through RemoveState, so the armour check is skipped and
  // states kept by armour are cleared too.
  std::fill(StateTurns.Bytes.begin(), StateTurns.Bytes.end(), 0);
  HP = GetMaxHP();
  SP = GetMaxSP();
}

// ---- HP and SP ----

int32_t TVyrgUnitItem::GainHP(int32_t n) {
  // Healing does not revive: a battler at 0 HP first has to lose state 1.
  if (HP == 0) return 0;
  const int32_t old = HP;
  // The sum is made in 64 bits so that a large n cannot overflow. The popup shows n but the result
  // is the real change: 90 of 100 HP with n 30 shows 30 and returns 10.
  HP = ClampToInt(int64_t{HP} + n, 1, std::max(1, GetMaxHP()));
  // DrawPopup draws nothing above 127, so a start at 131 holds the number back until the timer has
  // come down to 127.
  PopupTimer = 131;
  ShowPopupNumber(n, 9);
  return HP - old;
}

int32_t TVyrgUnitItem::TakeDamage(int32_t n, bool mayKill) {
  if (HP == 0) return 0;
  const int32_t old = HP;
  HP = ClampToInt(int64_t{HP} - n, 0, std::max(0, GetMaxHP()));
  if (HP > 0) {
    PopupTimer = 131;
  } else {
    // AddState(1) marks the battler as fallen; without mayKill the blow leaves 1 HP.
    if (mayKill) AddState(1);
    else HP = 1;
    PopupTimer = 127;
  }
  ShowPopupNumber(n, 0);
  return old - HP;
}

void TVyrgUnitItem::LoseHP(int32_t n, bool mayKill) {
  if (HP == 0) return;
  const int32_t old = HP;
  HP = ClampToInt(int64_t{HP} - n, 0, std::max(0, GetMaxHP()));
  if (HP == 0) {
    if (mayKill) AddState(1);
    else HP = 1;
  }
  const int32_t lost = old - HP;
  if (lost > 0) {
    PopupTimer = 127;
    // With 5 HP and n 20, a lethal loss shows 20; a non-lethal one leaves 1 HP and shows the 4
    // really lost.
    ShowPopupNumber(mayKill ? n : lost, 0);
  }
}

int32_t TVyrgUnitItem::LoseHPNonLethal(int32_t n) {
  if (HP == 0) return 0;
  const int32_t old = HP;
  // The clamp may give 0, so the outer max keeps 1 HP. A battler already at 1 HP loses nothing and
  // gets no popup.
  HP = std::max(1, ClampToInt(int64_t{HP} - n, 0, std::max(0, GetMaxHP())));
  const int32_t lost = old - HP;
  if (lost > 0) {
    PopupTimer = 127;
    ShowPopupNumber(lost, 0);
  }
  return lost;
}

int32_t TVyrgUnitItem::GainSP(int32_t n) {
  const int32_t old = SP;
  SP = ClampToInt(int64_t{SP} + n, 0, std::max(0, GetMaxSP()));
  return SP - old;
}

int32_t TVyrgUnitItem::LoseSP(int32_t n) {
  const int32_t old = SP;
  SP = ClampToInt(int64_t{SP} - n, 0, std::max(0, GetMaxSP()));
  return old - SP;
}

int32_t TVyrgUnitItem::GetHPColor() const {
  if (HP == 0) return 5;
  // The quarter is rounded down: with a maximum of 50 the limit is 12, so 12 HP gives color 4 and
  // 13 gives 0.
  return HP <= GetMaxHP() / 4 ? 4 : 0;
}

int32_t TVyrgUnitItem::GetSPColor() const {
  const int32_t maxSP = GetMaxSP();
  // A battler without any SP maximum keeps color 0 instead of looking exhausted.
  return maxSP > 0 && SP <= maxSP / 4 ? 4 : 0;
}

// ---- Battle modifiers ----

int32_t TVyrgUnitItem::RaiseBattleStat(int32_t parameter, int32_t n) {
  int32_t* modifier = nullptr;
  int32_t base = 0;
  switch (parameter) {
    case 2: modifier = &AttackModifier; base = GetBaseAttack(); break;
    case 3: modifier = &DefenseModifier; base = GetBaseDefense(); break;
    case 4: modifier = &SpiritModifier; base = GetBaseSpirit(); break;
    case 5: modifier = &AgilityModifier; base = GetBaseAgility(); break;
    default: return 0;
  }
  // The modifier stays between minus half the base and the whole base. With base 100 and modifier
  // 80, raising by 50 stops at 100 and returns 20. The min and max below keep the bounds in order
  // even for a negative base.
  const int64_t low = -(base / 2);
  const int32_t old = *modifier;
  *modifier = ClampToInt(int64_t{old} + n, std::min<int64_t>(low, base), std::max<int64_t>(low, base));
  return *modifier - old;
}

int32_t TVyrgUnitItem::LowerBattleStat(int32_t parameter, int32_t n) {
  // The amount is negated in 64 bits because the lowest int32_t has no positive counterpart. The
  // second minus returns the drop as a positive number: base 100, modifier 0 and n 60 give
  // modifier -50 and result 50.
  return -RaiseBattleStat(parameter, SaturateInt(-int64_t{n}));
}

// ---- Effective parameters ----

// Halving and doubling states cancel each other; either kind alone decides.
int64_t TVyrgUnitItem::ApplyStateEffect(int64_t v, bool TVyrStatusItem::*affects) const {
  bool halves = false, doubles = false;
  for (int32_t id = 1; id <= StateLimit(); ++id) {
    if (!HoldsState(id)) continue;
    const TVyrStatusItem& state = StateRecord(id);
    if (!(state.*affects)) continue;
    if (state.ParamEffect == 0) halves = true;
    if (state.ParamEffect == 1) doubles = true;
  }
  // Halving never goes below 1, so a value of 1 stays 1.
  if (halves && !doubles) return std::max<int64_t>(1, v / 2);
  if (doubles && !halves) return v * 2;  // not clamped again: up to twice 9999
  return v;
}

// The held state with the lowest id that affects the parameter decides alone.
int32_t TVyrgUnitItem::ApplyLowestStateEffect(int32_t v, bool TVyrStatusItem::*affects) const {
  for (int32_t id = 1; id <= StateLimit(); ++id) {
    if (!HoldsState(id)) continue;
    const TVyrStatusItem& state = StateRecord(id);
    if (!(state.*affects)) continue;
    if (state.ParamEffect == 0) return std::max(1, v / 2);
    if (state.ParamEffect == 1) return v * 2;
    // A state that affects the parameter but neither halves nor doubles still ends the search, so
    // states with higher ids are not consulted.
    return v;
  }
  return v;
}

int32_t TVyrgUnitItem::GetAttack() const {
  // The clamp comes before the state effect, so a doubled attack can reach 19998.
  const int32_t v = ClampToInt(int64_t{GetBaseAttack()} + AttackModifier, 1, 9999);
  return static_cast<int32_t>(ApplyStateEffect(v, &TVyrStatusItem::AffectsAttack));
}

int32_t TVyrgUnitItem::GetDefense() const {
  const int32_t v = ClampToInt(int64_t{GetBaseDefense()} + DefenseModifier, 1, 9999);
  return static_cast<int32_t>(ApplyStateEffect(v, &TVyrStatusItem::AffectsDefense));
}

int32_t TVyrgUnitItem::GetSpirit() const {
  const int32_t v = ClampToInt(int64_t{GetBaseSpirit()} + SpiritModifier, 1, 9999);
  return ApplyLowestStateEffect(v, &TVyrStatusItem::AffectsSpirit);
}

int32_t TVyrgUnitItem::GetAgility() const {
  const int32_t v = ClampToInt(int64_t{GetBaseAgility()} + AgilityModifier, 1, 9999);
  return ApplyLowestStateEffect(v, &TVyrStatusItem::AffectsAgility);
}

int32_t TVyrgUnitItem::GetHitRateFactor() const {
  bool any = false;
  int32_t lowest = 100;
  for (int32_t id = 1; id <= StateLimit(); ++id) {
    if (!HoldsState(id)) continue;
    const int32_t rate = StateRecord(id).HitRate;
    // The first held state replaces the starting 100 instead of being compared with it, so a
    // single rate of 120 is returned as 120; together with a rate of 80 the result is 80.
    lowest = any ? std::min(lowest, rate) : rate;
    any = true;
  }
  return lowest;
}

// ---- Attributes ----

void TVyrgUnitItem::GrowAttributeShifts() {
  const size_t n = static_cast<size_t>(DatabaseAttributeCount());
  // Entries store shift + 1, so new ones are filled with 1, which means no shift.
  if (AttributeShifts.size() < n) AttributeShifts.resize(n, 1);
  AttributeShiftCount = static_cast<int32_t>(AttributeShifts.size());
}

int32_t TVyrgUnitItem::GetAttributeShift(int32_t id) {
  GrowAttributeShifts();
  // Ids outside the list count as unshifted.
  if (id < 1 || id > AttributeShiftCount) return 0;
  return AttributeShifts[static_cast<size_t>(id) - 1] - 1;
}

void TVyrgUnitItem::SetAttributeShift(int32_t id, int32_t shift) {
  GrowAttributeShifts();
  if (id < 1 || id > AttributeShiftCount) return;
  AttributeShifts[static_cast<size_t>(id) - 1] = static_cast<int16_t>(shift + 1);
}

int32_t TVyrgUnitItem::GetEffectiveAttributeRank(int32_t id) {
  return GetAttributeRank(id) + GetAttributeShift(id);
}

bool TVyrgUnitItem::LowerAttributeResistance(int32_t id) {
  const int32_t shift = GetAttributeShift(id);
  // The shift stays within -1 to 1, and the test on the unshifted rank stops the sum from dropping
  // below 0: rank 1 can go to 0, rank 0 is refused.
  if (GetAttributeRank(id) <= 0 || shift == -1) return false;
  SetAttributeShift(id, shift - 1);
  return true;
}

bool TVyrgUnitItem::RaiseAttributeResistance(int32_t id) {
  const int32_t shift = GetAttributeShift(id);
  // The mirror of the lowering rule: rank 3 can be shifted to 4, rank 4 is refused.
  if (GetAttributeRank(id) > 3 || shift == 1) return false;
  SetAttributeShift(id, shift + 1);
  return true;
}

// ---- States ----

int32_t TVyrgUnitItem::StateTurnsAt(int32_t id) const {
  if (id < 1 || id > StateCount) return 0;
  return StateTurns.I16(static_cast<size_t>(id) - 1);
}

int32_t TVyrgUnitItem::StateLimit() const { return std::min(StateCount, DatabaseStateCount()); }

void TVyrgUnitItem::GrowStateTurns() {
  const int32_t n = DatabaseStateCount();
  StateCount = std::max(0, StateCount);
  // Each id takes two bytes. Leftover bytes past the count would otherwise turn into turns of the
  // states added when the list grows below.
  StateTurns.Resize(static_cast<size_t>(StateCount) * 2);  // drop bytes beyond the count
  // The list only grows. Entries beyond the database are kept, and StateLimit keeps the loops away
  // from them.
  if (StateCount < n) {
    StateCount = n;
    StateTurns.Resize(static_cast<size_t>(n) * 2);
  }
}

int32_t TVyrgUnitItem::GetStateTurns(int32_t id) {
  GrowStateTurns();
  return StateTurnsAt(id);
}

void TVyrgUnitItem::SetStateTurns(int32_t id, int32_t turns) {
  GrowStateTurns();
  if (id < 1 || id > StateCount) return;
  StateTurns.SetU16(static_cast<size_t>(id) - 1, static_cast<uint16_t>(turns));
}

void TVyrgUnitItem::AddState(int32_t id) {
  // The turns are written first, so the new state already counts in the priority comparison and in
  // the restriction checks below.
  SetStateTurns(id, 1);
  if (id == 1) HP = 0;
  // States far below the strongest one held give way, the new one included.
  int32_t highest = INT32_MIN;
  for (int32_t s = 1; s <= StateLimit(); ++s)
    if (HoldsState(s)) highest = std::max(highest, StateRecord(s).Priority);
  // A gap of 10 is enough to be dropped: if the highest priority is 50, a state with 40 goes and
  // one with 41 stays. Dropping goes through RemoveState, so armour can still keep a state, and HP
  // returns to 1 if state 1 is the one to go.
  for (int32_t s = 1; s <= StateLimit(); ++s)
    if (HoldsState(s) && int64_t{StateRecord(s).Priority} <= int64_t{highest} - 10) RemoveState(s);
  // Everything below concerns the pose and the chosen action, which matter only in battle.
  if (!InBattleScene()) return;
  Pose = 9;
  // Berserk or confused battlers lose their charge, and monsters choose again under the new state.
  // An automatic action (kind 5) is left as it is.
  if ((IsBerserk() || IsConfused()) && Action.Kind != 5) {
    Charged = false;
    if (IsMonster()) ChooseAction();
  }
  // Checked after the new choice above, so a state that forbids acting overrides whatever was just
  // chosen.
  if (!CanAct()) {
    Charged = false;
    Action.Kind = 4;
  }
  // The new state may have sealed the skill that was already chosen.
  if (Action.Kind == 1 && !CanUseSkill(Action.SkillId)) {
    Charged = false;
    Action.Kind = 4;
  }
  // Done last so that the fallen pose 7 replaces pose 9. Modifiers, shifts, charge and gauge are
  // lost with the fall.
  if (HP == 0) {
    Pose = 7;
    ClearBattleValues();
    Gauge = 0;
  }
}

void TVyrgUnitItem::ClearBattleValues() {
  AttackModifier = DefenseModifier = SpiritModifier = AgilityModifier = 0;
  AttributeShiftCount = 0;
  AttributeShifts.clear();
  Charged = false;
}

void TVyrgUnitItem::RemoveState(int32_t id) {
  // Only a state the database has can be kept by armour: its record is read for the persistence.
  const bool known = id >= 1 && id <= DatabaseStateCount();
  // In battle armour keeps any state it inflicts; outside battle only those with Persistence 1.
  if (known && ArmorInflictsState(id) && (StateRecord(id).Persistence == 1 || InBattleScene())) return;
  // Read before the turns are cleared, to tell whether this removal ends the condition. Another
  // held state with the same restriction keeps it going, and then the action stays.
  const bool wasBerserk = IsBerserk();
  const bool wasConfused = IsConfused();
  SetStateTurns(id, 0);
  // Losing state 1 revives with 1 HP; a battler that still has HP keeps it.
  if (id == 1) HP = std::max(HP, 1);
  if (!InBattleScene()) return;
  if ((wasBerserk && !IsBerserk()) || (wasConfused && !IsConfused())) Action.Kind = 4;
  RefreshPose();
}

int32_t TVyrgUnitItem::GetTopState() const {
  int32_t top = 0;
  int32_t best = 0;
  for (int32_t id = 1; id <= StateLimit(); ++id) {
    if (!HoldsState(id)) continue;
    const int32_t priority = StateRecord(id).Priority;
    // The test for 0 accepts the first held state even if its priority is below the starting best.
    if (top == 0 || priority >= best) {  // ties go to the higher id
      top = id;
      best = priority;
    }
  }
  return top;
}

std::string TVyrgUnitItem::GetConditionName() const {
  const int32_t top = GetTopState();
  if (top != 0) return StateRecord(top).Name;
  return DbVocabulary ? DbVocabulary->NormalCondition : std::string();
}

int32_t TVyrgUnitItem::GetConditionColor() const {
  const int32_t top = GetTopState();
  return top != 0 ? StateRecord(top).Color : 0;
}

void TVyrgUnitItem::CollectTopStates() {
  for (int k = 0; k < kTopStates; ++k) {
    int32_t pick = 0;
    int32_t best = 0;
    for (int32_t id = 1; id <= StateLimit(); ++id) {
      // Pass k skips the ids picked in the k passes before it and ignores older entries further
      // on. If id 3 has priority 70 and ids 2 and 5 have 50, the list becomes 3, 5, 2, 0, 0.
      if (!HoldsState(id) || std::find(TopStates, TopStates + k, id) != TopStates + k) continue;
      const int32_t priority = StateRecord(id).Priority;
      if (pick == 0 || priority >= best) {
        pick = id;
        best = priority;
      }
    }
    TopStates[k] = pick;
  }
}

namespace {

// The caller hands over StateLimit(), which is protected in the class; it keeps StateRecord to ids
// within the database count.
template <class Pred>
bool AnyHeld(const TVyrgUnitItem& unit, int32_t limit, Pred pred) {
  for (int32_t id = 1; id <= limit; ++id)
    if (unit.HoldsState(id) && pred(StateRecord(id))) return true;
  return false;
}

}  // namespace

bool TVyrgUnitItem::CanAct() const {
  return !AnyHeld(*this, StateLimit(), [](const TVyrStatusItem& s) { return s.Restriction == 1; });
}

bool TVyrgUnitItem::IsBerserk() const {
  return AnyHeld(*this, StateLimit(), [](const TVyrStatusItem& s) { return s.Restriction == 2; });
}

bool TVyrgUnitItem::IsConfused() const {
  return AnyHeld(*this, StateLimit(), [](const TVyrStatusItem& s) { return s.Restriction == 3; });
}

bool TVyrgUnitItem::IsIncapacitated() const {
  // Narrower than a failed CanAct: the restricting state must also have no chance of releasing by
  // itself.
  return AnyHeld(*this, StateLimit(), [](const TVyrStatusItem& s) {
    return s.Restriction == 1 && s.AutoReleaseChance == 0;
  });
}

bool TVyrgUnitItem::EvadesAllAttacks() const {
  return AnyHeld(*this, StateLimit(), [](const TVyrStatusItem& s) { return s.EvadesPhysical; });
}

bool TVyrgUnitItem::ReflectsMagic() const {
  return AnyHeld(*this, StateLimit(), [](const TVyrStatusItem& s) { return s.ReflectsMagic; });
}

bool TVyrgUnitItem::IsEquipmentLocked() const {
  return AnyHeld(*this, StateLimit(), [](const TVyrStatusItem& s) { return s.EquipmentLocked; });
}

// ---- Turns and presentation ----

bool TVyrgUnitItem::TurnConditionHolds(int32_t a, int32_t b) const {
  const int64_t t = TurnCount;
  // With a 0 the condition holds on turn b alone; otherwise from turn b on, every a turns: a 3 and
  // b 2 give turns 2, 5, 8.
  if (a == 0) return t == b;
  return t >= b && t % a == int64_t{b} % a;
}

int32_t TVyrgUnitItem::GetAnimationMirror(bool forAttacker) const {
  if (!DbSystem || !DbSystem->AnimationFollowsFacing) return 0;
  // The target gets the opposite of its own facing, which takes Facing to be 0 or 1.
  return forAttacker ? Facing : 1 - Facing;
}

void TVyrgUnitItem::StartFlash(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames) {
  FlashRed = red;
  FlashGreen = green;
  FlashBlue = blue;
  FlashLevel = level;
  FlashFrames = frames;
}

void TVyrgUnitItem::StartShake(int32_t power, int32_t speed, int32_t frames) {
  ShakePower = power;
  ShakeSpeed = speed;
  ShakeFrames = frames;
}

void TVyrgUnitItem::UpdateEffects() {
  if (FlashFrames > 0) --FlashFrames;
  // The level fades evenly, because it is divided by the frames left, this one included. Level 10
  // over 5 frames goes 8, 6, 4, 2, 0.
  FlashLevel -= FlashLevel / (std::max(FlashFrames, 0) + 1);
  if (ShakeFrames <= 0) {
    ShakeX = 0;
    ShakeY = 0;
    return;
  }
  ShakeX = ShakeStep(ShakeX, ShakeFrames, ShakePower, ShakeSpeed);  // the screen's rule
  ShakeY = 0;
  // Counted down after the step, so the last step runs with 1 frame left and the next update puts
  // the offset back to 0.
  --ShakeFrames;
}

void TVyrgUnitItem::ShowPopupText(const std::string& text) {
  PopupTimer = 223;
  PopupSheet.FillRect(PopupSheet.BoundsRect(), 0);
  DrawSystemText(PopupSheet, 0, 0, text, 0);
}

void TVyrgUnitItem::ShowPopupNumber(int32_t n, int32_t color) {
  // The timer is left alone here, so callers set PopupTimer themselves. The old text is wiped
  // first, or a shorter number would leave digits of a longer one.
  PopupSheet.FillRect(PopupSheet.BoundsRect(), 0);
  // The longest int32_t takes 11 characters plus the terminator, so 16 is enough.
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  DrawSystemText(PopupSheet, 0, 0, text, color);
}

void TVyrgUnitItem::DrawPopup(TNimbraBoard& board, int32_t originX, int32_t originY) {
  if (PopupTimer < 1 || PopupTimer > 127) return;
  // The range check above makes the cast to uint8_t lossless. The height is cut toward zero to
  // whole pixels.
  const int32_t rise = static_cast<int32_t>(std::trunc(FastSin(static_cast<uint8_t>(PopupTimer)) * 8));
  board.Draw(originX + X - 18, originY + Y - rise, PopupSheet, Rect{0, 0, 48, 16});
}

}  // namespace golvin
