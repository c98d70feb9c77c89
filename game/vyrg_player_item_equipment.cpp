// An actor's five equipment slots: which item fits where, the exchange with the party's
// inventory, two weapons, two-handed and cursed weapons, the states armour inflicts, the battler
// abilities that come from equipment, the battle item list and the effect of states on each step.
#include <algorithm>
#include <stdexcept>

#include "data/vyr_item.h"
#include "data/vyr_player.h"
#include "data/vyr_status.h"
#include "data/vyr_system.h"
#include "game/rule_math.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_rule_links.h"
#include "game/vyrg_screen.h"

namespace golvin {

// Reading through GetEquipment turns a slot outside 0 to 4 into id 0, so such a slot gives
// nullptr, just as an empty one does. Callers test the pointer unless they have already checked
// that the slot is filled.
const TVyrItemItem* TVyrgPlayerItem::ItemIn(int32_t slot) const {
  const int32_t id = GetEquipment(slot);
  return id != 0 ? &DbItems->ItemByID(id) : nullptr;
}

// The caller picks the item field through a member pointer. The 64-bit sum cannot overflow, since
// at most five 32-bit values are added.
int64_t TVyrgPlayerItem::EquippedSum(int32_t TVyrItemItem::*field) const {
  int64_t sum = 0;
  for (int32_t slot = 0; slot < kEquipSlots; ++slot)
    if (const TVyrItemItem* item = ItemIn(slot)) sum += item->*field;
  return sum;
}

int32_t TVyrgPlayerItem::GetEquipment(int32_t slot) const {
  return slot >= 0 && slot < kEquipSlots ? Equipment[slot] : 0;
}

bool TVyrgPlayerItem::IsEquipped(int32_t itemId) const {
  return std::find(std::begin(Equipment), std::end(Equipment), itemId) != std::end(Equipment);
}

bool TVyrgPlayerItem::IsPermitted(const TVyrItemItem& item) const {
  // The class position is shifted by one because class id 0 also has an entry: class 0 asks for
  // position 1 and class 3 for position 4. The actor's ID is passed unshifted, and this is also
  // the path taken when no system record is loaded.
  if (DbSystem && DbSystem->EquipByJob != 0) return item.UsableByJob(GetClassId() + 1) != 0;
  return item.UsableByActor(ID) != 0;
}

// Slot 0 a weapon; slot 1 a shield, or a second weapon (and never a shield) with two weapons;
// 2 armour, 3 helmet, 4 accessory.
bool TVyrgPlayerItem::FitsSlot(const TVyrItemItem& item, int32_t slot) const {
  if (slot == 1) return TwoWeapons ? item.Kind == 1 : item.Kind == 2;
  // For these slots Kind runs one ahead of the slot number: slot 0 takes Kind 1 and slot 4 takes
  // Kind 5.
  return item.Kind == slot + 1;
}

// Id 0 fits every valid slot, which is what lets Unequip pass through Equip. The range test on the
// id comes before ItemByID, so an unknown id is refused rather than looked up. Whether the party
// owns the item, and whether the other hand is free, is not asked here.
bool TVyrgPlayerItem::CanEquip(int32_t slot, int32_t itemId) const {
  if (slot < 0 || slot >= kEquipSlots) throw std::logic_error("equipment slot out of range");
  if (itemId == 0) return true;
  if (!DbItems || itemId < 0 || itemId > DbItems->Count()) return false;
  const TVyrItemItem& item = DbItems->ItemByID(itemId);
  return IsPermitted(item) && FitsSlot(item, slot);
}

// Writes the slot without CanEquip, without touching the party's inventory and without adding or
// removing states. An item pushed out of the other hand is therefore not given back to the party;
// Equip is the method that makes the exchange.
void TVyrgPlayerItem::SetEquipmentDirect(int32_t slot, int32_t itemId) {
  if (slot < 0 || slot >= kEquipSlots) throw std::logic_error("equipment slot out of range");
  Equipment[slot] = static_cast<uint16_t>(itemId);
  // Past this line both hands are filled, so the two ItemIn results below can be dereferenced
  // without a null test.
  if (slot > 1 || Equipment[0] == 0 || Equipment[1] == 0) return;
  // 1 - slot is the opposite hand, so the item just set stays and the earlier one gives way.
  if (ItemIn(0)->IsTwoHanded() || ItemIn(1)->IsTwoHanded()) Equipment[1 - slot] = 0;
}

void TVyrgPlayerItem::AddInflictedStates(const TVyrItemItem& armor) {
  // The smaller of the two counts keeps the ids within both the armour's own list and the
  // database: with 12 entries in the item and 10 states in the database, ids 1 to 10 are looked
  // at. In battle each listed state is added; elsewhere only those whose Persistence is 1.
  const int32_t limit = std::min(armor.StateCount, DatabaseStateCount());
  for (int32_t id = 1; id <= limit; ++id)
    if (armor.AffectsState(id) && (InBattleScene() || StateRecord(id).Persistence == 1)) AddState(id);
}

void TVyrgPlayerItem::Equip(int32_t slot, int32_t itemId) {
  if (slot < 0 || slot >= kEquipSlots) return;
  // A cursed two-handed weapon in the other hand holds both hands.
  if (slot <= 1) {
    const TVyrItemItem* other = ItemIn(1 - slot);
    if (other && other->IsTwoHanded() && other->Cursed) return;
  }
  // Choosing the item already worn skips the exchange, so neither the inventory nor the states
  // change.
  if (CanEquip(slot, itemId) && itemId != Equipment[slot]) {
    const int32_t oldId = Equipment[slot];
    if (GamePartyInfo) GamePartyInfo->AddItem(oldId, 1);
    // The slot is rewritten before any state is touched, so ArmorInflictsState already answers for
    // the new item during the calls below.
    Equipment[slot] = static_cast<uint16_t>(itemId);
    // Taken unchecked: the event command that equips gives the item it names.
    if (GamePartyInfo) GamePartyInfo->RemoveItem(itemId, 1);
    if (oldId != 0) {
      const TVyrItemItem& old = DbItems->ItemByID(oldId);
      // The old armour's states are removed before the new one's are added. In the reverse order,
      // a state listed by both pieces could be taken away again right after it was added.
      if (old.IsArmor() && old.StateMode == 1) {
        const int32_t limit = std::min(old.StateCount, DatabaseStateCount());
        for (int32_t id = 1; id <= limit; ++id)
          if (old.AffectsState(id)) RemoveState(id);
      }
    }
    if (itemId != 0) {
      const TVyrItemItem& item = DbItems->ItemByID(itemId);
      if (item.IsArmor() && item.StateMode == 1) AddInflictedStates(item);
    }
  }
  if (slot <= 1 && Equipment[0] != 0 && Equipment[1] != 0 &&
      (ItemIn(0)->IsTwoHanded() || ItemIn(1)->IsTwoHanded())) {
    Unequip(1 - slot);
  }
}

// Must apply the same tests as GetEquippableItem. If two of the party's items fit, the count is 3:
// indexes 0 and 1 give those items and index 2 gives 0, the empty choice.
int32_t TVyrgPlayerItem::CountEquippableItems(int32_t slot) const {
  int32_t n = 1;  // the empty choice
  for (int32_t i = 0; GamePartyInfo && i < GamePartyInfo->ItemCount; ++i) {
    const TVyrItemItem& item = DbItems->ItemByID(GamePartyInfo->GetItemId(i));
    if (IsPermitted(item) && FitsSlot(item, slot)) ++n;
  }
  return n;
}

int32_t TVyrgPlayerItem::GetEquippableItem(int32_t slot, int32_t index) const {
  for (int32_t i = 0; GamePartyInfo && i < GamePartyInfo->ItemCount; ++i) {
    const int32_t id = GamePartyInfo->GetItemId(i);
    const TVyrItemItem& item = DbItems->ItemByID(id);
    // The index drops only when the two tests before it pass, so it counts fitting items and not
    // inventory positions.
    if (IsPermitted(item) && FitsSlot(item, slot) && index-- == 0) return id;
  }
  return 0;
}

// Unlike AddInflictedStates, this adds the states without asking about the scene or their
// Persistence. The pose is refreshed once, after all slots are done.
void TVyrgPlayerItem::ApplyEquipmentStates() {
  for (int32_t slot = 1; slot < kEquipSlots; ++slot) {
    const TVyrItemItem* item = ItemIn(slot);
    if (!item || !item->IsArmor() || item->StateMode != 1) continue;
    const int32_t limit = std::min(item->StateCount, DatabaseStateCount());
    for (int32_t id = 1; id <= limit; ++id)
      if (item->AffectsState(id)) AddState(id);
  }
  RefreshPose();
}

// Slots 1 to 4; the weapon in slot 0 is not asked.
bool TVyrgPlayerItem::ArmorInflictsState(int32_t stateId) const {
  for (int32_t slot = 1; slot < kEquipSlots; ++slot) {
    const TVyrItemItem* item = ItemIn(slot);
    if (item && item->IsArmor() && item->StateMode == 1 && item->AffectsState(stateId)) return true;
  }
  return false;
}

// ---- Items ----

bool TVyrgPlayerItem::CanUseItem(int32_t itemId) const {
  if (itemId == 0) return false;
  const TVyrItemItem& item = DbItems->ItemByID(itemId);
  // Kind 6 skips the class or actor permission; for it the party's answer alone decides.
  if (item.Kind != 6 && !IsPermitted(item)) return false;
  return GamePartyInfo && GamePartyInfo->CanUseItemNow(itemId);
}

// Rebuilds the list from scratch, so later changes to inventory or equipment show only after
// another call. Worn items with CastsSkill are merged with carried ones: two of an item in the bag
// and one worn make a single entry with count 3.
void TVyrgPlayerItem::BuildBattleItemList() {
  BattleItemCount = 0;
  BattleItems.clear();
  BattleItemCounts.clear();
  for (int32_t i = 0; GamePartyInfo && i < GamePartyInfo->ItemCount; ++i)
    AddBattleItem(GamePartyInfo->GetItemId(i), GamePartyInfo->GetItemCountAt(i));
  for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
    const TVyrItemItem* item = ItemIn(slot);
    if (item && item->CastsSkill) AddBattleItem(Equipment[slot], 1);
  }
}

// BattleItems stays sorted by id without duplicates, and BattleItemCounts runs parallel to it, so
// both vectors must be changed at the same position.
void TVyrgPlayerItem::AddBattleItem(int32_t id, int32_t n) {
  if (id == 0 || n <= 0) return;
  size_t at = 0;
  while (at < BattleItems.size() && BattleItems[at] < id) ++at;
  if (at < BattleItems.size() && BattleItems[at] == id) {
    // Capping n before adding keeps the sum from overflowing, and the outer cap keeps it within a
    // byte: 95 plus 10 is stored as 99.
    BattleItemCounts[at] = static_cast<uint8_t>(std::min(99, BattleItemCounts[at] + std::min(n, 99)));
    return;
  }
  BattleItems.insert(BattleItems.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint16_t>(id));
  BattleItemCounts.insert(BattleItemCounts.begin() + static_cast<std::ptrdiff_t>(at),
                          static_cast<uint8_t>(std::min(99, n)));
  // The getters use this count as their bound, so it must follow each insertion. Merging into an
  // existing entry leaves the size alone and can return earlier.
  BattleItemCount = static_cast<int32_t>(BattleItems.size());
}

int32_t TVyrgPlayerItem::GetBattleItem(int32_t index) const {
  return index >= 0 && index < BattleItemCount ? BattleItems[static_cast<size_t>(index)] : 0;
}

int32_t TVyrgPlayerItem::GetBattleItemCount(int32_t index) const {
  return index >= 0 && index < BattleItemCount ? BattleItemCounts[static_cast<size_t>(index)] : 0;
}

// ---- Abilities from equipment ----

namespace {

const TVyrItemItem* AsWeapon(const TVyrItemItem* item) { return item && item->IsWeapon() ? item : nullptr; }
const TVyrItemItem* AsArmor(const TVyrItemItem* item) { return item && item->IsArmor() ? item : nullptr; }

}  // namespace

const TVyrItemItem* TVyrgPlayerItem::WeaponInUse() const {
  // A shield in the hand in use, or a HandInUse other than 0 or 1, gives nullptr; the callers then
  // answer false or 0.
  return HandInUse == 0 || HandInUse == 1 ? AsWeapon(ItemIn(HandInUse)) : nullptr;
}

bool TVyrgPlayerItem::WeaponHasAttribute(int32_t attributeId) const {
  for (int32_t slot = 0; slot <= 1; ++slot)
    if (const TVyrItemItem* w = AsWeapon(ItemIn(slot)); w && w->HasAttribute(attributeId)) return true;
  return false;
}

// Looks at both hands, whichever is in use, and takes the highest chance rather than the sum:
// weapons with 30 and 50 give 50.
int32_t TVyrgPlayerItem::GetWeaponStateChance(int32_t stateId) const {
  int32_t chance = 0;
  for (int32_t slot = 0; slot <= 1; ++slot)
    if (const TVyrItemItem* w = AsWeapon(ItemIn(slot)); w && w->AffectsState(stateId))
      chance = std::max(chance, w->StateChance);
  return chance;
}

// Counts armour whose StateMode is 0, while StateMode 1 marks armour that inflicts its states.
// Here too the best piece counts and chances do not add up.
int32_t TVyrgPlayerItem::GetStateResistance(int32_t stateId) const {
  int32_t chance = 0;
  for (int32_t slot = 0; slot < kEquipSlots; ++slot)
    if (const TVyrItemItem* a = AsArmor(ItemIn(slot)); a && a->StateMode == 0 && a->AffectsState(stateId))
      chance = std::max(chance, a->StateChance);
  return chance;
}

namespace {

// Asks about all slots regardless of HandInUse and stops at the first match. Each predicate must
// test for weapon or armour itself, because items of both sorts are passed to it.
template <class Pick>
bool AnySlot(const TVyrgPlayerItem& actor, Pick pick) {
  for (int32_t slot = 0; slot < TVyrgPlayerItem::kEquipSlots; ++slot) {
    const int32_t id = actor.GetEquipment(slot);
    if (id != 0 && pick(DbItems->ItemByID(id))) return true;
  }
  return false;
}

}  // namespace

bool TVyrgPlayerItem::HasFirstStrike() const {
  return AnySlot(*this, [](const TVyrItemItem& i) { return i.IsWeapon() && i.FirstStrike; });
}
// Depends on the hand in use, so with two weapons the answer can change between hands, unlike
// HasFirstStrike and HasAttackAll.
bool TVyrgPlayerItem::HasDoubleAttack() const {
  const TVyrItemItem* w = WeaponInUse();
  return w && w->AttacksTwice;
}
bool TVyrgPlayerItem::HasAttackAll() const {
  return AnySlot(*this, [](const TVyrItemItem& i) { return i.IsWeapon() && i.AttacksAll; });
}
bool TVyrgPlayerItem::IgnoresEvasion() const {
  const TVyrItemItem* w = WeaponInUse();
  return w && w->IgnoresEvasion;
}
bool TVyrgPlayerItem::PreventsCritical() const {
  return AnySlot(*this, [](const TVyrItemItem& i) { return i.IsArmor() && i.PreventsCritical; });
}
bool TVyrgPlayerItem::RaisesEvasion() const {
  return AnySlot(*this, [](const TVyrItemItem& i) { return i.IsArmor() && i.RaisesEvasion; });
}
bool TVyrgPlayerItem::HalvesSPCost() const {
  return AnySlot(*this, [](const TVyrItemItem& i) { return i.IsArmor() && i.HalvesSP; });
}
bool TVyrgPlayerItem::BlocksTerrainDamage() const {
  return AnySlot(*this, [](const TVyrItemItem& i) { return i.IsArmor() && i.PreventsTerrainDamage; });
}
int32_t TVyrgPlayerItem::GetWeaponSPCost() const {
  const TVyrItemItem* w = WeaponInUse();
  return w ? w->SPCost : 0;
}

bool TVyrgPlayerItem::WeaponInUseHasAttribute(int32_t attributeId) const {
  const TVyrItemItem* w = WeaponInUse();
  return w && w->HasAttribute(attributeId);
}

int32_t TVyrgPlayerItem::GetWeaponInUseStateChance(int32_t stateId) const {
  const TVyrItemItem* w = WeaponInUse();
  return w && w->AffectsState(stateId) ? std::max(0, w->StateChance) : 0;
}

int32_t TVyrgPlayerItem::GetWeaponAnimation() const {
  if (const TVyrItemItem* first = ItemIn(0)) return first->AnimationID;
  // Slot 1 is consulted only with two weapons, since otherwise it is the shield's place. With no
  // weapon found, the database actor supplies the animation, and DatabaseActor raises if that
  // record is missing.
  if (TwoWeapons)
    if (const TVyrItemItem* second = ItemIn(1)) return second->AnimationID;
  return DatabaseActor().UnarmedAnimationID;
}

// Gives 0 unless both hands are filled. A lone weapon in slot 1 is already covered by
// GetWeaponAnimation, so it is not reported twice.
int32_t TVyrgPlayerItem::GetSecondWeaponAnimation() const {
  if (!TwoWeapons || Equipment[0] == 0 || Equipment[1] == 0) return 0;
  return ItemIn(1)->AnimationID;
}

// ---- Walking ----

void TVyrgPlayerItem::ApplyWalkingStateEffects() {
  const int64_t steps = GamePartyInfo ? GamePartyInfo->StepCount : 0;
  auto flash = [] {
    if (GameScreen) GameScreen->Flash(31, 10, 10, 20, 6, TVyrgScreen::kFlashOnce);
  };
  for (int32_t id = 1; id <= StateLimit(); ++id) {
    if (!HoldsState(id)) continue;
    const TVyrStatusItem& state = StateRecord(id);
    // The test for a positive interval also prevents a division by zero. With HPMapSteps 4 the
    // effect comes at steps 4, 8 and 12.
    if (state.HPMapSteps > 0 && steps % state.HPMapSteps == 0) {
      // 0 takes the amount away and flashes the screen, 1 gives it without a flash, and other
      // values do nothing.
      if (state.HPChangeGain == 0) {
        TakeDamage(state.HPMapAmount, false);
        flash();
      } else if (state.HPChangeGain == 1) {
        GainHP(state.HPMapAmount);
      }
    }
    // SP has its own interval and direction, so one state can change both HP and SP on the same
    // step.
    if (state.SPMapSteps > 0 && steps % state.SPMapSteps == 0) {
      if (state.SPChangeGain == 0) {
        LoseSP(state.SPMapAmount);
        flash();
      } else if (state.SPChangeGain == 1) {
        GainSP(state.SPMapAmount);
      }
    }
  }
}

}  // namespace golvin
