/*
 * Takes a small snapshot of the running game at the moment of saving and maps it to chunks of the
 * save file. SaveToStream refreshes the fields from the clock and the party before the base class
 * writes them, so a caller need not fill them first. Reading back touches no live party, and the
 * two face getters then turn a slot number into the matching stored field.
 */
#include "game/vyrg_save_header.h"

#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "media/nimbra_draw.h"
#include "platform/clock.h"
#include "platform/platform.h"

namespace golvin {

TVyrgSaveHeader* GameSaveHeader = nullptr;

namespace {
using T = TVyrgSaveHeader;
// The first number is the chunk id in the save file and ties a field to existing saves, so it must
// stay as it is.
constexpr TChunkDef kHeaderChunks[] = {
    Double<&T::SaveTime>(1, 0, 0),
    Str<&T::LeaderName>(11, Empty::Omit),
    Int<&T::LeaderLevel>(12, 0),
    Int<&T::LeaderHP>(13, 0),
    Str<&T::Face1Name>(21, Empty::Omit),
    Int<&T::Face1Index>(22, 0),
    Str<&T::Face2Name>(23, Empty::Omit),
    Int<&T::Face2Index>(24, 0),
    Str<&T::Face3Name>(25, Empty::Omit),
    Int<&T::Face3Index>(26, 0),
    Str<&T::Face4Name>(27, Empty::Omit),
    Int<&T::Face4Index>(28, 0),
};

// The clock of the running program (the headless clock's can be set), else the system's.
double LocalNow() {
  if (GameDraw) return GameDraw->GetPlatform().clock->LocalDateTime();
  return SystemLocalDateTime();
}
}  // namespace

const TChunkTable& TVyrgSaveHeader::ChunkTable() const {
  static const TChunkTable table(kHeaderChunks);
  return table;
}

void TVyrgSaveHeader::SaveToStream(TWriteStream& stream) {
  FillFromLiveState();
  TCatalogBaseItem::SaveToStream(stream);
}

void TVyrgSaveHeader::FillFromLiveState() {
  // Clearing first means an absent party or an empty slot leaves blank fields, not those of a
  // header loaded earlier.
  Clear();
  SaveTime = LocalNow();
  if (!GamePartyInfo) return;
  if (const TVyrgPlayerItem* leader = GamePartyInfo->GetMember(0)) {
    LeaderName = leader->GetName();
    LeaderLevel = leader->GetLevel();
    LeaderHP = leader->HP;
  }
  std::string* names[4] = {&Face1Name, &Face2Name, &Face3Name, &Face4Name};
  int32_t* indexes[4] = {&Face1Index, &Face2Index, &Face3Index, &Face4Index};
  for (int32_t member = 0; member < 4; ++member) {
    const TVyrgPlayerItem* actor = GamePartyInfo->GetMember(member);
    // Slots are not closed up: with members in slots 0 and 2 only, Face2 stays empty and the third
    // face is still Face3.
    if (!actor) continue;
    *names[member] = actor->GetFaceName();
    *indexes[member] = actor->GetFaceIndex();
  }
}

std::string TVyrgSaveHeader::GetFaceName(int32_t member) const {
  switch (member) {
    case 0: return Face1Name;
    case 1: return Face2Name;
    case 2: return Face3Name;
    case 3: return Face4Name;
    default: return {};
  }
}

int32_t TVyrgSaveHeader::GetFaceIndex(int32_t member) const {
  switch (member) {
    case 0: return Face1Index;
    case 1: return Face2Index;
    case 2: return Face3Index;
    case 3: return Face4Index;
    default: return 0;
  }
}

}  // namespace golvin
