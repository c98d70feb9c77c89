#include "tools/sample-game/sample_database.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "data/chunk_stream.h"
#include "data/vyr_animation.h"
#include "data/vyr_animation2.h"
#include "data/vyr_attrib.h"
#include "data/vyr_battle.h"
#include "data/vyr_chip_set.h"
#include "data/vyr_common_event.h"
#include "data/vyr_data_base.h"
#include "data/vyr_ground.h"
#include "data/vyr_item.h"
#include "data/vyr_job.h"
#include "data/vyr_mon_group.h"
#include "data/vyr_monster.h"
#include "data/vyr_player.h"
#include "data/vyr_skill.h"
#include "data/vyr_status.h"
#include "data/vyr_switch.h"
#include "data/vyr_system.h"
#include "data/vyr_variable.h"
#include "data/vyr_vocabulary.h"
#include "tools/sample-game/sample_audio.h"
#include "tools/sample-game/sample_names.h"
#include "tools/sample-game/script_lines.h"

namespace golvin::sample {
namespace {

using namespace cmd;

void SetMusic(TVyrMusic& music, const char* name) {
  music.Clear();
  music.Name = name;
}

void SetSound(TVyrSound& sound, const char* name) {
  sound.Clear();
  sound.Name = name;
}

void SetFlags(TDynBlock& block, int32_t& count, int32_t n, const std::vector<int32_t>& ids,
              uint8_t value = 1) {
  count = n;
  block.Resize(static_cast<size_t>(n));
  std::fill(block.Bytes.begin(), block.Bytes.end(), 0);
  for (int32_t id : ids)
    if (id >= 1 && id <= n) block.SetU8(static_cast<size_t>(id - 1), value);
}

// ---- Actors and jobs -------------------------------------------------------------------

struct TActorPlan {
  const char* Name;
  const char* Title;
  int32_t Hp, Sp, Attack, Defense, Spirit, Agility;  // at level 1
  int32_t HpGain, SpGain, AttackGain, DefenseGain, SpiritGain, AgilityGain;  // per level
  int32_t Weapon, Shield, Armour, Helmet, Accessory;
  std::vector<std::pair<int32_t, int32_t>> Learnings;  // level, skill
};

const TActorPlan kActors[4] = {
    {"Aren", "Lamplighter", 60, 5, 14, 12, 6, 9, 18, 1, 3, 3, 1, 2,
     db::kItemBronzeSword, db::kItemBuckler, db::kItemLeather, db::kItemCap, 0, {{1, 11}, {4, 6}}},
    {"Mira", "Scholar", 38, 30, 7, 7, 16, 10, 10, 6, 1, 1, 4, 2,
     db::kItemOakStaff, 0, db::kItemLeather, 0, db::kItemCharm, {{1, 2}, {3, 3}, {5, 5}, {7, 7}}},
    {"Tobin", "Ferryman", 48, 12, 11, 9, 8, 15, 14, 2, 2, 2, 2, 3,
     db::kItemDagger, 0, db::kItemLeather, db::kItemCap, 0, {{1, 9}, {2, 11}}},
    {"Sela", "Shrine Keeper", 44, 26, 8, 9, 14, 9, 12, 5, 1, 2, 3, 2,
     db::kItemOakStaff, db::kItemBuckler, 0, 0, 0, {{1, 1}, {2, 4}, {4, 8}, {6, 12}}},
};

template <class Record>
void FillCurves(Record& record, const TActorPlan& a, int32_t levels) {
  const int32_t base[6] = {a.Hp, a.Sp, a.Attack, a.Defense, a.Spirit, a.Agility};
  const int32_t gain[6] = {a.HpGain, a.SpGain, a.AttackGain, a.DefenseGain, a.SpiritGain, a.AgilityGain};
  const int32_t cap[6] = {9999, 999, 999, 999, 999, 999};
  for (int stat = 0; stat < 6; ++stat)
    for (int32_t level = 1; level <= levels; ++level)
      record.SetStatAtLevel(stat, level, std::min(cap[stat], base[stat] + gain[stat] * (level - 1) +
                                                              (level * level) / (stat < 2 ? 6 : 30)));
}

void FillPlayers(TVyrPlayer& players, const Edition& edition) {
  players.SetCount(4);
  for (int i = 0; i < 4; ++i) {
    const TActorPlan& a = kActors[i];
    TVyrPlayerItem& p = players.ItemByID(i + 1);
    p.Name = Game(a.Name);
    p.Title = Game(a.Title);
    p.CharSetName = kHeroSheet;
    p.CharSetIndex = i;
    p.FaceName = kFaceSheet;
    p.FaceIndex = i;
    p.InitialLevel = 1;
    p.MaxLevel = edition.IsOlder() ? 50 : 99;
    p.CriticalFrequency = i == 2 ? 15 : 30;
    FillCurves(p, a, TVyrPlayerItem::CurveLevels());
    p.ExpBase = edition.IsOlder() ? 20 : 25;
    p.ExpIncrease = edition.IsOlder() ? 20 : 30;
    const int32_t equipment[5] = {a.Weapon, a.Shield, a.Armour, a.Helmet, a.Accessory};
    for (int slot = 0; slot < 5; ++slot) p.SetInitialEquipment(slot, equipment[slot]);
    p.UnarmedAnimationID = db::kAnimationHit;
    p.Learnings.Clear();
    for (const auto& [level, skill] : a.Learnings) {
      TVyrPlayerLearningItem& l = p.Learnings.Add();
      l.Level = level;
      l.SkillID = skill;
    }
    p.SetStateCount(6);
    p.SetAttributeCount(5);
    p.StateRanks.SetU8(1, i == 3 ? 4 : 2);  // the shrine keeper shrugs off poison
    p.AttributeRanks.SetU8(2, i == 1 ? 3 : 2);
    if (!edition.IsOlder()) {
      p.JobID = i + 1;
      p.Animation2ID = i + 1;
      p.BattleX = 240 + 12 * i;
      p.BattleY = 64 + 28 * i;
      const int32_t commands[6] = {1, i == 0 ? 3 : 2, 4, 5, -1, -1};
      for (int c = 0; c < 6; ++c) p.BattleCommands[c] = commands[c];
    }
  }
  players.ItemByID(3).TwoWeapons = true;
}

void FillJobs(TVyrJob& jobs) {
  const char* names[4] = {"Warrior", "Wizard", "Rogue", "Priest"};
  jobs.SetCount(4);
  for (int i = 0; i < 4; ++i) {
    TVyrJobItem& j = jobs.ItemByID(i + 1);
    j.Name = Game(names[i]);
    FillCurves(j, kActors[i], TVyrJobItem::kLevels);
    j.ExpBase = 25;
    j.ExpIncrease = 30;
    j.Animation2ID = i + 1;
    j.TwoWeapons = i == 2;
    j.StrongDefense = i == 0;
    j.Learnings.Clear();
    for (const auto& [level, skill] : kActors[i].Learnings) {
      TVyrJobLearningItem& l = j.Learnings.Add();
      l.Level = level;
      l.SkillID = skill;
    }
    const int32_t commands[6] = {1, i == 0 ? 3 : 2, 4, 5, 6, -1};
    for (int c = 0; c < 6; ++c) j.BattleCommands[c] = commands[c];
  }
}

// ---- Skills, items, attributes, states -------------------------------------------------

struct TSkillPlan {
  const char* Name;
  const char* Description;
  uint8_t Kind;
  int32_t Cost;
  uint8_t Scope;
  int32_t Power;
  int32_t Animation;
  const char* Sound;
  bool Hp, Sp, Attack, Absorbs;
  std::vector<int32_t> States;
  int32_t StateEffect;
  std::vector<int32_t> Attributes;
};

const TSkillPlan kSkills[12] = {
    {"Heal", "Restores HP of one ally.", 0, 4, 3, 40, db::kAnimationSpark, "item", true, false, false, false, {}, 0, {}},
    {"Fire", "Burns one enemy.", 0, 5, 0, 30, db::kAnimationSpark, "skill", true, false, false, false, {}, 0, {3}},
    {"Frost", "Chills every enemy.", 0, 9, 1, 24, db::kAnimationBlast, "skill", true, false, false, false, {}, 0, {4}},
    {"Purify", "Cures poison.", 0, 3, 3, 0, db::kAnimationSpark, "item", false, false, false, false, {2}, 0, {}},
    {"Lull", "Puts one enemy to sleep.", 0, 4, 0, 0, db::kAnimationSpark, "skill", false, false, false, false, {3}, 1, {}},
    {"Rally", "Raises the user's attack.", 0, 3, 2, 10, db::kAnimationSpark, "skill", false, false, true, false, {}, 0, {}},
    {"Drain", "Takes HP from one enemy.", 0, 6, 0, 20, db::kAnimationHit, "skill", true, false, false, true, {}, 0, {}},
    {"Homeward", "Returns to a known place.", 1, 6, 2, 0, 0, "skill", false, false, false, false, {}, 0, {}},
    {"Slip Away", "Leaves a dungeon at once.", 2, 4, 2, 0, 0, "escape", false, false, false, false, {}, 0, {}},
    {"Kindle", "Lights the lantern.", 3, 2, 2, 0, 0, "skill", false, false, false, false, {}, 0, {}},
    {"Twin Cut", "Strikes one enemy twice.", 4, 4, 0, 25, db::kAnimationHit, "attack", true, false, false, false, {}, 0, {1}},
    {"Dawn", "Holy light on every enemy.", 0, 14, 1, 45, db::kAnimationBlast, "skill", true, false, false, false, {}, 0, {5}},
};

void FillSkills(TVyrSkill& skills, const Edition& edition) {
  skills.SetCount(12);
  for (int i = 0; i < 12; ++i) {
    const TSkillPlan& k = kSkills[i];
    TVyrSkillItem& s = skills.ItemByID(i + 1);
    s.Name = Game(k.Name);
    s.Description = Game(k.Description);
    s.Message1 = Game(std::string(" casts ") + k.Name + "!");
    s.Kind = k.Kind;
    s.SPCost = k.Cost;
    s.Scope = k.Scope;
    s.BasePower = k.Power;
    s.AnimationID = k.Animation > 0 ? k.Animation : 1;
    SetSound(s.Sound, k.Sound);
    s.AffectsHP = k.Hp;
    s.AffectsSP = k.Sp;
    s.AffectsAttack = k.Attack;
    s.Absorbs = k.Absorbs;
    s.AttackInfluence = k.Kind == 4 ? 10 : 0;
    s.SpiritInfluence = k.Kind == 4 ? 0 : 3;
    SetFlags(s.StateFlags, s.StateCount, 6, k.States);
    SetFlags(s.AttributeFlags, s.AttributeCount, 5, k.Attributes);
    if (!edition.IsOlder()) s.StateEffect = k.StateEffect;
  }
  skills.ItemByID(10).SwitchID = db::kSwitchLanternFlare;
  skills.ItemByID(10).SwitchOnMap = true;
  if (!edition.IsOlder()) {
    skills.ItemByID(2).CostMode = 0;
    skills.ItemByID(12).CostMode = 1;
    skills.ItemByID(12).CostPercent = 20;
  }
}

struct TItemPlan {
  const char* Name;
  const char* Description;
  uint8_t Kind;
  int32_t Price;
};

const TItemPlan kItems[18] = {
    {"Potion", "Restores 50 HP.", 6, 20},          {"Ether", "Restores 20 SP.", 6, 60},
    {"Antidote", "Cures poison.", 6, 15},          {"Phoenix Down", "Revives a fallen ally.", 6, 200},
    {"Bronze Sword", "A plain blade.", 1, 120},    {"Oak Staff", "Helps with spells.", 1, 90},
    {"Dagger", "Quick and light.", 1, 70},         {"Buckler", "A small shield.", 2, 60},
    {"Leather Vest", "Light armour.", 3, 80},      {"Cap", "A padded cap.", 4, 40},
    {"Lucky Charm", "Raises agility.", 5, 150},    {"Rusty Key", "Opens the shrine door.", 0, 0},
    {"Lantern Oil", "Makes the lantern flare.", 10, 30}, {"Book of Fire", "Teaches Fire.", 7, 300},
    {"Strength Seed", "Raises attack for good.", 8, 500}, {"Ember Stone", "Casts Fire.", 9, 100},
    {"Iron Sword", "A sturdy blade.", 1, 400},     {"Chain Mail", "Solid armour.", 3, 350},
};

void FillItems(TVyrItem& items, const Edition& edition) {
  items.SetCount(18);
  for (int i = 0; i < 18; ++i) {
    const TItemPlan& k = kItems[i];
    TVyrItemItem& it = items.ItemByID(i + 1);
    it.Name = Game(k.Name);
    it.Description = Game(k.Description);
    it.Kind = k.Kind;
    it.Price = k.Price;
    it.AnimationID = db::kAnimationHit;
  }
  auto item = [&](int id) -> TVyrItemItem& { return items.ItemByID(id); };
  item(db::kItemPotion).HPAmount = 50;
  item(db::kItemEther).SPAmount = 20;
  SetFlags(item(db::kItemAntidote).StateFlags, item(db::kItemAntidote).StateCount, 6, {2});
  item(db::kItemFeather).DeadOnly = true;
  item(db::kItemFeather).HPPercent = 50;
  SetFlags(item(db::kItemFeather).StateFlags, item(db::kItemFeather).StateCount, 6, {1});
  item(db::kItemBronzeSword).Attack = 8;
  item(db::kItemOakStaff).Attack = 3;
  item(db::kItemOakStaff).Spirit = 4;
  item(db::kItemDagger).Attack = 5;
  item(db::kItemDagger).Agility = 3;
  item(db::kItemDagger).FirstStrike = true;
  item(db::kItemIronSword).Attack = 18;
  item(db::kItemIronSword).CriticalBonus = 10;
  SetFlags(item(db::kItemBronzeSword).AttributeFlags, item(db::kItemBronzeSword).AttributeCount, 5, {1});
  SetFlags(item(db::kItemIronSword).AttributeFlags, item(db::kItemIronSword).AttributeCount, 5, {1});
  SetFlags(item(db::kItemOakStaff).AttributeFlags, item(db::kItemOakStaff).AttributeCount, 5, {2});
  SetFlags(item(db::kItemBronzeSword).ActorFlags, item(db::kItemBronzeSword).ActorCount, 4, {1, 3});
  SetFlags(item(db::kItemIronSword).ActorFlags, item(db::kItemIronSword).ActorCount, 4, {1, 3});
  SetFlags(item(db::kItemOakStaff).ActorFlags, item(db::kItemOakStaff).ActorCount, 4, {2, 4});
  item(db::kItemBuckler).Defense = 4;
  item(db::kItemLeather).Defense = 6;
  item(db::kItemChainMail).Defense = 14;
  item(db::kItemChainMail).Agility = -2;
  item(db::kItemCap).Defense = 2;
  item(db::kItemCharm).Agility = 6;
  item(db::kItemCharm).PreventsCritical = true;
  SetFlags(item(db::kItemCap).StateFlags, item(db::kItemCap).StateCount, 6, {3});
  item(db::kItemCap).StateChance = 50;
  item(db::kItemLanternOil).SwitchID = db::kSwitchLanternFlare;
  item(db::kItemLanternOil).SwitchOnMap = true;
  item(db::kItemLanternOil).SwitchInBattle = false;
  item(db::kItemFireBook).SkillID = 2;
  item(db::kItemSeed).AttackGain = 2;
  item(db::kItemEmber).SkillID = 2;
  item(db::kItemEmber).Uses = 3;
  if (!edition.IsOlder()) {
    // How the weapons look in the side-view battle: one entry per actor.
    const int weapons[3] = {db::kItemBronzeSword, db::kItemOakStaff, db::kItemDagger};
    const int rows[3] = {0, 1, 2};
    for (int w = 0; w < 3; ++w) {
      TVyrItemItem& it = item(weapons[w]);
      it.BattleDisplay.SetCount(4);
      for (int a = 0; a < 4; ++a) it.BattleDisplay.ItemByIndex(a).WeaponAnimation = rows[w];
    }
    item(db::kItemIronSword).BattleDisplay.SetCount(4);
    for (int a = 0; a < 4; ++a) {
      TVyrCBADataItem& d = item(db::kItemIronSword).BattleDisplay.ItemByIndex(a);
      d.WeaponAnimation = 0;
      d.Movement = 1;
      d.Afterimages = 1;
    }
    item(db::kItemEmber).CastsSkill = true;
  }
}

void FillAttribs(TVyrAttrib& attribs) {
  const char* names[5] = {"Blade", "Blunt", "Fire", "Ice", "Holy"};
  attribs.SetCount(5);
  for (int i = 0; i < 5; ++i) {
    TVyrAttribItem& a = attribs.ItemByID(i + 1);
    a.Name = Game(names[i]);
    a.Magical = i >= 2 ? 1 : 0;
  }
}

void FillStatuses(TVyrStatus& statuses) {
  statuses.SetCount(6);
  TVyrStatusItem& ko = statuses.ItemByID(1);
  ko.Name = Game("Fallen");
  ko.ActorMessage = Game(" has fallen!");
  ko.EnemyMessage = Game(" is defeated!");
  TVyrStatusItem& poison = statuses.ItemByID(2);
  poison.Name = Game("Poison");
  poison.Persistence = 1;
  poison.Color = 4;
  poison.Priority = 40;
  poison.HPTurnPercent = 5;
  poison.HPMapSteps = 4;
  poison.HPMapAmount = 1;
  poison.ActorMessage = Game(" is poisoned!");
  poison.EnemyMessage = Game(" is poisoned!");
  poison.ReleaseMessage = Game(" feels better.");
  TVyrStatusItem& sleep = statuses.ItemByID(3);
  sleep.Name = Game("Sleep");
  sleep.Restriction = 1;
  sleep.Color = 1;
  sleep.Priority = 60;
  sleep.HoldTurns = 2;
  sleep.AutoReleaseChance = 50;
  sleep.DamageReleaseChance = 100;
  sleep.ActorMessage = Game(" falls asleep.");
  sleep.EnemyMessage = Game(" falls asleep.");
  sleep.ReleaseMessage = Game(" wakes up.");
  TVyrStatusItem& confused = statuses.ItemByID(4);
  confused.Name = Game("Confused");
  confused.Restriction = 3;
  confused.Color = 6;
  confused.HoldTurns = 3;
  confused.AutoReleaseChance = 30;
  confused.ActorMessage = Game(" is confused!");
  confused.EnemyMessage = Game(" is confused!");
  TVyrStatusItem& silence = statuses.ItemByID(5);
  silence.Name = Game("Silence");
  silence.LimitsBySpirit = true;
  silence.SpiritLimit = 0;
  silence.Color = 3;
  silence.HoldTurns = 3;
  silence.AutoReleaseChance = 40;
  TVyrStatusItem& guard = statuses.ItemByID(6);
  guard.Name = Game("Guarded");
  guard.ParamEffect = 1;
  guard.AffectsDefense = true;
  guard.Color = 2;
  guard.HoldTurns = 3;
  guard.AutoReleaseChance = 100;
}

// ---- Terrains, chip set, battle animations ---------------------------------------------

void FillGrounds(TVyrGround& grounds, const Edition& edition) {
  struct TPlan {
    const char* Name;
    int32_t Rate;
    const char* Backdrop;
    bool Boat, Ship, AirPass, AirLand;
    uint8_t Depth;
    int32_t Damage;
  };
  const TPlan plans[12] = {
      {"Grass", 100, kFieldBackdrop, false, false, true, true, 0, 0},
      {"Forest", 150, kFieldBackdrop, false, false, true, false, 1, 0},
      {"Mountain", 100, kFieldBackdrop, false, false, true, false, 0, 0},
      {"Shallows", 100, kFieldBackdrop, true, true, true, false, 0, 0},
      {"Open Sea", 80, kFieldBackdrop, false, true, true, false, 0, 0},
      {"Town", 0, kFieldBackdrop, false, false, true, true, 0, 0},
      {"Cave", 100, kCaveBackdrop, false, false, true, false, 0, 0},
      {"Sand", 80, kFieldBackdrop, false, false, true, true, 0, 0},
      {"Swamp", 120, kFieldBackdrop, false, false, true, false, 2, 1},
      {"Lava", 100, kCaveBackdrop, false, false, true, false, 0, 5},
      {"Wall", 0, kCaveBackdrop, false, false, true, false, 0, 0},
      {"Tall Grass", 130, kFieldBackdrop, false, false, true, true, 1, 0},
  };
  grounds.SetCount(12);
  for (int i = 0; i < 12; ++i) {
    TVyrGroundItem& g = grounds.ItemByID(i + 1);
    g.Name = Game(plans[i].Name);
    g.EncounterRate = plans[i].Rate;
    g.BackdropName = plans[i].Backdrop;
    g.BoatPass = plans[i].Boat;
    g.ShipPass = plans[i].Ship;
    g.AirshipPass = plans[i].AirPass;
    g.AirshipLand = plans[i].AirLand;
    g.Depth = plans[i].Depth;
    g.Damage = plans[i].Damage;
    if (plans[i].Damage > 0) SetSound(g.FootstepSound, "damage");
    g.FootstepOnDamageOnly = plans[i].Damage > 0;
  }
  if (!edition.IsOlder()) {
    // The meadow backdrop with clouds drifting over it, and sudden attacks in the forest.
    TVyrGroundItem& grass = grounds.ItemByID(1);
    grass.Layer1Name = kFrameLayer;
    grass.Layer1ScrollH = true;
    grass.Layer1SpeedH = 1;
    TVyrGroundItem& forest = grounds.ItemByID(2);
    forest.SpecialConditions = 0x3;
    forest.InitiativeChance = 20;
    forest.BackAttackChance = 15;
  }
}

void FillChipSets(TVyrChipSet& chipSets) {
  chipSets.SetCount(1);
  TVyrChipSetItem& c = chipSets.ItemByID(1);
  c.Name = Game("World");
  c.GraphicName = kChipSetPicture;
  // Terrain and passage flags of the lower chips: water, animated tiles, autotiles, plain chips.
  const uint16_t terrains[18 + tile::kLowerChipCount] = {
      4, 4, 5, 6, 1, 10, 1, 12, 8, 11, 2, 3, 1, 11, 9, 11, 6, 7,
      1, 1, 6, 6, 6, 6, 11, 11, 11, 11, 7, 7, 7, 6, 6, 7, 6, 11, 11, 11, 6, 6, 6, 1};
  const uint8_t lower[18 + tile::kLowerChipCount] = {
      0, 0, 0, 0, 15, 15, 15, 15, 15, 0, 15, 0, 15, 0, 15, 0, 15, 15,
      15, 15, 15, 15, 15, 15, 0, 0, 0, 0, 15, 15, 15, 0x40, 15, 15, 15, 0, 0, 0, 15, 15, 15, 15};
  for (int i = 0; i < 18 + tile::kLowerChipCount; ++i) {
    c.Terrains[i] = terrains[i];
    c.LowerFlags[i] = lower[i];
  }
  const uint8_t upper[tile::kUpperChipCount] = {31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31, 0, 0, 15, 0};
  for (int k = 0; k < tile::kUpperChipCount; ++k) c.UpperFlags[k] = upper[k];
  c.AnimationCycle = 0;
  c.AnimationSpeed = 0;
}

void FillAnimations(TVyrAnimation& animations, const Edition& edition) {
  struct TPlan {
    const char* Name;
    const char* Sheet;
    bool Large;
    int Frames;
    int Cells;
    const char* Sound;
    uint8_t Scope;
  };
  const TPlan plans[3] = {{"Hit", kHitAnimation, false, 8, 10, "attack", 0},
                          {"Spark", kSparkAnimation, false, 10, 5, "skill", 0},
                          {"Blast", kBlastAnimation, true, 12, 5, "damage", 1}};
  animations.SetCount(3);
  for (int i = 0; i < 3; ++i) {
    TVyrAnimationItem& a = animations.ItemByID(i + 1);
    a.Name = Game(plans[i].Name);
    a.GraphicName = plans[i].Sheet;
    // The older edition knows only the 96-pixel cells of the Battle folder.
    a.LargeCells = plans[i].Large && !edition.IsOlder();
    a.Scope = plans[i].Scope;
    a.Position = 1;
    a.Timings.Clear();
    TVyrAnimationTimingItem& t = a.Timings.Add();
    t.Frame = 1;
    SetSound(t.Sound, plans[i].Sound);
    TVyrAnimationTimingItem& flash = a.Timings.Add();
    flash.Frame = 3;
    flash.FlashScope = i == 2 ? 2 : 1;
    flash.FlashStrength = 20;
    flash.Shake = i == 2 ? 1 : 0;
    a.Patterns.SetCount(plans[i].Frames);
    for (int f = 0; f < plans[i].Frames; ++f) {
      TVyrAnimationPatternItem& p = a.Patterns.ItemByIndex(f);
      p.Cells.SetCount(1);
      TVyrAnimationCellItem& cell = p.Cells.ItemByIndex(0);
      cell.CellIndex = f * plans[i].Cells / plans[i].Frames;
      cell.Zoom = 100 + 5 * f;
      cell.Transparency = f >= plans[i].Frames - 2 ? 50 : 0;
    }
  }
}

void FillAnimations2(TVyrAnimation2& sets) {
  sets.SetCount(4);
  for (int i = 0; i < 4; ++i) {
    TVyrAnimation2Item& s = sets.ItemByID(i + 1);
    s.Name = Game(kActors[i].Name);
    s.Speed = 8;
    for (int pose = 0; pose < TVyrAnimation2Item::kPoses; ++pose) {
      TVyrBattleMyCharacterItem& p = s.Poses.ItemByIndex(pose);
      p.SheetName = kBattlerSheets[i];
      p.Row = pose < 12 ? pose : 0;
    }
    s.Poses.ItemByIndex(6).ShowAsAnimation = i == 1 ? 1 : 0;
    s.Poses.ItemByIndex(6).AnimationID = db::kAnimationSpark;
    for (int w = 0; w < TVyrAnimation2Item::kWeapons; ++w) {
      TVyrCBAWeaponItem& weapon = s.Weapons.ItemByIndex(w);
      weapon.Name = Game(w == 0 ? "Sword" : w == 1 ? "Staff" : w == 2 ? "Dagger" : w == 3 ? "Mace" : "Arrow");
      weapon.SheetName = kWeaponSheet;
      weapon.Row = w < 5 ? w : 0;
    }
  }
}

// ---- Monsters and troops ---------------------------------------------------------------

void FillMonsters(TVyrMonster& monsters) {
  struct TPlan {
    const char* Name;
    int32_t Hp, Sp, Attack, Defense, Spirit, Agility, Exp, Gold, Drop;
  };
  const TPlan plans[4] = {{"Slime", 24, 0, 9, 6, 4, 6, 6, 8, db::kItemPotion},
                          {"Cave Bat", 18, 6, 11, 4, 6, 16, 8, 6, db::kItemAntidote},
                          {"Stone Golem", 90, 0, 20, 24, 5, 4, 40, 30, db::kItemEmber},
                          {"Ember Drake", 320, 60, 28, 18, 20, 12, 200, 300, db::kItemIronSword}};
  monsters.SetCount(4);
  for (int i = 0; i < 4; ++i) {
    TVyrMonsterItem& m = monsters.ItemByID(i + 1);
    const TPlan& p = plans[i];
    m.Name = Game(p.Name);
    m.GraphicName = kMonsterPictures[i];
    m.MaxHP = p.Hp;
    m.MaxSP = p.Sp;
    m.Attack = p.Attack;
    m.Defense = p.Defense;
    m.Spirit = p.Spirit;
    m.Agility = p.Agility;
    m.Exp = p.Exp;
    m.Gold = p.Gold;
    m.DropItemID = p.Drop;
    m.DropChance = i == 3 ? 100 : 25;
    m.Flying = i == 1;
    m.CanCritical = i == 3;
    m.Actions.Clear();
    TVyrMonsterActItem& attack = m.Actions.Add();
    attack.ActionKind = 0;
    attack.BasicAction = 0;
    attack.Rating = 6;
  }
  // The bat may put the party to sleep; the golem guards when hurt; the drake breathes fire
  // from the second turn on and rages below half its HP.
  TVyrMonsterActItem& lull = monsters.ItemByID(2).Actions.Add();
  lull.ActionKind = 1;
  lull.SkillID = 5;
  lull.Rating = 3;
  TVyrMonsterActItem& guard = monsters.ItemByID(3).Actions.Add();
  guard.ActionKind = 0;
  guard.BasicAction = 1;
  guard.Condition = 4;
  guard.ConditionA = 0;
  guard.ConditionB = 40;
  guard.Rating = 7;
  TVyrMonsterActItem& breath = monsters.ItemByID(4).Actions.Add();
  breath.ActionKind = 1;
  breath.SkillID = 2;
  breath.Condition = 2;
  breath.ConditionA = 2;
  breath.ConditionB = 2;
  breath.Rating = 8;
  TVyrMonsterActItem& frost = monsters.ItemByID(4).Actions.Add();
  frost.ActionKind = 1;
  frost.SkillID = 3;
  frost.Condition = 4;
  frost.ConditionA = 0;
  frost.ConditionB = 50;
  frost.Rating = 9;
  TVyrMonsterItem& golem = monsters.ItemByID(3);
  golem.StateRankCount = 6;
  golem.StateRanks.Resize(6);
  std::fill(golem.StateRanks.Bytes.begin(), golem.StateRanks.Bytes.end(), 1);
  golem.StateRanks.SetU8(2, 4);  // sleep does not take
  golem.AttributeRankCount = 5;
  golem.AttributeRanks.Resize(5);
  std::fill(golem.AttributeRanks.Bytes.begin(), golem.AttributeRanks.Bytes.end(), 2);
  golem.AttributeRanks.SetU8(1, 0);  // blunt weapons crack it
  golem.AttributeRanks.SetU8(0, 3);
}

void AddMember(TVyrMonGroupItem& troop, int32_t monster, int32_t x, int32_t y, bool hidden = false) {
  TVyrMonGroupMonsterItem& m = troop.Members.Add();
  m.MonsterID = monster;
  m.X = x;
  m.Y = y;
  m.Hidden = hidden;
}

void FillMonGroups(TVyrMonGroup& troops) {
  troops.SetCount(4);
  TVyrMonGroupItem& slimes = troops.ItemByID(db::kTroopSlimes);
  slimes.Name = Game("Slime x2");
  slimes.Members.Clear();
  AddMember(slimes, 1, 90, 100);
  AddMember(slimes, 1, 150, 110);
  // Slimes keep to grass, road and tall grass.
  SetFlags(slimes.TerrainFlags, slimes.TerrainCount, 12, {1, 6, 8, 12});
  TVyrMonGroupItem& bats = troops.ItemByID(db::kTroopBats);
  bats.Name = Game("Bats and Slime");
  bats.Members.Clear();
  AddMember(bats, 2, 80, 70);
  AddMember(bats, 2, 140, 60);
  AddMember(bats, 1, 110, 115);
  TVyrMonGroupItem& golem = troops.ItemByID(db::kTroopGolem);
  golem.Name = Game("Stone Golem");
  golem.Members.Clear();
  AddMember(golem, 3, 110, 100);
  AddMember(golem, 2, 180, 70, true);
  // A bat joins the golem on the third turn.
  TVyrBattleEventPageItem& ambush = golem.Pages.ItemByIndex(0);
  ambush.Trigger.Flags = 0x08;
  ambush.Trigger.TurnA = 0;
  ambush.Trigger.TurnB = 3;
  SetScript(ambush, {{kMessage, 0, "A bat swoops down from the ceiling!"}, {13150, 0, "", {1}}});

  TVyrMonGroupItem& drake = troops.ItemByID(db::kTroopDrake);
  drake.Name = Game("Ember Drake");
  drake.Members.Clear();
  AddMember(drake, 4, 120, 90);
  drake.Pages.SetCount(3);
  TVyrBattleEventPageItem& roar = drake.Pages.ItemByID(1);
  roar.Trigger.Flags = 0x08;
  roar.Trigger.TurnA = 0;
  roar.Trigger.TurnB = 0;
  SetScript(roar, {{kMessage, 0, "The drake's breath fills the cave with heat."},
                   {kBattleAnimation, 0, "", {db::kAnimationBlast, -1, 1, 0, 0}}});
  TVyrBattleEventPageItem& wounded = drake.Pages.ItemByID(2);
  wounded.Trigger.Flags = 0x20;
  wounded.Trigger.EnemyIndex = 0;
  wounded.Trigger.EnemyHPMin = 0;
  wounded.Trigger.EnemyHPMax = 50;
  SetScript(wounded, {{kMessage, 0, "The drake staggers. Its scales glow red!"},
                      {13310, 0, "", {0, db::kSwitchLanternLit, 0}},
                      {kMessage, 1, "The lantern's light makes it flinch."},
                      {kEnemyHP, 1, "", {0, 1, 0, 30, 0}},
                      {kBlockEnd, 1},
                      {23310, 0},
                      {kMessage, 1, "Its fury grows."},
                      {kBlockEnd, 1},
                      {22011, 0}});
  TVyrBattleEventPageItem& weary = drake.Pages.ItemByID(3);
  weary.Trigger.Flags = 0x10;
  weary.Trigger.ExhaustionMin = 70;
  weary.Trigger.ExhaustionMax = 100;
  SetScript(weary, {{kMessage, 0, "Hold on! The lantern still burns."}});
}

// ---- Battle settings, common events, system, vocabulary, names -------------------------

void FillBattle(TVyrBattle& battle, const Edition& edition) {
  struct TCommand {
    const char* Name;
    int32_t Kind;
  };
  const TCommand commands[6] = {{"Attack", 0}, {"Skill", 1}, {"Technique", 2},
                                {"Defend", 3}, {"Item", 4},  {"Run", 5}};
  battle.Commands.SetCount(6);
  for (int i = 0; i < 6; ++i) {
    TVyrBattleCMDItem& c = battle.Commands.ItemByID(i + 1);
    c.Name = Game(commands[i].Name);
    c.Kind = commands[i].Kind;
  }
  battle.Layout = 0;
  battle.AutoPlacement = 1;
  battle.DefeatHandling = 0;
  battle.DefeatCommonEvent = db::kCommonRestore;
  battle.DefeatMapID = db::kMapTown;
  battle.DefeatX = 10;
  battle.DefeatY = 12;
  battle.TranslucentWindows = !edition.IsOlder();
}

void FillCommonEvents(TVyrCommonEvent& events) {
  events.SetCount(4);
  TVyrCommonEventItem& glow = events.ItemByID(1);
  glow.Name = Game("Lantern glow");
  glow.Trigger = 4;
  glow.SwitchCondition = true;
  glow.SwitchID = db::kSwitchLanternLit;
  SetScript(glow, {{kWait, 0, "", {20, 0}},
                   {kVariables, 0, "", {0, db::kVariableTicks, 0, 1, 0, 1, 0}}});
  TVyrCommonEventItem& flare = events.ItemByID(2);
  flare.Name = Game("Lantern flare");
  flare.Trigger = 3;
  flare.SwitchCondition = true;
  flare.SwitchID = db::kSwitchLanternFlare;
  SetScript(flare, {{kFlash, 0, "", {31, 28, 16, 24, 6, 1, 0}},
                    {kPlaySound, 0, "skill", {100, 100, 50}},
                    {kMessage, 0, "The lantern flares up and lights the way."},
                    {kSwitches, 0, "", {0, db::kSwitchLanternLit, 0, 0}},
                    {kSwitches, 0, "", {0, db::kSwitchLanternFlare, 0, 1}}});
  TVyrCommonEventItem& restore = events.ItemByID(db::kCommonRestore);
  restore.Name = Game("Restore");
  restore.Trigger = 5;
  SetScript(restore, {{kPlaySound, 0, "item", {100, 100, 50}},
                      {kFlash, 0, "", {16, 31, 16, 20, 5, 1, 0}},
                      {kFullRecovery, 0, "", {0, 0}},
                      {kMessage, 0, "Your wounds close and your strength returns."}});
  TVyrCommonEventItem& ending = events.ItemByID(4);
  ending.Name = Game("Ending");
  ending.Trigger = 3;
  ending.SwitchCondition = true;
  ending.SwitchID = db::kSwitchDrakeDefeated;
  SetScript(ending, {{kFadeOutMusic, 0, "", {2000}},
                     {kMessage, 0, "The drake's fire dies. The lantern burns bright."},
                     {kMessageMore, 0, "Hollowmere will see the dawn again."},
                     {kEraseScreen, 0, "", {0}},
                     {kSwitches, 0, "", {0, db::kSwitchDrakeDefeated, 0, 1}},
                     {kTeleport, 0, "", {db::kMapEnding, 9, 7, 0}},
                     {kShowScreen, 0, "", {0}}});
}

void FillSystem(TVyrSystem& system, const Edition& edition) {
  system.BoatName = kVehicleSheet;
  system.BoatIndex = 0;
  system.ShipName = kVehicleSheet;
  system.ShipIndex = 1;
  system.AirshipName = kVehicleSheet;
  system.AirshipIndex = 2;
  system.TitleName = kTitlePicture;
  system.GameOverName = kGameOverPicture;
  system.SystemName = kSystemPicture;
  system.PartyCount = 2;
  system.Party.Resize(0);
  system.Party.SetU16(0, 1);
  system.Party.SetU16(1, 2);
  if (!edition.IsOlder()) {
    system.System2Name = kSystem2Picture;
    system.MenuCount = 8;
    system.MenuCommands.Resize(0);
    for (int i = 0; i < 8; ++i) system.MenuCommands.SetU16(static_cast<size_t>(i), static_cast<uint16_t>(i + 1));
    system.FrameName = kScreenFrame;
    system.ShowFrame = 0;
  }
  SetMusic(system.TitleMusic, kTitleMusic);
  SetMusic(system.BattleMusic, kBattleMusic);
  SetMusic(system.VictoryMusic, kVictoryMusic);
  SetMusic(system.InnMusic, kInnMusic);
  SetMusic(system.BoatMusic, kFieldMusic);
  SetMusic(system.ShipMusic, kVoyageMusic);
  SetMusic(system.AirshipMusic, kFieldMusic);
  SetMusic(system.GameOverMusic, kDungeonMusic);
  system.AirshipMusic.Tempo = 120;
  SetSound(system.CursorSound, "cursor");
  SetSound(system.DecisionSound, "decide");
  SetSound(system.CancelSound, "cancel");
  SetSound(system.BuzzerSound, "buzzer");
  SetSound(system.BattleStartSound, "encounter");
  SetSound(system.EscapeSound, "escape");
  SetSound(system.EnemyAttackSound, "attack");
  SetSound(system.EnemyDamagedSound, "damage");
  SetSound(system.ActorDamagedSound, "damage");
  SetSound(system.EvasionSound, "cancel");
  SetSound(system.EnemyDeathSound, "escape");
  SetSound(system.ItemUseSound, "item");
  system.TestBackdrop = kFieldBackdrop;
  system.TestPlayers.SetCount(4);
  for (int i = 0; i < 4; ++i) {
    TVyrTestPlayerItem& t = system.TestPlayers.ItemByID(i + 1);
    t.ActorId = i + 1;
    t.Level = 5;
    t.Equip0 = static_cast<uint16_t>(kActors[i].Weapon);
    t.Equip2 = static_cast<uint16_t>(kActors[i].Armour);
  }
}

void FillVocabulary(TVyrVocabulary& v) {
  auto set = [](std::string& field, const char* text) { field = Game(text); };
  set(v.MonsterAppears, " appears!");
  set(v.FirstStrike, "You caught them off guard!");
  set(v.EscapeSucceeded, "You got away.");
  set(v.EscapeFailed, "You could not get away!");
  set(v.Victory, "Victory!");
  set(v.Defeat, "The party has fallen...");
  set(v.ExpGained, " experience gained.");
  set(v.GoldFoundBefore, "Found ");
  set(v.GoldFoundAfter, ".");
  set(v.ItemFound, " found!");
  set(v.Attacks, " attacks!");
  set(v.EnemyCritical, "A critical hit!");
  set(v.ActorCritical, "A painful blow!");
  set(v.Defends, " defends.");
  set(v.Watches, " is watching.");
  set(v.GathersStrength, " gathers strength.");
  set(v.SelfDestructs, " explodes!");
  set(v.RunsAway, " runs away.");
  set(v.Transforms, " changes shape!");
  set(v.EnemyDamage, " takes damage: ");
  set(v.EnemyNoDamage, " takes no damage.");
  set(v.ActorDamage, " is hurt: ");
  set(v.ActorNoDamage, " is unhurt.");
  set(v.SkillFailure0, " resists.");
  set(v.SkillFailure1, " is not affected.");
  set(v.SkillFailure2, " dodges.");
  set(v.SkillFailure3, " shrugs it off.");
  set(v.UsesItem, " uses it.");
  set(v.Recovered, " recovered.");
  set(v.ParameterRises, " up.");
  set(v.ParameterFalls, " down.");
  set(v.DrainedFromEnemy, " drained.");
  set(v.DrainedFromActor, " drained.");
  set(v.ResistanceRises, " resistance up.");
  set(v.ResistanceFalls, " resistance down.");
  set(v.LevelUp, " reached! レベルアップ！");
  set(v.SkillLearned, " learned!");
  set(v.BattleStart, "");
  set(v.Miss, "Miss");
  TVyrVocabularyShop* shops[3] = {&v.Shop0, &v.Shop1, &v.Shop2};
  const char* greetings[3] = {"Welcome! What can I do for you?", "Fine wares for fine travellers.",
                              "いらっしゃいませ！"};
  for (int k = 0; k < 3; ++k) {
    TVyrVocabularyShop& s = *shops[k];
    set(s.Greeting, greetings[k]);
    set(s.Regreeting, "Anything else?");
    set(s.BuyCommand, "Buy");
    set(s.SellCommand, "Sell");
    set(s.LeaveCommand, "Leave");
    set(s.BuyWhat, "What would you like?");
    set(s.BuyHowMany, "How many?");
    set(s.BuyThanks, "Thank you!");
    set(s.SellWhat, "What will you sell?");
    set(s.SellHowMany, "How many?");
    set(s.SellThanks, "A pleasure doing business.");
  }
  TVyrVocabularyInn* inns[2] = {&v.Inn0, &v.Inn1};
  for (int k = 0; k < 2; ++k) {
    TVyrVocabularyInn& inn = *inns[k];
    set(inn.BeforePrice, k == 0 ? "A night's rest is " : "一晩 ");
    set(inn.AfterPrice, k == 0 ? "." : "です。");
    set(inn.Question, k == 0 ? "Will you stay?" : "お泊まりになりますか？");
    set(inn.Stay, k == 0 ? "Stay" : "泊まる");
    set(inn.Leave, k == 0 ? "Leave" : "やめる");
  }
  set(v.ItemsOwned, "Owned");
  set(v.ItemsEquipped, "Worn");
  set(v.Currency, "G");
  set(v.Fight, "Fight");
  set(v.AutoBattle, "Auto");
  set(v.Escape, "Flee");
  set(v.Attack, "Attack");
  set(v.Defend, "Defend");
  set(v.Item, "Items");
  set(v.Skill, "Skills");
  set(v.Equipment, "Equip");
  set(v.Save, "Save");
  set(v.EndGame, "Quit");
  set(v.NewGame, "New Game");
  set(v.Continue, "Continue");
  set(v.Shutdown, "Shut Down");
  set(v.Status, "Status");
  set(v.Row, "Row");
  set(v.Order, "Order");
  set(v.WaitOn, "Wait: On");
  set(v.WaitOff, "Wait: Off");
  set(v.Level, "Level");
  set(v.Hp, "HP");
  set(v.Sp, "SP");
  set(v.NormalCondition, "Normal");
  set(v.Experience, "Exp");
  set(v.LevelShort, "Lv");
  set(v.HpShort, "HP");
  set(v.SpShort, "SP");
  set(v.SpCost, "Cost");
  set(v.AttackWord, "Attack");
  set(v.DefenseWord, "Defense");
  set(v.SpiritWord, "Spirit");
  set(v.AgilityWord, "Agility");
  set(v.Slot0, "Weapon");
  set(v.Slot1, "Shield");
  set(v.Slot2, "Armour");
  set(v.Slot3, "Helmet");
  set(v.Slot4, "Charm");
  set(v.SaveHelp, "Save to which file? どこにセーブしますか？");
  set(v.LoadHelp, "Load which file? どのファイルをロードしますか？");
  set(v.FileWord, "File");
  set(v.EndGameQuestion, "Quit the game?");
  set(v.Yes, "Yes");
  set(v.No, "No");
}

void FillNames(TVyrSwitch& switches, TVyrVariable& variables) {
  const char* switchNames[] = {"Intro seen", "Met elder", "Lantern lit", "Lantern flare", "Drake defeated",
                               "Lever A", "Lever B", "Chest 1", "Chest 2", "Chest 3",
                               "Tobin joined", "Sela joined", "Door unlocked", "Golem beaten"};
  switches.SetCount(20);
  for (size_t i = 0; i < std::size(switchNames); ++i)
    switches.ItemByID(static_cast<int32_t>(i + 1)).Name = Game(switchNames[i]);
  const char* variableNames[] = {"Guess", "Lantern ticks", "Chests opened"};
  variables.SetCount(10);
  for (size_t i = 0; i < std::size(variableNames); ++i)
    variables.ItemByID(static_cast<int32_t>(i + 1)).Name = Game(variableNames[i]);
}

template <class T>
T& SectionAs(const TVyrDataBase& base, int id) {
  const TVyrDataBase::TSection* section = base.FindSection(id);
  if (!section) throw std::logic_error("no section " + std::to_string(id) + " in this edition");
  if constexpr (std::is_base_of_v<TCatalog, T>) return dynamic_cast<T&>(*section->Catalog());
  else return dynamic_cast<T&>(*section->Record());
}

}  // namespace

std::string DatabaseBytes(const Edition& edition) {
  TEditionScope scope(edition);
  TVyrDataBase base;
  FillPlayers(SectionAs<TVyrPlayer>(base, 11), edition);
  FillSkills(SectionAs<TVyrSkill>(base, 12), edition);
  FillItems(SectionAs<TVyrItem>(base, 13), edition);
  FillMonsters(SectionAs<TVyrMonster>(base, 14));
  FillMonGroups(SectionAs<TVyrMonGroup>(base, 15));
  FillGrounds(SectionAs<TVyrGround>(base, 16), edition);
  FillAttribs(SectionAs<TVyrAttrib>(base, 17));
  FillStatuses(SectionAs<TVyrStatus>(base, 18));
  FillAnimations(SectionAs<TVyrAnimation>(base, 19), edition);
  FillChipSets(SectionAs<TVyrChipSet>(base, 20));
  FillVocabulary(SectionAs<TVyrVocabulary>(base, 21));
  FillSystem(SectionAs<TVyrSystem>(base, 22), edition);
  FillNames(SectionAs<TVyrSwitch>(base, 23), SectionAs<TVyrVariable>(base, 24));
  FillCommonEvents(SectionAs<TVyrCommonEvent>(base, 25));
  if (!edition.IsOlder()) {
    FillBattle(SectionAs<TVyrBattle>(base, 29), edition);
    FillJobs(SectionAs<TVyrJob>(base, 30));
    FillAnimations2(SectionAs<TVyrAnimation2>(base, 32));
  }
  // Signature, then every section of the edition in ascending id order.
  std::vector<const TVyrDataBase::TSection*> sections;
  for (const auto& section : base.Sections()) sections.push_back(&section);
  std::sort(sections.begin(), sections.end(),
            [](const auto* a, const auto* b) { return a->Def->Id < b->Def->Id; });
  TWriteStream out;
  WriteString(out, kDataBaseSignature);
  for (const auto* section : sections) {
    TWriteStream payload;
    if (TCatalog* catalog = section->Catalog()) catalog->SaveToStream(payload);
    else section->Record()->SaveToStream(payload);
    WriteVarInt(out, static_cast<uint32_t>(section->Def->Id));
    WriteString(out, payload.Bytes());
  }
  return out.TakeBytes();
}

}  // namespace golvin::sample
