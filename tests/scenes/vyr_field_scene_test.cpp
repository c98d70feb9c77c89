// The field scene on a small live map: teleports and their transitions, the drawing order of
// characters, battle conditions and the game-over test.
#include "scenes/vyr_field_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/event_codes.h"
#include "data/vyr_ground.h"
#include "game/vyrg_party.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_battle_setup.h"
#include "game/vyrg_system.h"
#include "media/melvane.h"
#include "media/nimbra_draw.h"
#include "media/vyr_map_graphics.h"
#include "platform/headless/headless_audio_device.h"
#include "platform/headless/headless_input_devices.h"
#include "scenes/main_form.h"
#include "scenes/scene_script_world.h"
#include "scenes/vyr_message_window.h"
#include "tests/media/audio_test_support.h"
#include "tests/support/game_state_fixture.h"
#include "tests/support/random_hook.h"
#include "tests/support/scoped_global.h"
#include "tests/support/walker_world.h"

namespace golvin {
namespace {

using test::TMapBuilder;

class FieldSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = SetScriptWorld(&world_);
    InstallMapGraphicsLoader();
    GameDraw->OnFrameWaited = [this](int64_t) { brightness.push_back(GameDraw->Board->Brightness); };
  }
  void TearDown() override {
    GameDraw->OnFrameWaited = nullptr;
    SetScriptWorld(old_);
  }
  void Enter(TMapBuilder& map) { walkers.Enter(1, map.ChipSet(1), 5, 5); }

  test::TGameStateFixture game{{}, {.Draw = true}};
  test::TWalkerWorld walkers;
  TVyrMessageWindow window;
  test::ScopedGlobal<TVyrMessageWindow*> installed{MessageWindow, &window};
  TVyrFieldScene field;
  TSceneScriptWorld world_{nullptr};
  TScriptWorld* old_ = nullptr;
  std::vector<int32_t> brightness;  // the board's at each frame wait
};

TEST_F(FieldSceneTest, ADarkTeleportRunsNoTransitionAndTurnsTheHero) {
  TMapBuilder one, two;
  Enter(one);
  two.ChipSet(1).WriteTo(walkers.Folder(), 2);
  GameDraw->Board->Brightness = 0;
  field.RequestTeleport(2, 3, 4, 1);
  field.ProcessTeleport();
  EXPECT_TRUE(brightness.empty()) << "no frame waited";
  EXPECT_FALSE(field.TeleportPending);
  EXPECT_EQ(GameParty->MapID, 2);
  EXPECT_EQ(GameParty->X, 3);
  EXPECT_EQ(GameParty->Y, 4);
  // Direction 1 is up: the walkers' 0.
  EXPECT_EQ(GameParty->Direction, 0);
  EXPECT_EQ(GameParty->Facing, 0);
}

TEST_F(FieldSceneTest, EraseTwentyWithShowZeroCrossFadesFromTheOldPictureAtFullBrightness) {
  TMapBuilder one, two;
  Enter(one);
  two.ChipSet(1).WriteTo(walkers.Folder(), 2);
  walkers.System().TeleportErase = 20;
  walkers.System().TeleportShow = 0;
  TNimbraBoard& board = *GameDraw->Board;
  board.Brightness = 100;
  // The old map's picture: all white, so that each frame shows how far the fade has come.
  const size_t size = static_cast<size_t>(board.Width()) * static_cast<size_t>(board.Height());
  std::fill(board.Bits(), board.Bits() + size, uint16_t{0xFFFF});
  std::vector<std::vector<uint16_t>> frames;
  GameDraw->OnFrameWaited = [&](int64_t) {
    brightness.push_back(board.Brightness);
    frames.emplace_back(board.Bits(), board.Bits() + size);
  };
  field.RequestTeleport(2, 1, 1, 0);
  field.ProcessTeleport();
  // Only the show transition ran, from the old map's picture: a cross-fade at full brightness.
  ASSERT_FALSE(brightness.empty());
  for (int32_t b : brightness) EXPECT_EQ(b, 100);
  EXPECT_EQ(GameParty->MapID, 2);
  // The new map's picture, drawn again now that the hero stands on it.
  field.Draw();
  const std::vector<uint16_t> newPicture(board.Bits(), board.Bits() + size);
  const auto black = std::find(newPicture.begin(), newPicture.end(), uint16_t{0});
  ASSERT_NE(black, newPicture.end()) << "a black pixel of the new map to follow";
  const size_t at = static_cast<size_t>(black - newPicture.begin());
  // 41 frames, frame i mixing the new picture in by e = trunc(6.4 i) of 256: the old picture's
  // weight is 256 - e, the new one's e + 1, the sum shifted down by 8 bits.
  ASSERT_EQ(frames.size(), 41u);
  EXPECT_EQ(frames.front(), std::vector<uint16_t>(size, 0xFFFF)) << "frame 0 is the old picture";
  // Frame 20, e = 128, over the black pixel: red 31 * 128 >> 8 = 15, green 63 * 128 >> 8 = 31,
  // blue 15: half-way grey.
  EXPECT_EQ(frames[20][at], uint16_t{15 << 11 | 31 << 5 | 15});
  EXPECT_EQ(frames.back(), newPicture) << "frame 40, e = 256: the new picture alone";
}

TEST_F(FieldSceneTest, ATeleportWaitsWhileTheHeroLeavesAVehicle) {
  TMapBuilder one;
  Enter(one);
  GameDraw->Board->Brightness = 0;
  GameParty->Leaving = true;
  field.RequestTeleport(1, 2, 2, 0);
  field.ProcessTeleport();
  EXPECT_TRUE(field.TeleportPending);
  GameParty->Leaving = false;
  field.ProcessTeleport();
  EXPECT_FALSE(field.TeleportPending);
  EXPECT_EQ(GameParty->X, 2);
}

TEST_F(FieldSceneTest, AParallelEventsTransferRunsInTheSameFrame) {
  TMapBuilder one, two;
  one.Event(1, 0, 0, "", {{cmd::kTeleport, 0, "", {2, 7, 8, 0}}});
  test::PageOf(one, 1).Trigger = 4;  // parallel
  two.ChipSet(1).WriteTo(walkers.Folder(), 2);
  Enter(one);
  GameDraw->Board->Brightness = 0;
  field.Started = true;
  field.Update();
  EXPECT_EQ(GameParty->MapID, 2);
  EXPECT_EQ(GameParty->X, 7);
  EXPECT_EQ(GameParty->Y, 8);
}

TEST_F(FieldSceneTest, DrawOrderByLayerThenFootThenHeroLastThenX) {
  TMapBuilder map;
  map.Event(1, 5, 5).Event(2, 4, 5).Event(3, 5, 4).Event(4, 5, 5);
  for (int id : {1, 2, 3}) test::PageOf(map, id).Layer = 1;
  test::PageOf(map, 4).Layer = 2;
  Enter(map);
  TVyrgCharacter* e1 = &walkers.Event(1);
  TVyrgCharacter* e2 = &walkers.Event(2);
  TVyrgCharacter* e3 = &walkers.Event(3);
  TVyrgCharacter* e4 = &walkers.Event(4);
  // The hero at (5, 5) too, on the same layer as 1 to 3.
  std::vector<TVyrgCharacter*> list = {GameParty, e4, e1, e2, e3};
  std::stable_sort(list.begin(), list.end(), TVyrFieldScene::CompareDrawPriority);
  // Row 4 first (3); on row 5: x 4 (2), then 1 at the hero's place before the hero; the
  // layer above last whatever its place.
  EXPECT_EQ(list, (std::vector<TVyrgCharacter*>{e3, e2, e1, GameParty, e4}));
}

TEST_F(FieldSceneTest, ATerrainBattleTriesEachConditionWithAFreshDraw) {
  TMapBuilder map;
  Enter(map);
  TVyrGroundItem& ground = walkers.Ground(1);
  ground.SpecialConditions = 1 | 2 | 8;  // initiative, back attack, pincer
  ground.InitiativeChance = 30;
  ground.BackAttackChance = 50;
  ground.PincerChance = 100;
  struct Case {
    std::vector<int32_t> Draws;
    int32_t Condition;
  } cases[] = {
      {{29}, 1},          // 30 > 29: initiative
      {{30, 49}, 2},      // not 30 > 30; then 50 > 49: back attack
      {{30, 50, 99}, 4},  // surround is not in the flags and draws nothing
  };
  for (const Case& c : cases) {
    test::RandomHook random;
    random.Script(c.Draws);
    TVyrgBattleSetup battle;
    battle.TerrainId = 1;
    GameDraw->Board->Brightness = 0;
    field.StartBattle(battle);
    EXPECT_EQ(battle.Condition, c.Condition);
    EXPECT_EQ(random.Draws().size(), c.Draws.size());
    EXPECT_TRUE(battle.StartedDark);
    EXPECT_EQ(GameSystem->SceneRequest, kSceneBattle);
  }
  // A condition the caller chose stays, and no terrain rolls nothing.
  for (auto [condition, terrain] : {std::pair{3, 1}, std::pair{0, 0}}) {
    test::RandomHook random;
    TVyrgBattleSetup battle;
    battle.Condition = condition;
    battle.TerrainId = terrain;
    field.StartBattle(battle);
    EXPECT_EQ(battle.Condition, condition);
    EXPECT_TRUE(random.Draws().empty());
  }
}

TEST_F(FieldSceneTest, GameOverOnlyWhenEveryMemberHasFallen) {
  TMapBuilder map;
  Enter(map);
  GameSystem->SceneRequest = kSceneField;
  field.CheckGameOver();  // an empty party
  EXPECT_EQ(GameSystem->SceneRequest, kSceneField);
  GamePartyInfo->AddMember(1);
  GamePartyInfo->GetMember(0)->HP = 0;
  GameDraw->Board->Brightness = 0;
  field.CheckGameOver();
  EXPECT_EQ(GameSystem->SceneRequest, kSceneGameOver);
}

TEST_F(FieldSceneTest, AParallelEventAskingForGameOverDuringTheClosingFramesIsNotNested) {
  // A parallel event that changes the party asks for the game-over test every frame, also in the
  // frames in which the first test lets the message window close.
  struct CountingWorld : TSceneScriptWorld {
    using TSceneScriptWorld::TSceneScriptWorld;
    void CheckGameOver() override {
      ++Calls;
      TSceneScriptWorld::CheckGameOver();
    }
    int Calls = 0;
  } counting{nullptr};
  TScriptWorld* before = SetScriptWorld(&counting);
  TMapBuilder map;
  map.Event(1, 0, 0, "", {{cmd::kParty, 0, "", {1, 0, 99}}});  // remove actor 99, not a member
  test::PageOf(map, 1).Trigger = 4;                              // parallel
  Enter(map);
  GamePartyInfo->AddMember(1);
  GamePartyInfo->GetMember(0)->HP = 0;
  GameSystem->SceneRequest = kSceneField;
  field.Started = true;
  window.Open();
  GameDraw->Board->Brightness = 100;
  field.CheckGameOver();
  SetScriptWorld(before);
  EXPECT_GT(counting.Calls, 0) << "the event asked while the window closed";
  EXPECT_EQ(GameSystem->SceneRequest, kSceneGameOver);
  EXPECT_FALSE(window.IsVisible());
  // One fade-out by 3 from 100 after the closing frames: nested tests would fade again (or never
  // end), and the field's own fade-out by 10 would run once the request was made.
  ASSERT_FALSE(brightness.empty());
  EXPECT_EQ(std::count(brightness.begin(), brightness.end(), 0), 1);
  EXPECT_EQ(brightness.back(), 0);
  const auto firstDim = std::find_if(brightness.begin(), brightness.end(), [](int32_t b) { return b < 100; });
  ASSERT_NE(firstDim, brightness.end());
  EXPECT_EQ(*firstDim, 97);
}

TEST_F(FieldSceneTest, OnlyCharactersWithTheirFootInABandAreDrawnInTheSameLayer) {
  // A hero that counts its draws stands in for the party's character.
  struct CountingHero : TVyrgParty {
    void Draw(const TVyrgDrawContext&) override { ++Draws; }
    int Draws = 0;
  };
  TMapBuilder map;
  Enter(map);
  CountingHero hero;
  hero.MapID = GameParty->MapID;
  test::ScopedGlobal<TVyrgParty*> swapped{GameParty, &hero};
  // Scroll 80 sixteenths: 5 pixels, py = (80 div 16) mod 16 = 5. The bands r = -1 .. 16 take the
  // foot y in (r*16 - 5, r*16 + 11], together (-21, 267]. At rest the foot is 16*Y - 5 + 16.
  GameMap->ScrollY = 80;
  struct Case {
    int32_t Y;
    uint8_t Direction;
    int32_t Movement;
    bool Drawn;
  } cases[] = {
      {16, 2, 0, true},     // foot 267 = 17*16 - 5: the lower border of band 16
      {16, 0, 16, false},   // moving up, 16 sixteenths still to go: foot 267 + 1 = 268
      {-2, 2, 0, false},    // foot -21 = -1*16 - 5: band -2, which is not drawn
      {-1, 2, 240, true},   // moving down: foot -5 - (240 + 15) div 16 = -20, in band -1
      {0, 2, 0, true},      // foot 11
  };
  for (const Case& c : cases) {
    hero.Y = c.Y;
    hero.Direction = c.Direction;
    hero.Movement = c.Movement;
    hero.Draws = 0;
    field.Draw();
    EXPECT_EQ(hero.Draws, c.Drawn ? 1 : 0) << "foot " << hero.ScreenY();
  }
}

TEST_F(FieldSceneTest, F9InTestPlayOpensTheDebugSceneOnlyWhenNoOtherSceneWasAsked) {
  TMapBuilder map;
  Enter(map);
  HeadlessInputDevices& keys = game.Platform().ScriptedInput();
  TVyrFieldScene withKeys(&keys);
  withKeys.Started = true;
  keys.SetKey(vk::F9, true);
  test::ScopedGlobal<bool> testPlay{TestPlayMode, true};
  struct Case {
    bool TestPlay;
    uint8_t AskedBefore;  // by something in the frame
    uint8_t After;
  } cases[] = {{true, kSceneField, kSceneDebug}, {false, kSceneField, kSceneField}, {true, kSceneMenu, kSceneMenu}};
  for (const Case& c : cases) {
    TestPlayMode = c.TestPlay;
    GameSystem->SceneRequest = kSceneField;
    GameDraw->Board->Brightness = 0;
    // Another scene asked for in this frame: the number is no longer the field's at the F9 test.
    if (c.AskedBefore != kSceneField) GameSystem->SceneRequest = c.AskedBefore;
    withKeys.Started = true;
    withKeys.Update();
    EXPECT_EQ(GameSystem->SceneRequest, c.After) << c.TestPlay << " " << int{c.AskedBefore};
  }
}

TEST_F(FieldSceneTest, TheInnRestEndsAfter600FramesWhileTheMusicPlaysOnWithoutEnd) {
  TMapBuilder map;
  Enter(map);
  // A ten-second song on an audio clock that the frames do not move: it never reaches its end.
  std::filesystem::create_directories(walkers.Folder() / "Music");
  const std::vector<uint8_t> song = test::MidiFile(480, {test::MidiTrack({{0, {0x90, 60, 100}}, {9600, {0x80, 60, 0}}})});
  test::WriteFileBytes(walkers.Folder() / "Music" / "inn.mid", std::string(song.begin(), song.end()));
  test::ManualClock clock;
  HeadlessAudioDevice device(&clock, true);
  std::vector<test::SentMidi> midi;
  SetAudioServices({&clock, &device, [&](SoundMixer&) -> std::unique_ptr<MidiOutput> {
                      return std::make_unique<test::RecordingMidi>(clock, midi);
                    }});
  InitAudio();
  InitMidi();
  InitWave();
  for (const char* music : {"inn", "(OFF)"}) {
    walkers.System().InnMusic.Name = music;
    GameDraw->Board->Brightness = 100;
    brightness.clear();
    field.RestAtInn();
    // The fade-out by 3 reaches 0 in its last frame at most; the rest is black until the fade-in.
    const auto black = std::count(brightness.begin(), brightness.end(), 0);
    if (std::string(music) == "inn") {
      EXPECT_GE(black, 600);
      EXPECT_LE(black, 601);
    } else {
      EXPECT_LE(black, 1) << "no music: no wait";
    }
    EXPECT_EQ(GameDraw->Board->Brightness, 100);
  }
  DoneAudio();
  SetAudioServices({});
}

TEST_F(FieldSceneTest, TimersMoveToTheBottomOnlyUnderAShownWindowAtTheTop) {
  struct Probe : TVyrFieldScene {
    using TVyrFieldScene::TimerY;
  } probe;
  struct Case {
    bool Shown;
    int32_t Position, Y;
  } cases[] = {{true, 0, 220}, {true, 1, 4}, {true, 2, 4}, {false, 0, 4}};
  for (const Case& c : cases) {
    window.Hide();
    if (c.Shown) window.Open();
    window.Position = c.Position;
    EXPECT_EQ(probe.TimerY(), c.Y) << c.Shown << " " << c.Position;
  }
}

}  // namespace
}  // namespace golvin
