/*
 * Saves the running game through its own writer, then restores the header and two counters copied
 * beforehand.
 */
#include "save_snapshot.h"

#include "game/vyrg_party.h"
#include "game/vyrg_save_data.h"
#include "game/vyrg_save_header.h"
#include "platform/exceptions.h"

namespace golvin {

bool WriteSaveSnapshot(const std::string& path) {
  if (!GameSaveData) return false;
  TVyrgSaveHeader header;
  if (GameSaveHeader) header.Assign(*GameSaveHeader);
  const int32_t mapCount = GameParty ? GameParty->MapSaveCount : 0;
  const int32_t dataCount = GameParty ? GameParty->DataSaveCount : 0;
  bool written = true;
  try {
    GameSaveData->SaveToFile(path);
  } catch (const Exception&) {
    // The error is only noted here, so that the restoring below still runs after a failed write.
    written = false;
  }
  if (GameSaveHeader) GameSaveHeader->Assign(header);
  if (GameParty) {
    GameParty->MapSaveCount = mapCount;
    GameParty->DataSaveCount = dataCount;
  }
  return written;
}

}  // namespace golvin
