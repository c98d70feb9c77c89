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
#include "game/game_state.h"
#include "game/vyrg_system.h"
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

struct TFuzzSection {
  uint32_t Id;
  void (*Run)(std::string_view body);
};

const TFuzzSection kSections[] = {
    {101, [](std::string_view body) { LoadProbeSave(*GameSystem, body, &ProbeSystem); }},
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
