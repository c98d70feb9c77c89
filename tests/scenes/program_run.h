#pragma once
// Runs of the program for the tests of start-up and the main loop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/vyrg_system.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/input_script.h"
#include "scenes/main_form.h"
#include "scenes/program_entry.h"
#include "tests/support/minimal_game.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin::test {

// Settings of a game that needs no runtime package.
inline constexpr char kCompleteGame[] = "[GOLVIN]\nFullPackageFlag=1\n";

// A scene that updates and draws nothing.
class IdleScene : public TVyrScene {
 public:
  void Update() {}
  void Draw() override {}
};

// One headless run of the program on a game folder of its own, recording every frame wait.
class ProgramRun {
 public:
  explicit ProgramRun(const std::string& name)
      : game_(FreshTempDir(name)), config_(FreshTempDir(name + "-config")),
        configEnv_("XDG_CONFIG_HOME", config_.string()) {
    WriteMinimalGame(game_);  // the form loads it at start-up
  }

  void WriteSettings(const std::string& text) {
    WriteFileBytes(game_ / "GOLVIN.ini", text);
  }
  const std::filesystem::path& Game() const { return game_; }

  struct Frame {
    int64_t presents;  // presents so far
    int64_t now;       // virtual time at the end of the wait
    int32_t lagAfter;  // the clock's lag once this frame's hook has run
    uint8_t scene;
  };

  // Runs until frame wait `frames` ends (then closes as the close box would) or the program
  // ends by itself. hook runs at the end of every frame wait before the lag is noted.
  int Run(int64_t frames, const Edition& edition = NewerEdition(),
          std::vector<std::string> arguments = {}, std::function<void(int64_t)> hook = {}) {
    ProgramStart start;
    start.ExePath = (game_ / "GOLVIN").string();
    start.Arguments = std::move(arguments);
    start.Seed = seed;
    start.MakeScene = [this](uint8_t n) {
      TSceneSlot slot = makeScene ? makeScene(n) : TSceneSlot{};
      if (!slot.Scene && idleScenes) slot = TSceneSlot::Of(std::make_unique<IdleScene>());
      return slot;
    };
    HeadlessDisplay& display = platform->RecordingDisplay();
    start.OnFrameWaited = [&, frames, hook](int64_t n) {
      if (n == frames) display.QueueClose();
      script.Apply(n, platform->ScriptedInput(), display);
      if (hook) hook(n);
      log.push_back({display.PresentCount(), platform->VirtualClock().NowMs(), GameDraw->Lag(),
                     GameSystem ? GameSystem->SceneRequest : uint8_t{0}});
    };
    log.assign(1, Frame{0, 0, 0, 0});
    script.Apply(0, platform->ScriptedInput(), display);
    return RunProgram(*platform, edition, start);
  }

  std::unique_ptr<HeadlessPlatform> platform = CreateHeadlessPlatform();
  InputScript script;
  // None: the program seeds the generator from the clock.
  std::optional<uint32_t> seed = 1;
  // The scene objects the form puts in its table (none: the program's own, or an idle one).
  std::function<TSceneSlot(uint8_t number)> makeScene;
  // Numbers makeScene leaves empty get a scene that does nothing (the loop's own tests), unless
  // this is false: then the program's own scenes run.
  bool idleScenes = true;
  std::vector<Frame> log;  // log[n]: at the end of frame wait n

 private:
  std::filesystem::path game_, config_;
  ScopedEnv configEnv_;
};

}  // namespace golvin::test
