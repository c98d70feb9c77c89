// The interpreter and the real message window together, frame by frame through the field frame's
// steps: messages back to back, inline choices, a choice whose frame has ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/event_codes.h"
#include "game/script_trace.h"
#include "game/vyr_message_pool.h"
#include "game/vyrg_base_scripter.h"
#include "media/multi_input.h"
#include "scenes/main_form.h"
#include "scenes/scene_script_world.h"
#include "scenes/vyr_message_window.h"
#include "tests/scenes/window_fixture.h"
#include "tests/support/field_frame.h"
#include "tests/support/scoped_global.h"
#include "tests/support/script_builder.h"

namespace golvin {
namespace {

using test::TScriptBuilder;

class MessageFlow : public test::WindowFixture {
 protected:
  void SetUp() override {
    Start({});
    GameSystem->MessageAvoidsHero = false;
    old_ = SetScriptWorld(&world_);
  }
  void TearDown() override { SetScriptWorld(old_); }
  void Frame(uint32_t pressed = 0) {
    input.Pressed = pressed;
    test::RunFieldFrame();
  }
  int FramesUntilTyped() {
    int n = 0;
    while (window.LineIndex < window.LineCount() && n < 100) {
      Frame();
      ++n;
    }
    Frame();  // the wait after the last character
    return n;
  }

  TVyrMessageWindow window;
  test::ScopedGlobal<TVyrMessageWindow*> installed{MessageWindow, &window};
  TSceneScriptWorld world_{nullptr};
  TScriptWorld* old_ = nullptr;
};

TEST_F(MessageFlow, ASecondMessageReopensInTheFrameTheFirstBeginsClosing) {
  GameScripter->StartScript(0, TScriptBuilder().Text(cmd::kMessage, "one").Text(cmd::kMessage, "two").Build());
  Frame();  // the foreground opens the window with the animation
  EXPECT_EQ(window.OpenStep, 1);
  for (int i = 0; i < 8; ++i) Frame();
  FramesUntilTyped();
  EXPECT_EQ(window.Lines, std::vector<std::string>{"one"});
  // The decision closes the window in its update; the foreground, later in the same frame,
  // opens it for the second message at once.
  Frame(InputDecision);
  EXPECT_EQ(window.Lines, std::vector<std::string>{"two"});
  EXPECT_EQ(window.CloseStep, 0);
  EXPECT_EQ(window.OpenStep, 8);
  // A message reached once the close has gone on a frame waits for the window to hide and opens
  // with the animation.
  FramesUntilTyped();
  GameScripter->StartScript(0, TScriptBuilder().Line(cmd::kWait, {0}).Text(cmd::kMessage, "three").Build());
  Frame(InputDecision);  // closing; the wait holds the script
  Frame();               // the field clears WasOpen: the message waits for the hide
  EXPECT_NE(window.Lines, std::vector<std::string>{"three"});
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_EQ(window.Lines, std::vector<std::string>{"three"});
  EXPECT_LT(window.OpenStep, 8);
}

TEST_F(MessageFlow, ChoicesUnderAMessageAndTheCaseTheyPick) {
  GameScripter->StartScript(0, TScriptBuilder()
                                   .Text(cmd::kMessage, "Which?")
                                   .Choices(2)
                                   .Case(0, "Left")
                                   .Line(cmd::kLabel, {1})
                                   .Case(1, "Right")
                                   .Line(cmd::kLabel, {2})
                                   .End()
                                   .Build());
  for (int i = 0; i < 9; ++i) Frame();
  EXPECT_EQ(window.Lines, (std::vector<std::string>{"Which?", "  Left", "  Right"}));
  FramesUntilTyped();
  ASSERT_TRUE(window.Active);
  input.Repeat = InputDown;
  Frame();
  input.Repeat = 0;
  EXPECT_EQ(window.Index, 1);
  // The decision writes case 1 and closes; the script runs on in the same frame, into case 1.
  struct Labels : TScriptTrace {
    void Line(const TVyrgBaseScripter&, const TVyrgScriptData&, int32_t, const TVyrEventScriptLine& line) override {
      if (line.Code == cmd::kLabel) Seen.push_back(line.GetParam(0));
    }
    std::vector<int32_t> Seen;
  } labels;
  {
    test::ScopedInstall<TScriptTrace> sink(SetScriptTraceSink, &labels);
    Frame(InputDecision);
  }
  EXPECT_EQ(labels.Seen, std::vector<int32_t>{2});
  EXPECT_FALSE(GameScripter->IsRunning());
}

TEST_F(MessageFlow, AChoiceWhoseFrameF10EndedWritesNothing) {
  test::ScopedGlobal play(TestPlayMode, true);
  class F10World : public TSceneScriptWorld {
   public:
    F10World() : TSceneScriptWorld(nullptr) {}
    bool F10Held() override { return Held; }
    bool Held = false;
  } f10;
  test::ScopedInstall<TScriptWorld> installed(SetScriptWorld, &f10);
  GameScripter->StartScript(0, TScriptBuilder().Text(cmd::kMessage, "?").Choices(0).Case(0, "A").End().Build());
  for (int i = 0; i < 9; ++i) Frame();
  FramesUntilTyped();
  ASSERT_TRUE(window.Active);
  f10.Held = true;
  Frame();  // the window closes, the frame ends
  EXPECT_FALSE(GameScripter->IsRunning());
  EXPECT_FALSE(window.ChoiceResult.IsAlive());
  window.ChoiceResult.Write(0);  // what a late decision would do: dropped
}

TEST_F(MessageFlow, TheBattleShowsOnePoolLineAWindowAndHidesAtOnce) {
  TVyrMessagePool pool;
  test::ScopedGlobal pooled(MessagePool, &pool);
  pool.Add("Slime appears!");
  pool.Add("");
  pool.Add("Bat appears!");
  GameSystem->SceneRequest = kSceneBattle;
  GameBattleScripter->StartScript(0, TScriptBuilder().Line(cmd::kWait, {0}).Build());
  GameBattleScripter->RunBattle();
  EXPECT_EQ(window.Lines, std::vector<std::string>{"Slime appears!"});
  EXPECT_EQ(window.Height, 32);
  EXPECT_TRUE(GameBattleScripter->WaitingForMessage);
  for (int i = 0; i < 20; ++i) window.Update();
  input.Pressed = InputDecision;
  window.Update();  // the battle's close hides at once
  input.Pressed = 0;
  EXPECT_FALSE(window.IsVisible());
  GameBattleScripter->RunBattle();  // the empty line is skipped
  EXPECT_EQ(window.Lines, std::vector<std::string>{"Bat appears!"});
  EXPECT_EQ(pool.Count(), 0);
}

}  // namespace
}  // namespace golvin
