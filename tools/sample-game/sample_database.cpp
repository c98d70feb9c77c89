/*
 * Builds the sample game's database in memory and returns it as one block of bytes. DatabaseBytes
 * opens an edition scope, creates the database object, looks up each section by its numeric id and
 * passes it to a fill function, leaving out three sections for the older edition. Sections refer
 * to each other by id, mostly through the constants in namespace db, so an id changed there must
 * still match the order in which names and events are filled in here.
 */
#include "tools/sample-game/sample_database.h"

#include "tools/sample-game/database_sections.h"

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

// Clears the record first, so nothing left from an earlier use stays beside the new name. Any
// other setting must therefore be made after this call, as FillSystem does with the airship's
// tempo.
void SetMusic(TVyrMusic& music, const char* name) {
  music.Clear();
  music.Name = name;
}

// Keeps the order of SetMusic: clear, then name, so further fields have to be set afterwards.
void SetSound(TVyrSound& sound, const char* name) {
  sound.Clear();
  sound.Name = name;
}

// Sets the count and the block together, so the stored count equals the number of bytes. Ids are
// one-based and land at byte id - 1: with n = 5 and ids {2, 5}, bytes 1 and 4 get the value and
// the others stay zero. Ids outside 1 to n are skipped, and a duplicate just writes its byte
// again. n must not be negative, because it is cast to size_t.
void SetFlags(TDynBlock& block, int32_t& count, int32_t n, const std::vector<int32_t>& ids,
              uint8_t value) {
  count = n;
  block.Resize(static_cast<size_t>(n));
  // Zeroes the whole block, so a block that was filled before doesn't carry old flags over to the
  // new ids.
  std::fill(block.Bytes.begin(), block.Bytes.end(), 0);
  for (int32_t id : ids)
    if (id >= 1 && id <= n) block.SetU8(static_cast<size_t>(id - 1), value);
}

namespace {

using namespace cmd;

// ---- Battle settings, common events, system, vocabulary, names -------------------------

void FillBattle(TVyrBattle& battle) {
  struct TCommand {
    const char* Name;
    int32_t Kind;
  };
  // The place in this table gives the command's id, counted from 1, while Kind counts from 0:
  // "Defend" is command 4 with kind 3.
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
  // Cell (10, 12) of the town lies on the grass just below the east-west road that Town paints on
  // rows 10 and 11. A change to that layout has to keep this cell free.
  battle.DefeatMapID = db::kMapTown;
  battle.DefeatX = 10;
  battle.DefeatY = 12;
  battle.TranslucentWindows = true;
}

// Fills five common events whose ids are their positions. Trigger 4 goes to the two that run in
// parallel while their switch is on, trigger 3 to the two scenes started by a switch, and trigger
// 5 to Restore, which has no switch and runs when called, for example by the town's crystal.
void FillCommonEvents(TVyrCommonEvent& events) {
  events.SetCount(5);
  TVyrCommonEventItem& glow = events.ItemByID(1);
  glow.Name = Game("Lantern glow");
  glow.Trigger = 4;
  glow.SwitchCondition = true;
  glow.SwitchID = db::kSwitchLanternLit;
  // Waits are in tenths of a second, so 20 is two seconds. The wait also spaces the counting out:
  // each pass of the repeating event adds one to the tick variable.
  SetScript(glow, {{kWait, 0, "", {20, 0}},
                   {kVariables, 0, "", {0, db::kVariableTicks, 0, 1, 0, 1, 0}}});
  TVyrCommonEventItem& flare = events.ItemByID(2);
  flare.Name = Game("Lantern flare");
  flare.Trigger = 3;
  flare.SwitchCondition = true;
  flare.SwitchID = db::kSwitchLanternFlare;
  // The last number of a switch command is 0 for on and 1 for off. The script turns the lantern on
  // and then its own switch off; without that last step the scene would start again as soon as it
  // ended.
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
  // The screen is erased before the teleport and shown again after it, so the change of map isn't
  // seen. The switch goes off on the way, or the scene would start again on the ending map; it is
  // therefore no lasting record that the drake fell.
  SetScript(ending, {{kFadeOutMusic, 0, "", {2000}},
                     {kMessage, 0, "The drake's fire dies. The lantern burns bright."},
                     {kMessageMore, 0, "Hollowmere will see the dawn again."},
                     {kEraseScreen, 0, "", {0}},
                     {kSwitches, 0, "", {0, db::kSwitchDrakeDefeated, 0, 1}},
                     {kTeleport, 0, "", {db::kMapEnding, 9, 7, 0}},
                     {kShowScreen, 0, "", {0}}});
  // A parallel event that waits: the town bell counts every five seconds once the elder is met.
  TVyrCommonEventItem& bell = events.ItemByID(5);
  bell.Name = Game("Town bell");
  bell.Trigger = 4;
  bell.SwitchCondition = true;
  bell.SwitchID = db::kSwitchMetElder;
  SetScript(bell, {{kWait, 0, "", {50}},
                   {kVariables, 0, "", {0, db::kVariableBell, 0, 1, 0, 1, 0}}});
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
  // The count must equal the number of actor ids written below. The block is resized to zero
  // first, so the two writes rely on SetU16 extending it.
  system.PartyCount = 2;
  system.Party.Resize(0);
  system.Party.SetU16(0, 1);
  system.Party.SetU16(1, 2);
  // The second system picture, the menu list and the screen frame are set for the newer edition
  // alone; in the older one these fields keep their defaults.
  if (!edition.IsOlder()) {
    system.System2Name = kSystem2Picture;
    system.MenuCount = 8;
    // Writes the numbers 1 to 8 in order. MenuCount has to change together with the loop's bound.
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
  // Has to follow SetMusic, which clears the record. The tempo is all that sets the airship's
  // music apart from the boat's, as both use the same piece.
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
  // Six different screen transitions for teleports, battle starts and battle ends, so that a
  // run of the sample game shows a good part of them.
  const uint8_t transitions[2][6] = {{1, 8, 16, 17, 4, 18}, {2, 7, 13, 15, 5, 14}};
  // Row 0 is for the newer edition, row 1 for the older. Each row holds erase and show pairs for
  // teleport, battle start and battle end: the older edition erases with 2 and shows with 7 on a
  // teleport.
  const uint8_t* t = transitions[edition.IsOlder() ? 1 : 0];
  system.TeleportErase = t[0];
  system.TeleportShow = t[1];
  system.BattleStartErase = t[2];
  system.BattleStartShow = t[3];
  system.BattleEndErase = t[4];
  system.BattleEndShow = t[5];
  system.TestBackdrop = kFieldBackdrop;
  // Test player ids count from 1 and kActors from 0, so player 1 takes its gear from kActors[0].
  // Equip0 and Equip2 are the slots that the vocabulary labels "Weapon" and "Armour".
  system.TestPlayers.SetCount(4);
  for (int i = 0; i < 4; ++i) {
    TVyrTestPlayerItem& t = system.TestPlayers.ItemByID(i + 1);
    t.ActorId = i + 1;
    t.Level = 5;
    t.Equip0 = static_cast<uint16_t>(kActors[i].Weapon);
    t.Equip2 = static_cast<uint16_t>(kActors[i].Armour);
  }
}

// Passes each text through Game before storing it. Spaces at the edges are part of the texts,
// which are joined to names and amounts: 50 gold between GoldFoundBefore and GoldFoundAfter reads
// "Found 50.".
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
  // The pointers let one loop fill three shop vocabularies that differ in nothing but the
  // greeting.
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
  // Inn 0 speaks English and inn 1 Japanese. The price goes between the first two texts, so a
  // price of 10 gives "A night's rest is 10." or "一晩 10です。".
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

// The place in each list gives the id, counted from 1, so the lists must keep the order of the
// constants in namespace db: "Lantern lit" stands third because kSwitchLanternLit is 3.
void FillNames(TVyrSwitch& switches, TVyrVariable& variables) {
  const char* switchNames[] = {"Intro seen", "Met elder", "Lantern lit", "Lantern flare", "Drake defeated",
                               "Lever A", "Lever B", "Chest 1", "Chest 2", "Chest 3",
                               "Tobin joined", "Sela joined", "Door unlocked", "Golem beaten"};
  // Fourteen of the twenty switches get a name. Number 20 is the one that the town's caller event
  // expects to stay off.
  switches.SetCount(20);
  for (size_t i = 0; i < std::size(switchNames); ++i)
    switches.ItemByID(static_cast<int32_t>(i + 1)).Name = Game(switchNames[i]);
  const char* variableNames[] = {"Guess", "Lantern ticks", "Chests opened", "Key pressed",
                                 "Reaction tenths", "Counter", "Bell rings"};
  variables.SetCount(10);
  for (size_t i = 0; i < std::size(variableNames); ++i)
    variables.ItemByID(static_cast<int32_t>(i + 1)).Name = Game(variableNames[i]);
}

// Finds a section by id and returns its content as T. An id the edition lacks throws
// std::logic_error, and content of another type throws std::bad_cast from the reference cast.
// Types derived from TCatalog are taken from Catalog(), others from Record(); the choice is made
// at compile time. The reference points into the database and must not outlive it.
template <class T>
T& SectionAs(const TVyrDataBase& base, int id) {
  const TVyrDataBase::TSection* section = base.FindSection(id);
  if (!section) throw std::logic_error("no section " + std::to_string(id) + " in this edition");
  if constexpr (std::is_base_of_v<TCatalog, T>) return dynamic_cast<T&>(*section->Catalog());
  else return dynamic_cast<T&>(*section->Record());
}

}  // namespace

std::string DatabaseBytes(const Edition& edition) {
  // Declared before the database, so the scope is in force while the database is created, filled
  // and saved.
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
  // Takes sections filled above a second time, so it has to run after those fills. The same holds
  // for AddMenuCases in the next step.
  AddRuleCases(SectionAs<TVyrPlayer>(base, 11), SectionAs<TVyrItem>(base, 13), SectionAs<TVyrStatus>(base, 18));
  AddMenuCases(SectionAs<TVyrPlayer>(base, 11), SectionAs<TVyrSkill>(base, 12), SectionAs<TVyrItem>(base, 13));
  FillAnimations(SectionAs<TVyrAnimation>(base, 19), edition);
  FillChipSets(SectionAs<TVyrChipSet>(base, 20));
  FillVocabulary(SectionAs<TVyrVocabulary>(base, 21));
  FillSystem(SectionAs<TVyrSystem>(base, 22), edition);
  FillNames(SectionAs<TVyrSwitch>(base, 23), SectionAs<TVyrVariable>(base, 24));
  FillCommonEvents(SectionAs<TVyrCommonEvent>(base, 25));
  // SectionAs throws for a section the edition doesn't have, so these three are asked for behind
  // the check.
  if (!edition.IsOlder()) {
    FillBattle(SectionAs<TVyrBattle>(base, 29));
    FillJobs(SectionAs<TVyrJob>(base, 30));
    FillAnimations2(SectionAs<TVyrAnimation2>(base, 32));
  }
  // Signature, then every section of the edition in ascending id order.
  TWriteStream out;
  base.SaveToStream(out);
  return out.TakeBytes();
}

}  // namespace golvin::sample
