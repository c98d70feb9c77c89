// The sample game that the build writes for both editions: every file reads back through the
// player's own readers, every name the data uses finds its asset, every script is well formed,
// the party and the vehicles start where they can stand, and the program runs the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/game_folder.h"
#include "data/vyr_animation.h"
#include "data/vyr_animation2.h"
#include "data/vyr_battle.h"
#include "data/vyr_chip_set.h"
#include "data/vyr_common_event.h"
#include "data/vyr_data_base.h"
#include "data/vyr_ground.h"
#include "data/vyr_item.h"
#include "data/vyr_job.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "data/vyr_mon_group.h"
#include "data/vyr_monster.h"
#include "data/vyr_player.h"
#include "data/vyr_skill.h"
#include "data/vyr_system.h"
#include "data/vyr_vocabulary.h"
#include "game/vyrg_map.h"
#include "game/vyrg_player.h"
#include "media/midi_player.h"
#include "media/mp3_player.h"
#include "media/nimbra_sheet.h"
#include "media/sound_mixer.h"
#include "media/vyr_char_set_graphic.h"
#include "media/vyr_chip_set_graphic.h"
#include "media/vyr_system_graphic.h"
#include "media/wave_buffer.h"
#include "platform/cp932.h"
#include "platform/headless/headless_audio_device.h"
#include "tests/media/audio_test_support.h"
#include "tests/support/json_value.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

namespace fs = std::filesystem;

struct TEditionCase {
  const char* Name;
  const Edition& (*Get)();
};
const TEditionCase kEditions[] = {{"newer", &NewerEdition}, {"older", &OlderEdition}};
void PrintTo(const TEditionCase& edition, std::ostream* out) { *out << edition.Name; }

fs::path GameDir(const char* edition) { return test::BinaryDir() / "sample-game" / edition; }

using test::ReadFileBytes;


const std::set<std::string> kPictureFolders = {
    "Backdrop", "Battle", "Battle2", "BattleCharSet", "BattleWeapon", "CharSet", "ChipSet", "FaceSet",
    "Frame", "GameOver", "Monster", "Panorama", "Picture", "System", "System2", "Title"};

// Every script of the game with where it comes from.
struct TScript {
  std::string Where;
  const TVyrEventScriptList* Lines;
};

// The game loaded as the player loads it: settings, database, map tree and every map.
class TLoadedGame {
 public:
  explicit TLoadedGame(const TEditionCase& edition)
      : Dir(GameDir(edition.Name)), FScope(edition.Get()), FSavedFolder(GameFolder) {
    SetupGameFolder((Dir / "GOLVIN").string(), edition.Get());
    DataBase = std::make_unique<TVyrDataBase>();
    DataBase->Load();
    Tree.LoadFromBytes(ReadFileBytes(Dir / kMapTreeFileName));
    for (int i = 0; i < Tree.Count(); ++i) {
      const TVyrMapTreeItem& node = *Tree.GetItem(i);
      if (node.ID == 0 || node.NodeType == 2) continue;
      auto map = std::make_unique<TVyrMap>(node.ID);
      map->LoadFromFile(GameFolder + MapFileName(node.ID));
      Maps.push_back(std::move(map));
    }
  }
  ~TLoadedGame() { GameFolder = FSavedFolder; }

  std::vector<TScript> Scripts() const {
    std::vector<TScript> out;
    for (const auto& map : Maps)
      for (int e = 0; e < map->Events.Count(); ++e) {
        const TVyrEventItem& event = *map->Events.GetItem(e);
        for (int p = 0; p < event.Pages.Count(); ++p)
          out.push_back({MapFileName(map->ID) + " event " + std::to_string(event.ID) + " page " +
                             std::to_string(event.Pages.GetItem(p)->ID),
                         &event.Pages.GetItem(p)->Script});
      }
    for (int i = 0; i < DbCommonEvents->Count(); ++i)
      out.push_back({"common event " + std::to_string(i + 1), &DbCommonEvents->GetItem(i)->Script});
    for (int i = 0; i < DbMonGroups->Count(); ++i) {
      const TVyrMonGroupItem& troop = *DbMonGroups->GetItem(i);
      for (int p = 0; p < troop.Pages.Count(); ++p)
        out.push_back({"troop " + std::to_string(troop.ID) + " page " + std::to_string(p + 1),
                       &troop.Pages.GetItem(p)->Script});
    }
    return out;
  }

  const TVyrMap& MapByID(int32_t id) const {
    for (const auto& map : Maps)
      if (map->ID == id) return *map;
    throw std::runtime_error("no map " + std::to_string(id));
  }

  fs::path Dir;
  std::unique_ptr<TVyrDataBase> DataBase;
  TVyrMapTree Tree;
  std::vector<std::unique_ptr<TVyrMap>> Maps;

 private:
  TEditionScope FScope;
  std::string FSavedFolder;
};

class SampleGameTest : public ::testing::TestWithParam<TEditionCase> {};

INSTANTIATE_TEST_SUITE_P(Editions, SampleGameTest, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(SampleGameTest, TheInspectorReadsEveryGameFileAndPicture) {
  const fs::path dir = GameDir(GetParam().Name);
  ASSERT_TRUE(fs::exists(dir / "GOLVIN.vdb")) << "build the sample-game target first";
  // The output goes to a folder of its own, not into the game.
  const fs::path log = test::FreshTempDir(std::string("sample-inspect-") + GetParam().Name);
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.is_symlink()) continue;
    const std::string folder = entry.path().parent_path().filename().string();
    const std::string extension = entry.path().extension().string();
    const bool chunkFile = extension == ".vdb" || extension == ".vtr" || extension == ".vmu";
    if (!chunkFile && !kPictureFolders.count(folder)) continue;
    ++files;
    const test::TToolRun run = test::RunInspect(entry.path(), GetParam().Name, log);
    EXPECT_EQ(run.ExitCode, 0) << entry.path() << ": " << run.Err;
    // The output is JSON that opens with the file's signature, or a picture's format.
    test::TJsonValue json;
    EXPECT_NO_THROW(json = test::ParseJson(run.Out)) << entry.path();
    EXPECT_EQ(json.Members.empty() ? "" : json.Members[0].first, chunkFile ? "signature" : "format")
        << entry.path();
  }
  EXPECT_GT(files, 25);  // 8 chunk files and the pictures
}

TEST_P(SampleGameTest, LoadsAsACompleteGameWithEverySection) {
  TLoadedGame game(GetParam());
  EXPECT_TRUE(IsFullPackage());
  // The four heroes, Grell, whose curve caps early, and Orin, whose equipment is fixed.
  EXPECT_EQ(DbPlayers->Count(), 6);
  EXPECT_TRUE(DbPlayers->ItemByID(6).FixedEquipment);
  // Items of every kind, skills of every kind.
  std::set<int> itemKinds, skillKinds;
  for (int i = 0; i < DbItems->Count(); ++i) itemKinds.insert(DbItems->GetItem(i)->Kind);
  for (int i = 0; i < DbSkills->Count(); ++i) skillKinds.insert(DbSkills->GetItem(i)->Kind);
  EXPECT_EQ(itemKinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(skillKinds, (std::set<int>{0, 1, 2, 3, 4}));
  // Every actor learns skills that exist, and starts with equipment that fits its slot.
  for (int i = 0; i < DbPlayers->Count(); ++i) {
    const TVyrPlayerItem& actor = *DbPlayers->GetItem(i);
    EXPECT_GT(actor.Learnings.Count(), 0);
    for (int l = 0; l < actor.Learnings.Count(); ++l)
      EXPECT_NE(DbSkills->FindByID(actor.Learnings.GetItem(l)->SkillID), nullptr);
    for (int slot = 0; slot < 5; ++slot)
      if (const int32_t item = actor.InitialEquipment(slot)) {
        EXPECT_EQ(DbItems->ItemByID(item).EquipSlot(), slot) << actor.ID << " slot " << slot;
      }
    EXPECT_GT(actor.StatAtLevel(0, 10), actor.StatAtLevel(0, 1));
  }
  // Troops with battle event pages, common events that start by themselves.
  int battlePages = 0;
  for (int i = 0; i < DbMonGroups->Count(); ++i) {
    const TVyrMonGroupItem& troop = *DbMonGroups->GetItem(i);
    EXPECT_GT(troop.Members.Count(), 0);
    for (int m = 0; m < troop.Members.Count(); ++m)
      EXPECT_NE(DbMonsters->FindByID(troop.Members.GetItem(m)->MonsterID), nullptr);
    for (int p = 0; p < troop.Pages.Count(); ++p) battlePages += troop.Pages.GetItem(p)->Trigger.Flags != 0;
  }
  EXPECT_GE(battlePages, 3);
  std::set<int> triggers;
  for (int i = 0; i < DbCommonEvents->Count(); ++i) triggers.insert(DbCommonEvents->GetItem(i)->Trigger);
  EXPECT_TRUE(triggers.count(3) && triggers.count(4));
  if (!GetParam().Get().IsOlder()) {
    // The rule cases: a cursed two-handed blade, and Grell (actor 5, A 300, B 3000), whose level 82
    // needs 300 x 81 + 3000 x 82 x 81 / 2 = 9987300 and level 83 10233600: the cap is 82.
    EXPECT_TRUE(DbItems->ItemByID(19).IsTwoHanded() && DbItems->ItemByID(19).Cursed);
    EXPECT_EQ(TVyrgPlayerItem(5).GetLevelCap(), 82);
    EXPECT_EQ(DbJobs->Count(), 4);
    EXPECT_EQ(DbAnimations2->Count(), 4);
    EXPECT_EQ(DbBattle->Commands.Count(), 6);
  }
  // A few vocabulary lines in Japanese, so the font is shown.
  EXPECT_EQ(Utf8ToCp932("泊まる"), DbVocabulary->Inn1.Stay);
  EXPECT_EQ(game.Maps.size(), 7u);  // six story maps and the walkers' garden
}

// The six default transitions differ from one another and each moves the picture (1 to 18).
TEST_P(SampleGameTest, SixDifferentTransitions) {
  TLoadedGame game(GetParam());
  const TVyrSystem& s = *DbSystem;
  const std::set<int> kinds = {s.TeleportErase,    s.TeleportShow,  s.BattleStartErase,
                               s.BattleStartShow, s.BattleEndErase, s.BattleEndShow};
  EXPECT_EQ(kinds.size(), 6u);
  EXPECT_GE(*kinds.begin(), 1);
  EXPECT_LE(*kinds.rbegin(), 18);
}

// Every name the data uses finds its file in the game folder.
TEST_P(SampleGameTest, EveryAssetTheDataNamesExists) {
  TLoadedGame game(GetParam());
  std::vector<std::string> missing;
  auto need = [&](const std::string& name, const char* folder, const ExtensionList& extensions) {
    if (name.empty() || name == "(OFF)") return;
    const std::string path = FindAssetFile(name, folder, extensions);
    if (path == name || !fs::exists(path)) missing.push_back(std::string(folder) + "/" + Cp932ToUtf8(name));
  };
  const TVyrSystem& s = *DbSystem;
  for (const std::string* name : {&s.BoatName, &s.ShipName, &s.AirshipName}) need(*name, "CharSet", PictureExtensions);
  need(s.TitleName, "Title", PictureExtensions);
  need(s.GameOverName, "GameOver", PictureExtensions);
  need(s.SystemName, "System", PictureExtensions);
  need(s.System2Name, "System2", PictureExtensions);
  need(s.FrameName, "Frame", PictureExtensions);
  need(s.TestBackdrop, "Backdrop", PictureExtensions);
  for (const TVyrMusic* m : {&s.TitleMusic, &s.BattleMusic, &s.VictoryMusic, &s.InnMusic, &s.BoatMusic,
                             &s.ShipMusic, &s.AirshipMusic, &s.GameOverMusic})
    need(m->Name, "Music", MusicExtensions);
  for (const TVyrSound* x : {&s.CursorSound, &s.DecisionSound, &s.CancelSound, &s.BuzzerSound,
                             &s.BattleStartSound, &s.EscapeSound, &s.EnemyAttackSound, &s.EnemyDamagedSound,
                             &s.ActorDamagedSound, &s.EvasionSound, &s.EnemyDeathSound, &s.ItemUseSound})
    need(x->Name, "Sound", SoundExtensions);
  for (int i = 0; i < DbPlayers->Count(); ++i) {
    need(DbPlayers->GetItem(i)->CharSetName, "CharSet", PictureExtensions);
    need(DbPlayers->GetItem(i)->FaceName, "FaceSet", PictureExtensions);
  }
  for (int i = 0; i < DbSkills->Count(); ++i) need(DbSkills->GetItem(i)->Sound.Name, "Sound", SoundExtensions);
  for (int i = 0; i < DbMonsters->Count(); ++i) need(DbMonsters->GetItem(i)->GraphicName, "Monster", PictureExtensions);
  for (int i = 0; i < DbGrounds->Count(); ++i) {
    need(DbGrounds->GetItem(i)->BackdropName, "Backdrop", PictureExtensions);
    need(DbGrounds->GetItem(i)->Layer1Name, "Frame", PictureExtensions);
    need(DbGrounds->GetItem(i)->FootstepSound.Name, "Sound", SoundExtensions);
  }
  for (int i = 0; i < DbChipSets->Count(); ++i) need(DbChipSets->GetItem(i)->GraphicName, "ChipSet", PictureExtensions);
  for (int i = 0; i < DbAnimations->Count(); ++i) {
    const TVyrAnimationItem& a = *DbAnimations->GetItem(i);
    need(a.GraphicName, a.LargeCells ? "Battle2" : "Battle", PictureExtensions);
    for (int t = 0; t < a.Timings.Count(); ++t) need(a.Timings.GetItem(t)->Sound.Name, "Sound", SoundExtensions);
  }
  if (!GetParam().Get().IsOlder())
    for (int i = 0; i < DbAnimations2->Count(); ++i) {
      const TVyrAnimation2Item& set = *DbAnimations2->GetItem(i);
      for (int p = 0; p < set.Poses.Count(); ++p) need(set.Poses.GetItem(p)->SheetName, "BattleCharSet", PictureExtensions);
      for (int w = 0; w < set.Weapons.Count(); ++w) need(set.Weapons.GetItem(w)->SheetName, "BattleWeapon", PictureExtensions);
    }
  for (int i = 0; i < game.Tree.Count(); ++i) {
    const TVyrMapTreeItem& node = *game.Tree.GetItem(i);
    if (node.MusicType == 2) need(node.Music.Name, "Music", MusicExtensions);
    if (node.BackdropType == 2) need(node.BackdropName, "Backdrop", PictureExtensions);
  }
  for (const auto& map : game.Maps) {
    if (map->PanoramaEnabled) need(map->PanoramaName, "Panorama", PictureExtensions);
    for (int e = 0; e < map->Events.Count(); ++e)
      for (int p = 0; p < map->Events.GetItem(e)->Pages.Count(); ++p)
        need(map->Events.GetItem(e)->Pages.GetItem(p)->GraphicName, "CharSet", PictureExtensions);
  }
  // The names inside the scripts: faces, pictures, music, sounds, backdrops.
  for (const TScript& script : game.Scripts())
    for (int i = 0; i < script.Lines->Count(); ++i) {
      const TVyrEventScriptLine& line = *script.Lines->GetItem(i);
      switch (line.Code) {
        case 10130: need(line.Text, "FaceSet", PictureExtensions); break;
        case 11110: need(line.Text, "Picture", PictureExtensions); break;
        case 11510: need(line.Text, "Music", MusicExtensions); break;
        case 11550: need(line.Text, "Sound", SoundExtensions); break;
        case 10710: if (line.GetParam(2) == 1) need(line.Text, "Backdrop", PictureExtensions); break;
        default: break;
      }
    }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// Blocks close at their opener's indent, only the last line ends the script, texts are CP932 and
// message lines fit the message window, with or without a face.
TEST_P(SampleGameTest, EveryScriptIsWellFormed) {
  TLoadedGame game(GetParam());
  const std::vector<TScript> scripts = game.Scripts();
  EXPECT_GT(scripts.size(), 40u);
  std::set<int32_t> codes;
  for (const TScript& script : scripts) {
    const TVyrEventScriptList& lines = *script.Lines;
    ASSERT_GT(lines.Count(), 0) << script.Where;
    EXPECT_EQ(lines.GetItem(lines.Count() - 1)->Code, 0) << script.Where;
    EXPECT_EQ(lines.GetItem(lines.Count() - 1)->Indent, 0) << script.Where;
    bool faceShown = false;  // a new frame starts without a face
    for (int i = 0; i < lines.Count(); ++i) {
      const TVyrEventScriptLine& line = *lines.GetItem(i);
      codes.insert(line.Code);
      if (line.Code == 10130) faceShown = !line.Text.empty();
      const std::string where = script.Where + " line " + std::to_string(i);
      if (i + 1 < lines.Count()) {
        EXPECT_NE(line.Code, 0) << where;
        const int32_t next = lines.GetItem(i + 1)->Indent;
        EXPECT_LE(next, line.Indent + 1) << where;
        if (next > line.Indent) {
          bool closed = false;
          for (int k = i + 1; k < lines.Count() && !closed; ++k) closed = lines.GetItem(k)->Indent == line.Indent;
          EXPECT_TRUE(closed) << where << ": the block never returns to its indent";
        }
      }
      EXPECT_EQ(Utf8ToCp932(Cp932ToUtf8(line.Text)), line.Text) << where;
      // The message window types 6 pixels a byte up to x 298, or up to x 226 beside a face.
      if (line.Code == 10110 || line.Code == 20110) {
        EXPECT_LE(line.Text.size(), faceShown ? 38u : 50u) << where;
      }
    }
  }
  // What the maps offer: messages, faces, choices, number input, shop, inn, battle, save,
  // transfer, name entry, pictures, weather, screen effects, a timer and the way back to the title.
  for (int32_t code : {10110, 10130, 10140, 10150, 10720, 10730, 10710, 11910, 10810, 11110, 11120,
                       11070, 11030, 11040, 11050, 10230, 12510, 12010, 10320, 10330, 10740, 11610})
    EXPECT_TRUE(codes.count(code)) << code;
}

// The party starts on a tile it can walk on, each vehicle on a tile it can use.
TEST_P(SampleGameTest, StartPositionsFitTheirTiles) {
  TLoadedGame game(GetParam());
  const TVyrMapStartPosition& start = *game.Tree.StartPosition;
  const TVyrChipSetItem& chips = DbChipSets->ItemByID(1);
  struct TStart {
    int Index;
    std::function<bool(const TVyrGroundItem&)> Fits;
  };
  const TStart starts[] = {{0, [](const TVyrGroundItem&) { return true; }},
                           {1, [](const TVyrGroundItem& g) { return g.BoatPass; }},
                           {2, [](const TVyrGroundItem& g) { return g.ShipPass; }},
                           {3, [](const TVyrGroundItem& g) { return g.AirshipLand; }}};
  for (const TStart& s : starts) {
    ASSERT_NE(start.MapID(s.Index), 0) << s.Index;
    const TVyrMap& map = game.MapByID(start.MapID(s.Index));
    const int32_t lower = map.Lower.GetTile(start.X(s.Index), start.Y(s.Index));
    const int32_t upper = map.Upper.GetTile(start.X(s.Index), start.Y(s.Index));
    ASSERT_GE(lower, 0) << s.Index;
    EXPECT_TRUE(s.Fits(DbGrounds->ItemByID(chips.TerrainOfTile(lower)))) << s.Index;
    if (s.Index == 0) {
      EXPECT_NE(chips.LowerFlagsOfTile(lower) & 0x0F, 0);
      EXPECT_NE(chips.UpperFlagsOfTile(upper) & 0x0F, 0);
    }
  }
}

// The chip set's terrains exist; water stops walkers but carries a vehicle; the random cave's
// generator builds walls of blocking tiles and floors of walkable ones.
TEST_P(SampleGameTest, ChipFlagsAndTerrainsAgree) {
  TLoadedGame game(GetParam());
  const TVyrChipSetItem& chips = DbChipSets->ItemByID(1);
  for (int i = 0; i < TVyrChipSetItem::kLowerChips; ++i)
    EXPECT_NE(DbGrounds->FindByID(chips.Terrains[i]), nullptr) << "chip " << i;
  for (int32_t water : {0, 1000, 2000}) {
    EXPECT_EQ(chips.LowerFlagsOfTile(water) & 0x0F, 0) << water;
    const TVyrGroundItem& ground = DbGrounds->ItemByID(chips.TerrainOfTile(water));
    EXPECT_TRUE(ground.BoatPass || ground.ShipPass) << water;
  }
  const TVyrMap& cave = game.MapByID(3);
  if (GetParam().Get().IsOlder()) return;  // the older edition shows the cave as stored
  ASSERT_TRUE(cave.RandomDungeon);
  EXPECT_EQ(chips.LowerFlagsOfTile(cave.GeneratorTile(0)) & 0x0F, 0);
  EXPECT_EQ(chips.LowerFlagsOfTile(cave.GeneratorTile(1)) & 0x0F, 0);
  for (int t = 3; t <= 5; ++t) EXPECT_EQ(chips.LowerFlagsOfTile(cave.GeneratorTile(t)) & 0x0F, 0x0F) << t;
}

// Every transfer lands inside its map on a tile the party can stand on, and not on an event that
// the party's touch starts (which would send it straight on).
TEST_P(SampleGameTest, TransfersLandWhereThePartyCanStand) {
  TLoadedGame game(GetParam());
  const TVyrChipSetItem& chips = DbChipSets->ItemByID(1);
  int transfers = 0;
  for (const TScript& script : game.Scripts())
    for (int i = 0; i < script.Lines->Count(); ++i) {
      const TVyrEventScriptLine& line = *script.Lines->GetItem(i);
      if (line.Code != 10810) continue;
      ++transfers;
      const std::string where = script.Where + " line " + std::to_string(i);
      const TVyrMap& map = game.MapByID(line.GetParam(0));
      const int32_t x = line.GetParam(1), y = line.GetParam(2);
      ASSERT_TRUE(x >= 0 && y >= 0 && x < map.Width && y < map.Height) << where;
      if (!map.RandomDungeon) {
        EXPECT_NE(chips.LowerFlagsOfTile(map.Lower.GetTile(x, y)) & 0x0F, 0) << where;
        EXPECT_NE(chips.UpperFlagsOfTile(map.Upper.GetTile(x, y)) & 0x0F, 0) << where;
      }
      for (int e = 0; e < map.Events.Count(); ++e) {
        const TVyrEventItem& event = *map.Events.GetItem(e);
        if (event.X == x && event.Y == y) {
          EXPECT_NE(event.Pages.GetItem(0)->Trigger, 1) << where << " lands on event " << event.ID;
        }
      }
    }
  EXPECT_GE(transfers, 10);
}

// Every picture loads with the player's readers; the sheets the media layer cuts have their sizes.
TEST_P(SampleGameTest, PicturesLoadThroughTheGraphicsClasses) {
  TLoadedGame game(GetParam());
  int pictures = 0;
  for (const std::string& folder : kPictureFolders) {
    if (!fs::exists(game.Dir / folder)) continue;
    for (const auto& entry : fs::directory_iterator(game.Dir / folder)) {
      IndexedBitmap bitmap;
      EXPECT_NO_THROW(LoadImageFile(bitmap, entry.path().string())) << entry.path();
      EXPECT_EQ(bitmap.Bits, 8) << entry.path();
      ++pictures;
    }
  }
  EXPECT_GT(pictures, 20);
  struct TSize {
    const char* Folder;
    const std::string& Name;
    int32_t Width, Height;
  };
  const TSize sizes[] = {{"System", DbSystem->SystemName, 160, 80},
                         {"ChipSet", DbChipSets->ItemByID(1).GraphicName, 480, 256},
                         {"CharSet", DbPlayers->ItemByID(1).CharSetName, 288, 256},
                         {"CharSet", DbSystem->BoatName, 288, 256},
                         {"FaceSet", DbPlayers->ItemByID(1).FaceName, 192, 192},
                         {"Title", DbSystem->TitleName, 320, 240}};
  for (const TSize& s : sizes) {
    IndexedBitmap bitmap;
    LoadImageFile(bitmap, FindAssetFile(s.Name, s.Folder, PictureExtensions));
    EXPECT_EQ(bitmap.Width, s.Width) << s.Folder;
    EXPECT_EQ(bitmap.Height, s.Height) << s.Folder;
  }
  TVyrChipSetGraphic chipSet;
  EXPECT_NO_THROW(chipSet.SetChipSet(&DbChipSets->ItemByID(1)));
  // Each autotile has its own look, so none runs into another by accident.
  for (int k = 6; k < 18; ++k) EXPECT_EQ(chipSet.JoinedAutotile(k), -1) << k;
  TVyrCharSetGraphic sheets;
  EXPECT_NO_THROW(sheets.Load(DbPlayers->ItemByID(1).CharSetName));
  TVyrSystemGraphic system(GetParam().Get(), nullptr);
  EXPECT_NO_THROW(system.LoadGraphics(DbSystem->SystemName, DbSystem->System2Name, ""));
}

class NullMidi : public MidiOutput {
 public:
  void ShortMessage(uint32_t) override {}
  void LongMessage(const uint8_t*, size_t) override {}
  void Reset() override {}
};

// Music and sounds read through the players: MIDI pieces with notes (and a loop mark in those
// that loop), waves in a format the wave reader takes, and the MP3 piece decodes.
TEST_P(SampleGameTest, MusicAndSoundsReadThroughThePlayers) {
  TLoadedGame game(GetParam());
  test::ManualClock clock;
  MidiPlayer midi(clock, std::make_unique<NullMidi>());
  int pieces = 0, waves = 0, mp3s = 0;
  for (const char* folder : {"Music", "Sound"})
    for (const auto& entry : fs::directory_iterator(game.Dir / folder)) {
      const std::string path = entry.path().string();
      const std::string extension = entry.path().extension().string();
      if (extension == ".mid") {
        ++pieces;
        midi.LoadFromFile(path);
        EXPECT_GT(midi.EventCount(), 20) << path;
        EXPECT_GT(midi.EndTick(), 0) << path;
      } else if (extension == ".wav") {
        ++waves;
        const std::string bytes = ReadFileBytes(entry.path());
        WaveFormat format{};
        std::shared_ptr<PcmSound> sound;
        EXPECT_NO_THROW(sound = ReadWaveData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), format))
            << path;
        EXPECT_NE(sound, nullptr) << path;
      } else if (extension == ".mp3") {
        ++mp3s;
        HeadlessAudioDevice device(&clock);
        SoundMixer mixer;
        int peak = 0;
        mixer.Open(&device);
        device.SetSink([&](const int16_t* frames, int n) {
          for (int i = 0; i < 2 * n; ++i) peak = std::max(peak, std::abs(static_cast<int>(frames[i])));
        });
        MP3Player player(mixer, clock);
        player.Play(path);
        player.SetVolume(100);
        player.FadeIn(0);
        clock.Advance(600);
        EXPECT_TRUE(player.Playing());
        EXPECT_GT(peak, 1000);
        player.Stop();
        mixer.Close();
      } else {
        ADD_FAILURE() << "unexpected file " << path;
      }
    }
  EXPECT_EQ(pieces, 8);
  EXPECT_EQ(waves + mp3s, 11);  // ten sound effects and the voyage piece
  // The title music loops from the mark after its first beat.
  midi.LoadFromFile(FindAssetFile(DbSystem->TitleMusic.Name, "Music", MusicExtensions));
  EXPECT_GT(midi.LoopTick(), 0);
}

TEST_P(SampleGameTest, TheHarnessRunsTheGameFor600Frames) {
  const fs::path harness = test::ToolPath("golvin-harness");
  ASSERT_TRUE(fs::exists(harness)) << "build golvin-harness first";
  const test::TToolRun run = test::RunCommand(
      "'" + harness.string() + "' --game '" + GameDir(GetParam().Name).string() + "' --edition " +
          GetParam().Name + " --frames 600 --seed 7",
      test::FreshTempDir(std::string("sample-harness-") + GetParam().Name));
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
}

// The trace begins with the title scene's line at the first pass of the main loop, after the
// restart's 20 frame waits.
TEST_P(SampleGameTest, TheTraceBeginsWithTheTitleScene) {
  const fs::path dir = test::FreshTempDir(std::string("sample-trace-") + GetParam().Name);
  const test::TToolRun run = test::RunCommand(
      "'" + test::ToolPath("golvin-harness").string() + "' --game '" + GameDir(GetParam().Name).string() +
          "' --edition " + GetParam().Name + " --frames 60 --seed 7 --trace '" + (dir / "trace.txt").string() + "'",
      dir);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::string trace = test::ReadFileBytes(dir / "trace.txt");
  EXPECT_EQ(trace.substr(0, trace.find('\n') + 1), "20 scene 6\n");
}

// Rebuilding the game writes every file anew but keeps the player's saves.
TEST(SampleGameBuilder, ARebuildKeepsSaveFiles) {
  const fs::path out = test::FreshTempDir("sample-rebuild");
  test::WriteFileBytes(out / "Save03.vsd", "saved");
  test::WriteFileBytes(out / "stale.txt", "old");
  const fs::path tool = test::BinaryDir() / "tools/sample-game/golvin-sample-game";
  const std::string command = "'" + tool.string() + "' --edition older --out '" + out.string() +
                              "' --assets '" + (test::SourceDir() / "assets/sample-game").string() +
                              "' --program '" + (test::BinaryDir() / "older/GOLVIN").string() + "'";
  const test::TToolRun run = test::RunCommand(command, test::FreshTempDir("sample-rebuild-log"));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(ReadFileBytes(out / "Save03.vsd"), "saved");
  EXPECT_FALSE(fs::exists(out / "stale.txt"));
  EXPECT_TRUE(fs::exists(out / "GOLVIN.vdb"));
}

}  // namespace
}  // namespace golvin

namespace golvin {
namespace {

// The garden's hedge is a wall top: closed, but the row under its star roofs can be walked.
TEST_P(SampleGameTest, TheGardenHasStarRoofsOverTheHedgesWallTop) {
  TLoadedGame game(GetParam());
  const TVyrMap* garden = nullptr;
  for (const auto& map : game.Maps)
    if (map->ID == 8) garden = map.get();
  ASSERT_NE(garden, nullptr);
  EXPECT_TRUE(garden->WrapsHorizontally() && garden->WrapsVertically());
  TVyrgMap live;
  TVyrMap* saved = LoadedMap;
  LoadedMap = const_cast<TVyrMap*>(garden);
  live.ChipSet = &DbChipSets->ItemByID(1);
  EXPECT_TRUE(live.IsPassable(3, 9, 4, 0)) << "under a roof, on the hedge's top edge";
  EXPECT_FALSE(live.IsPassable(3, 10, 4, 0)) << "the hedge itself";
  LoadedMap = saved;
}

}  // namespace
}  // namespace golvin
