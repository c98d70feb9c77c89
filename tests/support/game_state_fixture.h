#pragma once
// A running game's state without the main form: a database built in code, installed as
// LoadedDataBase (with its section globals), and the game-state objects created and reset as the
// program does at start-up (game/game_state.h):
//
//   TGameStateFixture game([](TDatabaseBuilder& db) {
//     db.System([](TVyrSystem& s) { s.BattleMusic.Name = "Battle1"; });
//   });
//   GameSystem->SetSwitch(3, 1);
//   game.Reset();   // the same reset as a return to the title
//
// Everything is put back when the fixture goes: the game state is freed, the database and its
// section globals, the game folder, GameDraw and the active edition are restored. Assets (faces, system
// graphics, sounds) are looked up in Options::GameFolder when one is given.
//
// To support more of the game, add an option or a builder here (a map, scripts) and apply it in
// the constructor before the reset.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/edition.h"
#include "data/vyr_data_base.h"
#include "media/nimbra_draw.h"
#include "platform/application.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/database_builder.h"
#include "tests/support/scoped_global.h"

namespace golvin::test {

class TGameStateFixture {
 public:
  struct Options {
    const Edition* GameEdition = &NewerEdition();
    // The game folder assets are found in; empty keeps the current one.
    std::filesystem::path GameFolder{};
    // A started headless drawing object (window mode, 60 frames a second, lag limit 20) installed
    // as GameDraw before the game state is made, on a virtual clock (Platform().VirtualClock()).
    bool Draw = false;
  };

  explicit TGameStateFixture(const std::function<void(TDatabaseBuilder&)>& database = {});
  TGameStateFixture(const std::function<void(TDatabaseBuilder&)>& database, const Options& options);
  ~TGameStateFixture();
  TGameStateFixture(const TGameStateFixture&) = delete;
  TGameStateFixture& operator=(const TGameStateFixture&) = delete;

  // The reset the game runs at start-up and on every return to the title.
  void Reset();
  // Loads other database bytes into the installed database (the game state is left alone).
  void ReloadDataBase(const std::function<void(TDatabaseBuilder&)>& database);

  TVyrDataBase& DataBase() { return *dataBase_; }
  // With Options::Draw only.
  TNimbraDraw& Draw() { return *draw_; }
  HeadlessPlatform& Platform() { return *platform_; }

 private:
  std::string DataBaseBytes(const std::function<void(TDatabaseBuilder&)>& database) const;
  void LoadDataBase(const std::function<void(TDatabaseBuilder&)>& database);
  void StartDraw();
  // The game-state globals as they were before the fixture made its own; a world made earlier
  // (a TWalkerWorld, say) keeps its objects and gets them back when the fixture goes.
  void SaveGameState();
  void RestoreGameState();

  Options options_;
  TEditionScope edition_;
  ScopedGlobal<std::string> gameFolder_;
  std::unique_ptr<TVyrDataBase> dataBase_;
  std::unique_ptr<ScopedGlobal<TVyrDataBase*>> installed_;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<TApplication> application_;
  std::unique_ptr<TForm> form_;
  std::unique_ptr<TNimbraDraw> draw_;
  std::unique_ptr<ScopedGlobal<TNimbraDraw*>> drawInstalled_;
  std::vector<std::function<void()>> savedGameState_;
};

}  // namespace golvin::test
