// Equipment: which item fits which slot, the exchange with the inventory, two-handed and cursed
// weapons, states of worn armour, permissions, the battle item list and walking state effects.
#include <gtest/gtest.h>

#include <vector>

#include "game/vyrg_screen.h"
#include "tests/support/party_fixture.h"

namespace golvin::test {
namespace {

// Ids start at 1 because 0 stands for an empty slot, both in CanEquip and in what GetEquipment
// returns. Tests that need further items take the free ids 9 and 10.
enum : int32_t { kSword = 1, kShield, kMail, kHelmet, kRing, kGreatSword, kCursedSword, kPotion };

// Items 1 to 8 as named above; actor 1 in the party.
void Arsenal(TPartyFixture& f) {
  f.Weapon(kSword, 10);
  // The second argument is one more than the slot the piece fits: 2 puts the shield in slot 1, 5
  // puts the ring in slot 4.
  f.Armor(kShield, 2);
  f.Armor(kMail, 3);
  f.Armor(kHelmet, 4);
  f.Armor(kRing, 5);
  f.Weapon(kGreatSword, 30).TwoHanded = 1;
  // Cursed and two-handed together, so that from slot 1 it can hold slot 0 as well; the exchange
  // test relies on both flags.
  TVyrItemItem& cursed = f.Weapon(kCursedSword, 40);
  cursed.TwoHanded = 1;
  cursed.Cursed = true;
  f.Medicine(kPotion);
}

TEST(Equipment, WhatFitsWhichSlot) {
  TPartyFixture f;
  Arsenal(f);
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  struct Case {
    bool TwoWeapons;
    int32_t Slot, Item;
    bool Fits;
  };
  const Case cases[] = {
      {false, 0, kSword, true},   {false, 0, kShield, false}, {false, 1, kShield, true},
      {false, 1, kSword, false},  {true, 1, kSword, true},    {true, 1, kShield, false},
      {false, 2, kMail, true},    {false, 2, kHelmet, false}, {false, 3, kHelmet, true},
      {false, 4, kRing, true},    {false, 4, kPotion, false}, {false, 0, 0, true},
      {false, 0, 99, false},  // beyond the database's items: refused before any record is read
  };
  for (const Case& c : cases) {
    // Set anew for each row, since one actor serves the whole table and this flag alone turns slot
    // 1 from a shield slot into a weapon slot.
    actor.TwoWeapons = c.TwoWeapons;
    EXPECT_EQ(actor.CanEquip(c.Slot, c.Item), c.Fits)
        << "slot " << c.Slot << " item " << c.Item << (c.TwoWeapons ? " with two weapons" : "");
  }
}

TEST(Equipment, PermissionByActorOrByClassPosition) {
  TPartyFixture f;
  // The two permission tables give opposite answers for the same two actors, so a check that reads
  // the wrong table fails both ways. An id's flag sits at id - 1: actor 2 reads byte 1.
  TVyrItemItem& mail = f.Armor(kMail, 3);
  f.DbActor(2);
  f.DbClass(1);
  mail.ActorCount = 2, mail.ActorFlags.Bytes = {0, 1};  // actor 2 only
  mail.JobCount = 2, mail.JobFlags.Bytes = {1, 0};      // position 1 (no class) only
  f.DbActor(2).JobID = 1;
  f.NewGame();
  EXPECT_FALSE(f.Actor(1).CanEquip(2, kMail));
  EXPECT_TRUE(f.Actor(2).CanEquip(2, kMail));
  // Switched after NewGame, so CanEquip has to consult the setting at each call and not keep an
  // answer from the start of the game.
  DbSystem->EquipByJob = 1;  // by class id + 1: actor 1 (class 0) at 1, actor 2 (class 1) at 2
  EXPECT_TRUE(f.Actor(1).CanEquip(2, kMail));
  EXPECT_FALSE(f.Actor(2).CanEquip(2, kMail));
}

TEST(Equipment, TwoHandedExchangeAndTheCurse) {
  TPartyFixture f;
  Arsenal(f);
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  TVyrgPartyInfo& party = f.Party();
  // Equip takes the piece out of the inventory, so both are put there first; the counts of 0
  // further down show them leaving.
  party.AddItem(kShield, 1);
  party.AddItem(kGreatSword, 1);
  actor.Equip(1, kShield);
  EXPECT_EQ(party.GetItemCount(kShield), 0);
  actor.Equip(0, kGreatSword);  // the shield goes back to the inventory
  EXPECT_EQ(actor.GetEquipment(0), kGreatSword);
  EXPECT_EQ(actor.GetEquipment(1), 0);
  EXPECT_EQ(party.GetItemCount(kShield), 1);
  EXPECT_EQ(party.GetItemCount(kGreatSword), 0);

  // A cursed two-handed weapon in slot 1 holds slot 0: nothing changes, nothing is unequipped.
  actor.TwoWeapons = true;
  // This bypasses the inventory: the great sword it replaces is not handed back. Its count is 0
  // here, becomes 1 with the AddItem below, and is still 1 at the end.
  actor.SetEquipmentDirect(0, kSword);
  // Written straight into the array, so no exchange runs and the sword stays in slot 0 beside a
  // two-handed weapon.
  actor.Equipment[1] = kCursedSword;
  party.AddItem(kGreatSword, 1);
  // The sword in slot 0 is not cursed itself; both this call and the Unequip after it are refused
  // because of slot 1 alone.
  actor.Equip(0, kGreatSword);
  actor.Unequip(0);
  EXPECT_EQ(actor.GetEquipment(0), kSword);
  EXPECT_EQ(actor.GetEquipment(1), kCursedSword);
  EXPECT_EQ(party.GetItemCount(kGreatSword), 1);
}

TEST(Equipment, RemovingAnAccessoryDropsItsKeptStateUnlessAnotherPieceInflictsIt) {
  TPartyFixture f;
  Arsenal(f);
  f.State(2).Persistence = 1;
  // Both pieces inflict the same state from different slots, 3 and 4, so they can be worn together
  // and taken off one at a time.
  for (int32_t id : {kHelmet, kRing}) {
    TVyrItemItem& piece = f.DbItem(id);
    piece.StateMode = 1;
    TPartyFixture::Flag(piece.StateFlags, piece.StateCount, 2);
  }
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  f.Party().AddItem(kRing, 1);
  f.Party().AddItem(kHelmet, 1);
  actor.Equip(4, kRing);
  EXPECT_TRUE(actor.HoldsState(2));
  // The helmet goes on before the ring comes off. Without that overlap the state would have no
  // second source and the first removal would end it.
  actor.Equip(3, kHelmet);
  actor.Unequip(4);
  EXPECT_TRUE(actor.HoldsState(2));  // the helmet still inflicts it
  actor.Unequip(3);
  EXPECT_FALSE(actor.HoldsState(2));
}

TEST(Equipment, EquippableItemsOfTheInventory) {
  TPartyFixture f;
  Arsenal(f);
  // Both are body armour like the mail, so slot 2 has three candidates and permission alone rules
  // one of them out.
  for (int32_t id : {9, 10}) f.Armor(id, 3);
  TVyrItemItem& forbidden = f.DbItem(10);
  // One flag, for actor 1, set to 0: armour 10 is held but refused.
  forbidden.ActorCount = 1, forbidden.ActorFlags.Bytes = {0};
  f.NewGame();
  // The casts give the list one element type, without which the loop would not compile. Two of
  // each are added to show that kinds are counted, not pieces.
  for (int32_t id : {int32_t{kMail}, 9, 10, int32_t{kRing}}) f.Party().AddItem(id, 2);
  TVyrgPlayerItem& actor = f.Actor(1);
  EXPECT_EQ(actor.CountEquippableItems(2), 3);  // the empty choice, mail and armour 9
  EXPECT_EQ(actor.GetEquippableItem(2, 0), kMail);
  EXPECT_EQ(actor.GetEquippableItem(2, 1), 9);
  // The empty choice comes after the real items and counts as an entry: indexes 0 and 1 are
  // armour, 2 is empty.
  EXPECT_EQ(actor.GetEquippableItem(2, 2), 0);
}

TEST(BattleItems, InventoryAndUsableEquipmentMergeUpTo99) {
  TPartyFixture f;
  Arsenal(f);
  TVyrItemItem& rod = f.Weapon(9);
  // This is what gives a worn weapon a place in the battle list.
  rod.CastsSkill = true;
  f.NewGame();
  // The rod is added before the potion yet comes second in the list, so the order of adding does
  // not decide the order shown.
  f.Party().AddItem(9, 98);
  f.Party().AddItem(kPotion, 3);
  TVyrgPlayerItem& actor = f.Actor(1);
  // Leaves the 98 in the inventory alone. An exchange would take one out, and the merged count
  // would be 97 + 1 = 98.
  actor.SetEquipmentDirect(0, 9);
  actor.BuildBattleItemList();
  ASSERT_EQ(actor.BattleItemCount, 2);
  EXPECT_EQ(actor.GetBattleItem(0), kPotion);
  EXPECT_EQ(actor.GetBattleItemCount(0), 3);
  EXPECT_EQ(actor.GetBattleItem(1), 9);
  EXPECT_EQ(actor.GetBattleItemCount(1), 99);  // 98 + 1
  EXPECT_EQ(actor.GetBattleItem(2), 0);
}

TEST(EquipmentAbilities, TheHandInUseDecidesSomeAndEitherWeaponOthers) {
  TPartyFixture f;
  TVyrItemItem& left = f.Weapon(1);
  left.HitRate = 70, left.SPCost = 3, left.AttacksTwice = true, left.AnimationID = 11;
  TVyrItemItem& right = f.Weapon(2);
  // First strike is on this weapon alone, yet it is expected with either hand in use. The rate -1
  // means no rate of its own, which gives the unarmed 90.
  right.HitRate = -1, right.IgnoresEvasion = true, right.FirstStrike = true, right.AnimationID = 12;
  TVyrItemItem& shield = f.Armor(3, 2);
  shield.HalvesSP = true;
  f.DbActor(1).UnarmedAnimationID = 13;
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  EXPECT_EQ(actor.GetWeaponAnimation(), 13);  // unarmed
  EXPECT_EQ(actor.GetHitRate(), 90);
  actor.TwoWeapons = true;
  actor.SetEquipmentDirect(0, 1);
  actor.SetEquipmentDirect(1, 2);
  struct Case {
    int32_t Hand, HitRate, SPCost;
    bool Twice, IgnoresEvasion;
  };
  // Slot 0's weapon: rate 70, cost 3, two strikes; slot 1's: rate -1 (90), cost 0, ignores evasion.
  const Case cases[] = {{0, 70, 3, true, false}, {1, 90, 0, false, true}};
  for (const Case& c : cases) {
    actor.HandInUse = c.Hand;
    EXPECT_EQ(actor.GetHitRate(), c.HitRate) << "hand " << c.Hand;
    EXPECT_EQ(actor.GetWeaponSPCost(), c.SPCost) << "hand " << c.Hand;
    EXPECT_EQ(actor.HasDoubleAttack(), c.Twice) << "hand " << c.Hand;
    EXPECT_EQ(actor.IgnoresEvasion(), c.IgnoresEvasion) << "hand " << c.Hand;
    EXPECT_TRUE(actor.HasFirstStrike());  // any equipped weapon
  }
  // The loop left HandInUse at 1, so the animations go by slot and not by the hand in use.
  EXPECT_EQ(actor.GetWeaponAnimation(), 11);
  EXPECT_EQ(actor.GetSecondWeaponAnimation(), 12);
  // The halving piece is not worn yet; two weapons alone do not halve the cost.
  EXPECT_FALSE(actor.HalvesSPCost());
  actor.TwoWeapons = false;
  actor.SetEquipmentDirect(1, 3);  // a shield in slot 1 counts as armour
  EXPECT_TRUE(actor.HalvesSPCost());
  EXPECT_EQ(actor.GetSecondWeaponAnimation(), 0);
}

TEST(WalkingStates, DamageEveryFifthStepNeverKills) {
  TPartyFixture f;
  TVyrStatusItem& poison = f.State(2);
  poison.HPMapSteps = 5, poison.HPMapAmount = 4;  // direction 0: a loss
  // Sets the HP that the series below starts from, 10.
  TPartyFixture::FlatCurve(f.DbActor(1), 0, 10);
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  actor.AddState(2);
  std::vector<int32_t> hp, flashes;
  for (int step = 1; step <= 15; ++step) {
    // Cleared before each step, so a level above 0 afterwards was raised by this very step.
    GameScreen->FlashLevel = 0, GameScreen->FlashFrames = 0;
    // The step is counted before the effects look at the counter; in the other order the first
    // loss would not fall on step 5.
    f.Party().CountStep();
    actor.ApplyWalkingStateEffects();
    hp.push_back(actor.HP);
    int32_t r = 0, g = 0, b = 0, level = 0;
    GameScreen->GetFlash(r, g, b, level);
    if (level > 0) {
      EXPECT_EQ(std::vector<int32_t>({r, g, b, level, GameScreen->FlashFrames}), std::vector<int32_t>({31, 10, 10, 20, 6}));
      flashes.push_back(step);
    }
  }
  // 10 -> 6 at step 5, 2 at step 10, floored at 1 at step 15; the screen flashes each time.
  EXPECT_EQ(hp, (std::vector<int32_t>{10, 10, 10, 10, 6, 6, 6, 6, 6, 2, 2, 2, 2, 2, 1}));
  EXPECT_EQ(flashes, (std::vector<int32_t>{5, 10, 15}));
}

}  // namespace
}  // namespace golvin::test
