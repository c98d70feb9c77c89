// The walkers ask the scenes through links the main form installs: without them the hero walked
// on while a message was shown, encounters never reached the field's battle start and Ctrl passed
// nothing in test play.
#include <gtest/gtest.h>

#include "game/field_links.h"
#include "scenes/scene_field_links.h"
#include "scenes/vyr_message_window.h"
#include "tests/scenes/program_run.h"
#include "tests/support/game_state_fixture.h"
#include "tests/support/scoped_global.h"

namespace golvin {
namespace {

TEST(SceneFieldLinks, AnswerForTheShownMessageWindowAndTestPlay) {
  test::TGameStateFixture game{{}, {.Draw = true}};
  TVyrMessageWindow window;
  test::ScopedGlobal<TVyrMessageWindow*> installed{MessageWindow, &window};
  TSceneFieldLinks links;
  EXPECT_FALSE(links.MessageWindowShown());
  window.Open();
  window.Update();
  EXPECT_TRUE(links.MessageWindowShown());
  {
    test::ScopedGlobal play(TestPlayMode, true);
    EXPECT_TRUE(links.TestPlay());
  }
  EXPECT_FALSE(links.TestPlay());
}

TEST(SceneFieldLinks, TheMainFormInstallsThemWhileTheGameRuns) {
  test::ProgramRun run("scene-field-links");
  run.WriteSettings(test::kCompleteGame);
  bool installedWhileRunning = false;
  run.Run(25, NewerEdition(), {}, [&](int64_t) {
    installedWhileRunning = dynamic_cast<TSceneFieldLinks*>(&FieldLinks()) != nullptr;
  });
  EXPECT_TRUE(installedWhileRunning);
  EXPECT_EQ(dynamic_cast<TSceneFieldLinks*>(&FieldLinks()), nullptr);
}

}  // namespace
}  // namespace golvin
