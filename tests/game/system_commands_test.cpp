// The map, transfer, vehicle, event, screen, picture, sound and system commands run by the
// interpreter on a game state with a small live map: each case a script and what it leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "data/event_codes.h"
#include "game/game_script_world.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_map.h"
#include "game/vyrg_party.h"
#include "game/vyrg_picture.h"
#include "game/vyrg_screen.h"
#include "game/vyrg_ship.h"
#include "game/vyrg_system.h"
#include "game/vyrg_teleport.h"
#include "media/melvane.h"
#include "media/nimbra_draw.h"
#include "platform/exceptions.h"
#include "tests/support/game_state_fixture.h"
#include "tests/support/script_builder.h"
#include "tests/support/walker_world.h"

namespace golvin {
namespace {

using test::TGameStateFixture;
using test::TMapBuilder;
using test::TScriptBuilder;
using test::TWalkerWorld;

// The game's own world with the scenes' answers written down: transfers, transitions, a window
// hidden.
class TRecordingWorld : public TGameScriptWorld {
 public:
  TRecordingWorld() : old_(SetScriptWorld(this)) {}
  ~TRecordingWorld() override { SetScriptWorld(old_); }
  void RequestTeleport(int32_t map, int32_t x, int32_t y, int32_t d) override { Log.push_back(Place("request", map, x, y, d)); }
  void ProcessTeleport(int32_t map, int32_t x, int32_t y, int32_t d) override {
    Log.push_back(Place("teleport", map, x, y, d));
    HeroMap = map;
  }
  int32_t HeroMapID() override { return HeroMap; }
  bool ScreenErased() override { return Erased; }
  void RunScreenTransition(bool in, int32_t type) override {
    Log.push_back(std::string(in ? "in " : "out ") + std::to_string(type));
    Erased = !in;
  }
  void HideWindow() override { Log.push_back("hide window"); }

  static std::string Place(const char* what, int32_t map, int32_t x, int32_t y, int32_t d) {
    return std::string(what) + " " + std::to_string(map) + " " + std::to_string(x) + " " + std::to_string(y) +
           " " + std::to_string(d);
  }
  std::vector<std::string> Log;
  int32_t HeroMap = 1;
  bool Erased = false;

 private:
  TScriptWorld* old_;
};

// A game state with a live map 1 (events 1 at 4,5 and 2 at 6,5) and the hero at 3,3.
struct MapGame {
  TGameStateFixture game;
  TWalkerWorld world;
  MapGame() {
    TMapBuilder map(20, 15);
    map.Event(1, 4, 5).Event(2, 6, 5);
    world.Enter(1, map, 3, 3);
  }
};

// Runs the lines on an interpreter to the script's end, one step each; the wait counter left.
int32_t RunLines(TVyrgBaseScripter& s, const TScriptBuilder& script, int32_t eventID = 0) {
  s.StartScript(eventID, script.Build());
  int32_t wait = 0;
  for (int i = 0; i < 100 && s.IsRunning() && s.TopFrame().CurrentLine() && s.TopFrame().CurrentLine()->Code != 0; ++i) {
    s.Step();
    wait = s.WaitCounter;
  }
  return wait;
}

int32_t RunLines(const TScriptBuilder& script) {
  TVyrgScripter s;
  return RunLines(s, script);
}

TEST(ScreenCommands, WaitsInFramesAsATable) {
  struct Case {
    const char* Name;
    int32_t Code;
    std::vector<int32_t> Params;
    int32_t Wait;
  };
  const std::vector<Case> cases = {
      {"tint 1 s with wait", cmd::kTint, {50, 60, 70, 80, 10, 1}, 60},
      {"tint without wait", cmd::kTint, {50, 60, 70, 80, 10, 0}, 0},
      {"tint of 0 frames waits one", cmd::kTint, {50, 60, 70, 80, 0, 1}, 1},
      {"flash once with wait", cmd::kFlash, {31, 31, 31, 20, 5, 1, 0}, 30},
      {"a repeating flash never waits", cmd::kFlash, {31, 31, 31, 20, 5, 1, 1}, 0},
      {"shake with wait", cmd::kShake, {5, 5, 20, 1, 0}, 120},
      {"the endless shake never waits", cmd::kShake, {5, 5, 20, 1, 1}, 0},
      {"wait 0.5 s", cmd::kWait, {5}, 30},
      {"wait 0 s waits one frame", cmd::kWait, {0}, 1},
      {"a negative wait waits one frame", cmd::kWait, {-7}, 1},
      // 1000000000 tenths are 6000000000 frames: the counter stops at int32's top.
      {"a huge wait", cmd::kWait, {1000000000}, INT32_MAX},
      {"a huge tint", cmd::kTint, {0, 0, 0, 0, 1000000000, 1}, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGameStateFixture game;
    EXPECT_EQ(RunLines(TScriptBuilder().Line(c.Code, c.Params)), c.Wait);
  }
}

TEST(ScreenCommands, FlashShakeAndPanEffects) {
  TGameStateFixture game;
  RunLines(TScriptBuilder().Line(cmd::kFlash, {31, 0, 0, 20, 5, 0, 1}));
  EXPECT_EQ(GameScreen->FlashMode, 1);
  RunLines(TScriptBuilder().Line(cmd::kFlash, {0, 0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(GameScreen->FlashMode, 2);
  // The endless shake: 65535 frames of mode 1, as the editor's command has it; mode 2 stops it.
  RunLines(TScriptBuilder().Line(cmd::kShake, {4, 6, 1, 0, 1}));
  EXPECT_EQ(GameScreen->ShakeFrames, 65535);
  EXPECT_EQ(GameScreen->ShakePower, 4);
  RunLines(TScriptBuilder().Line(cmd::kShake, {0, 0, 0, 0, 2}));
  EXPECT_EQ(GameScreen->ShakeFrames, 0);
  // Pan back when the view is already at its target: a wait of 0 frames, no minimum.
  EXPECT_EQ(RunLines(TScriptBuilder().Line(cmd::kPanScreen, {3, 0, 0, 4, 1})), 0);
  RunLines(TScriptBuilder().Line(cmd::kPanScreen, {0}));
  EXPECT_FALSE(GameParty->ViewFollows);
  RunLines(TScriptBuilder().Line(cmd::kWeather, {2, 1}));
  EXPECT_EQ(GameScreen->WeatherKind, 2);
}

TEST(ScreenCommands, EraseTwiceRunsOneTransition) {
  TGameStateFixture game;
  TRecordingWorld w;
  GameSystem->SetTeleportEraseTransition(7);
  RunLines(TScriptBuilder().Line(cmd::kEraseScreen, {-1}).Line(cmd::kEraseScreen, {3}).Line(cmd::kShowScreen, {4}));
  EXPECT_EQ(w.Log, (std::vector<std::string>{"hide window", "out 7", "hide window", "hide window", "in 4"}));
}

TEST(TransferCommands, AParallelTransferIsRequestedAndKeepsTheFramesEvent) {
  MapGame g;
  TRecordingWorld w;
  GameSystem->SetVariable(1, 2);
  GameSystem->SetVariable(2, 7);
  GameSystem->SetVariable(3, 8);
  // Three parameters: direction 0.
  TVyrgRegularScripter parallel;
  RunLines(parallel, TScriptBuilder().Line(cmd::kTeleportToMemorized, {1, 2, 3}), 1);
  EXPECT_EQ(parallel.TopFrame().EventID, 1);
  // The foreground carries it out at once; another map leaves its frames without an event.
  TVyrgScripter foreground;
  RunLines(foreground, TScriptBuilder().Line(cmd::kTeleportToMemorized, {1, 2, 3, 4}), 1);
  EXPECT_EQ(foreground.TopFrame().EventID, 0);
  EXPECT_EQ(w.Log, (std::vector<std::string>{"request 2 7 8 0", "teleport 2 7 8 4"}));
  // The same map keeps it.
  TVyrgScripter again;
  RunLines(again, TScriptBuilder().Line(cmd::kTeleportToMemorized, {1, 2, 3}), 2);
  EXPECT_EQ(again.TopFrame().EventID, 2);
}

TEST(PlaceCommands, VehiclesAndEventsPlacedByConstantsOrVariables) {
  MapGame g;
  GameSystem->SetVariable(4, 1);
  GameSystem->SetVariable(5, 9);
  GameSystem->SetVariable(6, 10);
  const uint8_t shipDirection = GameShip->Direction;
  // The ship by variables: p5 (right) is not read.
  RunLines(TScriptBuilder()
               .Line(cmd::kVehiclePlace, {1, 1, 4, 5, 6, 2})
               .Line(cmd::kVehiclePlace, {0, 0, 1, 2, 3, 4})
               .Line(cmd::kEventPlace, {1, 0, 8, 9, 2})
               .Line(cmd::kVariables, {0, 20, 0, 0, 6, 1, 0})
               .Line(cmd::kMemorizePlace, {21, 22, 23}));
  EXPECT_EQ(GameShip->MapID, 1);
  EXPECT_EQ(GameShip->X, 9);
  EXPECT_EQ(GameShip->Y, 10);
  EXPECT_EQ(GameShip->Direction, shipDirection);
  // The boat by constants with left (4): direction 3 and the facing with it.
  EXPECT_EQ(GameBoat->X, 2);
  EXPECT_EQ(GameBoat->Direction, 3);
  EXPECT_EQ(GameBoat->Facing, 3);
  // Event 1 at 8,9 facing right; its map reads back 0 through the walker operand.
  EXPECT_EQ(g.world.Event(1).X, 8);
  EXPECT_EQ(g.world.Event(1).Facing, 1);
  EXPECT_EQ(GameSystem->GetVariable(20), 0);
  EXPECT_EQ(GameSystem->GetVariable(21), 1);
  EXPECT_EQ(GameSystem->GetVariable(22), 3);
  EXPECT_EQ(GameSystem->GetVariable(23), 3);
  // Swap, and the event at a place.
  RunLines(TScriptBuilder().Line(cmd::kSwapEvents, {1, 2}).Line(cmd::kGetEventID, {0, 8, 9, 30}).Line(cmd::kGetEventID, {0, 0, 0, 31}));
  EXPECT_EQ(g.world.Event(2).X, 8);
  EXPECT_EQ(g.world.Event(1).X, 6);
  EXPECT_EQ(GameSystem->GetVariable(30), 2);
  EXPECT_EQ(GameSystem->GetVariable(31), 0);
  // An event the map does not have raises the invalid-event text.
  EXPECT_THROW(RunLines(TScriptBuilder().Line(cmd::kEventPlace, {9, 0, 1, 1})), Exception);
}

TEST(PlaceCommands, TheRiddenVehicleMovesTheHeroAndAParallelEventDefersAnotherMap) {
  MapGame g;
  TRecordingWorld w;
  GameParty->Riding = true;
  GameParty->VehicleKind = 1;
  GameBoat->SetPosition(1, 3, 3);
  // From a parallel event: another map would free the running event, so the field is asked to
  // move the hero at the end of its frame; nothing moves yet.
  TVyrgRegularScripter parallel;
  RunLines(parallel, TScriptBuilder().Line(cmd::kVehiclePlace, {0, 0, 2, 7, 8, 3}), 1);
  EXPECT_EQ(w.Log, (std::vector<std::string>{"request 2 7 8 3"}));
  EXPECT_EQ(GameParty->MapID, 1);
  EXPECT_EQ(parallel.TopFrame().EventID, 1);
  // On the same map the hero moves at once, the boat with it.
  RunLines(parallel, TScriptBuilder().Line(cmd::kVehiclePlace, {0, 0, 1, 7, 8, 3}), 1);
  EXPECT_EQ(GameParty->X, 7);
  EXPECT_EQ(GameParty->Direction, 2);
}

TEST(PlaceCommands, MoveRoutesTakeTheBytesPastTheFourth) {
  MapGame g;
  // Route codes 1 (up) and 2 (right) on event 1, repeating; a line of three parameters is no route.
  RunLines(TScriptBuilder().Line(cmd::kMoveRoute, {1, 3, 1, 0, 1, 2}).Line(cmd::kMoveRoute, {2, 3, 0}));
  EXPECT_TRUE(g.world.Event(1).RouteForced);
  EXPECT_EQ(g.world.Event(1).MoveRoute.Count(), 2);
  RunLines(TScriptBuilder().Line(cmd::kStopMoves));
  EXPECT_FALSE(g.world.Event(1).RouteForced);
}

TEST(ParameterCounts, OptionalParametersMissingReadTheirDefaults) {
  MapGame g;
  TRecordingWorld w;
  const uint8_t boat = GameBoat->Direction;
  const uint8_t event = g.world.Event(1).Direction;
  RunLines(TScriptBuilder()
               .Line(cmd::kTeleportToMemorized, {1, 2, 3})       // direction 0
               .Line(cmd::kVehiclePlace, {0, 0, 1, 2, 3})         // direction unchanged
               .Line(cmd::kEventPlace, {1, 0, 2, 2}));            // direction unchanged
  EXPECT_EQ(w.Log.back(), "teleport 0 0 0 0");
  EXPECT_EQ(GameBoat->Direction, boat);
  EXPECT_EQ(g.world.Event(1).Direction, event);
  // Flash and shake without their mode: mode 0, which waits.
  EXPECT_EQ(RunLines(TScriptBuilder().Line(cmd::kFlash, {31, 31, 31, 20, 2, 1})), 12);
  EXPECT_EQ(RunLines(TScriptBuilder().Line(cmd::kShake, {3, 3, 2, 1})), 12);
  // Pictures without the bottom-half transparency take the top half's (p6).
  RunLines(TScriptBuilder().Text(cmd::kShowPicture, "", {1, 0, 10, 20, 0, 100, 40, 0, 100, 100, 100, 100, 0, 0, 0}));
  EXPECT_EQ(GamePictures->ItemByID(1).BottomTransparency, 40);
  RunLines(TScriptBuilder().Text(cmd::kShowPicture, "", {1, 0, 10, 20, 0, 100, 40, 0, 100, 100, 100, 100, 0, 0, 70, 0}));
  EXPECT_EQ(GamePictures->ItemByID(1).BottomTransparency, 70);
  RunLines(TScriptBuilder().Line(cmd::kMovePicture, {1, 0, 10, 20, 0, 100, 30, 0, 100, 100, 100, 100, 0, 0, 1, 0}));
  EXPECT_EQ(GamePictures->ItemByID(1).TargetBottomTransparency, 30);
  RunLines(TScriptBuilder().Line(cmd::kMovePicture, {1, 0, 10, 20, 0, 100, 30, 0, 100, 100, 100, 100, 0, 0, 1, 0, 90}));
  EXPECT_EQ(GamePictures->ItemByID(1).TargetBottomTransparency, 90);
  // A picture ID outside 1 to 50 is the list's assertion.
  EXPECT_THROW(RunLines(TScriptBuilder().Line(cmd::kErasePicture, {51})), EAssertionFailed);
  EXPECT_THROW(RunLines(TScriptBuilder().Line(cmd::kErasePicture, {0})), EAssertionFailed);
}

TEST(SystemCommands, PermissionsTargetsAndSettings) {
  TGameStateFixture game;
  GameTeleports->GetEscapePoint().MapID = 5;
  RunLines(TScriptBuilder()
               .Line(cmd::kAllowSave, {0})
               .Line(cmd::kAllowMenu, {0})
               .Line(cmd::kTeleportTarget, {0, 0, 1, 1, 0, 0})   // map 0: nothing
               .Line(cmd::kTeleportTarget, {1, 0})
               .Line(cmd::kTeleportTarget, {0, 3, 4, 5, 1, 6})
               .Line(cmd::kTransition, {2, 9})
               .Line(cmd::kTransition, {6, 9})
               .Text(cmd::kSystemMusic, "Fight", {0, 0, 90, 100, 50})
               .Text(cmd::kSystemMusic, "Title", {7, 0, 90, 100, 50})
               .Line(cmd::kOpenMenu));
  EXPECT_FALSE(GameSystem->SaveAllowed);
  EXPECT_FALSE(GameSystem->MenuAllowed);
  EXPECT_EQ(GameTeleports->GetEscapePoint().MapID, 5);
  EXPECT_EQ(GameTeleports->Count(), 2);
  EXPECT_EQ(GameSystem->GetBattleStartEraseTransition(), 9);
  EXPECT_EQ(GameSystem->GetBattleMusic().Name, "Fight");
  EXPECT_EQ(GameSystem->SceneRequest, kSceneMenu);
}

class AudioLog {
 public:
  AudioLog() { SetAudioLog(&out_, [] { return int64_t{0}; }); }
  ~AudioLog() { SetAudioLog(nullptr, nullptr); }
  std::string Take() {
    std::string s = out_.str();
    out_.str("");
    return s;
  }

 private:
  std::ostringstream out_;
};

TEST(SoundCommands, MusicMemorizedAndSoundsOff) {
  TGameStateFixture game;
  AudioLog log;
  RunLines(TScriptBuilder()
               .Text(cmd::kPlayMusic, "Town", {1000, 80, 100, 50})
               .Line(cmd::kMemorizeMusic)
               .Text(cmd::kPlayMusic, "Cave", {0, 100, 100, 50})
               .Line(cmd::kPlayMemorizedMusic));
  // The memorized piece comes back with fade-in 0.
  EXPECT_EQ(GameSystem->CurrentMusic.Name, "Town");
  EXPECT_EQ(GameSystem->CurrentMusic.FadeIn, 0);
  log.Take();
  RunLines(TScriptBuilder().Text(cmd::kPlaySound, "Bell", {90, 100, 50}).Text(cmd::kPlaySound, "(OFF)", {100, 100, 50}));
  EXPECT_EQ(log.Take(), "0 PlaySound(\"Bell\", 90, 100, 50) = false\n0 StopSounds() = false\n");
}

TEST(SystemCommands, ReturnToTitleStopsMusicAndSoundsAndRaisesTheReset) {
  TGameStateFixture game({}, {.Draw = true});
  TVyrMusic town;
  town.Name = "Town";
  GameSystem->PlayMusic(town, false);
  AudioLog log;
  EXPECT_THROW(RunLines(TScriptBuilder().Line(cmd::kReturnToTitle).Line(cmd::kAllowSave, {0})), ENimbraDrawReset);
  EXPECT_EQ(log.Take(), "0 StopMusic() = false\n0 StopSounds() = false\n");
  EXPECT_TRUE(GameSystem->MusicStopped);
  // The line after it never runs.
  EXPECT_TRUE(GameSystem->SaveAllowed);
}

}  // namespace
}  // namespace golvin
