// The party's side of the sample game's database: actors, jobs, skills, items, attributes, states.
#include "tools/sample-game/database_sections.h"

#include <algorithm>
#include <vector>

#include "data/vyr_attrib.h"
#include "data/vyr_item.h"
#include "data/vyr_job.h"
#include "data/vyr_player.h"
#include "data/vyr_skill.h"
#include "data/vyr_status.h"
#include "tools/sample-game/sample_database.h"
#include "tools/sample-game/sample_names.h"
#include "tools/sample-game/script_lines.h"

namespace golvin::sample {

// ---- Actors and jobs -------------------------------------------------------------------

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

namespace {

// Works for player and job records alike, since both offer SetStatAtLevel. Each value is base +
// gain * (level - 1) plus a rounded-down share of the level squared: a sixth for stats 0 and 1, a
// thirtieth for the rest. With base 60 and gain 18 in stat 0, level 1 gives 60 + 0 + 0 = 60, and
// level 10 gives 60 + 162 + 16 = 238.
template <class Record>
void FillCurves(Record& record, const TActorPlan& a, int32_t levels) {
  // The position in these three arrays is the stat number handed to SetStatAtLevel, so base, gain
  // and cap must keep the same order. Stats 0 and 1 also get the steeper growth term below.
  const int32_t base[6] = {a.Hp, a.Sp, a.Attack, a.Defense, a.Spirit, a.Agility};
  const int32_t gain[6] = {a.HpGain, a.SpGain, a.AttackGain, a.DefenseGain, a.SpiritGain, a.AgilityGain};
  // The cap does real work for stat 1: base 30 with gain 6 comes to 30 + 588 + 1633 = 2251 at
  // level 99, which is cut to 999.
  const int32_t cap[6] = {9999, 999, 999, 999, 999, 999};
  for (int stat = 0; stat < 6; ++stat)
    for (int32_t level = 1; level <= levels; ++level)
      record.SetStatAtLevel(stat, level, std::min(cap[stat], base[stat] + gain[stat] * (level - 1) +
                                                              (level * level) / (stat < 2 ? 6 : 30)));
}

}  // namespace

// Builds the player records from kActors, where entry i becomes ID i + 1. The skill, item, state
// and attribute IDs stored here point into the tables filled by the other functions, so a change
// of order there changes what an actor knows, wears or resists.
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
    // This sets only the level limit. The curves below are filled for all CurveLevels() levels,
    // whichever limit applies.
    p.MaxLevel = edition.IsOlder() ? 50 : 99;
    p.CriticalFrequency = i == 2 ? 15 : 30;
    FillCurves(p, a, TVyrPlayerItem::CurveLevels());
    p.ExpBase = edition.IsOlder() ? 20 : 25;
    p.ExpIncrease = edition.IsOlder() ? 20 : 30;
    // The array order is the slot number. A zero in the plan is passed on as it stands; item
    // records are numbered from 1, so it matches none of them.
    const int32_t equipment[5] = {a.Weapon, a.Shield, a.Armour, a.Helmet, a.Accessory};
    for (int slot = 0; slot < 5; ++slot) p.SetInitialEquipment(slot, equipment[slot]);
    p.UnarmedAnimationID = db::kAnimationHit;
    // Clearing first keeps a second fill of the same record from adding the learnings twice.
    p.Learnings.Clear();
    // The pairs are level first, then skill ID. Aren's {4, 6} means skill 6 at level 4, which is
    // kSkills[5], Rally.
    for (const auto& [level, skill] : a.Learnings) {
      TVyrPlayerLearningItem& l = p.Learnings.Add();
      l.Level = level;
      l.SkillID = skill;
    }
    // These sizes must match the six records of FillStatuses and the five of FillAttribs. They are
    // set before the ranks below are written into the tables.
    p.SetStateCount(6);
    p.SetAttributeCount(5);
    // Rank positions count from 0 while state IDs count from 1, so position 1 belongs to state 2,
    // Poison. The attribute line below follows the same rule: position 2 belongs to attribute 3,
    // Fire.
    p.StateRanks.SetU8(1, i == 3 ? 4 : 2);  // the shrine keeper shrugs off poison
    p.AttributeRanks.SetU8(2, i == 1 ? 3 : 2);
    if (!edition.IsOlder()) {
      // Actor i gets job i + 1, and FillJobs builds that job from the same kActors entry, so the
      // two agree on curves and learnings.
      p.JobID = i + 1;
      p.Animation2ID = i + 1;
      // Each actor stands 12 to the right of and 28 below the one before: (240, 64), (252, 92),
      // (264, 120), (276, 148).
      p.BattleX = 240 + 12 * i;
      p.BattleY = 64 + 28 * i;
      // The first actor has command 3 where the others have 2. The record holds six entries, and
      // -1 fills those left over.
      const int32_t commands[6] = {1, i == 0 ? 3 : 2, 4, 5, -1, -1};
      for (int c = 0; c < 6; ++c) p.BattleCommands[c] = commands[c];
    }
  }
  // ID 3 is entry 2 of kActors, the same one FillJobs marks with i == 2. This stands outside the
  // edition check, so it holds for both editions.
  players.ItemByID(3).TwoWeapons = true;
}

// Builds one job per actor plan, in the same order, so that JobID = i + 1 in FillPlayers finds the
// matching job. It takes no edition and always writes the same experience values, 25 and 30, which
// FillPlayers uses for the newer edition.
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
    // The same list as in FillPlayers, except that a job also has command 6 in the fifth place.
    const int32_t commands[6] = {1, i == 0 ? 3 : 2, 4, 5, 6, -1};
    for (int c = 0; c < 6; ++c) j.BattleCommands[c] = commands[c];
  }
}

// ---- Skills, items, attributes, states -------------------------------------------------

namespace {

// One row of kSkills, filled by position, so a new field must go at the same place in each row.
// States and Attributes hold IDs counted from 1, which SetFlags turns into flag tables.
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

// The place in this table fixes the skill's ID: row 0 is skill 1. The learnings in kActors, the
// SkillID values in FillItems and the special cases at the end of FillSkills use these numbers, so
// add new skills at the end.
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

}  // namespace

void FillSkills(TVyrSkill& skills, const Edition& edition) {
  skills.SetCount(12);
  for (int i = 0; i < 12; ++i) {
    const TSkillPlan& k = kSkills[i];
    TVyrSkillItem& s = skills.ItemByID(i + 1);
    s.Name = Game(k.Name);
    s.Description = Game(k.Description);
    // The std::string is needed because two plain character pointers cannot be added. The leading
    // space leaves room for a name in front, as in the state messages.
    s.Message1 = Game(std::string(" casts ") + k.Name + "!");
    s.Kind = k.Kind;
    s.SPCost = k.Cost;
    s.Scope = k.Scope;
    s.BasePower = k.Power;
    // Homeward, Slip Away and Kindle have no animation in the plan; they get record 1 so that the
    // ID is never zero.
    s.AnimationID = k.Animation > 0 ? k.Animation : 1;
    SetSound(s.Sound, k.Sound);
    s.AffectsHP = k.Hp;
    s.AffectsSP = k.Sp;
    s.AffectsAttack = k.Attack;
    s.Absorbs = k.Absorbs;
    // Kind 4 draws on attack alone and other kinds on spirit alone. Twin Cut therefore gets 10 and
    // 0, and Fire gets 0 and 3.
    s.AttackInfluence = k.Kind == 4 ? 10 : 0;
    s.SpiritInfluence = k.Kind == 4 ? 0 : 3;
    SetFlags(s.StateFlags, s.StateCount, 6, k.States);
    SetFlags(s.AttributeFlags, s.AttributeCount, 5, k.Attributes);
    if (!edition.IsOlder()) s.StateEffect = k.StateEffect;
  }
  // Skill 10 is Kindle. It uses the same switch as the lantern oil in FillItems, so both lead to
  // the same event.
  skills.ItemByID(10).SwitchID = db::kSwitchLanternFlare;
  skills.ItemByID(10).SwitchOnMap = true;
  if (!edition.IsOlder()) {
    skills.ItemByID(2).CostMode = 0;
    // Skill 12 is Dawn. Its flat cost of 14 from the plan stays in SPCost beside the percentage;
    // the older edition gets the flat cost only.
    skills.ItemByID(12).CostMode = 1;
    skills.ItemByID(12).CostPercent = 20;
  }
}

namespace {

struct TItemPlan {
  const char* Name;
  const char* Description;
  uint8_t Kind;
  int32_t Price;
};

// Row i becomes item i + 1, and FillItems then adds details through the db::kItem constants. Rows
// and constants must agree, or a name ends up with another item's effects.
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

}  // namespace

// Works in two passes: the loop gives each item its shared fields from kItems, then single
// assignments add what only some items have.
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
  // The written return type matters: without it the lambda would return a copy, and the
  // assignments below would be lost.
  auto item = [&](int id) -> TVyrItemItem& { return items.ItemByID(id); };
  item(db::kItemPotion).HPAmount = 50;
  item(db::kItemEther).SPAmount = 20;
  // The IDs are those of FillStatuses: 2 is Poison here, 1 is Fallen for the reviving item, and 3
  // is Sleep for the cap.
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
  // Actors 1 and 3 are flagged for the swords, 2 and 4 for the staff. This agrees with the
  // starting weapons in kActors, so keep both in step.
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
  // Skill 2 is Fire, for the book as for the ember stone below.
  item(db::kItemFireBook).SkillID = 2;
  item(db::kItemSeed).AttackGain = 2;
  item(db::kItemEmber).SkillID = 2;
  item(db::kItemEmber).Uses = 3;
  if (!edition.IsOlder()) {
    // How the weapons look in the side-view battle: one entry per actor.
    const int weapons[3] = {db::kItemBronzeSword, db::kItemOakStaff, db::kItemDagger};
    // These numbers are the rows WriteWeapons draws: sword, staff, dagger. The iron sword below
    // shares row 0 and differs by its movement and afterimages.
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
    // The names from index 2 on, Fire, Ice and Holy, count as magical; Blade and Blunt do not.
    a.Magical = i >= 2 ? 1 : 0;
  }
}

// The IDs set here are used by number elsewhere: skills and items refer to states 1, 2 and 3, and
// FillPlayers ranks state 2. Fields not named here keep whatever the record held after SetCount.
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

}  // namespace golvin::sample
