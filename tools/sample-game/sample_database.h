/*
 * Names the ids that the database, the common events and the maps share, and declares the function
 * that builds the database's bytes. The numbers are positions in the filled lists, so changing one
 * means moving its entry too.
 */
#pragma once
// The database of the sample game, for either edition: every section filled.
#include <string>

#include "data/edition.h"

namespace golvin::sample {

// Ids the maps refer to.
namespace db {
// Switch ids follow the order of the switchNames list in FillNames, counted from 1.
inline constexpr int kSwitchIntroSeen = 1;
inline constexpr int kSwitchMetElder = 2;
inline constexpr int kSwitchLanternLit = 3;
inline constexpr int kSwitchLanternFlare = 4;
inline constexpr int kSwitchDrakeDefeated = 5;
inline constexpr int kSwitchLeverA = 6;
inline constexpr int kSwitchLeverB = 7;
inline constexpr int kSwitchChest1 = 8;
inline constexpr int kSwitchChest2 = 9;
inline constexpr int kSwitchChest3 = 10;
inline constexpr int kSwitchTobinJoined = 11;
inline constexpr int kSwitchSelaJoined = 12;
inline constexpr int kSwitchDoorUnlocked = 13;
inline constexpr int kSwitchGolemBeaten = 14;
// Message texts on the maps use the bare number, as in \V[1] for the guess, so a new number here
// means editing those texts as well.
inline constexpr int kVariableGuess = 1;
inline constexpr int kVariableTicks = 2;
inline constexpr int kVariableChests = 3;
inline constexpr int kVariableKey = 4;
inline constexpr int kVariableReaction = 5;
inline constexpr int kVariableCounter = 6;
inline constexpr int kVariableBell = 7;
inline constexpr int kItemPotion = 1;
inline constexpr int kItemEther = 2;
inline constexpr int kItemAntidote = 3;
inline constexpr int kItemFeather = 4;
inline constexpr int kItemBronzeSword = 5;
inline constexpr int kItemOakStaff = 6;
inline constexpr int kItemDagger = 7;
inline constexpr int kItemBuckler = 8;
inline constexpr int kItemLeather = 9;
inline constexpr int kItemCap = 10;
inline constexpr int kItemCharm = 11;
inline constexpr int kItemKey = 12;
inline constexpr int kItemLanternOil = 13;
inline constexpr int kItemFireBook = 14;
inline constexpr int kItemSeed = 15;
inline constexpr int kItemEmber = 16;
inline constexpr int kItemIronSword = 17;
inline constexpr int kItemChainMail = 18;
inline constexpr int kItemCursedBlade = 19;
inline constexpr int kItemThornRing = 20;
inline constexpr int kItemSageRobe = 21;
inline constexpr int kStateWeak = 7;
inline constexpr int kStateFury = 8;
inline constexpr int kActorGrell = 5;
// The item ids go on here from 21 above. A new item id must be checked against both groups.
inline constexpr int kItemFeast = 22;
inline constexpr int kItemHolyWater = 23;
inline constexpr int kItemGloomBand = 24;
inline constexpr int kSkillSanctuary = 13;
inline constexpr int kActorStatue = 6;
inline constexpr int kTroopSlimes = 1;
inline constexpr int kTroopBats = 2;
inline constexpr int kTroopGolem = 3;
inline constexpr int kTroopDrake = 4;
// The place where FillCommonEvents puts Restore; the defeat setting and the town's crystal use it.
inline constexpr int kCommonRestore = 3;
inline constexpr int kAnimationHit = 1;
inline constexpr int kAnimationSpark = 2;
inline constexpr int kAnimationBlast = 3;
// The map tree also uses 7, for the forest area, and 8, for the garden, so neither number is free
// for another map.
inline constexpr int kMapTown = 1;
inline constexpr int kMapField = 2;
inline constexpr int kMapCave = 3;
inline constexpr int kMapHouse = 4;
inline constexpr int kMapShrine = 5;
inline constexpr int kMapEnding = 6;
}  // namespace db

// GOLVIN.vdb of the edition.
std::string DatabaseBytes(const Edition& edition);

}  // namespace golvin::sample
