/*
 * Keeps the party's members, items, gold, timers and counters in the form they are saved in, and
 * answers questions about them. ItemIds, ItemCounts and ItemUses run in parallel: one index means
 * the same item in all three, and ItemCount must match their length. AddItem and RemoveItem change
 * the three together, and KeepCountsInBlocks makes the lengths agree after a load. Members are
 * actor ids looked up in GamePlayers, and FaceSheets follows their slots, so a change of order
 * reloads pictures.
 */
#include "game/vyrg_party_info.h"

#include <algorithm>
#include <cmath>

#include "data/game_folder.h"
#include "data/vyr_item.h"
#include "data/vyr_skill.h"
#include "data/vyr_status.h"
#include "data/vyr_system.h"
#include "game/rule_math.h"
#include "game/vyrg_player.h"
#include "game/vyrg_rule_links.h"
#include "media/nimbra_board.h"
#include "media/nimbra_draw.h"

namespace golvin {

TVyrgPartyInfo* GamePartyInfo = nullptr;

namespace {

using T = TVyrgPartyInfo;
constexpr int32_t kAlways = INT32_MAX;

// The block sizes are worked out from the counts: two bytes for each id, one for each item count
// and use count. A count that is out of step would save a wrong size.
constexpr TChunkDef kPartyChunks[] = {
    Int<&T::MemberCount>(1, kAlways, 0),
    Dyn<&T::MemberIds>(2, Storage::U16).WriteSize(SizeFromCount<&T::MemberCount, 2>),
    Int<&T::ItemCount>(11, kAlways, 0),
    Dyn<&T::ItemIds>(12, Storage::U16).WriteSize(SizeFromCount<&T::ItemCount, 2>),
    Dyn<&T::ItemCounts>(13, Storage::U8).WriteSize(SizeFromCount<&T::ItemCount, 1>),
    Dyn<&T::ItemUses>(14, Storage::U8).WriteSize(SizeFromCount<&T::ItemCount, 1>),
    Int<&T::Gold>(21, 0),
    Int<&T::Timer1Frames>(23, 0),
    Bool<&T::Timer1Running>(24, false),
    Bool<&T::Timer1Visible>(25, false),
    Bool<&T::Timer1InBattle>(26, false),
    // The older edition has one timer.
    Int<&T::Timer2Frames>(27, 0).OnlyNewer(),
    Bool<&T::Timer2Running>(28, false).OnlyNewer(),
    Bool<&T::Timer2Visible>(29, false).OnlyNewer(),
    Bool<&T::Timer2InBattle>(30, false).OnlyNewer(),
    Int<&T::BattleCount>(32, 0),
    Int<&T::DefeatCount>(33, 0),
    Int<&T::EscapeCount>(34, 0),
    Int<&T::VictoryCount>(35, 0),
    Int<&T::TurnCount>(41, 0),
    Int<&T::StepCount>(42, 0),
};

// The position counts ids, not bytes, and the low byte goes first: 0x0102 is stored as 02 01.
// Later ids move up by two bytes.
void InsertU16(TDynBlock& block, int32_t at, uint16_t v) {
  const uint8_t bytes[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  block.Bytes.insert(block.Bytes.begin() + 2 * at, bytes, bytes + 2);
}

void EraseU16(TDynBlock& block, int32_t at) {
  block.Bytes.erase(block.Bytes.begin() + 2 * at, block.Bytes.begin() + 2 * at + 2);
}

}  // namespace

TVyrgPartyInfo::TVyrgPartyInfo() {
  for (TNimbraSheet& sheet : FaceSheets) {
    sheet.SetSize(48, 48);
    sheet.Transparent = true;
  }
  // Named with its class because a constructor does not dispatch to a derived class.
  TVyrgPartyInfo::Clear();
}

const TChunkTable& TVyrgPartyInfo::ChunkTable() const {
  static const TChunkTable table(kPartyChunks);
  return table;
}

void TVyrgPartyInfo::Clear() {
  TCatalogBaseItem::Clear();
  // The blocks are emptied before the starting party is added, so no old member or item remains.
  MemberIds.Bytes.clear();
  ItemIds.Bytes.clear();
  ItemCounts.Bytes.clear();
  ItemUses.Bytes.clear();
  // Without system data the party stays empty.
  if (!DbSystem) return;
  const int32_t liveActors = GamePlayers ? GamePlayers->Count() : 0;
  for (int32_t i = 0; i < DbSystem->PartyCount; ++i) {
    const int32_t id = DbSystem->PartyMember(i);
    // An id is taken only if such an actor exists; without GamePlayers the limit is 0 and nobody
    // joins.
    if (id >= 1 && id <= liveActors) AddMember(id);
  }
}

// Makes loaded counts and blocks agree by cutting to the shortest. With ItemCount 5, ids for 4
// items and counts for 3, three items remain. Without this, an index below ItemCount could lie
// outside a block.
void TVyrgPartyInfo::KeepCountsInBlocks() {
  MemberCount = std::clamp<int32_t>(MemberCount, 0, kMaxMembers);
  MemberCount = std::min<int32_t>(MemberCount, static_cast<int32_t>(MemberIds.Size() / 2));
  MemberIds.Resize(static_cast<size_t>(MemberCount) * 2);
  ItemCount = std::max(0, ItemCount);
  ItemCount = std::min({static_cast<size_t>(ItemCount), ItemIds.Size() / 2, ItemCounts.Size(), ItemUses.Size()})
      ;
  ItemIds.Resize(static_cast<size_t>(ItemCount) * 2);
  ItemCounts.Resize(static_cast<size_t>(ItemCount));
  ItemUses.Resize(static_cast<size_t>(ItemCount));
}

void TVyrgPartyInfo::LoadFromStream(TReadStream& stream) {
  TCatalogBaseItem::LoadFromStream(stream);
  KeepCountsInBlocks();
  // Faces are not saved, so they are loaded again from the members' data. The actors must
  // therefore be in place before the party is loaded.
  for (int32_t i = 0; i < kMaxMembers; ++i) LoadMemberFace(i);
  if (RuleLinks().RefreshHeroGraphic) RuleLinks().RefreshHeroGraphic();
}

// ---- Members ----

int32_t TVyrgPartyInfo::GetMemberId(int32_t index) const {
  // An index out of range gives 0, which AddItem and the starting party never use as an id.
  return index >= 0 && index < MemberCount ? MemberIds.U16(static_cast<size_t>(index)) : 0;
}

TVyrgPlayerItem* TVyrgPartyInfo::GetMember(int32_t index) const {
  if (index < 0 || index >= MemberCount || !GamePlayers) return nullptr;
  return GamePlayers->FindByID(GetMemberId(index));
}

bool TVyrgPartyInfo::IsMember(int32_t actorId) const {
  for (int32_t i = 0; i < MemberCount; ++i)
    if (GetMemberId(i) == actorId) return true;
  return false;
}

void TVyrgPartyInfo::AddMember(int32_t actorId) {
  // A full party or an actor who is already in it is left as it is, without a message to the
  // caller.
  if (MemberCount >= kMaxMembers || IsMember(actorId)) return;
  MemberIds.SetU16(static_cast<size_t>(MemberCount), static_cast<uint16_t>(actorId));
  ++MemberCount;
  // Comes after the count is raised, because LoadMemberFace turns away slots beyond it.
  LoadMemberFace(MemberCount - 1);
}

void TVyrgPartyInfo::RemoveMember(int32_t actorId) {
  for (int32_t slot = 0; slot < MemberCount; ++slot) {
    if (GetMemberId(slot) != actorId) continue;
    EraseU16(MemberIds, slot);
    --MemberCount;
    // The freed last slot keeps its old picture; it is not shown.
    for (int32_t i = slot; i < MemberCount; ++i) LoadMemberFace(i);
    return;
  }
}

void TVyrgPartyInfo::LoadMemberFace(int32_t index) {
  if (index < 0 || index >= MemberCount) return;
  TVyrgPlayerItem* member = GetMember(index);
  // A member without actor data leaves the slot's picture alone, while an empty face name clears
  // it.
  if (!member) return;
  TNimbraSheet& sheet = FaceSheets[index];
  const std::string name = member->GetFaceName();
  if (name.empty()) {
    sheet.Clear();
    return;
  }
  // The cell of the member's face index, not of its party slot.
  // Formed in 64 bits: a saved index far beyond the file points past it rather than wrapping.
  const int64_t face = member->GetFaceIndex();
  // Faces stand four to a row, 48 pixels each way: face 6 is in column 2 of row 1, so its corner
  // is at (96, 48).
  const Point origin{SaturateInt(face % 4 * 48), SaturateInt(face / 4 * 48)};
  sheet.LoadFromFileAt(FindAssetFile(name, "FaceSet", PictureExtensions), origin, true);
}

void TVyrgPartyInfo::DrawFace(int32_t index, int32_t x, int32_t y) {
  // The test is against the number of slots, not of members, so the caller must pass only slots
  // that are in use.
  if (index < 0 || index >= kMaxMembers || !GameDraw || !GameDraw->Board) return;
  GameDraw->Board->Draw(x, y, FaceSheets[index], Rect{0, 0, 48, 48});
}

// ---- Inventory ----

int32_t TVyrgPartyInfo::GetItemId(int32_t index) const {
  return index >= 0 && index < ItemCount ? ItemIds.U16(static_cast<size_t>(index)) : 0;
}

int32_t TVyrgPartyInfo::GetItemCountAt(int32_t index) const {
  return index >= 0 && index < ItemCount ? ItemCounts.U8(static_cast<size_t>(index)) : 0;
}

int32_t TVyrgPartyInfo::FindItem(int32_t itemId) const {
  for (int32_t i = 0; i < ItemCount; ++i)
    if (GetItemId(i) == itemId) return i;
  return -1;
}

// Finds the first id that is not smaller, then raises its count or inserts before it: adding 5 to
// 3, 7, 9 inserts at index 1. A stack holds at most 99; what goes beyond is lost.
void TVyrgPartyInfo::AddItem(int32_t itemId, int32_t n) {
  // Ids are 16-bit in the save; others would break the ascending order.
  if (itemId < 1 || itemId > 0xFFFF || n <= 0) return;
  int32_t at = 0;
  while (at < ItemCount && GetItemId(at) < itemId) ++at;
  if (at < ItemCount && GetItemId(at) == itemId) {
    ItemCounts.SetU8(static_cast<size_t>(at), static_cast<uint8_t>(std::min<int64_t>(99, int64_t{GetItemCountAt(at)} + n)));
    return;
  }
  InsertU16(ItemIds, at, static_cast<uint16_t>(itemId));
  ItemCounts.Bytes.insert(ItemCounts.Bytes.begin() + at, static_cast<uint8_t>(std::min(99, n)));
  // A new stack starts with no uses in all three blocks at the same index; ItemCount goes up last.
  ItemUses.Bytes.insert(ItemUses.Bytes.begin() + at, 0);
  ++ItemCount;
}

void TVyrgPartyInfo::RemoveItem(int32_t itemId, int32_t n) {
  const int32_t at = FindItem(itemId);
  if (n <= 0 || at < 0) return;
  // Taking more than there is empties the stack: 5 minus 8 is cut to 0 and the entry goes.
  const int32_t count = static_cast<int32_t>(std::max<int64_t>(0, int64_t{GetItemCountAt(at)} - n));
  // The use count belongs to the piece at hand, so taking a piece away starts the next one afresh.
  ItemUses.SetU8(static_cast<size_t>(at), 0);
  if (count > 0) {
    ItemCounts.SetU8(static_cast<size_t>(at), static_cast<uint8_t>(count));
    return;
  }
  EraseU16(ItemIds, at);
  ItemCounts.Bytes.erase(ItemCounts.Bytes.begin() + at);
  ItemUses.Bytes.erase(ItemUses.Bytes.begin() + at);
  --ItemCount;
}

void TVyrgPartyInfo::UseItem(int32_t itemId) {
  const TVyrItemItem& item = DbItems->ItemByID(itemId);
  // An item with 0 uses is never used up here, and one that casts a skill is not counted either.
  if (item.Uses == 0 || item.CastsSkill) return;
  const int32_t at = FindItem(itemId);
  if (at < 0) return;
  const int32_t uses = ItemUses.U8(static_cast<size_t>(at)) + 1;
  ItemUses.SetU8(static_cast<size_t>(at), static_cast<uint8_t>(std::min(uses, 255)));
  // With 3 uses, the first two are stored as 1 and 2, and the third takes a piece away.
  if (uses >= item.Uses) RemoveItem(itemId, 1);  // the next piece starts at 0 uses
}

int32_t TVyrgPartyInfo::GetItemCount(int32_t itemId) const {
  const int32_t at = FindItem(itemId);
  return at >= 0 ? GetItemCountAt(at) : 0;
}

int32_t TVyrgPartyInfo::GetEquippedCount(int32_t itemId) const {
  int32_t n = 0;
  for (int32_t i = 0; i < MemberCount; ++i)
    if (const TVyrgPlayerItem* member = GetMember(i))
      for (int32_t slot = 0; slot < TVyrgPlayerItem::kEquipSlots; ++slot) n += member->GetEquipment(slot) == itemId;
  return n;
}

// Answers for the scene that is running: scenes 1 and 2 have their own rules, and in others
// nothing can be used. The first rule that fits decides, so the order of the tests matters.
bool TVyrgPartyInfo::CanUseItemNow(int32_t itemId) const {
  if (itemId == 0) return false;
  const TVyrItemItem& item = DbItems->ItemByID(itemId);
  const int32_t scene = CurrentScene();
  if (scene == 1) {
    if (item.CastsSkill) {
      // A skill-casting item with another scope is not refused yet; its kind may still allow it
      // below.
      const int32_t scope = DbSkills->ItemByID(item.SkillID).Scope;
      if (scope >= 2 && scope <= 4) return true;
    }
    if (item.Kind == 6 || item.Kind == 7 || item.Kind == 8) return true;
    if (item.Kind == 10 && item.SwitchOnMap) return true;
    if (item.Kind != 9) return false;
    const TVyrSkillItem& skill = DbSkills->ItemByID(item.SkillID);
    // A rule for the skill's kind, if there is one, settles the matter before scope, members or
    // effects are looked at.
    if (const std::optional<bool> rule = FieldSkillKindRule(skill)) return *rule;
    if (skill.Scope <= 1) return false;
    bool someoneCan = false;
    for (int32_t i = 0; i < MemberCount && !someoneCan; ++i) {
      const TVyrgPlayerItem* member = GetMember(i);
      // One member who may use the item and can act is enough, and the loop stops there.
      someoneCan = member && member->IsPermitted(item) && member->CanAct();
    }
    if (!someoneCan) return false;
    if (skill.AffectsHP || skill.AffectsSP) return true;
    // State ids start at 1. The limit keeps them within both the skill's list and the known
    // states, so without status data no state counts.
    const int32_t limit = std::min(skill.StateCount, DbStatuses ? DbStatuses->Count() : 0);
    for (int32_t id = 1; id <= limit; ++id)
      if (skill.AffectsState(id)) return true;
    return false;
  }
  if (scene == 2) {
    if (item.CastsSkill) return true;
    if (item.Kind == 6 && !item.MapOnly) return true;
    if (item.Kind == 10 && item.SwitchInBattle) return true;
    if (item.Kind == 9) {
      const TVyrSkillItem& skill = DbSkills->ItemByID(item.SkillID);
      return skill.IsNormalType() || (skill.Kind == 3 && skill.SwitchInBattle);
    }
    return false;
  }
  return false;
}

// ---- Gold ----

void TVyrgPartyInfo::AddGold(int32_t n) { Gold = ClampToInt(int64_t{Gold} + n, INT32_MIN, kMaxGold); }

// The difference is formed in 64 bits and stops at 0: taking 150 from 100 leaves 0.
void TVyrgPartyInfo::RemoveGold(int32_t n) { Gold = ClampToInt(int64_t{Gold} - n, 0, INT32_MAX); }

// ---- Timers ----

TVyrgPartyInfo::TTimerFields TVyrgPartyInfo::TimerOf(int32_t timer) {
  // Callers write through the result without copying back, so its members must refer to the
  // party's own fields. Values other than 1 give the first timer, which is why the callers test
  // the number first.
  if (timer == 1) return {Timer2Frames, Timer2Running, Timer2Visible, Timer2InBattle};
  return {Timer1Frames, Timer1Running, Timer1Visible, Timer1InBattle};
}

void TVyrgPartyInfo::SetTimer(int32_t timer, int32_t seconds) {
  if (timer != 0 && timer != 1) return;
  // The extra 59 frames keep the full number on show for a whole second: 10 seconds give 659
  // frames, and 659 / 60 is 10. A negative time becomes 0.
  TimerOf(timer).Frames = ClampToInt(int64_t{seconds} * 60 + 59, 0, kMaxTimerFrames);
}

void TVyrgPartyInfo::StartTimer(int32_t timer, bool visible, bool inBattle) {
  if (timer != 0 && timer != 1) return;
  TTimerFields t = TimerOf(timer);
  t.Running = true;
  t.Visible = visible;
  t.InBattle = inBattle;
}

void TVyrgPartyInfo::StopTimer(int32_t timer) {
  if (timer != 0 && timer != 1) return;
  TTimerFields t = TimerOf(timer);
  t.Running = t.Visible = t.InBattle = false;
}

void TVyrgPartyInfo::UpdateTimers() {
  for (int32_t timer = 0; timer < 2; ++timer) {
    TTimerFields t = TimerOf(timer);
    // A timer that is stopped or already at 0 is not counted down.
    if (!t.Running || t.Frames <= 0) continue;
    --t.Frames;
    // The shown seconds just went down: pages that test the timer may change.
    if (t.Frames % 60 == 59 && RuleLinks().RefreshEventPages) RuleLinks().RefreshEventPages();
    // From 60 frames the count goes to 59, which shows 0, so a timer set to 10 seconds stops after
    // 600 calls. The pages are refreshed before that, with the timer still running.
    if (t.Frames / 60 == 0) StopTimer(timer);  // a timer stops when it shows 0 seconds
  }
}

// True on turn b and then every a turns: a = 3 and b = 2 hold on turns 2, 5 and 8. With a = 0 only
// turn b counts, which also avoids a division by zero.
bool TVyrgPartyInfo::TurnConditionHolds(int32_t a, int32_t b) const {
  const int64_t t = TurnCount;
  if (a == 0) return t == b;
  return t >= b && t % a == int64_t{b} % a;
}

// ---- Party measures ----

int32_t TVyrgPartyInfo::GetAverageAgility() const {
  int64_t sum = 0;
  for (int32_t i = 0; i < MemberCount; ++i)
    if (const TVyrgPlayerItem* member = GetMember(i)) sum += member->GetAgility();
  const int64_t average = MemberCount > 0 ? sum / MemberCount : 0;
  // An empty party, or an average that rounds down to 0, counts as 1. GetAverageLevel does the
  // same.
  return average == 0 ? 1 : SaturateInt(average);
}

int32_t TVyrgPartyInfo::GetAverageLevel() const {
  int64_t sum = 0;
  for (int32_t i = 0; i < MemberCount; ++i)
    if (const TVyrgPlayerItem* member = GetMember(i)) sum += member->Level;
  const int64_t average = MemberCount > 0 ? sum / MemberCount : 0;
  return average == 0 ? 1 : SaturateInt(average);
}

int32_t TVyrgPartyInfo::GetExhaustionPercent() const {
  int64_t hp = 0, maxHP = 0, sp = 0, maxSP = 0;
  for (int32_t i = 0; i < MemberCount; ++i) {
    const TVyrgPlayerItem* member = GetMember(i);
    if (!member) continue;
    hp += member->HP;
    maxHP += member->GetMaxHP();
    sp += member->SP;
    maxSP += member->GetMaxSP();
  }
  // Both terms divide by at least 1, so an empty party is fully exhausted (100).
  const double r = (static_cast<double>(hp) / static_cast<double>(std::max<int64_t>(maxHP, 1)) * 2 +
                    static_cast<double>(sp) / static_cast<double>(std::max<int64_t>(maxSP, 1))) *
                   100 / 3;
  return std::max(0, 100 - static_cast<int32_t>(std::trunc(r)));
}

}  // namespace golvin
