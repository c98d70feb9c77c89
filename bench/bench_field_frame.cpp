// A whole field frame of the sample game's town: the walkers, both tile layers, a picture, rain
// and an open message window, drawn by the field scene, against a memcpy of the board in the same
// run. Goal: under 1 ms headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/board_memcpy.h"
#include "data/game_folder.h"
#include "data/vyr_data_base.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "game/game_state.h"
#include "game/vyrg_party.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_picture.h"
#include "game/vyrg_screen.h"
#include "game/vyrg_system.h"
#include "media/nimbra_draw.h"
#include "media/vyr_map_graphics.h"
#include "platform/application.h"
#include "platform/headless/headless_platform.h"
#include "platform/random.h"
#include "scenes/vyr_field_scene.h"
#include "scenes/vyr_message_window.h"

namespace {

using namespace golvin;

constexpr int kTown = 1;

// The game as the main form sets it up, then the party placed in the town by hand.
struct TownFrame {
  TownFrame() {
    GameFolder = std::string(GOLVIN_SAMPLE_GAME) + "/";
    application.MainForm = &form;
    draw.SetFrameRate(60);
    draw.SetMaxLag(20);
    draw.SetScreenMode(TScreenMode::smWindow);
    draw.Start();
    GameDraw = &draw;
    InstallMapGraphicsLoader();
    LoadedMapTree = &tree;
    LoadedMap = &map;
    tree.Load();
    LoadedDataBase = &dataBase;
    dataBase.Load();
    GameRandom().SetSeed(5);
    CreateGameState();
    ResetGameState();
    MessageWindow = &window;
    GamePartyInfo->AddMember(1);
    GameParty->SetPosition(kTown, 10, 8);
    field.UpdateEvents();
    GamePictures->ItemByID(1).Show("moon", 160, 100, false, 100, 0, 0, true, 100, 100, 100, 100, 0, 0);
    GameScreen->SetWeather(TVyrgScreen::kRain, 2);
    // Rain as it falls after a while.
    for (int i = 0; i < 120; ++i) GameScreen->Update();
    window.Open();
    window.AddLine("The lantern still burns in the old tower.");
    for (int i = 0; i < 60; ++i) window.Update();
  }
  ~TownFrame() {
    MessageWindow = nullptr;
    FreeGameState();
    GameDraw = nullptr;
  }

  std::unique_ptr<HeadlessPlatform> platform = CreateHeadlessPlatform();
  TApplication application{*platform};
  TForm form{application};
  TNimbraDraw draw{form};
  TVyrMapTree tree;
  TVyrMap map{0};
  TVyrDataBase dataBase;
  TVyrMessageWindow window;
  TVyrFieldScene field;
};

void BM_FieldFrame(benchmark::State& state) {
  TownFrame town;
  for (auto _ : state) {
    town.field.Draw();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 320 * 240);
}

using golvin::bench::BM_MemcpyBoard;

BENCHMARK(BM_MemcpyBoard);
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
