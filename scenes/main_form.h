#pragma once
// The main form: creates and frees every global object, reads the command line, restarts the game
// and runs the main loop, one scene per frame.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/edition.h"
#include "data/game_folder.h"
#include "media/multi_input.h"
#include "media/nimbra_draw.h"
#include "platform/application.h"
#include "scenes/vyr_scene.h"

namespace golvin {

class TVyrMap;
class TVyrMapTree;
class TVyrDataBase;
class TSceneFieldLinks;
class TSceneScriptWorld;

// Program-wide flags, written once by FormCreate.
extern bool BattleTestMode;
extern bool TestPlayMode;
extern bool ShowLogoPending;
extern bool ShowTitleScreen;
// ExeReadOnly and GameFolderName: data/game_folder.h.

// What one run of the program is given.
struct ProgramStart {
  // The program's path as invoked (made absolute, links not resolved): its folder is the game
  // folder.
  std::string ExePath;
  // The positional arguments: Arguments[0] is argument 1.
  std::vector<std::string> Arguments;
  // Set by tests and the harness; otherwise the generator is seeded from the clock.
  std::optional<uint32_t> Seed;
  // Called at the end of every frame wait with the number of frame waits so far.
  std::function<void(int64_t frameWaits)> OnFrameWaited;
  // Tests and the probe: the scene object for a scene number, made in its place in FormShow's
  // order; an empty slot leaves the number to the program's own scene.
  std::function<TSceneSlot(uint8_t number)> MakeScene;
  // Called at the start of every main-loop pass with the scene it runs (the harness's trace).
  std::function<void(uint8_t scene)> OnLoopPass;
};

// The battle-test set-up read from arguments 4 to 7, for the battle scene.
struct BattleTestArguments {
  int32_t TroopId = 0;
  int32_t Formation = 0;
  int32_t Condition = 0;
  int32_t TerrainId = 0;
};

class TFormVyrGameMain : public TForm {
 public:
  TFormVyrGameMain(TApplication& application, const Edition& edition, const ProgramStart& start);
  ~TFormVyrGameMain() override;

  void FormCreate();
  void FormShow();
  void FormCloseQuery(bool& canClose);
  void FormDestroy();
  void NimbraDrawMain(TNimbraDraw& sender);
  void RestartGame();
  void SetUpBattleTest();

  // Argument n (1 to 7) of the command line; empty when absent.
  std::string Argument(size_t n) const;
  const Edition& GameEdition() const { return edition_; }
  BattleTestArguments BattleTest;
  // The scene object of a number 0 to 8; none for an empty slot or any other number.
  TVyrScene* Scene(uint8_t number) const;

 private:
  void EndAudio();
  // The scene table: the update and drawing of the scene with this number; any other number does
  // nothing.
  void UpdateScene(uint8_t scene);
  void DrawScene(uint8_t scene);
  // The field scene's demand for a drawing even while the clock lags.
  bool FieldMustDraw() const;

  const Edition& edition_;
  ProgramStart start_;
  std::unique_ptr<TNimbraDraw> gameDraw_;
  std::unique_ptr<TMultiInput> gameInput_;
  std::unique_ptr<TVyrMapTree> mapTree_;
  std::unique_ptr<TVyrMap> map_;
  std::unique_ptr<TVyrDataBase> dataBase_;
  // The interpreter's world with the message window, installed while the form lives.
  std::unique_ptr<TSceneScriptWorld> scriptWorld_;
  std::unique_ptr<TSceneFieldLinks> fieldLinks_;
  // The scene table, by scene number.
  std::array<TSceneSlot, 9> scenes_;
  bool destroyed_ = false;
};

extern TFormVyrGameMain* FormVyrGameMain;

}  // namespace golvin
