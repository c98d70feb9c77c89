/*
 * Keeps what changes about each actor on top of its fixed database record. Names, graphics, class
 * and battle commands are stored only as overrides: a marker value or flag means the record still
 * applies, and the getters choose between the two. Parameters are worked out on each call from a
 * level curve, a bonus and the equipment, so HP and SP have to be trimmed after anything that may
 * lower a maximum. Level follows Exp through GainExp and LoseExp, and RaiseLevel, LowerLevel and
 * ChangeClass go through these as well. The database has to be loaded before the catalog is built,
 * since its record count decides which actors are made.
 */
#include "game/vyrg_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/flag_block.h"
#include "data/string_table.h"
#include "data/vyr_battle.h"
#include "data/vyr_item.h"
#include "data/vyr_job.h"
#include "data/vyr_player.h"
#include "data/vyr_skill.h"
#include "data/vyr_status.h"
#include "data/vyr_vocabulary.h"
#include "game/rule_math.h"
#include "game/vyr_message_pool.h"
#include "game/vyrg_rule_links.h"

namespace golvin {

TVyrgPlayer* GamePlayers = nullptr;

namespace {

using P = TVyrgPlayerItem;
using U = TVyrgUnitItem;
constexpr int32_t kAlways = INT32_MAX;

// The U entries are fields of the battler base class, saved within the actor's own record. The
// written size of Skills and StateTurns comes from their count fields, at two bytes an entry, so a
// count must be right before saving.
constexpr TChunkDef kActorChunks[] = {
    Str<&P::OwnName>(1, Empty::Keep, "\x01"),
    Str<&P::OwnTitle>(2, Empty::Keep, "\x01"),
    Str<&P::WalkName>(11, Empty::Omit),
    Int<&P::WalkIndex>(12, 0),
    Int<&P::WalkTransparency>(13, 0),
    Str<&P::FaceName>(21, Empty::Omit),
    Int<&P::FaceIndex>(22, 0),
    Int<&P::Level>(31, kAlways, 1),
    Int<&P::Exp>(32, kAlways, 0),
    Int<&P::MaxHPBonus>(33, kAlways, 0),
    Int<&P::MaxSPBonus>(34, kAlways, 0),
    Int<&P::AttackBonus>(41, 0),
    Int<&P::DefenseBonus>(42, 0),
    Int<&P::SpiritBonus>(43, 0),
    Int<&P::AgilityBonus>(44, 0),
    Int<&P::SkillCount>(51, kAlways, 0),
    Dyn<&P::Skills>(52, Storage::U16).WriteSize(SizeFromCount<&P::SkillCount, 2>),
    Fixed<&P::Equipment>(61, 0),
    Int<&U::HP>(71, kAlways, 0),
    Int<&U::SP>(72, kAlways, 0),
    Fixed<&P::BattleCommands>(80, -1).OnlyNewer(),
    Int<&U::StateCount>(81, 0),
    Dyn<&U::StateTurns>(82, Storage::I16).WriteSize(SizeFromCount<&U::StateCount, 2>),
    Bool<&P::BattleCommandsChanged>(83, false).OnlyNewer(),
    Int<&U::ClassId>(90, -1).OnlyNewer(),
    Int<&U::Row>(91, 0).OnlyNewer(),
    Bool<&P::TwoWeapons>(92, false).OnlyNewer(),
    Bool<&P::LockEquipment>(93, false).OnlyNewer(),
    Bool<&P::AutoBattle>(94, false).OnlyNewer(),
    Bool<&P::StrongDefense>(95, false).OnlyNewer(),
    Int<&P::BattlerAnimationOverride>(96, 0).OnlyNewer(),
};

// A count read from a save never reaches beyond its block.
void KeepCountInBlock(int32_t& count, TDynBlock& block, int width) {
  // With width 2, a count of 5 over a block of 7 bytes becomes 3 and the block is cut to 6 bytes.
  // A negative count becomes 0 and empties the block.
  count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(block.Size() / static_cast<size_t>(width)));
  block.Resize(static_cast<size_t>(count) * static_cast<size_t>(width));
}

}  // namespace

// The base constructor has to store the id first, because Clear looks up the database record by
// it.
TVyrgPlayerItem::TVyrgPlayerItem(int32_t id) : TVyrgUnitItem(id) { TVyrgPlayerItem::Clear(); }

const TChunkTable& TVyrgPlayerItem::ChunkTable() const {
  static const TChunkTable table(kActorChunks);
  return table;
}

// Gives null when the database or the record is missing, for callers that can do without it.
// DatabaseActor is for rules that need the record, and it requires DbPlayers to be set.
const TVyrPlayerItem* TVyrgPlayerItem::FindDatabaseActor() const {
  return DbPlayers ? DbPlayers->FindByID(ID) : nullptr;
}

const TVyrPlayerItem& TVyrgPlayerItem::DatabaseActor() const { return DbPlayers->ItemByID(ID); }

// ClassId -1 means that no class was ever set and the record's JobID applies; 0 is a value of its
// own, an actor set to have no class.
int32_t TVyrgPlayerItem::GetClassId() const {
  if (ClassId != -1) return ClassId;
  const TVyrPlayerItem* d = FindDatabaseActor();
  return d ? d->JobID : 0;
}

// Parameters 0 to 5 are maximum HP, maximum SP, attack, defense, spirit and agility. Only a
// ClassId above 0 brings in a class curve: at -1 the actor's own curve is used, even if its record
// names a job.
int32_t TVyrgPlayerItem::GetCurve(int32_t parameter, int32_t level) const {
  if (ClassId > 0) return DbJobs->ItemByID(ClassId).StatAtLevel(parameter, level);
  return DatabaseActor().StatAtLevel(parameter, level);
}

// A new actor from its database record. An actor the database lacks (a save of a larger game)
// keeps the battler's cleared values until a rule reads its record.
void TVyrgPlayerItem::Clear() {
  TVyrgUnitItem::Clear();
  OwnName = kDatabaseName;
  OwnTitle = kDatabaseName;
  WalkName.clear();
  WalkIndex = WalkTransparency = 0;
  FaceName.clear();
  FaceIndex = 0;
  MaxHPBonus = MaxSPBonus = AttackBonus = DefenseBonus = SpiritBonus = AgilityBonus = 0;
  SkillCount = 0;
  Skills.Bytes.clear();
  SavedSkills.clear();
  BattlerAnimationOverride = 0;
  BattleCommandsChanged = false;
  std::fill(std::begin(BattleCommands), std::end(BattleCommands), -1);
  Gauge = 0;
  Pose = 0;
  PendingPose = 0;
  SkillPoseSuppressed = false;
  HandInUse = 0;
  BattleItemCount = 0;
  BattleItems.clear();
  BattleItemCounts.clear();
  BattlePrepared = false;
  Automatic = false;
  ClassChanged = false;
  std::fill(std::begin(Equipment), std::end(Equipment), 0);

  TVyrPlayerItem* d = DbPlayers ? DbPlayers->FindByID(ID) : nullptr;
  if (!d) return;
  // Level has to be set first: the experience, HP, SP and starting skills below are all derived
  // from it. Exp starts exactly at the threshold of the level, so the two agree from the
  // beginning.
  Level = std::clamp<int32_t>(d->InitialLevel, 1, kMaxLevel);
  Exp = GetExpForLevel(Level);
  HP = d->StatAtLevel(0, Level);
  SP = d->StatAtLevel(1, Level);
  TwoWeapons = d->TwoWeapons;
  LockEquipment = d->FixedEquipment;
  AutoBattle = d->AutoBattle;
  StrongDefense = d->StrongDefense;
  for (int i = 0; i < d->Learnings.Count(); ++i) {
    const TVyrPlayerLearningItem* entry = d->Learnings.GetItem(i);
    if (entry->Level <= Level) LearnSkill(entry->SkillID);
  }
  // A two-handed weapon leaves no room for a second item: the database's own initial
  // equipment loses its slot 1.
  if (d->Equipment[0] != 0 && d->Equipment[1] != 0 && DbItems) {
    const TVyrItemItem* first = DbItems->FindByID(d->Equipment[0]);
    const TVyrItemItem* second = DbItems->FindByID(d->Equipment[1]);
    if ((first && first->IsTwoHanded()) || (second && second->IsTwoHanded())) d->Equipment[1] = 0;
  }
  for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
    const int32_t itemId = d->Equipment[slot];
    // An initial item that the actor may not equip is dropped and its slot stays empty.
    if (itemId == 0 || !CanEquip(slot, itemId)) {
      Equipment[slot] = 0;
      continue;
    }
    Equipment[slot] = static_cast<uint16_t>(itemId);
    const TVyrItemItem& item = DbItems->ItemByID(itemId);
    // Armour of this mode puts its states on the wearer from the start.
    if (item.IsArmor() && item.StateMode == 1) AddInflictedStates(item);
  }
}

void TVyrgPlayerItem::LoadFromStream(TReadStream& stream) {
  TVyrgUnitItem::LoadFromStream(stream);
  // The counts are fixed before anything walks the blocks, since the skill loops trust SkillCount
  // as their limit.
  KeepCountInBlock(SkillCount, Skills, 2);
  KeepCountInBlock(StateCount, StateTurns, 2);
  Level = std::clamp<int32_t>(Level, 1, kMaxLevel);
  Exp = std::clamp<int32_t>(Exp, 0, kMaxExp);
}

// ---- Names and graphics ----

std::string TVyrgPlayerItem::GetName() const {
  return OwnName == kDatabaseName ? DatabaseActor().Name : OwnName;
}

// A text equal to the database name is stored as the marker, so the actor goes back to following
// its record. SetTitle does the same.
void TVyrgPlayerItem::SetName(const std::string& text) {
  OwnName = text == DatabaseActor().Name ? kDatabaseName : text;
}

std::string TVyrgPlayerItem::GetTitle() const {
  return OwnTitle == kDatabaseName ? DatabaseActor().Title : OwnTitle;
}

void TVyrgPlayerItem::SetTitle(const std::string& text) {
  OwnTitle = text == DatabaseActor().Title ? kDatabaseName : text;
}

std::string TVyrgPlayerItem::GetWalkGraphicName() const {
  return WalkName.empty() ? DatabaseActor().CharSetName : WalkName;
}

// WalkName alone decides whether name, index and transparency are the actor's own. A WalkIndex
// without a name has no effect.
int32_t TVyrgPlayerItem::GetWalkGraphicIndex() const {
  return WalkName.empty() ? DatabaseActor().CharSetIndex : WalkIndex;
}

int32_t TVyrgPlayerItem::GetWalkTransparency() const {
  if (!WalkName.empty()) return WalkTransparency;
  return DatabaseActor().Translucent ? 3 : 0;
}

// Only when all three values match the record is the override dropped; a difference in the index
// alone stores all three.
void TVyrgPlayerItem::SetWalkGraphic(const std::string& name, int32_t index, bool transparent) {
  const TVyrPlayerItem& d = DatabaseActor();
  if (name == d.CharSetName && index == d.CharSetIndex && transparent == d.Translucent) {
    WalkName.clear();
    WalkIndex = WalkTransparency = 0;
    return;
  }
  WalkName = name;
  WalkIndex = index;
  WalkTransparency = transparent ? 3 : 0;
}

std::string TVyrgPlayerItem::GetFaceName() const {
  return FaceName.empty() ? DatabaseActor().FaceName : FaceName;
}

int32_t TVyrgPlayerItem::GetFaceIndex() const {
  return FaceName.empty() ? DatabaseActor().FaceIndex : FaceIndex;
}

// Works like SetWalkGraphic, with FaceName deciding for both name and index.
void TVyrgPlayerItem::SetFace(const std::string& name, int32_t index) {
  const TVyrPlayerItem& d = DatabaseActor();
  if (name == d.FaceName && index == d.FaceIndex) {
    FaceName.clear();
    FaceIndex = 0;
    return;
  }
  FaceName = name;
  FaceIndex = index;
}

int32_t TVyrgPlayerItem::GetBattlerAnimationId() const {
  return BattlerAnimationOverride != 0 ? BattlerAnimationOverride : DatabaseActor().Animation2ID;
}

// ---- Parameters ----

int32_t TVyrgPlayerItem::GetMaxHP() const {
  // The sum is made in 64 bits, so that a large bonus from a save is clamped instead of
  // overflowing. Maximum HP never falls below 1, while maximum SP may be 0.
  return ClampToInt(int64_t{GetCurve(0, Level)} + MaxHPBonus, 1, 9999);
}

int32_t TVyrgPlayerItem::GetMaxSP() const {
  return ClampToInt(int64_t{GetCurve(1, Level)} + MaxSPBonus, 0, 999);
}

int32_t TVyrgPlayerItem::GetBaseAttack() const {
  // Curve value, bonus and the equipped items' share are added before the clamp, so a negative
  // bonus can be offset by equipment. The three getters below follow the same pattern.
  return ClampToInt(GetCurve(2, Level) + int64_t{AttackBonus} + EquippedSum(&TVyrItemItem::Attack), 1, 999);
}

int32_t TVyrgPlayerItem::GetBaseDefense() const {
  return ClampToInt(GetCurve(3, Level) + int64_t{DefenseBonus} + EquippedSum(&TVyrItemItem::Defense), 1, 999);
}

int32_t TVyrgPlayerItem::GetBaseSpirit() const {
  return ClampToInt(GetCurve(4, Level) + int64_t{SpiritBonus} + EquippedSum(&TVyrItemItem::Spirit), 1, 999);
}

int32_t TVyrgPlayerItem::GetBaseAgility() const {
  return ClampToInt(GetCurve(5, Level) + int64_t{AgilityBonus} + EquippedSum(&TVyrItemItem::Agility), 1, 999);
}

int32_t TVyrgPlayerItem::GetStatSum() const {
  return GetAttack() + GetDefense() + GetSpirit() + GetAgility();
}

int32_t TVyrgPlayerItem::GetAttributeRank(int32_t attributeId) const {
  int32_t rank = ClassId > 0 ? DbJobs->ItemByID(ClassId).AttributeRank(attributeId)
                             : DatabaseActor().AttributeRank(attributeId);
  // Equipment that is not a weapon raises the rank by one step at most: the loop stops at the
  // first item with the attribute, so two such items count as one. A rank of 4 stays 4.
  for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
    const TVyrItemItem* item = ItemIn(slot);
    if (item && !item->IsWeapon() && item->HasAttribute(attributeId)) {
      ++rank;
      break;
    }
  }
  return std::clamp(rank, 0, 4);
}

int32_t TVyrgPlayerItem::GetStateRankCount() const {
  return ClassId > 0 ? DbJobs->ItemByID(ClassId).StateRankCount : DatabaseActor().StateRankCount;
}

int32_t TVyrgPlayerItem::GetStateRank(int32_t stateId) const {
  // States outside the list count as rank 2. The check comes first so that the list is never asked
  // for an entry it lacks.
  if (stateId < 1 || stateId > GetStateRankCount()) return 2;
  return ClassId > 0 ? DbJobs->ItemByID(ClassId).StateRank(stateId) : DatabaseActor().StateRank(stateId);
}

// Adds n to one bonus and keeps it within 9999 either way for HP and 999 for the rest: an attack
// bonus of 990 raised by 20 ends at 999. A parameter outside 0 to 5 changes no bonus.
void TVyrgPlayerItem::ChangeBonus(int32_t parameter, int32_t n) {
  int32_t* bonuses[] = {&MaxHPBonus, &MaxSPBonus, &AttackBonus, &DefenseBonus, &SpiritBonus, &AgilityBonus};
  if (parameter >= 0 && parameter < 6) {
    const int32_t limit = parameter == 0 ? 9999 : 999;
    *bonuses[parameter] = ClampToInt(int64_t{*bonuses[parameter]} + n, -limit, limit);
  }
  // A smaller bonus may have lowered a maximum below the current value.
  HP = std::min(HP, GetMaxHP());
  SP = std::min(SP, GetMaxSP());
}

void TVyrgPlayerItem::ReduceBonus(int32_t parameter, int32_t n) {
  // Negated in 64 bits, because the lowest 32-bit value has no positive counterpart.
  ChangeBonus(parameter, SaturateInt(-int64_t{n}));
}

// ---- Experience and levels ----

int32_t TVyrgPlayerItem::GetExpForLevel(int32_t level) const {
  if (level < 2) return 0;
  int64_t a = 0, b = 0, c = 0;
  if (ClassId > 0) {
    const TVyrJobItem& job = DbJobs->ItemByID(ClassId);
    a = job.ExpBase, b = job.ExpIncrease, c = job.ExpCorrection;
  } else {
    const TVyrPlayerItem& d = DatabaseActor();
    a = d.ExpBase, b = d.ExpIncrease, c = d.ExpCorrection;
  }
  // The cap is tested at every step, so a curve that falls again (negative inflation) still
  // stops at the first level sum beyond the limit.
  const int64_t steps = int64_t{level} - 1;
  // Only sum grows from step to step; the other two parts use the full level from the start. With
  // a = 30, b = 10, c = 5 and level 4, steps is 3 and the fixed part 15 + 90 = 105. The sum runs
  // 10, 30, 60, so v is 115, 135 and finally 165.
  double sum = 0;
  int64_t v = 0;
  for (int64_t e = 2; e <= level; ++e) {
    sum += static_cast<double>(b * (e - 1));
    v = static_cast<int64_t>(std::trunc(static_cast<double>(c * steps) + (static_cast<double>(steps * a) + sum)));
    // One more than Exp can ever hold, so GainExp never reaches such a level and GetLevelCap
    // passes over it.
    if (v > kMaxExp) return kMaxExp + 1;
  }
  return SaturateInt(v);
}

// Walks down from the highest level allowed to the first whose threshold Exp can reach. Level 1
// always qualifies, its threshold being 0.
int32_t TVyrgPlayerItem::GetLevelCap() const {
  // The database's final level, even when a class is set.
  for (int32_t level = std::min(DatabaseActor().MaxLevel, kMaxLevel); level >= 1; --level)
    if (GetExpForLevel(level) <= kMaxExp) return level;
  return 1;
}

int32_t TVyrgPlayerItem::GetNextLevelExp() const { return GetExpForLevel(SaturateInt(int64_t{Level} + 1)); }

// Raises Level as far as the new Exp allows, then announces it and teaches the skills of the
// levels gained. Level never falls here, even for a negative n; that is the work of LoseExp.
void TVyrgPlayerItem::GainExp(int32_t n, bool showMessages) {
  Exp = ClampToInt(int64_t{Exp} + n, 0, kMaxExp);
  const int32_t old = Level;
  const int32_t cap = GetLevelCap();
  while (Level < cap && Exp >= GetExpForLevel(Level + 1)) ++Level;
  // ClassChanged is true only while ChangeClass runs. It lets the new class teach its level-1
  // skills even if the level did not rise.
  if (Level > old || ClassChanged) {
    if (showMessages && MessagePool) {
      // Name, level word, new level, level-up text; byte 1 is a half space in message text.
      const std::string& format = Text(TextId::LevelUpLine);
      const std::string name = GetName();
      // The first call only measures the line and the second writes it. The extra byte is for the
      // closing zero, which pop_back removes again. A format error gives a negative size, which
      // becomes an empty line.
      const int size = std::snprintf(nullptr, 0, format.c_str(), name.c_str(), DbVocabulary->Level.c_str(),
                                     Level, DbVocabulary->LevelUp.c_str());
      std::string line(static_cast<size_t>(std::max(size, 0)) + 1, '\0');
      std::snprintf(line.data(), line.size(), format.c_str(), name.c_str(), DbVocabulary->Level.c_str(), Level,
                    DbVocabulary->LevelUp.c_str());
      line.pop_back();
      MessagePool->Add(line);
    }
    LearnFromList(old, showMessages);
    if (showMessages && MessagePool) MessagePool->Add("");
  }
  // A level gained does not heal; HP and SP are only kept within the maximum.
  HP = std::min(HP, GetMaxHP());
  SP = std::min(SP, GetMaxSP());
}

void TVyrgPlayerItem::AnnounceSkill(int32_t skillId) {
  if (MessagePool) MessagePool->Add(DbSkills->ItemByID(skillId).Name + DbVocabulary->SkillLearned);
}

// The skills of levels old + 1 to Level from the class's list (ClassId > 0) or the actor's; a class
// just taken also teaches its level-1 skills.
void TVyrgPlayerItem::LearnFromList(int32_t oldLevel, bool showMessages) {
  // Going from level 3 to 5 teaches the entries of levels 4 and 5. Level-1 entries are added only
  // from a class list and only during a class change.
  auto learn = [&](int32_t level, int32_t skillId, bool fromClass) {
    if ((oldLevel < level && level <= Level) || (fromClass && ClassChanged && level == 1)) {
      LearnSkill(skillId);
      if (showMessages) AnnounceSkill(skillId);
    }
  };
  if (ClassId > 0) {
    const TVyrJobLearning& list = DbJobs->ItemByID(ClassId).Learnings;
    for (int i = 0; i < list.Count(); ++i) learn(list.GetItem(i)->Level, list.GetItem(i)->SkillID, true);
  } else {
    const TVyrPlayerLearning& list = DatabaseActor().Learnings;
    for (int i = 0; i < list.Count(); ++i) learn(list.GetItem(i)->Level, list.GetItem(i)->SkillID, false);
  }
}

// Level drops while Exp is below the threshold of the level held, so an Exp exactly on the
// threshold keeps it. Skills learned at the lost levels remain.
void TVyrgPlayerItem::LoseExp(int32_t n) {
  Exp = ClampToInt(int64_t{Exp} - n, 0, kMaxExp);
  while (Level > 1 && Exp < GetExpForLevel(Level)) --Level;
  HP = std::min(HP, GetMaxHP());
  SP = std::min(SP, GetMaxSP());
}

// Turns levels into experience: at level 3 with Exp 300 and a threshold of 800 for level 5,
// raising by 2 gains 500 and Exp lands exactly on 800. GainExp still applies the actor's level
// cap.
void TVyrgPlayerItem::RaiseLevel(int32_t n, bool showMessages) {
  const int32_t target = ClampToInt(int64_t{Level} + n, 0, kMaxLevel + 1);
  GainExp(SaturateInt(int64_t{GetExpForLevel(target)} - Exp), showMessages);
}

// Exp falls to the threshold of the target level, so progress made within the old level is lost. A
// target below 2 means an Exp of 0.
void TVyrgPlayerItem::LowerLevel(int32_t n) {
  const int32_t target = ClampToInt(int64_t{Level} - n, 0, kMaxLevel + 1);
  LoseExp(SaturateInt(int64_t{Exp} - GetExpForLevel(target)));
}

// ---- Skills ----

int32_t TVyrgPlayerItem::GetSkill(int32_t index) const {
  return index >= 0 && index < SkillCount ? Skills.U16(static_cast<size_t>(index)) : 0;
}

// Keeps the list ascending and free of duplicates. With 3 and 7 known, 5 gets position 1 and its
// two bytes go in at offset 2.
void TVyrgPlayerItem::LearnSkill(int32_t id) {
  if (KnowsSkill(id)) return;
  int32_t at = 0;
  while (at < SkillCount && Skills.U16(static_cast<size_t>(at)) < id) ++at;
  // Brings the block to exactly SkillCount entries, so that the insert position lies within it and
  // no stray bytes follow the list.
  Skills.Resize(static_cast<size_t>(SkillCount) * 2);
  const uint16_t v = static_cast<uint16_t>(id);
  // Low byte first: id 300 is stored as 44, 1.
  const uint8_t bytes[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  Skills.Bytes.insert(Skills.Bytes.begin() + 2 * at, bytes, bytes + 2);
  ++SkillCount;
}

void TVyrgPlayerItem::ForgetSkill(int32_t id) {
  for (int32_t i = 0; i < SkillCount; ++i) {
    if (Skills.U16(static_cast<size_t>(i)) != id) continue;
    // Erasing closes the gap, so the rest stays in order. An id that is not known changes nothing.
    Skills.Bytes.erase(Skills.Bytes.begin() + 2 * i, Skills.Bytes.begin() + 2 * i + 2);
    --SkillCount;
    return;
  }
}

bool TVyrgPlayerItem::KnowsSkill(int32_t id) const {
  for (int32_t i = 0; i < SkillCount; ++i)
    if (Skills.U16(static_cast<size_t>(i)) == id) return true;
  return false;
}

// ---- Battle commands ----

int32_t TVyrgPlayerItem::GetBattleCommand(int32_t index) const {
  // Index 6 is asked for on purpose when ChangeBattleCommands moves the list up; the -1 it gets
  // fills the last slot.
  if (index < 0 || index > 5) return -1;
  return BattleCommandsChanged ? BattleCommands[index] : DatabaseActor().BattleCommand(index);
}

void TVyrgPlayerItem::SetBattleCommandAt(int32_t index, int32_t id) {
  if (index >= 0 && index < 6) BattleCommands[index] = id;
}

void TVyrgPlayerItem::ChangeBattleCommands(int32_t id, bool add) {
  // An id above the number of commands in the database is ignored.
  if (!DbBattle || id > DbBattle->Commands.Count()) return;
  if (!BattleCommandsChanged) {
    // The first change copies the record's list; from then on the actor's own list counts, even if
    // it comes to equal the record again.
    std::copy(std::begin(DatabaseActor().BattleCommands), std::end(DatabaseActor().BattleCommands),
              BattleCommands);
    BattleCommandsChanged = true;
  }
  if (add) {
    // Takes the first slot holding 0 or less and puts a 0 behind it: adding 5 to 1, 3, -1, -1, -1,
    // -1 gives 1, 3, 5, 0, -1, -1. A command found before that slot is not added twice, and a full
    // list stays as it is.
    for (int k = 0; k < 6; ++k) {
      if (BattleCommands[k] == id) return;
      if (BattleCommands[k] <= 0) {
        BattleCommands[k] = id;
        if (k + 1 < 6) BattleCommands[k + 1] = 0;
        return;
      }
    }
    return;
  }
  if (id != 0) {
    int first = 0;
    while (first < 6 && BattleCommands[first] != id) ++first;
    // Moves the later entries up by one: removing 3 from 1, 3, 5, 0, -1, -1 gives 1, 5, 0, -1, -1,
    // -1. For an id not in the list, first is 6 and nothing moves.
    for (int j = first; j < 6; ++j) BattleCommands[j] = GetBattleCommand(j + 1);
    return;
  }
  // Removing id 0 empties the whole list.
  std::fill(std::begin(BattleCommands), std::end(BattleCommands), -1);
  BattleCommands[0] = 0;
}

// ---- Class change ----

void TVyrgPlayerItem::ChangeClass(int32_t classId, int32_t resetLevel, int32_t skillMode,
                                  int32_t parameterMode, bool showMessages) {
  const int32_t oldClass = ClassId;
  const int32_t oldLevel = Level;
  // The skills are copied before anything below can clear or extend them; skillMode decides at the
  // end whether they return.
  SavedSkills.assign(SkillCount, 0);
  for (int32_t i = 0; i < SkillCount; ++i) SavedSkills[static_cast<size_t>(i)] = Skills.U16(static_cast<size_t>(i));

  ClassChanged = classId != oldClass;
  if (ClassChanged) {
    // Done before the parameters are remembered, so that on a real class change the old equipment
    // does not count in them.
    for (int32_t slot = 0; slot < kEquipSlots; ++slot) Unequip(slot);
    SkillCount = 0;
    Skills.Bytes.clear();
  }

  // Kept aside because LowerLevel below trims HP and SP to the small maximums of a low level.
  const int32_t oldHP = HP, oldSP = SP;
  const int32_t remembered[6] = {GetMaxHP(), GetMaxSP(), GetAttack(), GetDefense(), GetSpirit(), GetAgility()};

  // Has to come before the level is changed, since from here on GetExpForLevel and GetCurve use
  // the new class.
  ClassId = classId;
  if (classId > 0) {
    const TVyrJobItem& job = DbJobs->ItemByID(classId);
    TwoWeapons = job.TwoWeapons, LockEquipment = job.FixedEquipment, AutoBattle = job.AutoBattle;
    StrongDefense = job.StrongDefense;
    SetBattlerAnimationId(job.Animation2ID);
    std::copy(std::begin(job.BattleCommands), std::end(job.BattleCommands), BattleCommands);
  } else {
    const TVyrPlayerItem& d = DatabaseActor();
    TwoWeapons = d.TwoWeapons, LockEquipment = d.FixedEquipment, AutoBattle = d.AutoBattle;
    StrongDefense = d.StrongDefense;
    SetBattlerAnimationId(d.Animation2ID);
    std::copy(std::begin(d.BattleCommands), std::end(d.BattleCommands), BattleCommands);
  }
  // The commands copied above count only with this flag set.
  BattleCommandsChanged = true;

  // From any level up to 99 the target is 1 or less, whose threshold is 0, so all Exp is lost.
  // That gives a clean start for the new class's curve.
  LowerLevel(98);
  if (resetLevel == 0) {
    // Climbs back on the new curve: an actor of level 20 is raised by 19 from level 1. On the way
    // GainExp teaches the new list's skills for the levels passed.
    RaiseLevel(oldLevel - 1, showMessages && skillMode > 0 && ClassChanged);
  } else if (skillMode > 0 && ClassChanged) {
    // Class 0 has no record: the actor's own list stands in for it.
    auto learnFirst = [&](int32_t level, int32_t skillId) {
      if (level != 1) return;
      LearnSkill(skillId);
      if (showMessages) AnnounceSkill(skillId);
    };
    if (classId > 0) {
      const TVyrJobLearning& list = DbJobs->ItemByID(classId).Learnings;
      for (int i = 0; i < list.Count(); ++i) learnFirst(list.GetItem(i)->Level, list.GetItem(i)->SkillID);
    } else {
      const TVyrPlayerLearning& list = DatabaseActor().Learnings;
      for (int i = 0; i < list.Count(); ++i) learnFirst(list.GetItem(i)->Level, list.GetItem(i)->SkillID);
    }
  }

  // Mode 0 throws away what was learned above and restores the old skills alone. Mode 2 adds the
  // old ones to the new, and LearnSkill drops duplicates. In any other mode the list stays as it
  // now is.
  if (skillMode == 0) {
    SkillCount = 0;
    Skills.Bytes.clear();
    for (uint16_t id : SavedSkills) LearnSkill(id);
  } else if (skillMode == 2) {
    for (uint16_t id : SavedSkills) LearnSkill(id);
  }

  int32_t* bonuses[6] = {&MaxHPBonus, &MaxSPBonus, &AttackBonus, &DefenseBonus, &SpiritBonus, &AgilityBonus};
  // The bonuses have to be 0 before the new values are read, or they would count in their own
  // calculation.
  for (int32_t* bonus : bonuses) *bonus = 0;
  const int32_t now[6] = {GetMaxHP(), GetMaxSP(), GetAttack(), GetDefense(), GetSpirit(), GetAgility()};
  // Each bonus makes up the difference to the value wanted. With 300 remembered and 250 now, mode
  // 0 gives +50 and keeps 300, while mode 1 aims at half, 150, and gives -100. Mode 2 brings the
  // curve down to its level-1 value. In other modes the bonuses stay 0.
  for (int p = 0; p < 6; ++p) {
    if (parameterMode == 0) *bonuses[p] = SaturateInt(int64_t{remembered[p]} - now[p]);
    else if (parameterMode == 1) *bonuses[p] = SaturateInt(int64_t{remembered[p] / 2} - now[p]);
    else if (parameterMode == 2) *bonuses[p] = SaturateInt(int64_t{GetCurve(p, 1)} - GetCurve(p, Level));
  }

  // The dead stay dead: HP is lifted to 1 only while state 1 is not held.
  HP = HoldsState(1) ? 0 : std::clamp(oldHP, 1, std::max(1, GetMaxHP()));
  // The old value returns as far as the new maximum allows, which is why the bonuses had to be
  // settled first.
  SP = std::clamp(oldSP, 0, std::max(0, GetMaxSP()));
  // Left set, it would make every later GainExp announce a level and teach the level-1 skills
  // again.
  ClassChanged = false;
}

void TVyrgPlayerItem::RecoverAll() {
  TVyrgUnitItem::RecoverAll();
  // Comes after the general recovery, so that states given by equipment are in place at the end.
  ApplyEquipmentStates();
}

void TVyrgPlayerItem::RefreshPose() {
  // State 1 gives pose 7 and any other state pose 9. Only without a state does PendingPose count,
  // and only as 1, 2 or 13; otherwise the pose is 15.
  const int32_t top = GetTopState();
  if (top == 1) Pose = 7;
  else if (top != 0) Pose = 9;
  else Pose = PendingPose == 1 || PendingPose == 2 || PendingPose == 13 ? PendingPose : 15;
}

// ---- The catalog ----

TVyrgPlayer::TVyrgPlayer() : TCatalogOf(TextId::InvalidPlayer) { ResetAll(); }

// Actors that exist are cleared in place, so pointers to them stay valid. Ids above the database's
// count are left alone.
void TVyrgPlayer::ResetAll() {
  const int n = DbPlayers ? DbPlayers->Count() : 0;
  for (int32_t id = 1; id <= n; ++id) {
    if (TVyrgPlayerItem* actor = FindByID(id)) actor->Clear();
    else FindOrCreate(id);  // made cleared
  }
}

void TVyrgPlayer::LoadFromStream(TReadStream& stream) {
  TCatalog::LoadFromStream(stream);
  const int n = DbPlayers ? DbPlayers->Count() : 0;
  // A save may hold fewer actors than the database, so the missing ones are made here from their
  // records.
  for (int32_t id = 1; id <= n; ++id) FindOrCreate(id);
}

}  // namespace golvin
