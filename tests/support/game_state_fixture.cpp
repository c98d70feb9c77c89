/*
 * Builds a complete game state for a test and takes it down again, leaving the program's globals
 * as they were. The constructor loads a database built in code, optionally starts headless
 * drawing, sets the earlier game-state globals aside, then creates and resets new ones. The
 * destructor frees the new objects before the saved pointers return. Scoped members look after the
 * edition, game folder, database and GameDraw, so their declaration order in the class is also the
 * order of set-up and, reversed, of take-down.
 */
#include "tests/support/game_state_fixture.h"

#include "data/chunk_stream.h"
#include "data/game_folder.h"
#include "game/game_state.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_common_event.h"
#include "game/vyrg_map.h"
#include "game/vyrg_panorama.h"
#include "game/vyrg_party.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_picture.h"
#include "game/vyrg_player.h"
#include "game/vyrg_save_header.h"
#include "game/vyrg_screen.h"
#include "game/vyrg_ship.h"
#include "game/vyrg_system.h"
#include "game/vyrg_teleport.h"

namespace golvin::test {
namespace {

std::string FolderOf(const std::filesystem::path& folder) {
  return folder.empty() ? GameFolder : folder.string() + "/";
}

}  // namespace

TGameStateFixture::TGameStateFixture(const std::function<void(TDatabaseBuilder&)>& database)
    : TGameStateFixture(database, Options{}) {}

TGameStateFixture::TGameStateFixture(const std::function<void(TDatabaseBuilder&)>& database,
                                     const Options& options)
    : options_(options),
      edition_(*options.GameEdition),
      gameFolder_(GameFolder, FolderOf(options.GameFolder)) {
  LoadDataBase(database);
  if (options.Draw) StartDraw();
  SaveGameState();
  try {
    CreateGameState();
    ResetGameState();
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the half-made state is undone
    // here, in the same order, before the error goes on.
    FreeGameState();
    RestoreGameState();
    throw;
  }
}

TGameStateFixture::~TGameStateFixture() {
  // Must come before the restore: once the saved pointers are back, freeing would destroy the
  // earlier world's objects. The database and GameDraw are still installed here, as members go
  // only after this body.
  FreeGameState();
  RestoreGameState();
}

namespace {

// Empties a global and answers how to put its value back.
template <class T>
std::function<void()> Take(T*& global) {
  T* const saved = global;
  global = nullptr;
  return [&global, saved] { global = saved; };
}

}  // namespace

void TGameStateFixture::SaveGameState() {
  // Every global CreateGameState fills and FreeGameState empties.
  savedGameState_ = {Take(GameSaveHeader), Take(GameSystem),   Take(GameScreen),    Take(GamePictures),
                     Take(GameParty),      Take(GameBoat),     Take(GameShip),      Take(GameAirship),
                     Take(GamePlayers),    Take(GamePartyInfo), Take(GameTeleports), Take(GameMap),
                     Take(GamePanorama),   Take(GameScripter), Take(GameCommonEvents),
                     Take(GameBattleScripter)};
}

void TGameStateFixture::RestoreGameState() {
  for (const auto& restore : savedGameState_) restore();
  savedGameState_.clear();
}

void TGameStateFixture::Reset() { ResetGameState(); }

void TGameStateFixture::StartDraw() {
  platform_ = CreateHeadlessPlatform();
  application_ = std::make_unique<TApplication>(*platform_);
  form_ = std::make_unique<TForm>(*application_);
  application_->MainForm = form_.get();
  draw_ = std::make_unique<TNimbraDraw>(*form_);
  draw_->SetFrameRate(60);
  draw_->SetMaxLag(20);
  draw_->SetScreenMode(TScreenMode::smWindow);
  draw_->Start();
  // Declared after the other drawing members, so it is destroyed before them and GameDraw stops
  // pointing at draw_ before draw_ goes.
  drawInstalled_ = std::make_unique<ScopedGlobal<TNimbraDraw*>>(GameDraw, draw_.get());
}

std::string TGameStateFixture::DataBaseBytes(const std::function<void(TDatabaseBuilder&)>& database) const {
  // The builder's own database holds the section globals while it lives and gives them back when
  // it goes.
  TDatabaseBuilder builder(*options_.GameEdition);
  if (database) database(builder);
  return builder.Bytes();
}

void TGameStateFixture::LoadDataBase(const std::function<void(TDatabaseBuilder&)>& database) {
  // The bytes are finished, and the builder gone, before the fixture's own database is created, so
  // the two do not hold the section globals together.
  const std::string bytes = DataBaseBytes(database);
  dataBase_ = std::make_unique<TVyrDataBase>();
  installed_ = std::make_unique<ScopedGlobal<TVyrDataBase*>>(LoadedDataBase, dataBase_.get());
  TReadStream stream(bytes);
  dataBase_->LoadFromStream(stream);
}

void TGameStateFixture::ReloadDataBase(const std::function<void(TDatabaseBuilder&)>& database) {
  const std::string bytes = DataBaseBytes(database);
  // The same object is refilled, so LoadedDataBase and references from DataBase() stay valid.
  dataBase_->Reset();
  TReadStream stream(bytes);
  dataBase_->LoadFromStream(stream);
}

}  // namespace golvin::test
