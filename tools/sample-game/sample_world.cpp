// The world of the sample game's database: terrains, the chip set, battle animations, battler
// animation sets, monsters and troops.
#include "tools/sample-game/database_sections.h"

#include <algorithm>
#include <vector>

#include "data/vyr_animation.h"
#include "data/vyr_animation2.h"
#include "data/vyr_chip_set.h"
#include "data/vyr_ground.h"
#include "data/vyr_mon_group.h"
#include "data/vyr_monster.h"
#include "tools/sample-game/sample_database.h"
#include "tools/sample-game/sample_names.h"
#include "tools/sample-game/script_lines.h"

namespace golvin::sample {

using namespace cmd;

// ---- Terrains, chip set, battle animations ---------------------------------------------

void FillGrounds(TVyrGround& grounds, const Edition& edition) {
  // One row per terrain. The rows are filled by position, so a field added or moved here must be
  // added or moved in all twelve rows as well.
  struct TPlan {
    const char* Name;
    int32_t Rate;
    const char* Backdrop;
    bool Boat, Ship, AirPass, AirLand;
    uint8_t Depth;
    int32_t Damage;
  };
  // Row order fixes the terrain IDs: row i becomes ID i + 1, so Grass is 1, Wall is 11 and Tall
  // Grass is 12. The terrain table in FillChipSets and the terrain flags of the slime troop refer
  // to these numbers, so add new terrains at the end and raise the count of 12 in the array, in
  // SetCount and in the loop.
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
    // Only Swamp (1) and Lava (5) have damage above zero, so only they get a footstep sound and
    // the flag that limits it to damaging steps.
    if (plans[i].Damage > 0) SetSound(g.FootstepSound, "damage");
    g.FootstepOnDamageOnly = plans[i].Damage > 0;
  }
  // For the older edition these fields are left untouched, and Grass and Forest keep just the
  // values from the table.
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
  // The hedge is a wall top: closed, but its top edge may be walked under a star roof.
  const uint16_t terrains[18 + tile::kLowerChipCount] = {
      4, 4, 5, 6, 1, 10, 1, 12, 8, 11, 2, 3, 1, 11, 9, 11, 6, 7,
      1, 1, 6, 6, 6, 6, 11, 11, 11, 11, 7, 7, 7, 6, 6, 7, 6, 11, 11, 11, 6, 6, 6, 1};
  // Runs parallel to the terrain table: index n describes the same chip in both. Index 13, for
  // example, is the hedge, with terrain 11 (Wall) above and 0x20 here. Plain ground such as grass
  // carries 15, all four low bits, and water carries 0. A list shorter than the array is padded
  // with zeros without a compile error, so extend both tables whenever kLowerChipCount grows.
  const uint8_t lower[18 + tile::kLowerChipCount] = {
      0, 0, 0, 0, 15, 15, 15, 15, 15, 0, 15, 0, 15, 0x20, 15, 0, 15, 15,
      15, 15, 15, 15, 15, 15, 0, 0, 0, 0, 15, 15, 15, 0x40, 15, 15, 15, 0, 0, 0, 15, 15, 15, 15};
  for (int i = 0; i < 18 + tile::kLowerChipCount; ++i) {
    c.Terrains[i] = terrains[i];
    c.LowerFlags[i] = lower[i];
  }
  // 31 is 15 with the bit 0x10 added, so the first and twelfth chips differ from the fifteenth,
  // which has plain 15, in that one bit.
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
    // Number of different pictures taken from the sheet, which are spread over Frames and need not
    // equal it.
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
    // Emptied first because the two timings below are appended; without this, filling an existing
    // record again would double them.
    a.Timings.Clear();
    TVyrAnimationTimingItem& t = a.Timings.Add();
    t.Frame = 1;
    SetSound(t.Sound, plans[i].Sound);
    TVyrAnimationTimingItem& flash = a.Timings.Add();
    flash.Frame = 3;
    // The third animation, Blast, gets flash scope 2 and a shake; Hit and Spark get scope 1 and
    // none.
    flash.FlashScope = i == 2 ? 2 : 1;
    flash.FlashStrength = 20;
    flash.Shake = i == 2 ? 1 : 0;
    a.Patterns.SetCount(plans[i].Frames);
    for (int f = 0; f < plans[i].Frames; ++f) {
      TVyrAnimationPatternItem& p = a.Patterns.ItemByIndex(f);
      p.Cells.SetCount(1);
      TVyrAnimationCellItem& cell = p.Cells.ItemByIndex(0);
      // Integer division spreads the cells over the frames, and since f stays below Frames the
      // result stays below Cells. Spark (10 frames, 5 cells) holds each cell for two frames. Hit
      // (8 frames, 10 cells) runs 0, 1, 2, 3, 5, 6, 7, 8 and so skips cells 4 and 9.
      cell.CellIndex = f * plans[i].Cells / plans[i].Frames;
      // Grows by 5 a frame, so a longer animation ends larger: Hit reaches 135 at frame index 7,
      // Blast 155 at index 11.
      cell.Zoom = 100 + 5 * f;
      // The last two frames are drawn half transparent, so the effect fades instead of stopping
      // abruptly.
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
      // Poses 0 to 11 use the sheet row of the same number; any further pose falls back to row 0.
      p.Row = pose < 12 ? pose : 0;
    }
    // Only the second set has this pose shown as a battle animation. The animation ID below is
    // stored in all four sets, but the flag is 0 in the others.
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

namespace {

constexpr uint8_t kBasicAction = 0, kSkillAction = 1;
constexpr uint8_t kWhenTurn = 2, kWhenOwnHP = 4;

// An action: a basic action (0 attack, 1 defend) or a skill by id, taken while the condition
// holds (always when none is given).
void AddAction(TVyrMonsterItem& monster, uint8_t kind, int32_t what, int32_t rating,
               uint8_t condition = 0, int32_t conditionA = 0, int32_t conditionB = 0) {
  TVyrMonsterActItem& act = monster.Actions.Add();
  act.ActionKind = kind;
  // The kind decides which field receives the number; the other one keeps the value it had when
  // the action was added.
  if (kind == kBasicAction) act.BasicAction = static_cast<uint8_t>(what);
  else act.SkillID = what;
  act.Condition = condition;
  // The meaning of the pair depends on the condition. For kWhenOwnHP it is a range in percent: 0
  // and 50 mean at most half HP.
  act.ConditionA = conditionA;
  act.ConditionB = conditionB;
  act.Rating = rating;
}

}  // namespace

void FillMonsters(TVyrMonster& monsters) {
  struct TPlan {
    const char* Name;
    int32_t Hp, Sp, Attack, Defense, Spirit, Agility, Exp, Gold, Drop;
  };
  // Row i becomes monster ID i + 1. The AddAction calls below and the members in FillMonGroups use
  // these IDs: 1 slime, 2 bat, 3 golem, 4 drake.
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
    // This clearing means that the special actions must be added after the loop; added earlier,
    // they would be lost. Every monster starts with a plain attack at rating 6, against which the
    // later ratings are set.
    m.Actions.Clear();
    AddAction(m, kBasicAction, 0, 6);  // attack
  }
  // The bat may put the party to sleep; the golem guards when hurt; the drake breathes fire
  // from the second turn on and rages below half its HP.
  AddAction(monsters.ItemByID(2), kSkillAction, 5, 3);
  // Rating 7 puts guarding above the golem's attack at 6, but only while its HP is between 0 and
  // 40 percent.
  AddAction(monsters.ItemByID(3), kBasicAction, 1, 7, kWhenOwnHP, 0, 40);
  AddAction(monsters.ItemByID(4), kSkillAction, 2, 8, kWhenTurn, 2, 2);
  AddAction(monsters.ItemByID(4), kSkillAction, 3, 9, kWhenOwnHP, 0, 50);
  TVyrMonsterItem& golem = monsters.ItemByID(3);
  // The count and the size of the byte table have to agree, here 6 and 6; the same holds for the
  // five attribute ranks below.
  golem.StateRankCount = 6;
  golem.StateRanks.Resize(6);
  // Gives every entry the same rank first, so the single SetU8 exceptions must follow. Their
  // offsets start at zero: offset 2 is the third state.
  std::fill(golem.StateRanks.Bytes.begin(), golem.StateRanks.Bytes.end(), 1);
  golem.StateRanks.SetU8(2, 4);  // sleep does not take
  golem.AttributeRankCount = 5;
  golem.AttributeRanks.Resize(5);
  std::fill(golem.AttributeRanks.Bytes.begin(), golem.AttributeRanks.Bytes.end(), 2);
  golem.AttributeRanks.SetU8(1, 0);  // blunt weapons crack it
  golem.AttributeRanks.SetU8(0, 3);
}

namespace {

// Members are numbered from zero in the order they are added, and the battle pages address them by
// that number.
void AddMember(TVyrMonGroupItem& troop, int32_t monster, int32_t x, int32_t y, bool hidden = false) {
  TVyrMonGroupMonsterItem& m = troop.Members.Add();
  m.MonsterID = monster;
  m.X = x;
  m.Y = y;
  m.Hidden = hidden;
}

}  // namespace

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
  // Added second, so this hidden bat is member 1, the number that the script of the ambush page
  // passes to bring it in.
  AddMember(golem, 2, 180, 70, true);
  // A bat joins the golem on the third turn.
  TVyrBattleEventPageItem& ambush = golem.Pages.ItemByIndex(0);
  // The flag selects which trigger fields count: 0x08 goes with the turn fields, and on the
  // drake's pages 0x20 goes with enemy HP and 0x10 with exhaustion. Change the flag and its fields
  // together.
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
  // The drake is the only member of its troop, hence index 0. The page reacts once its HP lies
  // between 0 and 50 percent.
  wounded.Trigger.EnemyIndex = 0;
  wounded.Trigger.EnemyHPMin = 0;
  wounded.Trigger.EnemyHPMax = 50;
  // The second value of each line is its nesting depth. The script branches on the lantern switch:
  // one side shows the flinch and changes the drake's HP by 30, the other only shows the fury
  // message. Each branch closes with its own kBlockEnd at depth 1, and the last line ends the
  // whole branch at depth 0.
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

}  // namespace golvin::sample
