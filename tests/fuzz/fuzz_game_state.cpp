// The game state's save sections on arbitrary bytes. The first byte picks the edition (bit 0 set:
// the older); then come sections as a save file holds them: id, length, body. Each known section
// is read into its game-state object from a stream confined to its body; the object must either
// read it or raise a player error (a read error, a picture that cannot be loaded). A read object
// then answers its getters and writes itself; what it wrote must read back and write the same
// bytes again. A new section is one line in kSections.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/chunk_stream.h"
#include "data/edition.h"
#include "data/game_folder.h"
#include "data/vyr_data_base.h"
#include "data/vyr_common_event.h"
#include "game/game_state.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_common_event.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_picture.h"
#include "game/vyrg_player.h"
#include "game/vyrg_screen.h"
#include "game/vyrg_system.h"
#include "game/vyrg_teleport.h"
#include "platform/exceptions.h"

namespace golvin {
namespace {

// Reads body into record; on success runs probe, then checks that what it writes is stable.
template <class Record>
void LoadProbeSave(Record& record, std::string_view body, void (*probe)(const Record&)) {
  TReadStream in(body);
  try {
    record.LoadFromStream(in);
  } catch (const Exception&) {
    return;
  }
  probe(record);
  TWriteStream first;
  record.SaveToStream(first);
  TReadStream again(first.Bytes());
  record.LoadFromStream(again);
  TWriteStream second;
  record.SaveToStream(second);
  if (first.Bytes() != second.Bytes()) std::abort();
}

void ProbeSystem(const TVyrgSystem& s) {
  int64_t sum = 0;
  for (int32_t id : {-1, 0, 1, s.SwitchCount, s.SwitchCount + 1, MaxSwitchId(), MaxSwitchId() + 1})
    sum += s.GetSwitch(id);
  for (int32_t id : {-1, 0, 1, s.VariableCount, s.VariableCount + 1, MaxVariableId() + 1})
    sum += s.GetVariable(id);
  for (const TVyrMusic* m : {&s.GetTitleMusic(), &s.GetBattleMusic(), &s.GetVictoryMusic(),
                             &s.GetInnMusic(), &s.GetBoatMusic(), &s.GetShipMusic(),
                             &s.GetAirshipMusic(), &s.GetGameOverMusic()})
    sum += static_cast<int64_t>(m->Name.size()) + m->Volume;
  for (const TVyrSound* snd :
       {&s.GetCursorSound(), &s.GetDecisionSound(), &s.GetCancelSound(), &s.GetBuzzerSound(),
        &s.GetBattleStartSound(), &s.GetEscapeSound(), &s.GetEnemyAttackSound(),
        &s.GetEnemyDamageSound(), &s.GetActorDamageSound(), &s.GetEvasionSound(),
        &s.GetEnemyDeathSound(), &s.GetItemUseSound()})
    sum += static_cast<int64_t>(snd->Name.size()) + snd->Tempo;
  sum += s.GetTeleportEraseTransition() + s.GetTeleportShowTransition() +
         s.GetBattleStartEraseTransition() + s.GetBattleStartShowTransition() +
         s.GetBattleEndEraseTransition() + s.GetBattleEndShowTransition();
  sum += static_cast<int64_t>(s.GetSystemGraphicName().size()) + s.GetWallpaperMode() +
         s.GetFontKind() + static_cast<int64_t>(s.GetSystem2GraphicName().size()) + s.IsFaceShown();
  // A count and its block agree once read.
  if (s.Switches.Size() != static_cast<size_t>(s.SwitchCount) ||
      s.Variables.Size() != 4 * static_cast<size_t>(s.VariableCount) || sum == INT64_MIN)
    std::abort();
}

// A rule may meet a record the database lacks (an id from the save): that is the player's
// invalid-record error, nothing worse.
template <class F>
void Query(F query) {
  try {
    query();
  } catch (const Exception&) {
  }
}

void ProbeScreen(const TVyrgScreen& s) {
  int32_t r = 0, g = 0, b = 0, level = 0;
  s.GetFlash(r, g, b, level);
  const int64_t sum = int64_t{s.GetTintRed()} + s.GetTintGreen() + s.GetTintBlue() + s.GetTintSaturation() +
                      s.GetFlashLevel();
  if (r < 0 || r > 31 || g < 0 || g > 31 || b < 0 || b > 31 || level < 0 || level > 32 || sum == INT64_MIN)
    std::abort();
}

// A few frames of whatever was read, its weather and map animation drawn: saved values of any size
// must neither overflow nor reach outside the particle pool. An animation without its record (the
// database is empty) raises the player's error.
void RunScreen(std::string_view body) {
  LoadProbeSave(*GameScreen, body, &ProbeScreen);
  GameScreen->SetWeatherPalette();
  TNimbraBoard board;
  board.SetSize(320, 240);
  try {
    for (int frame = 0; frame < 3; ++frame) {
      GameScreen->Update();
      GameScreen->DrawWeather(board);
      GameScreen->DrawAnimation(board);
    }
  } catch (const Exception&) {
  }
}

// The rules of every actor on what was read, each actor aiming at the next.
void ProbeActors(const TVyrgPlayer& catalog) {
  auto& players = const_cast<TVyrgPlayer&>(catalog);
  for (int i = 0; i < players.Count(); ++i) {
    TVyrgPlayerItem& a = *players.GetItem(i);
    TVyrgPlayerItem& other = *players.GetItem((i + 1) % players.Count());
    if (a.SkillCount < 0 || a.Skills.Size() != 2 * static_cast<size_t>(a.SkillCount) || a.Level < 1 ||
        a.Level > 99 || a.Exp < 0 || a.Exp > 9999999)
      std::abort();
    Query([&] { (void)(a.GetName().size() + a.GetMaxHP() + a.GetMaxSP() + a.GetStatSum()); });
    Query([&] { (void)(a.GetNextLevelExp() + a.GetLevelCap()); });
    Query([&] { a.CollectTopStates(); (void)(a.GetTopState() + a.CanAct() + a.GetHitRateFactor()); });
    Query([&] { for (int32_t s = 0; s < 5; ++s) (void)a.CanEquip(s, a.GetEquipment(s)); });
    Query([&] { (void)(a.GetAttackDamage(other) + a.GetWeaponAttackDamage(other) + a.GetHitRate()); });
    Query([&] { (void)(a.CanUseSkill(a.GetSkill(0)) + a.GetSkillEffect(1, other) + a.SkillHasEffectOn(1)); });
    Query([&] { (void)(a.GetAttributeRank(1) + a.GetStateRank(1) + a.GetCriticalRate()); });
    Query([&] { a.BuildBattleItemList(); });
    Query([&] { a.GainExp(100000, false); a.LoseExp(5000); a.ChangeBonus(2, 7); });
    Query([&] { a.EndBattle(); a.RecoverAll(); a.ApplyWalkingStateEffects(); });
  }
}

// The party's measures and inventory rules on what was read.
void ProbeParty(const TVyrgPartyInfo& info) {
  auto& p = const_cast<TVyrgPartyInfo&>(info);
  if (p.MemberCount < 0 || p.MemberCount > 4 || p.MemberIds.Size() != 2 * static_cast<size_t>(p.MemberCount) ||
      p.ItemIds.Size() != 2 * static_cast<size_t>(p.ItemCount) || p.ItemCounts.Size() != static_cast<size_t>(p.ItemCount) ||
      p.ItemUses.Size() != static_cast<size_t>(p.ItemCount))
    std::abort();
  Query([&] { (void)(p.GetExhaustionPercent() + p.GetAverageAgility() + p.GetAverageLevel()); });
  Query([&] {
    for (int32_t i = 0; i < p.ItemCount; ++i) (void)(p.CanUseItemNow(p.GetItemId(i)) + p.GetEquippedCount(p.GetItemId(i)));
  });
  (void)p.TurnConditionHolds(p.TurnCount, p.StepCount);
  p.UpdateTimers();
  p.AddItem(3, 200);
  p.RemoveItem(3, 1);
  p.AddGold(p.Gold);
}

void ProbePictures(const TVyrgPicture& p) {
  if (p.Count() != TVyrgPicture::kPictures) std::abort();
  for (int32_t id = 1; id <= TVyrgPicture::kPictures; ++id)
    if (p.ItemByID(id).ID != id) std::abort();
}

// 50 pictures always, whatever the section held, updated and drawn.
void RunPictures(std::string_view body) {
  LoadProbeSave(*GamePictures, body, &ProbePictures);
  ProbePictures(*GamePictures);
  TNimbraBoard board;
  board.SetSize(320, 240);
  for (int frame = 0; frame < 2; ++frame) {
    GamePictures->Update();
    GamePictures->Draw(board);
  }
}

// The escape point stays first; targets follow in ascending IDs.
void ProbeTeleports(const TVyrgTeleport& t) {
  if (t.Count() < 1 || t.GetItem(0)->ID != 0) std::abort();
  for (int i = 1; i < t.Count(); ++i)
    if (t.GetItem(i)->ID <= t.GetItem(i - 1)->ID) std::abort();
}

// Frames are numbered 1 to n; the key variable is its saved byte.
void ProbeFrames(const TVyrgBaseScripter& s) {
  for (int i = 0; i < s.Frames.Count(); ++i)
    if (s.Frames.GetItem(i)->ID != i + 1) std::abort();
  if (s.KeyVariable < 0 || s.KeyVariable > 255 || s.KeyTimingCounter != 0) std::abort();
}
void ProbeScripter(const TVyrgScripter& s) { ProbeFrames(s); }

// Every common event of the database has its item.
void ProbeCommonEvents(const TVyrgCommonEvent& c) {
  for (int32_t id = 1; DbCommonEvents && id <= DbCommonEvents->Count(); ++id)
    if (!c.FindByID(id)) std::abort();
  for (int i = 0; i < c.Count(); ++i) ProbeFrames(c.GetItem(i)->Scripter);
}

struct TFuzzSection {
  uint32_t Id;
  void (*Run)(std::string_view body);
};

const TFuzzSection kSections[] = {
    {101, [](std::string_view body) { LoadProbeSave(*GameSystem, body, &ProbeSystem); }},
    {102, &RunScreen},
    {103, &RunPictures},
    {108, [](std::string_view body) { LoadProbeSave(*GamePlayers, body, &ProbeActors); }},
    {109, [](std::string_view body) { LoadProbeSave(*GamePartyInfo, body, &ProbeParty); }},
    {110, [](std::string_view body) { LoadProbeSave(*GameTeleports, body, &ProbeTeleports); }},
    {113, [](std::string_view body) { LoadProbeSave(*GameScripter, body, &ProbeScripter); }},
    {114, [](std::string_view body) { LoadProbeSave(*GameCommonEvents, body, &ProbeCommonEvents); }},
};

}  // namespace
}  // namespace golvin

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace golvin;
  if (size == 0) return 0;
  // No game folder: every picture a section names is missing.
  GameFolder = "/nonexistent-golvin-fuzz-folder/";
  const Edition& edition = (data[0] & 1) ? OlderEdition() : NewerEdition();
  TEditionScope scope(edition);
  // An empty database of the edition and a fresh game state on it for every input.
  TVyrDataBase database;
  LoadedDataBase = &database;
  CreateGameState();
  TReadStream stream(data + 1, size - 1);
  try {
    while (!stream.AtEnd()) {
      const uint32_t id = ReadVarInt(stream);
      const uint32_t length = ReadVarInt(stream);
      const std::string_view body = stream.ReadView(length);
      for (const TFuzzSection& section : kSections)
        if (section.Id == id) section.Run(body);
    }
  } catch (const EReadError&) {
  }
  FreeGameState();
  LoadedDataBase = nullptr;
  return 0;
}
