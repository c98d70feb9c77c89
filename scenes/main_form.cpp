#include "scenes/main_form.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "data/file_name_resolver.h"
#include "data/game_folder.h"
#include "data/string_table.h"
#include "data/vyr_battle.h"
#include "data/vyr_data_base.h"
#include "data/vyr_ground.h"
#include "data/vyr_item.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "game/vyrg_save_data.h"
#include "game/vyr_message_pool.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_system.h"
#include "media/melvane.h"
#include "platform/cp932.h"
#include "platform/ini_file.h"
#include "platform/random.h"
#include "scenes/scene_field_links.h"
#include "scenes/scene_script_world.h"
#include "scenes/stand_in_scene.h"
#include "scenes/vyr_field_scene.h"
#include "scenes/vyr_game_over_scene.h"
#include "scenes/vyr_menu_scene.h"
#include "scenes/vyr_message_window.h"
#include "scenes/vyr_save_file_scene.h"
#include "scenes/vyr_title_scene.h"

namespace golvin {

bool BattleTestMode = false;
bool TestPlayMode = false;
bool ShowLogoPending = false;
bool ShowTitleScreen = true;
TFormVyrGameMain* FormVyrGameMain = nullptr;

namespace {

// Whether saves must go elsewhere: a program file that cannot be written, or, when the game
// folder holds a link to an installed program, a game folder that cannot be written.
bool ProgramIsReadOnly(const std::string& exePath) {
  struct stat info {};
  if (lstat(exePath.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return access(exePath.c_str(), W_OK) != 0;
  return access(GetExeFolder().c_str(), W_OK) != 0;
}

// The program's own scene of a number. Scenes still to come stand in and hand the game back to
// the field at once.
TSceneSlot ProgramScene(uint8_t number, const Edition& edition, InputDevices* keys) {
  switch (number) {
    case kSceneField:
      return TSceneSlot::Of(MakeFieldScene(keys));
    case kSceneTitle:
      return TSceneSlot::Of(std::make_unique<TVyrTitleScene>(edition));
    case kSceneGameOver:
      return TSceneSlot::Of(std::make_unique<TVyrGameOverScene>());
    case kSceneMenu:
      return TSceneSlot::Of(std::make_unique<TVyrMenuScene>());
    case kSceneSaveFile:
      return TSceneSlot::Of(std::make_unique<TVyrSaveFileScene>());
    default:
      return number <= kSceneDebug ? TSceneSlot::Of(std::make_unique<TStandInScene>(kSceneField))
                                   : TSceneSlot{};
  }
}

}  // namespace

TFormVyrGameMain::TFormVyrGameMain(TApplication& application, const Edition& edition,
                                   const ProgramStart& start)
    : TForm(application), edition_(edition), start_(start) {
  OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
  FormVyrGameMain = this;
}

TFormVyrGameMain::~TFormVyrGameMain() {
  FormDestroy();
  gameDraw_.reset();
  if (FormVyrGameMain == this) FormVyrGameMain = nullptr;
}

std::string TFormVyrGameMain::Argument(size_t n) const {
  return n >= 1 && n <= start_.Arguments.size() ? start_.Arguments[n - 1] : std::string();
}

void TFormVyrGameMain::FormCreate() {
  gameDraw_ = std::make_unique<TNimbraDraw>(*this);
  GameDraw = gameDraw_.get();
  GameDraw->OnMain = [this](TNimbraDraw& sender) { NimbraDrawMain(sender); };
  GameDraw->OnFrameWaited = start_.OnFrameWaited;

  GameDraw->SetFrameRate(60);
  GameDraw->SetMaxLag(20);
  GameDraw->SetScreenZoom(true);
  GameDraw->SetUseMovie(true);

  BattleTestMode = Argument(1) == "BattleTest";
  TestPlayMode = BattleTestMode || Argument(1) == "TestPlay";
  ShowLogoPending = !TestPlayMode;
  ShowTitleScreen = Argument(2) != "HideTitle";
  GameDraw->SetScreenMode(Argument(3) == "Window" ? TScreenMode::smWindow : TScreenMode::smFullScreen);
  ExeReadOnly = ProgramIsReadOnly(start_.ExePath);

  GameDraw->Start();

  std::string folder = GameFolder;
  if (!folder.empty()) folder.pop_back();
  GameFolderName = std::filesystem::path(folder).filename().string();

  // The settings file is named like the program, in its folder.
  const std::string stem = std::filesystem::path(start_.ExePath).stem().string();
  const IniFile settings(ResolveGamePath(GetExeFolder() + stem + ".ini"));
  const std::string title = settings.ReadString("GOLVIN", "GameTitle", "Untitled");
  Application().GetPlatform().display->SetCaption(Cp932ToUtf8(title));
  Application().Title = title;
}

void TFormVyrGameMain::FormShow() {
  GameDraw->Present();
  Platform& platform = Application().GetPlatform();
  SetAudioServices(AudioServices{platform.clock.get(), platform.audio.get(), {}});
  InitAudio();
  InitMidi();
  InitWave();
  // Movies play their sound through the same mixer as the music.
  if (GameAudio) GameDraw->MovieMixer = &GameAudio->Mixer();
  if (start_.Seed) {
    GameRandom().SetSeed(*start_.Seed);
  } else {
    // Milliseconds since midnight, as a seed from the clock usually is.
    const double now = platform.clock->LocalDateTime();
    GameRandom().SetSeed(static_cast<uint32_t>((now - static_cast<int64_t>(now)) * 86400000.0));
  }
  gameInput_ = std::make_unique<TMultiInput>(*platform.clock, *platform.input, edition_);
  GameInput = gameInput_.get();
  mapTree_ = std::make_unique<TVyrMapTree>();
  LoadedMapTree = mapTree_.get();
  map_ = std::make_unique<TVyrMap>(0);
  LoadedMap = map_.get();
  LoadedMapTree->Load();
  dataBase_ = std::make_unique<TVyrDataBase>();
  LoadedDataBase = dataBase_.get();
  LoadedDataBase->Load();
  // Game state: created and reset, not a new game.
  if (!GameSaveData) GameSaveData = new TVyrgSaveData();
  GameSaveData->ResetAll();
  // Message pool and message window: created here.
  if (!MessagePool) MessagePool = new TVyrMessagePool();
  if (!MessageWindow) MessageWindow = new TVyrMessageWindow();
  scriptWorld_ = std::make_unique<TSceneScriptWorld>(platform.input.get());
  SetScriptWorld(scriptWorld_.get());
  fieldLinks_ = std::make_unique<TSceneFieldLinks>();
  SetFieldLinks(fieldLinks_.get());
  // The nine scenes, in scene-number order; a test's or the probe's scene takes a number's place.
  for (uint8_t n = 0; n < scenes_.size(); ++n) {
    if (start_.MakeScene) scenes_[n] = start_.MakeScene(n);
    if (!scenes_[n].Scene) scenes_[n] = ProgramScene(n, edition_, platform.input.get());
  }
}

TVyrScene* TFormVyrGameMain::Scene(uint8_t number) const {
  return number < scenes_.size() ? scenes_[number].Scene.get() : nullptr;
}

void TFormVyrGameMain::RestartGame() {
  StopMusic();
  StopSounds();
  GameDraw->Board->Clear();
  GameDraw->Board->Brightness = 0;
  GameDraw->Present();
  if (GameSaveData) GameSaveData->ResetAll();
  // Message pool and message window: reset here.
  if (MessagePool) MessagePool->Clear();
  if (MessageWindow) MessageWindow->Hide();
  // Field, menu, battle, shop, name entry, save and load, title and game over; the debug scene
  // keeps its pages.
  for (uint8_t n = 0; n < kSceneDebug; ++n) {
    if (TVyrScene* scene = Scene(n)) scene->Reset();
  }
  while (Application().GetPlatform().input->KeyDown(vk::F12)) GameDraw->WaitFrame();
  for (int i = 0; i < 20; ++i) GameDraw->WaitFrame();
  if (BattleTestMode) {
    SetUpBattleTest();
  } else {
    GameSystem->SceneRequest = kSceneTitle;
  }
}

void TFormVyrGameMain::SetUpBattleTest() {
  GameSystem->SceneRequest = kSceneBattle;
  auto* battleScene = dynamic_cast<TStandInScene*>(Scene(kSceneBattle));
  TVyrgBattleSetup unused;
  TVyrgBattleSetup& battle = battleScene ? battleScene->Battle : unused;
  battle.EscapeAllowed = true;
  BattleTestArguments args;
  const auto read = [this](size_t n, int32_t& value) {
    if (!ParseInt32(Argument(n), value)) throw Exception(Text(TextId::InvalidMonGroup));
  };
  read(4, args.TroopId);
  battle.BackdropName = DbSystem->TestBackdrop;
  if (edition_.BattleTestFullArguments) {
    read(5, args.Formation);
    read(6, args.Condition);
    read(7, args.TerrainId);
    if (args.Formation == 0 && DbBattle->AutoPlacement == 1 && args.TerrainId >= 1) {
      const TVyrGroundItem* ground = DbGrounds->FindByID(args.TerrainId);
      if (!ground) throw Exception(Text(TextId::InvalidMonGroup));
      battle.BackdropName = ground->BackdropName;
    }
  }
  BattleTest = args;
  battle.TroopId = args.TroopId;
  battle.Formation = args.Formation;
  battle.Condition = args.Condition;
  battle.TerrainId = args.TerrainId;

  while (GamePartyInfo->MemberCount > 0) GamePartyInfo->RemoveMember(GamePartyInfo->GetMemberId(0));
  const TVyrTestPlayer& entries = DbSystem->TestPlayers;
  for (int i = 0; i < entries.Count(); ++i) {
    const TVyrTestPlayerItem& entry = *entries.GetItem(i);
    GamePartyInfo->AddMember(entry.ActorId);
    TVyrgPlayerItem* actor = GamePlayers->FindByID(entry.ActorId);
    if (!actor) continue;
    actor->LowerLevel(100);
    actor->RaiseLevel(entry.Level - 1, false);
    // Emptied directly: the inventory does not get the starting equipment.
    for (uint16_t& slot : actor->Equipment) slot = 0;
    for (int slot = 0; slot < TVyrgPlayerItem::kEquipSlots; ++slot) {
      const int32_t item = entry.Equipment(slot);
      if (item != 0 && actor->CanEquip(slot, item)) actor->Equip(slot, item);
    }
    actor->RecoverAll();
  }
  // The scene is already the battle: the battle's use rule decides.
  for (int32_t id = 1; id <= DbItems->Count(); ++id) {
    if (GamePartyInfo->CanUseItemNow(id)) GamePartyInfo->AddItem(id, 99);
  }
  GameSystem->PlayMusic(GameSystem->GetBattleMusic(), false);
  GameSystem->PlaySound(GameSystem->GetBattleStartSound());
}

void TFormVyrGameMain::UpdateScene(uint8_t scene) {
  if (scene < scenes_.size() && scenes_[scene].Scene && scenes_[scene].Update) {
    scenes_[scene].Update(*scenes_[scene].Scene);
  }
}

void TFormVyrGameMain::DrawScene(uint8_t scene) {
  if (TVyrScene* s = Scene(scene)) s->Draw();
}

bool TFormVyrGameMain::FieldMustDraw() const {
  const auto* field = dynamic_cast<const TVyrFieldScene*>(Scene(kSceneField));
  return field && field->MustDraw;
}

void TFormVyrGameMain::NimbraDrawMain(TNimbraDraw& sender) {
  RestartGame();
  while (!BattleTestMode || GameSystem->SceneRequest == kSceneBattle) {
    const uint8_t scene = GameSystem->SceneRequest;
    if (start_.OnLoopPass) start_.OnLoopPass(scene);
    ++GameSystem->FrameCount;
    if (GameInput) GameInput->Update();
    UpdateScene(scene);
    // A new scene starts at once: no drawing and no wait in this pass.
    if (GameSystem->SceneRequest != scene) continue;
    if (sender.Lag() < sender.MaxLag() / 2 || (scene == kSceneField && FieldMustDraw())) {
      DrawScene(scene);
      sender.Present();
    }
    sender.WaitFrame();
  }
  Close();
}

void TFormVyrGameMain::FormCloseQuery(bool& canClose) {
  (void)canClose;
  for (int i = 0; i < 2; ++i) {
    GameDraw->Board->Clear();
    GameDraw->Present();
  }
  EndAudio();
}

void TFormVyrGameMain::EndAudio() {
  // Movies must not reach the mixer once the facade has freed it.
  if (GameDraw) GameDraw->MovieMixer = nullptr;
  DoneAudio();
}

void TFormVyrGameMain::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  EndAudio();
  if (GameInput == gameInput_.get()) GameInput = nullptr;
  gameInput_.reset();
  if (LoadedMap == map_.get()) LoadedMap = nullptr;
  map_.reset();
  if (LoadedMapTree == mapTree_.get()) LoadedMapTree = nullptr;
  mapTree_.reset();
  if (LoadedDataBase == dataBase_.get()) LoadedDataBase = nullptr;
  dataBase_.reset();
  delete GameSaveData;
  GameSaveData = nullptr;
  // Message pool and message window are freed here; then the nine scenes, in scene-number order.
  delete MessagePool;
  MessagePool = nullptr;
  delete MessageWindow;
  MessageWindow = nullptr;
  if (scriptWorld_) SetScriptWorld(nullptr);
  scriptWorld_.reset();
  if (fieldLinks_) SetFieldLinks(nullptr);
  fieldLinks_.reset();
  for (TSceneSlot& slot : scenes_) slot.Scene.reset();
}

}  // namespace golvin
