// The game-over scene in the running program on the sample game: a key held through the slow
// fade-in does nothing; a press after it fades out over 100 frames and restarts at the title.
#include "scenes/vyr_game_over_scene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/vyrg_system.h"
#include "tests/scenes/program_run.h"

namespace golvin {
namespace {

// Asks for the game-over scene the first time it runs, then does nothing.
class OnceToGameOver : public TVyrScene {
 public:
  explicit OnceToGameOver(int& runs) : runs_(runs) {}
  void Update() {
    if (runs_++ == 0) GameSystem->SceneRequest = kSceneGameOver;
  }
  void Draw() override {}

 private:
  int& runs_;
};

TEST(GameOverSceneTest, AKeyHeldThroughTheFadeInDoesNothingAPressAfterItRestarts) {
  test::ProgramRun run("game-over");
  std::filesystem::copy(test::BinaryDir() / "sample-game" / "newer", run.Game(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  run.WriteSettings(test::kCompleteGame);
  int titleRuns = 0;
  run.idleScenes = false;
  run.makeScene = [&](uint8_t n) {
    return n == kSceneTitle ? TSceneSlot::Of(std::make_unique<OnceToGameOver>(titleRuns)) : TSceneSlot{};
  };
  std::string error;
  // The title asks at once after the 20 restart frames; the fade-in runs 100 frames, to 120.
  // Return held from 30 to 200 is dropped by the fade's flush and is no new press after it;
  // the press at 210 starts the fade-out, over at 310, and the restart's 20 frames follow.
  ASSERT_TRUE(run.script.Parse("30 Return down\n200 Return up\n210 Return down\n211 Return up\n", error)) << error;
  ASSERT_EQ(run.Run(400), 0);
  for (int n = 121; n <= 209; ++n) ASSERT_EQ(run.log[n].scene, kSceneGameOver) << n;
  EXPECT_EQ(run.log[305].scene, kSceneGameOver);
  // The restart's reset clears the scene number for its 20 frames; then the title runs again.
  EXPECT_EQ(run.log[345].scene, kSceneTitle);
  EXPECT_GT(titleRuns, 1);
}

}  // namespace
}  // namespace golvin
