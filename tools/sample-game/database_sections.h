#pragma once
// The sections of the sample game's database, filled one by one (sample_database.cpp puts them
// together): the party's side in sample_party.cpp, the world and its enemies in
// sample_world.cpp, settings, texts and common events in sample_database.cpp.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/catalog_base.h"
#include "data/edition.h"
#include "data/vyr_music.h"

namespace golvin {
class TVyrAnimation;
class TVyrAnimation2;
class TVyrAttrib;
class TVyrChipSet;
class TVyrGround;
class TVyrItem;
class TVyrJob;
class TVyrMonGroup;
class TVyrMonster;
class TVyrPlayer;
class TVyrSkill;
class TVyrStatus;
}  // namespace golvin

namespace golvin::sample {

void SetMusic(TVyrMusic& music, const char* name);
void SetSound(TVyrSound& sound, const char* name);
// A flag block of n bytes: 1 for each id listed, 0 for the others.
void SetFlags(TDynBlock& block, int32_t& count, int32_t n, const std::vector<int32_t>& ids,
              uint8_t value = 1);

struct TActorPlan {
  const char* Name;
  const char* Title;
  int32_t Hp, Sp, Attack, Defense, Spirit, Agility;  // at level 1
  int32_t HpGain, SpGain, AttackGain, DefenseGain, SpiritGain, AgilityGain;  // per level
  int32_t Weapon, Shield, Armour, Helmet, Accessory;
  std::vector<std::pair<int32_t, int32_t>> Learnings;  // level, skill
};

extern const TActorPlan kActors[4];

void FillPlayers(TVyrPlayer& players, const Edition& edition);
void FillJobs(TVyrJob& jobs);
void FillSkills(TVyrSkill& skills, const Edition& edition);
void FillItems(TVyrItem& items, const Edition& edition);
void FillAttribs(TVyrAttrib& attribs);
void FillStatuses(TVyrStatus& statuses);
// Equipment, states and an actor for the equipment and battle rules' corner cases.
void AddRuleCases(TVyrPlayer& players, TVyrItem& items, TVyrStatus& statuses);
// Items, a skill and an actor for the menu's corner cases.
void AddMenuCases(TVyrPlayer& players, TVyrSkill& skills, TVyrItem& items);

void FillGrounds(TVyrGround& grounds, const Edition& edition);
void FillChipSets(TVyrChipSet& chipSets);
void FillAnimations(TVyrAnimation& animations, const Edition& edition);
void FillAnimations2(TVyrAnimation2& sets);
void FillMonsters(TVyrMonster& monsters);
void FillMonGroups(TVyrMonGroup& troops);

}  // namespace golvin::sample
