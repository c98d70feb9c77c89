// The main form's scene table: nine slots made in scene-number order, reset by the restart
// (0 to 7), freed in order, and the loop's calls of Update and Draw by scene number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/vyrg_system.h"
#include "scenes/main_form.h"
#include "scenes/vyr_field_scene.h"
#include "scenes/vyr_scene.h"
#include "tests/scenes/program_run.h"

namespace golvin {
namespace {

using test::kCompleteGame;
using test::ProgramRun;

constexpr int kRestartFrames = 20;

// Logs what the form and the loop do with it, with the frame waits ended so far.
class TableScene : public TVyrScene {
 public:
  TableScene(int number, std::vector<std::string>& log) : number_(number), log_(log) {}
  ~TableScene() override { Note("free"); }
  void Reset() override {
    TVyrScene::Reset();
    Note("reset");
  }
  void Draw() override { Note("draw"); }
  void Update() {
    Note("update");
    if (FrameCounts) FrameCounts->push_back(GameSystem->FrameCount);
    if (OnUpdate) OnUpdate(*this);
  }
  std::function<void(TableScene& scene)> OnUpdate;
  std::vector<int32_t>* FrameCounts = nullptr;  // the system state's frame count at each update

 private:
  void Note(const char* what) {
    log_.push_back(std::string(what) + " " + std::to_string(number_) + " @" +
                   std::to_string(GameDraw ? GameDraw->FrameWaits : -1));
  }
  int number_;
  std::vector<std::string>& log_;
};

struct TableRun : ProgramRun {
  explicit TableRun(const char* name, std::vector<int> numbers) : ProgramRun(name) {
    WriteSettings(kCompleteGame);
    makeScene = [this, numbers](uint8_t n) {
      made.push_back("make " + std::to_string(n));
      if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) return TSceneSlot{};
      auto scene = std::make_unique<TableScene>(n, events);
      scene->FrameCounts = &frameCounts[n];
      scenes[n] = scene.get();
      return TSceneSlot::Of(std::move(scene));
    };
  }
  // Events that contain text, in order.
  std::vector<std::string> Matching(const std::string& text) const {
    std::vector<std::string> out;
    for (const std::string& e : events) {
      if (e.find(text) != std::string::npos) out.push_back(e);
    }
    return out;
  }
  std::vector<std::string> events;
  std::vector<std::string> made;  // the hook's calls
  TableScene* scenes[9] = {};  // valid while the program runs
  std::vector<int32_t> frameCounts[9];
};

TEST(SceneTableTest, NineSlotsMadeInOrderRestartResetsZeroToSevenFreedInOrder) {
  TableRun run("table-order", {0, 1, 2, 3, 4, 5, 6, 7, 8});
  ASSERT_EQ(run.Run(kRestartFrames + 3), 0);
  EXPECT_EQ(run.made, (std::vector<std::string>{"make 0", "make 1", "make 2", "make 3", "make 4", "make 5",
                                               "make 6", "make 7", "make 8"}));
  // The restart resets eight scenes before its 20 frames; the debug scene keeps its state.
  std::vector<std::string> expected;
  for (int n = 0; n <= 7; ++n) expected.push_back("reset " + std::to_string(n) + " @0");
  EXPECT_EQ(run.Matching("reset"), expected);
  expected.clear();
  for (int n = 0; n <= 8; ++n) expected.push_back("free " + std::to_string(n));
  std::vector<std::string> freed;
  for (const std::string& e : run.Matching("free")) freed.push_back(e.substr(0, e.find(" @")));
  EXPECT_EQ(freed, expected);
}

TEST(SceneTableTest, EachPassUpdatesThenDrawsTheCurrentSceneOnce) {
  TableRun run("table-pass", {6});
  ASSERT_EQ(run.Run(kRestartFrames + 4), 0);
  // Pass k runs after k frame waits: update, draw, present, wait.
  // (The close queued at wait 24 is seen by the next wait, after one more pass.)
  EXPECT_EQ(run.events, (std::vector<std::string>{"reset 6 @0", "update 6 @20", "draw 6 @20", "update 6 @21",
                                                  "draw 6 @21", "update 6 @22", "draw 6 @22", "update 6 @23",
                                                  "draw 6 @23", "update 6 @24", "draw 6 @24", "free 6 @24"}));
  for (int n = kRestartFrames + 1; n <= kRestartFrames + 4; ++n) {
    EXPECT_EQ(run.log[n].presents - run.log[n - 1].presents, 1) << n;
  }
}

TEST(SceneTableTest, UnderAStallTheSceneUpdatesWithoutDrawing) {
  TableRun run("table-stall", {6});
  ASSERT_EQ(run.Run(kRestartFrames + 30, NewerEdition(), {}, [&](int64_t n) {
    if (n == kRestartFrames + 5) run.platform->VirtualClock().Stall(250);  // 15 frames behind
  }), 0);
  // Every pass updates; a pass that found the clock 10 or more frames behind draws nothing.
  const size_t updates = run.Matching("update 6").size(), draws = run.Matching("draw 6").size();
  EXPECT_EQ(updates, 31u);
  EXPECT_GE(updates - draws, 4u);
  EXPECT_LE(updates - draws, 6u);
}

TEST(SceneTableTest, ASceneChangeRunsTheNextUpdateAtOnceWithoutDrawingOrWaiting) {
  TableRun run("table-change", {1, 6});
  ASSERT_EQ(run.Run(kRestartFrames + 5, NewerEdition(), {}, [&](int64_t n) {
    if (n == kRestartFrames + 2) run.scenes[6]->OnUpdate = [](TableScene&) { GameSystem->SceneRequest = 1; };
  }), 0);
  // The pass after wait 22 updates the title, which asks for the menu: the menu's update
  // follows in the same frame time, and the menu draws.
  const std::vector<std::string> expected = {"update 6 @22", "update 1 @22", "draw 1 @22", "update 1 @23"};
  const std::vector<std::string>& e = run.events;
  const auto at = std::find(e.begin(), e.end(), "update 6 @22");
  ASSERT_NE(at, e.end());
  EXPECT_EQ(std::vector<std::string>(at, at + 4), expected);
  // The frame count rises once a pass, so twice in the frame of the change.
  const std::vector<int32_t>& title = run.frameCounts[6];
  const std::vector<int32_t>& menu = run.frameCounts[1];
  ASSERT_EQ(title.size(), 3u);  // passes after waits 20, 21, 22
  EXPECT_EQ(title[1], title[0] + 1);
  EXPECT_EQ(title[2], title[1] + 1);
  ASSERT_GE(menu.size(), 2u);
  EXPECT_EQ(menu[0], title[2] + 1);
  EXPECT_EQ(menu[1], menu[0] + 1);
  // The change cost no present: one per frame as before.
  EXPECT_EQ(run.log[kRestartFrames + 3].presents - run.log[kRestartFrames + 2].presents, 1);
}

TEST(SceneTableTest, AnEmptySlotOrAnUnknownNumberDoesNothingAndTheLoopKeepsPresenting) {
  for (uint8_t target : {3, 9, 255}) {
    SCOPED_TRACE(static_cast<int>(target));
    TableRun run("table-empty", {6});
    ASSERT_EQ(run.Run(kRestartFrames + 10, NewerEdition(), {}, [&](int64_t n) {
      if (n == kRestartFrames + 2) run.scenes[6]->OnUpdate = [target](TableScene&) { GameSystem->SceneRequest = target; };
    }), 0);
    EXPECT_EQ(run.Matching("update").back(), "update 6 @22");
    for (int n = kRestartFrames + 4; n <= kRestartFrames + 10; ++n) {
      EXPECT_EQ(run.log[n].presents - run.log[n - 1].presents, 1) << n;
    }
  }
}

TEST(SceneTableTest, F12DuringATransitionLeavesItAndRestarts) {
  TableRun run("table-f12", {6});
  std::string error;
  ASSERT_TRUE(run.script.Parse("40-41 F12\n", error)) << error;
  bool finished = false;
  ASSERT_EQ(run.Run(kRestartFrames + 80, NewerEdition(), {}, [&](int64_t n) {
    if (n == kRestartFrames) {
      run.scenes[6]->OnUpdate = [&](TableScene& scene) {
        scene.OnUpdate = nullptr;
        scene.TransitionOut(4);  // 41 frames from wait 20
        finished = true;
      };
    }
  }), 0);
  EXPECT_FALSE(finished);
  // The reset came during the transition: the scene is reset again, and after the restart's
  // frames the title runs again.
  const std::vector<std::string>& e = run.events;
  const std::vector<std::string> resets = run.Matching("reset 6");
  ASSERT_EQ(resets.size(), 2u);
  EXPECT_EQ(resets[0], "reset 6 @0");
  const auto second = std::find(e.begin(), e.end(), resets[1]);
  EXPECT_NE(std::find_if(second, e.end(), [](const std::string& s) { return s.starts_with("update 6"); }), e.end());
  EXPECT_EQ(run.log.back().scene, 6);
}

}  // namespace
}  // namespace golvin

namespace golvin {
namespace {

// A field that asks to be drawn in the frames it is told to, and counts its drawings.
class MustDrawField : public TVyrFieldScene {
 public:
  void Update() {
    ++updates;
    MustDraw = updates >= ForcedFrom;
  }
  void Draw() override {
    ++draws;
    MustDraw = false;
  }
  int ForcedFrom = 1 << 30;
  int updates = 0, draws = 0;
};

TEST(SceneTableTest, TheFieldsMustDrawFlagDrawsWhileTheClockLags) {
  for (bool forced : {false, true}) {
    test::ProgramRun run("table-must-draw");
    run.WriteSettings(test::kCompleteGame);
    MustDrawField* field = nullptr;
    int updates = 0, draws = 0;
    run.makeScene = [&](uint8_t n) {
      if (n != kSceneField) return TSceneSlot{};
      auto scene = std::make_unique<MustDrawField>();
      if (forced) scene->ForcedFrom = 1;
      field = scene.get();
      return TSceneSlot::Of(std::move(scene));
    };
    // The title (idle) hands over to the field at once.
    ASSERT_EQ(run.Run(kRestartFrames + 40, NewerEdition(), {}, [&](int64_t n) {
      if (n == kRestartFrames + 1) GameSystem->SceneRequest = kSceneField;
      // 15 frames behind: the passes after this draw nothing unless forced.
      if (n == kRestartFrames + 10) run.platform->VirtualClock().Stall(250);
      if (field && n == kRestartFrames + 39) {
        updates = field->updates;
        draws = field->draws;
      }
    }), 0);
    ASSERT_GT(updates, 30);
    if (forced) {
      EXPECT_EQ(draws, updates) << "every pass drew";
    } else {
      EXPECT_LE(draws, updates - 4) << "the lag skipped drawings";
    }
  }
}

}  // namespace
}  // namespace golvin
